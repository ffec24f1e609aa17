// Starts a detached helper thread for a preloaded soak library, with every
// signal blocked in it so that the game's own threads keep receiving SIGTERM
// and the rest exactly as before.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace kestrava::soak {

inline void startThread(void (*body)()) {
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
