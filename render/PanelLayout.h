// Where the options panel lies on screen, in window pixels: every number the
// drawing, the knobs' hit test, the HUD's row marker, the tests and the soak
// script (through tests/e2e/PanelLayout.cpp) place a row by. Nothing here
// draws or knows an option; only the geometry.
#pragma once

namespace kestrava::panel {

// The track runs from kTrackLeft to kTrackLeft + kTrackWidth: a knob's x is
// kTrackLeft plus its share of kTrackWidth, and a drag of kTrackWidth
// pixels moves a slider end to end.
inline constexpr float kTrackLeft = 210.0f;
inline constexpr float kTrackWidth = 300.0f;
inline constexpr float kTrackRight = kTrackLeft + kTrackWidth;
// Row 0's track lies kTop pixels below the frame's top, each later row
// kRowSpacing lower.
inline constexpr float kTop = 50.0f;
inline constexpr float kRowSpacing = 20.0f;
// The knob: a triangle kKnobHeight tall and twice kKnobHalfWidth wide,
// its tip on the track.
inline constexpr float kKnobHalfWidth = 5.0f;
inline constexpr float kKnobHeight = 10.0f;
// A press grabs a knob when strictly closer to its tip than
// sqrt(kHitRadiusSquared): the whole triangle and a little around it.
inline constexpr double kHitRadiusSquared = 125.0;
// Captions end here, right-aligned, left of the track.
inline constexpr float kCaptionEnd = 200.0f;
// The gamepad's row marker, left of the captions.
inline constexpr float kRowMarkerX = 10.0f;

// The y of row `row`'s track, upward from the frame's bottom.
constexpr float rowY(int row, float frameHeight) {
    return frameHeight - kRowSpacing * static_cast<float>(row) - kTop;
}

} // namespace kestrava::panel
