// The head-up display, the last thing in a frame: "hud.png" in the bottom-left
// corner with the score and the best score on it, "Paused", the option rows
// while the panel is shown, a short notice in the bottom-right corner and,
// over everything, the controls list. Drawn in window pixels, y upward.
#pragma once

#include "render/ControlsOverlay.h"
#include "render/OptionDraw.h"

#include <span>
#include <string>

namespace kestrava {

struct HudView {
    unsigned score = 0;
    unsigned best = 0;
    bool paused = false;
    bool panelVisible = false;
    // The panel's rows, top first, drawn while it is shown.
    std::span<const OptionRowView> optionRows;
    // The row a gamepad picked, marked while the panel is shown; -1 for none.
    int panelRow = -1;
    // Drawn when not empty.
    std::string notice;
    // The controls list, drawn over everything when not empty.
    std::span<const ControlsRow> controls;
};

void drawHud(float frameWidth, float frameHeight, const HudView& view);

} // namespace kestrava
