// How the C library's allocator hands memory back to the system while the
// game runs. Only the thresholds change; what is allocated does not.
#pragma once

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kestrava {

// Every frame llvmpipe allocates and frees several megabytes of bins
// and buffers. By default glibc returns the freed top of the heap and
// unmaps blocks of 128 KiB and more at once, so the next frame faults the
// same pages in again: about a quarter of a busy frame's time went to page
// faults. The freed pages are kept for reuse instead, up to the bounds
// below; the heap stays as large as the largest frame needs, not larger.
// One heap serves every thread, so pages the sky decoder's worker faults in
// serve the GL thread's cube-map storage (LateCubeMaps.cpp).
inline void keepFreedPagesForReuse() {
#if defined(__GLIBC__)
    constexpr int kKeptTopBytes = 64 << 20;
    constexpr int kMappedBlockBytes = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace kestrava
