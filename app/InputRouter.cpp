// One route for every input into the game's handlers.
#include "app/InputRouter.h"

#include "game/GameState.h"

namespace kestrava {

InputRouter::InputRouter(RepeatRate rate) : pads_(rate) {
    // Starts from the present count, so kills already counted cause no rumble at the first
    // afterTick.
    killsSeen_ = gameState().kills;
}

InputKind InputRouter::handle(const SDL_Event& event, PixelScale scale, std::uint64_t nowMs) {
    const InputCall call = translateEvent(event, scale);
    switch (call.kind) {
    case InputKind::Quit:
    case InputKind::ToggleFullscreen:
    case InputKind::Screenshot:
        return call.kind;
    case InputKind::None:
        break;
    default:
        route(call);
        return InputKind::None;
    }
    // Only events translateEvent has no call for get here; the panel's state is read before this
    // event's own calls are routed.
    pads_.handle(event, nowMs, gameState().panelVisible, calls_);
    routeAll();
    return InputKind::None;
}

void InputRouter::repeat(std::uint64_t nowMs) {
    pads_.repeat(nowMs, calls_);
    routeAll();
}

void InputRouter::afterTick() {
    pads_.tick(calls_);
    routeAll();
    const unsigned kills = gameState().kills;
    if (kills != killsSeen_) {
        killsSeen_ = kills;
        // Several kills within one tick give a single rumble.
        pads_.rumble();
    }
}

void InputRouter::route(const InputCall& call) {
    if (call.kind == InputKind::KeyDown && !held_.press(call.source, call.key)) {
        return;
    }
    // While the keyboard still holds J, a stick's KeyUp for J ends here, reaching neither the game
    // nor the recorder.
    if (call.kind == InputKind::KeyUp && !held_.release(call.source, call.key)) {
        return;
    }
    dispatchInput(call);
    if (recorder_ != nullptr) {
        recorder_->applied(call);
    }
}

void InputRouter::routeAll() {
    for (const InputCall& call : calls_) {
        route(call);
    }
    // Gamepads appends to this list, so calls left in it would be routed again next time.
    calls_.clear();
}

} // namespace kestrava
