// The world tick: one fixed step of the game. The shell calls it on its own
// 30 ms schedule; the tick never reads the clock, so tests step it directly.
#pragma once

namespace kestrava {

void tickWorld();

} // namespace kestrava
