// Turns one SDL event into the one game call it stands for (or a shell
// action), as a plain value, so the routing table is tested without a window.
// It does not call anything; dispatchInput does that.
#pragma once

#include <SDL.h>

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

// Window coordinates are multiplied by these to give drawable pixels (above 1
// on a high-density display).
struct PixelScale {
    double x = 1.0;
    double y = 1.0;
};

InputCall translateEvent(const SDL_Event& event, PixelScale scale);

// Calls the game's handler for a game input; shell actions and None do nothing.
void dispatchInput(const InputCall& call);

} // namespace kestrava
