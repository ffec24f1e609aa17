// The keyboard's auto-repeat delay and interval, so a held gamepad button
// repeats as a held key does. Read from the X server when the window is on
// X11; elsewhere (Wayland, no window) a common default.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace kestrava {

struct RepeatRate {
    std::uint64_t delayMs = 500;
    std::uint64_t intervalMs = 33;
};

RepeatRate keyRepeatRate(SDL_Window* window);

} // namespace kestrava
