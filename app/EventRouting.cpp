// The event routing table of the shell.
#include "app/EventRouting.h"

#include "game/Controls.h"

namespace kestrava {

namespace {

int toPixels(Sint32 coordinate, double scale) {
    return static_cast<int>(static_cast<double>(coordinate) * scale);
}

// SDL numbers left, middle and right 1, 2, 3, as the game does; the extra
// side buttons mean nothing to the game.
bool isGameButton(Uint8 button) {
    return button == SDL_BUTTON_LEFT || button == SDL_BUTTON_MIDDLE || button == SDL_BUTTON_RIGHT;
}

InputCall translateWheel(const SDL_MouseWheelEvent& wheel) {
    // With "natural" scrolling SDL reports flipped values; undo that so the
    // zoom follows the physical direction of the wheel.
    const Sint32 away = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    if (away > 0) {
        return {InputKind::ZoomIn};
    }
    if (away < 0) {
        return {InputKind::ZoomOut};
    }
    return {};
}

} // namespace

InputCall translateEvent(const SDL_Event& event, PixelScale scale) {
    switch (event.type) {
    case SDL_QUIT:
        return {InputKind::Quit};
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11) {
            return event.key.repeat ? InputCall{} : InputCall{InputKind::ToggleFullscreen};
        }
        // A letter's keycode is its lower-case ASCII code, which the controls
        // accept; repeats count as presses.
        return {InputKind::KeyDown, static_cast<int>(event.key.keysym.sym)};
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_F11) {
            return {};
        }
        return {InputKind::KeyUp, static_cast<int>(event.key.keysym.sym)};
    case SDL_MOUSEBUTTONDOWN:
        if (!isGameButton(event.button.button)) {
            return {};
        }
        return {InputKind::MouseDown, 0, toPixels(event.button.x, scale.x),
                toPixels(event.button.y, scale.y), event.button.button};
    case SDL_MOUSEBUTTONUP:
        if (!isGameButton(event.button.button)) {
            return {};
        }
        return {InputKind::MouseUp, 0, 0, 0, event.button.button};
    case SDL_MOUSEMOTION:
        if (event.motion.state == 0) {
            return {};
        }
        return {InputKind::MouseMove, 0, toPixels(event.motion.x, scale.x),
                toPixels(event.motion.y, scale.y)};
    case SDL_MOUSEWHEEL:
        return translateWheel(event.wheel);
    default:
        return {};
    }
}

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
    case InputKind::None:
    case InputKind::ToggleFullscreen:
    case InputKind::Quit:
        break;
    }
}

} // namespace kestrava
