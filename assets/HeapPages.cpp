// The pre-fault: one block from the heap, a write to each page, freed again.
#include "assets/HeapPages.h"

#include <new>

namespace kestrava::heap {

bool faultInHeap(std::size_t bytes, const std::stop_token& stop) {
    if (bytes > kMostFaultedIn) {
        return false;
    }
    // Without the memory the storage will fail to allocate or fault anyway;
    // the pre-fault is an optimisation and must not end the game.
    auto* block = new (std::nothrow) char[bytes];
    if (block == nullptr) {
        return false;
    }
    volatile char* pages = block;
    // A stop (the game's exit) ends it within a mebibyte: at the lowest
    // priority on a busy machine the whole block took seconds, and the exit
    // waited for them.
    constexpr std::size_t kBetweenLooks = std::size_t{1} << 20;
    for (std::size_t i = 0; i < bytes; i += 4096) {
        if (i % kBetweenLooks == 0 && stop.stop_requested()) {
            break;
        }
        pages[i] = 0;
    }
    delete[] block;
    return true;
}

} // namespace kestrava::heap
