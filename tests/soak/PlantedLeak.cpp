// Preloaded into the game only to prove the soak catches a leak: a thread
// that allocates 5 MiB a minute from the game's own allocator, writes every
// byte of it, and never frees it. Not part of any normal run.
#include "ProbeThread.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// 5 MiB a minute, in one-second blocks small enough for the heap, as a
// leaking container or cache of the game would allocate.
constexpr std::size_t kBytesPerSecond = 5 * 1024 * 1024 / 60;

__attribute__((constructor)) void startLeak() {
    kestrava::soak::startThread([] {
        for (;;) {
            void* block = std::malloc(kBytesPerSecond);
            if (block != nullptr) {
                std::memset(block, 0x5a, kBytesPerSecond);
            }
            sleep(1);
        }
    });
}

} // namespace
