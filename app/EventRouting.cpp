// The event routing table of the shell.
#include "app/EventRouting.h"

#include "game/KeyCodes.h"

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

// Only these buttons make a drag; the side buttons mean nothing to the game.
constexpr Uint32 kGameButtonMask = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK;

// With Alt held a key belongs to the desktop (window switching, menus), so
// Alt+Z must not fire.
bool isAltHeld(const SDL_KeyboardEvent& key) {
    return (key.keysym.mod & KMOD_ALT) != 0;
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

// The keypad's minus and plus work as the main keys do; the game knows ASCII.
int asciiKey(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_KP_MINUS:
        return keys::kQuieter;
    case SDLK_KP_PLUS:
        return keys::kLouderKeypad;
    default:
        return static_cast<int>(sym);
    }
}

// The sound keys mean the music with Shift held.
int shiftedKey(const SDL_KeyboardEvent& key) {
    const int code = asciiKey(key.keysym.sym);
    if ((key.keysym.mod & KMOD_SHIFT) != 0 && keys::hasShiftedMeaning(code)) {
        return keys::kShifted |
               (code == keys::kLouderKeypad ? keys::kLouder : keys::upperCase(code));
    }
    return code;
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
        if (event.key.keysym.sym == SDLK_F12) {
            return event.key.repeat ? InputCall{} : InputCall{InputKind::Screenshot};
        }
        if (event.key.keysym.sym == SDLK_F1) {
            return event.key.repeat ? InputCall{} : InputCall{InputKind::ToggleControls};
        }
        if (isAltHeld(event.key)) {
            return {};
        }
        // A letter's keycode is its lower-case ASCII code, which the controls
        // accept; repeats count as presses.
        return {InputKind::KeyDown, shiftedKey(event.key)};
    case SDL_KEYUP:
        // Releases pass even with Alt held: a turn key let go after Alt went
        // down must still stop turning the ship.
        if (event.key.keysym.sym == SDLK_F11 || event.key.keysym.sym == SDLK_F12 ||
            event.key.keysym.sym == SDLK_F1) {
            return {};
        }
        return {InputKind::KeyUp, asciiKey(event.key.keysym.sym)};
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
        if ((event.motion.state & kGameButtonMask) == 0) {
            return {};
        }
        return {InputKind::MouseMove, 0, toPixels(event.motion.x, scale.x),
                toPixels(event.motion.y, scale.y)};
    case SDL_MOUSEWHEEL:
        return translateWheel(event.wheel);
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            return {InputKind::FocusLost};
        }
        return {};
    default:
        return {};
    }
}

} // namespace kestrava
