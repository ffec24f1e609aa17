// Big blocks: malloc while small, then an anonymous mapping on huge pages
// that mremap grows in place or moves by its page tables. Mapping directly,
// rather than through malloc, keeps every large block on the same footing
// whatever malloc's thresholds have become.
#include "mesh/LargeAllocation.h"

#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

namespace kestrava {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

bool isMapped(std::size_t bytes) {
    return bytes >= kHugePage;
}

// A mapped block always spans whole huge pages, so its length is known from
// the size it was asked for.
std::size_t mappedLength(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

void* growLarge(void* block, std::size_t oldBytes, std::size_t usedBytes, std::size_t newBytes) {
    if (!isMapped(newBytes)) {
        return std::realloc(block, newBytes);
    }
    const std::size_t length = mappedLength(newBytes);
    if (length < newBytes) {
        return nullptr;
    }
    void* grown = MAP_FAILED;
    if (isMapped(oldBytes)) {
        grown = mremap(block, mappedLength(oldBytes), length, MREMAP_MAYMOVE);
    } else {
        grown = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    }
    if (grown == MAP_FAILED) {
        return nullptr;
    }
    // Only a hint: without it the block works the same, slower to fault in.
    // Given before the new pages are first touched.
    madvise(grown, length, MADV_HUGEPAGE);
    if (!isMapped(oldBytes)) {
        if (usedBytes != 0) {
            std::memcpy(grown, block, usedBytes);
        }
        std::free(block);
    }
    return grown;
}

void* allocateLarge(std::size_t bytes) {
    return growLarge(nullptr, 0, 0, bytes == 0 ? 1 : bytes);
}

void releaseLarge(void* block, std::size_t bytes) {
    if (block == nullptr) {
        return;
    }
    if (isMapped(bytes)) {
        munmap(block, mappedLength(bytes));
    } else {
        std::free(block);
    }
}

} // namespace kestrava
