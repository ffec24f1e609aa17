// The priority of work the player does not wait for, and its way back when
// the exit waits for that work to stop. Each changes one thread; the
// process and its other threads keep theirs.
#pragma once

#include <SDL.h>

namespace kestrava {

// On Linux SDL makes the thread as nice as it goes (19): it runs whenever a
// core would otherwise idle, and gives way at once to the frame's threads.
// A refusal leaves the thread as it was, which only costs smoothness.
inline void lowerThisThreadPriority() {
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
}

// The way back for such a thread, named by its kernel thread id, when the
// game waits for it to stop: what it has left to do then runs at the
// game's pace, not in the sliver a busy machine leaves the lowest priority.
// An ordinary user may not raise a priority; SDL then asks RealtimeKit,
// where the desktop has it. A refusal leaves the thread as it was.
inline void restoreThreadPriority(long threadId) {
    SDL_LinuxSetThreadPriority(threadId, 0);
}

} // namespace kestrava
