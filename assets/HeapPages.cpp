// The pre-fault: one block from the heap, a write to each page, freed again.
#include "assets/HeapPages.h"

#include <new>

namespace kestrava::heap {

bool faultInHeap(std::size_t bytes) {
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
    for (std::size_t i = 0; i < bytes; i += 4096) {
        pages[i] = 0;
    }
    delete[] block;
    return true;
}

} // namespace kestrava::heap
