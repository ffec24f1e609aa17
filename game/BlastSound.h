// Where a blast is heard: its place as the eye sees it (the frame's own
// placement rule and view rotation), handed to the sound player, so a blast
// on the left of the screen sounds from the left and a far one softer.
#pragma once

#include "math/Vec3.h"

namespace kestrava {

struct GameState;

// The listener-relative position of world point `at`: x right, y up, -z ahead.
Vec3 heardFrom(const GameState& s, Vec3 at);

// Plays the explosion sound for a blast at world point `at`.
void soundBlast(const GameState& s, Vec3 at);

} // namespace kestrava
