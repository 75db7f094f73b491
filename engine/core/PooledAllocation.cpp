#include "engine/core/PooledAllocation.h"

#include <array>
#include <atomic>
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

// Chunks are never handed back: the blocks of a class are reused through its free list. The
// chunk list is never destroyed either, so that the pools are trivially destructible and
// objects released during static destruction still find them.
struct Pools {
    std::array<SizeClass, kClasses> Classes{};
    std::vector<std::unique_ptr<char[]>>* Chunks = nullptr;
};

// The engine's objects live on the main thread, which makes and frees nearly every block: it
// has pools of its own that it uses without a lock. Blocks that other threads make or free (a
// routine's shared state or a life handle let go on a worker) go through pools behind a lock,
// whose freed blocks the main thread takes back when its own list of that class runs dry.
struct SharedPools {
    std::mutex Lock;
    Pools Blocks;
    std::array<std::atomic<bool>, kClasses> HasFree{};
};

// Constant-initialised: read without a guard.
constinit Pools g_Main;
SharedPools& Shared() {
    static SharedPools* pools = new SharedPools();
    return *pools;
}

enum class kROLE : unsigned char { Unknown, Main, Other };
// Constant-initialised and trivially destructible: read without a guard.
constinit thread_local kROLE t_Role = kROLE::Unknown;
std::atomic<bool> g_MainTaken{false};

bool OnMainThread() {
    if (t_Role == kROLE::Unknown) [[unlikely]] {
        bool expected = false;
        t_Role = g_MainTaken.compare_exchange_strong(expected, true) ? kROLE::Main : kROLE::Other;
    }
    return t_Role == kROLE::Main;
}

// Static initialisation runs on the main thread: it takes the lock-free pools before any
// worker can start.
[[maybe_unused]] const bool g_MainClaimed = OnMainThread();

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

void* Carve(Pools& pools, std::size_t index) {
    const std::size_t blockBytes = (index + 1) * kGranule;
    SizeClass& sizeClass = pools.Classes[index];
    if (sizeClass.Cursor == nullptr || static_cast<std::size_t>(sizeClass.End - sizeClass.Cursor) < blockBytes) {
        if (!pools.Chunks) pools.Chunks = new std::vector<std::unique_ptr<char[]>>();
        // operator new[] of char gives storage aligned for any fundamental type.
        pools.Chunks->push_back(std::make_unique<char[]>(kChunkBytes));
        sizeClass.Cursor = pools.Chunks->back().get();
        sizeClass.End = sizeClass.Cursor + kChunkBytes;
    }
    void* block = sizeClass.Cursor;
    sizeClass.Cursor += blockBytes;
    return block;
}

void* Pop(SizeClass& sizeClass) {
    FreeBlock* block = sizeClass.Free;
    if (block) sizeClass.Free = block->Next;
    return block;
}

// Everything but taking a block off the main thread's own list, kept out of line so that the
// common path stays a few instructions.
[[gnu::noinline]] void* AllocateSlow(std::size_t index) {
    if (OnMainThread()) {
        SizeClass& sizeClass = g_Main.Classes[index];
        if (void* block = Pop(sizeClass)) return block;
        SharedPools& shared = Shared();
        if (shared.HasFree[index].load(std::memory_order_relaxed)) {
            std::lock_guard<std::mutex> hold(shared.Lock);
            SizeClass& from = shared.Blocks.Classes[index];
            sizeClass.Free = from.Free;
            from.Free = nullptr;
            shared.HasFree[index].store(false, std::memory_order_relaxed);
            if (void* block = Pop(sizeClass)) return block;
        }
        return Carve(g_Main, index);
    }
    SharedPools& shared = Shared();
    std::lock_guard<std::mutex> hold(shared.Lock);
    SizeClass& sizeClass = shared.Blocks.Classes[index];
    void* block = Pop(sizeClass);
    if (!block) return Carve(shared.Blocks, index);
    if (!sizeClass.Free) shared.HasFree[index].store(false, std::memory_order_relaxed);
    return block;
}

[[gnu::noinline]] void ReleaseSlow(FreeBlock* freed, std::size_t index) {
    if (OnMainThread()) {
        SizeClass& sizeClass = g_Main.Classes[index];
        freed->Next = sizeClass.Free;
        sizeClass.Free = freed;
        return;
    }
    SharedPools& shared = Shared();
    std::lock_guard<std::mutex> hold(shared.Lock);
    SizeClass& sizeClass = shared.Blocks.Classes[index];
    freed->Next = sizeClass.Free;
    sizeClass.Free = freed;
    shared.HasFree[index].store(true, std::memory_order_relaxed);
}

} // namespace
#endif

void* Allocate(std::size_t size) {
#ifdef BRACKWEN_POOLS_OFF
    return ::operator new(size);
#else
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    if (t_Role == kROLE::Main) [[likely]] {
        SizeClass& sizeClass = g_Main.Classes[index];
        if (FreeBlock* block = sizeClass.Free) [[likely]] {
            sizeClass.Free = block->Next;
            return block;
        }
    }
    return AllocateSlow(index);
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
    const std::size_t index = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    if (t_Role == kROLE::Main) [[likely]] {
        SizeClass& sizeClass = g_Main.Classes[index];
        freed->Next = sizeClass.Free;
        sizeClass.Free = freed;
        return;
    }
    ReleaseSlow(freed, index);
#endif
}

} // namespace engine::pooled
