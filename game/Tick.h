// The world tick: one fixed step of the game, and how long a step lasts.
// The shell calls it on its own schedule; the tick never reads the clock, so
// tests step it directly.
#pragma once

#include <cstdint>

namespace kestrava {

// A tick stands for this much play: every speed in the world is per tick,
// so the game runs at its pace only when the ticks come this often.
inline constexpr std::uint32_t kTickMs = 30;

void tickWorld();

} // namespace kestrava
