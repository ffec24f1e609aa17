// One row of the options panel: a stable key (what settings files and replays
// name it by), the caption the panel shows, and a pointer to the game variable
// it edits, a float slider in [0, 1] or an integer choice in [min, max]; the
// hit test of its knob, grabbing, dragging and stepping. Drawing a row is the
// presentation layer's (Option::draw is defined in render/OptionDraw.cpp), so
// this file needs no GL.
#pragma once

#include <string>

namespace kestrava {

enum class OptionKind { Slider = 0, Choice = 1 };

// The y, upward from the frame's bottom, of row `row`'s track: the hit test,
// the row's drawing and the HUD's row marker all line up on it.
float optionRowY(int row, float frameHeight);

class Option {
  public:
    static Option choice(const std::string& key, const std::string& caption, int* value, int min,
                         int max);
    static Option slider(const std::string& key, const std::string& caption, float* value);

    // point is in window pixels with y upward; the knob of row i sits on
    // optionRowY(i). Hit when strictly closer than sqrt(125).
    bool hitTest(int row, float frameHeight, double px, double py) const;
    void grab();
    static void release();
    static Option* grabbedOption();
    // Horizontal pointer movement in pixels: a slider moves dx / 300; a
    // choice steps once when its accumulated movement passes one step.
    void drag(float dx);
    // One step of a gamepad's D-pad, direction -1 or +1: a slider moves a
    // tenth (landing on a whole tenth), a choice one value; never past an end.
    void step(int direction);
    // Track, knob, caption and value (render/OptionDraw.cpp).
    void draw(int row, float frameHeight) const;

    // The knob's x: 210 + 300 f, f the slider value or value / (max - min).
    float knobX() const;
    // The value as the panel prints it: "0.50" or "2".
    std::string valueText() const;
    // The variable's value (a choice's as a float); 0 without a variable.
    float value() const;
    // Sets the variable when `v` is in the row's range (for a choice, a whole
    // number in [min, max]); false, changing nothing, otherwise.
    bool setValue(float v);

    OptionKind kind() const { return kind_; }
    // Never shown and never reworded: saved values and replays find the
    // option by it, so a new caption cannot drop them.
    const std::string& key() const { return key_; }
    const std::string& caption() const { return caption_; }
    int max() const { return max_; }
    int min() const { return min_; }
    float dragAccumulator() const { return dragAccumulator_; }

  private:
    OptionKind kind_ = OptionKind::Slider;
    std::string key_;
    std::string caption_;
    int max_ = 0;
    int min_ = 0;
    float* floatValue_ = nullptr;
    int* intValue_ = nullptr;
    float dragAccumulator_ = 0.0f;
};

} // namespace kestrava
