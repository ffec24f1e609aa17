// The head-up display, the last thing in a frame: "hud.png" in the bottom-left
// corner with the score and the best score on it, "Paused", and the option rows while the panel
// is shown. Drawn in window pixels, y upward.
#pragma once

namespace kestrava {

struct HudView {
    unsigned score = 0;
    unsigned best = 0;
    bool paused = false;
    bool panelVisible = false;
};

void drawHud(float frameWidth, float frameHeight, const HudView& view);

} // namespace kestrava
