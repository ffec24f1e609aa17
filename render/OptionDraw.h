// One row of the options panel as the game hands it to the HUD: caption,
// value as printed and the knob's x; and its drawing. Where rows lie is
// PanelLayout.h's; what the values mean is the game's.
#pragma once

#include <string>

namespace kestrava {

struct OptionRowView {
    std::string caption;
    std::string value;
    float knobX = 0.0f;
};

// Track, knob, caption and value of row `row` (0 the top one).
void drawOptionRow(const OptionRowView& view, int row, float frameHeight);

} // namespace kestrava
