#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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
