// Every game input reaches the controls through this one switch, live or
// replayed, so a recording exercises the same handlers the player did.
#include "game/InputCall.h"

#include "game/Controls.h"

namespace kestrava {

void dispatchInput(const InputCall& call) {
    switch (call.kind) {
    case InputKind::KeyDown:
        onKeyDown(call.key);
        break;
    case InputKind::KeyUp:
        onKeyUp(call.key);
        break;
    case InputKind::MouseDown:
        onMouseDown(call.x, call.y, call.button);
        break;
    case InputKind::MouseUp:
        onMouseUp(call.button);
        break;
    case InputKind::MouseMove:
        onMouseMove(call.x, call.y);
        break;
    case InputKind::ZoomIn:
        zoomIn();
        break;
    case InputKind::ZoomOut:
        zoomOut();
        break;
    case InputKind::FocusLost:
        onFocusLost();
        break;
    case InputKind::ToggleControls:
        toggleControls();
        break;
    case InputKind::TurnViewBy:
        turnViewBy(call.x, call.y);
        break;
    case InputKind::SelectPanelRow:
        selectPanelRow(call.key);
        break;
    case InputKind::StepPanelKnob:
        stepPanelKnob(call.key);
        break;
    case InputKind::None:
    case InputKind::ToggleFullscreen:
    case InputKind::Screenshot:
    case InputKind::Quit:
        break;
    }
}

} // namespace kestrava
