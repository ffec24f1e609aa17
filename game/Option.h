// One row of the options panel at work: a table row (OptionTable.h) bound to
// the game state whose field it edits; the hit test of its knob, grabbing,
// dragging and stepping, and the value as set and as printed. Where rows lie
// on screen is render/PanelLayout.h's; drawing them is render's, from the
// view the game fills. No GL here.
#pragma once

#include "game/OptionTable.h"

#include <string>

namespace kestrava {

class Option {
  public:
    Option(const OptionEntry& entry, GameState& state);

    // point is in window pixels with y upward; the knob of row i sits on
    // panel::rowY(i). Hit when strictly closer than the layout's radius.
    bool hitTest(int row, float frameHeight, double px, double py) const;
    void grab();
    static void release();
    static Option* grabbedOption();
    // Horizontal pointer movement in pixels: a slider moves dx over the
    // track's width; a choice steps once when its accumulated movement
    // passes one step.
    void drag(float dx);
    // One step of a gamepad's D-pad, direction -1 or +1: a slider moves a
    // tenth (landing on a whole tenth), a choice one value; never past an end.
    void step(int direction);

    // The knob's x: the track's left end plus f of its width, f the slider
    // value or value / (max - min).
    float knobX() const;
    // The value as the panel prints it: "0.50" or "2".
    std::string valueText() const;
    // The field's value (a choice's as a float).
    float value() const;
    // Sets the field when `v` is in the row's range (for a choice, a whole
    // number in [min, max]); false, changing nothing, otherwise.
    bool setValue(float v);

    const OptionEntry& entry() const { return *entry_; }
    OptionKind kind() const { return entry_->kind; }
    const char* key() const { return entry_->key; }
    const char* caption() const { return entry_->caption; }
    int max() const { return entry_->max; }
    int min() const { return entry_->min; }
    float dragAccumulator() const { return dragAccumulator_; }

  private:
    int& choice() const;
    float& slider() const;

    const OptionEntry* entry_;
    GameState* state_;
    float dragAccumulator_ = 0.0f;
};

} // namespace kestrava
