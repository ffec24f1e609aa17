// How the C library's allocator hands memory back to the system while the
// game runs. Only the thresholds change; what is allocated does not. The
// figures are assets/HeapPages.h's, beside the one trick that depends on them.
#pragma once

#include "assets/HeapPages.h"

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
// serve the GL thread's cube-map storage (heap::faultInHeap).
inline void keepFreedPagesForReuse() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(heap::kKeptTopBytes));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(heap::kMappedBlockBytes));
    mallopt(M_ARENA_MAX, heap::kArenas);
#endif
}

} // namespace kestrava
