// Huge-page-friendly allocation; the advice is only a hint, so an array works
// the same without it, just slower to fault in.
#include "mesh/LargeAllocation.h"

#include <sys/mman.h>

namespace kestrava {

void* allocateLarge(std::size_t bytes) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if (bytes >= kHugePage) {
        // aligned_alloc wants a multiple of the alignment.
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        if (void* p = std::aligned_alloc(kHugePage, rounded)) {
            madvise(p, rounded, MADV_HUGEPAGE);
            return p;
        }
    }
    return std::malloc(bytes == 0 ? 1 : bytes);
}

} // namespace kestrava
