// One input to the game as a plain value: what it is, and the key, position
// or button it carries, however it came (a window's event, a gamepad, a
// recorded game, a test's script). dispatchInput hands it to the controls.
// It knows no window system; turning an event into a call is the shell's.
#pragma once

namespace kestrava {

enum class InputKind {
    None,
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    MouseMove,
    ZoomIn,
    ZoomOut,
    FocusLost,
    ToggleControls,
    TurnViewBy,       // x, y: pixels, as a right-button drag from the centre
    SelectPanelRow,   // key: -1 up, +1 down
    StepPanelKnob,    // key: -1 left, +1 right
    ToggleFullscreen, // handled by the shell itself
    Screenshot,       // handled by the shell itself
    Quit,             // handled by the shell itself
};

struct InputCall {
    InputKind kind = InputKind::None;
    int key = 0;
    int x = 0;
    int y = 0;
    int button = 0;
    // Who holds a turn key: 0 the keyboard, others a gamepad's stick or D-pad
    // (HeldKeys), so one letting go does not stop a turn another still holds.
    int source = 0;

    bool operator==(const InputCall&) const = default;
};

// Calls the game's handler for a game input; shell actions and None do nothing.
void dispatchInput(const InputCall& call);

} // namespace kestrava
