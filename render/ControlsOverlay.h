// The list of controls drawn over the paused game: a dark box in the middle
// of the window with one line per control in three columns (key or gesture,
// gamepad, action) in the game's own text. It draws what it is given; the
// rows themselves belong to the game (game/ControlsTable).
#pragma once

#include <span>

namespace kestrava {

struct ControlsRow {
    const char* keys;
    const char* gamepad; // empty when no gamepad input does this
    const char* action;
};

// In window pixels with y upward, in the HUD pass's set-up (render/GlState.h).
void drawControlsOverlay(float frameWidth, float frameHeight, std::span<const ControlsRow> rows);

} // namespace kestrava
