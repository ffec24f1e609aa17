// How the C library's heap keeps freed pages, as figures, and the one trick
// that leans on them: faulting in, off the GL thread, the pages a cube map's
// storage will take. The shell applies the figures at start
// (app/AllocatorTuning.h); the late skies pre-fault (LateCubeMaps.cpp). Kept
// together so the trick cannot outgrow the figures it depends on.
#pragma once

#include <cstddef>
#include <stop_token>

namespace kestrava::heap {

// The freed top of the heap kept for reuse rather than handed back.
inline constexpr std::size_t kKeptTopBytes = std::size_t{64} << 20;
// Blocks this large and larger are mapped on their own and unmapped when
// freed, so their pages never return to the heap.
inline constexpr std::size_t kMappedBlockBytes = std::size_t{32} << 20;
// One heap for every thread: pages one thread frees serve another's next
// allocation.
inline constexpr int kArenas = 1;

// The largest block faultInHeap touches. A block at the mapping threshold or
// above (counting the allocator's few bytes of header) would be mapped,
// touched and unmapped again: time and memory for nothing (an 8k sky would
// fault in about 1.5 GB). The kept top must hold it.
inline constexpr std::size_t kMostFaultedIn = kMappedBlockBytes - 4096;
static_assert(kMostFaultedIn < kMappedBlockBytes && kMostFaultedIn <= kKeptTopBytes,
              "pages faulted in must stay in the heap for the next allocation");

// What a cube map's storage takes at `side` pixels a face, plus a margin for
// what the GL thread allocates meanwhile.
constexpr std::size_t cubeMapHeapBytes(std::size_t side) {
    return 6 * side * side * 4 + (std::size_t{4} << 20);
}
// The game's own skies are 1024 pixels a face: the trick must cover them.
static_assert(cubeMapHeapBytes(1024) <= kMostFaultedIn,
              "the game's sky no longer fits below the mapping threshold");

// Touches every page of a heap block of `bytes` and frees it, so the next
// allocation of that size finds the pages present. Does nothing and answers
// false when `bytes` is above kMostFaultedIn or the memory is not there.
// A stop requested on `stop` ends the touching early.
bool faultInHeap(std::size_t bytes, const std::stop_token& stop = {});

} // namespace kestrava::heap
