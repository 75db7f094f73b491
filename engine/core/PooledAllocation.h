#pragma once
#include <cstddef>
#include <new>

namespace engine {

// Scene objects, transforms and components are allocated from pools by size class, so that
// objects of one kind created one after the other lie next to each other in memory and the
// frame loop walks them in order instead of chasing scattered heap blocks. Large blocks, and
// every block under the address sanitizer, come from the global heap.
namespace pooled {
void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;
} // namespace pooled

// Derive from this to allocate the class and everything derived from it through the pools.
// Deletion goes through a virtual destructor, so the size passed back is the dynamic type's.
struct PooledAllocation {
    static void* operator new(std::size_t size) { return pooled::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { pooled::Release(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        // The unsized form: sized global deallocation is not declared under every compiler's defaults.
        ::operator delete(block, align);
    }
};

// The same pools for standard containers and std::allocate_shared: the shared states of
// routines and objects' life handles lie together instead of among every other heap block.
template <typename T>
struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= 16, "pooled blocks are aligned to 16 bytes");
    PoolAllocator() = default;
    template <typename U> PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(pooled::Allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { pooled::Release(block, n * sizeof(T)); }
    template <typename U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

} // namespace engine
