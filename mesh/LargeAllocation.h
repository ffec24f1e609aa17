// Memory for big vertex arrays. Blocks of 2 MiB and more are aligned to huge
// pages and advised as such: on this kind of machine the first touch of a
// fresh 4 KiB page costs far more than writing it, and the loaders touch
// every byte they allocate. Release everything with std::free.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kestrava {

// Null only when the system is out of memory.
void* allocateLarge(std::size_t bytes);

// A std::allocator stand-in that routes through allocateLarge, for the
// growable lists of the OBJ parser.
template <typename T> struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <typename U> LargeAllocator(const LargeAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (void* p = allocateLarge(n * sizeof(T))) {
            return static_cast<T*>(p);
        }
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) { std::free(p); }

    template <typename U> bool operator==(const LargeAllocator<U>&) const { return true; }
};

} // namespace kestrava
