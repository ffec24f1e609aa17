// The rows in the order the player meets them: flying, the view, the panel,
// sound, then the window. Short enough to fit a 1280-pixel-wide window.
#include "game/ControlsTable.h"

namespace kestrava {

namespace {

constexpr ControlsRow kRows[] = {
    {"Z", "A or right trigger", "fire a missile along the ship's nose"},
    {"I / K", "left stick or D-pad up / down", "pitch the ship (nose down / up), while held"},
    {"J / L", "left stick or D-pad left / right", "turn the ship (nose left / right), while held"},
    {"P", "Start", "pause and resume"},
    {"S", "Back", "show or hide the options panel"},
    {"R", "Y", "reset the view"},
    {"E", "", "test explosion"},
    {"right-button drag", "right stick", "turn the whole view (trackball)"},
    {"mouse wheel", "right / left shoulder", "zoom in (away from you) and out"},
    {"left-button drag on a knob", "D-pad with the panel shown", "change an option in the panel"},
    {"- / = (with Shift: music)", "B + D-pad down / up (music: left / right)",
     "effects (or music) volume down / up, a tenth at a time"},
    {"M (with Shift: music)", "", "all sound (or the music) off and on"},
    {"F1", "", "show or hide the controls (Escape hides them too)"},
    {"F11", "", "borderless fullscreen on and off"},
    {"F12", "", "save a screenshot"},
    {"close the window", "", "quit"},
};

} // namespace

std::span<const ControlsRow> controlsTable() {
    return kRows;
}

} // namespace kestrava
