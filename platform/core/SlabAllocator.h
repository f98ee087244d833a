#pragma once

#include <cstddef>
#include <memory>
#include <new>

// Allocator for the engine's objects and components. Blocks of one size come from shared slabs,
// so the behaviours a frame walks over lie close together in memory; that keeps the cost of a
// frame growing with the number of behaviours, not with cache misses. Freed blocks are reused by
// the next allocation of the same size; slabs are kept for the life of the program.
namespace Slab {
void* Allocate(std::size_t bytes, std::size_t align);
void Free(void* p, std::size_t bytes, std::size_t align) noexcept;
}  // namespace Slab

template <class T>
struct SlabAllocator {
    using value_type = T;
    SlabAllocator() = default;
    template <class U>
    SlabAllocator(const SlabAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Slab::Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Slab::Free(p, n * sizeof(T), alignof(T)); }
    template <class U>
    bool operator==(const SlabAllocator<U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const SlabAllocator<U>&) const noexcept { return false; }
};

// make_shared with the slab allocator.
template <class T, class... Args>
std::shared_ptr<T> MakeShared(Args&&... args) {
    return std::allocate_shared<T>(SlabAllocator<T>{}, std::forward<Args>(args)...);
}
