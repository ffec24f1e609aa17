// The priority of work the player does not wait for. Only the calling
// thread changes; the process and its other threads keep theirs.
#pragma once

#include <SDL.h>

namespace kestrava {

// On Linux SDL makes the thread as nice as it goes (19): it runs whenever a
// core would otherwise idle, and gives way at once to the frame's threads.
// A refusal leaves the thread as it was, which only costs smoothness.
inline void lowerThisThreadPriority() {
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
}

} // namespace kestrava
