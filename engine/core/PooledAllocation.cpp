#include "engine/core/PooledAllocation.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define BRACKWEN_POOLS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRACKWEN_POOLS_OFF 1
#endif
#endif

namespace engine::pooled {
#ifndef BRACKWEN_POOLS_OFF
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* Next;
};

struct SizeClass {
    FreeBlock* Free = nullptr;
    char* Cursor = nullptr;
    char* End = nullptr;
};

// Chunks are never handed back: the blocks of a class are reused through its free list.
struct Pools {
    std::mutex Lock;
    std::array<SizeClass, kClasses> Classes;
    std::vector<std::unique_ptr<char[]>> Chunks;
};

Pools& Instance() {
    // Never destroyed, so that objects released during static destruction still find it.
    static Pools* pools = new Pools();
    return *pools;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

} // namespace
#endif

void* Allocate(std::size_t size) {
#ifdef BRACKWEN_POOLS_OFF
    return ::operator new(size);
#else
    if (size == 0 || size > kLargest) return ::operator new(size);
    std::size_t index = ClassOf(size);
    std::size_t blockBytes = (index + 1) * kGranule;
    Pools& pools = Instance();
    std::lock_guard<std::mutex> hold(pools.Lock);
    SizeClass& sizeClass = pools.Classes[index];
    if (FreeBlock* block = sizeClass.Free) {
        sizeClass.Free = block->Next;
        return block;
    }
    if (sizeClass.Cursor == nullptr || static_cast<std::size_t>(sizeClass.End - sizeClass.Cursor) < blockBytes) {
        // operator new[] of char gives storage aligned for any fundamental type.
        pools.Chunks.push_back(std::make_unique<char[]>(kChunkBytes));
        sizeClass.Cursor = pools.Chunks.back().get();
        sizeClass.End = sizeClass.Cursor + kChunkBytes;
    }
    void* block = sizeClass.Cursor;
    sizeClass.Cursor += blockBytes;
    return block;
#endif
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) return;
#ifdef BRACKWEN_POOLS_OFF
    ::operator delete(block);
#else
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    Pools& pools = Instance();
    std::lock_guard<std::mutex> hold(pools.Lock);
    SizeClass& sizeClass = pools.Classes[ClassOf(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->Next = sizeClass.Free;
    sizeClass.Free = freed;
#endif
}

} // namespace engine::pooled
