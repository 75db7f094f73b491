#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/PooledAllocation.h"

namespace {

struct Block {
    void* Data;
    std::size_t Size;
    unsigned char Fill;
};

bool Intact(const Block& b) {
    const auto* bytes = static_cast<const unsigned char*>(b.Data);
    for (std::size_t i = 0; i < b.Size; ++i)
        if (bytes[i] != b.Fill) return false;
    return true;
}

} // namespace

// Blocks of every class, freed and taken again in mixed order, never overlap a live block
// and are aligned for any fundamental type.
TEST(PooledAllocation, BlocksStayApartThroughReuse) {
    const std::size_t sizes[] = {1, 8, 16, 17, 72, 112, 208, 1000, 1024, 1025, 4096};
    std::vector<Block> live;
    unsigned char fill = 1;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200; ++i) {
            std::size_t size = sizes[(i * 7 + round) % std::size(sizes)];
            void* data = engine::pooled::Allocate(size);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(data) % alignof(std::max_align_t), 0u);
            std::memset(data, fill, size);
            live.push_back({data, size, fill});
            fill = static_cast<unsigned char>(fill % 250 + 1);
        }
        // Free every other block, so the next round reuses holes between live ones.
        std::vector<Block> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            ASSERT_TRUE(Intact(live[i])) << "block " << i << " of " << live[i].Size << " bytes was overwritten";
            if (i % 2)
                engine::pooled::Release(live[i].Data, live[i].Size);
            else
                kept.push_back(live[i]);
        }
        live = std::move(kept);
    }
    for (auto& b : live) {
        EXPECT_TRUE(Intact(b));
        engine::pooled::Release(b.Data, b.Size);
    }
}

// Threads make, fill and free blocks side by side, and each frees half of its blocks on the
// next thread: no block is handed out twice, whichever thread made or freed it.
TEST(PooledAllocation, BlocksStayApartAcrossThreads) {
    constexpr int kTHREADS = 4;
    constexpr int kROUNDS = 40;
    const std::size_t sizes[] = {8, 16, 24, 48, 72, 112, 208, 512};
    std::mutex lock;
    std::vector<Block> handed[kTHREADS];
    std::vector<std::string> faults;
    auto work = [&](int self) {
        std::vector<Block> mine;
        for (int round = 0; round < kROUNDS; ++round) {
            for (int i = 0; i < 50; ++i) {
                std::size_t size = sizes[static_cast<std::size_t>(i + self + round) % std::size(sizes)];
                auto fill = static_cast<unsigned char>(1 + self * 60 + (round + i) % 60);
                void* data = engine::pooled::Allocate(size);
                std::memset(data, fill, size);
                mine.push_back({data, size, fill});
            }
            std::vector<Block> received;
            {
                std::lock_guard<std::mutex> hold(lock);
                received.swap(handed[self]);
                for (std::size_t i = 0; i < mine.size(); i += 2) handed[(self + 1) % kTHREADS].push_back(mine[i]);
            }
            std::vector<Block> kept;
            for (std::size_t i = 1; i < mine.size(); i += 2) kept.push_back(mine[i]);
            mine = std::move(kept);
            for (auto* list : {&received, &mine})
                for (const Block& b : *list)
                    if (!Intact(b)) {
                        std::lock_guard<std::mutex> hold(lock);
                        faults.push_back("thread " + std::to_string(self) + ": a block of " + std::to_string(b.Size) +
                                         " bytes was overwritten");
                    }
            for (const Block& b : received) engine::pooled::Release(b.Data, b.Size);
            // Keep a bounded set alive: free the oldest quarter of what this thread still holds.
            std::size_t drop = mine.size() / 4;
            for (std::size_t i = 0; i < drop; ++i) engine::pooled::Release(mine[i].Data, mine[i].Size);
            mine.erase(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(drop));
        }
        for (const Block& b : mine) engine::pooled::Release(b.Data, b.Size);
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < kTHREADS; ++t) threads.emplace_back(work, t);
    work(0);
    for (auto& t : threads) t.join();
    for (auto& list : handed)
        for (const Block& b : list) {
            EXPECT_TRUE(Intact(b));
            engine::pooled::Release(b.Data, b.Size);
        }
    EXPECT_EQ(faults, std::vector<std::string>{});
}
