// Starts a detached helper thread for a preloaded soak library, with every
// signal blocked in it so that the game's own threads keep receiving SIGTERM
// and the rest exactly as before.
#pragma once

#include "assets/HeapPages.h"

#include <malloc.h>
#include <pthread.h>
#include <signal.h>

namespace kestrava::soak {

inline void startThread(void (*body)()) {
    // The game limits the allocator to one heap only once main runs. A thread
    // started before that and allocating at once would get a second heap, and
    // the game's threads would then share it round-robin: a heap whose freed
    // top the trim never hands back, so a leak into it reads as no growth at
    // all. The soak must measure the heap layout the game really has.
    mallopt(M_ARENA_MAX, heap::kArenas);
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    pthread_t thread;
    if (pthread_create(
            &thread, nullptr,
            [](void* arg) -> void* {
                reinterpret_cast<void (*)()>(arg)();
                return nullptr;
            },
            reinterpret_cast<void*>(body)) == 0) {
        pthread_detach(thread);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

} // namespace kestrava::soak
