// Memory for big vertex arrays. Blocks of 2 MiB and more are anonymous
// mappings advised for huge pages before first touch: on this kind of machine
// the first touch of a fresh 4 KiB page costs far more than writing it, and
// the loaders touch every byte they allocate. Smaller blocks come from malloc.
#pragma once

#include <cstddef>
#include <new>

namespace kestrava {

// Null only when the system is out of memory. Release with releaseLarge and
// the same byte count.
void* allocateLarge(std::size_t bytes);
// Resizes a block from oldBytes to newBytes (newBytes > oldBytes), keeping its
// first usedBytes. A mapped block is moved by its page tables, not copied.
// Null when out of memory, the old block then still valid.
void* growLarge(void* block, std::size_t oldBytes, std::size_t usedBytes, std::size_t newBytes);
// Releases a block of `bytes` (the size it was allocated or last grown to);
// null is fine.
void releaseLarge(void* block, std::size_t bytes);

// A std::allocator stand-in that routes through allocateLarge, for the
// corner lists of a group.
template <typename T> struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <typename U> LargeAllocator(const LargeAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_alloc();
        }
        if (void* p = allocateLarge(n * sizeof(T))) {
            return static_cast<T*>(p);
        }
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t n) { releaseLarge(p, n * sizeof(T)); }

    template <typename U> bool operator==(const LargeAllocator<U>&) const { return true; }
};

} // namespace kestrava
