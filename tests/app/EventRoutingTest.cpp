// Each SDL event kind reaches the right game call with the right arguments.
#include "app/EventRouting.h"
#include "game/KeyCodes.h"

#include <gtest/gtest.h>

namespace kestrava {
namespace {

// Hand-built SDL events go through translateEvent, and the InputCall that comes back is compared
// whole, so a stray field fails a row as surely as a wrong kind. The helpers fill in the type and
// the fields a row is about. One table covers keys, mouse, wheel, window and quit events at the
// default scale, where an empty InputCall stands for an event the game must not hear. A second
// test repeats a press and a drag at double pixel density. Nothing is kept between calls, so rows
// can be added or reordered freely.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// The button is given by its SDL number, not as a mask; the position is in window coordinates,
// before any scaling.
SDL_Event button(Uint32 type, Uint8 which, Sint32 x, Sint32 y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Unlike a press, a motion event tells of the buttons as a bit mask of those held during the move,
// so rows combine the SDL_BUTTON_*MASK values.
SDL_Event motion(Uint32 state, Sint32 x, Sint32 y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL reports a flipped wheel with its signs reversed, which is why the table expects y = -1 with
// SDL_MOUSEWHEEL_FLIPPED to zoom in, just as y = 1 does normally.
SDL_Event wheel(Sint32 x, Sint32 y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

// Window events share one type and differ in this second code, so focus lost and focus gained can
// be told apart by nothing else.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event ofType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(EventRouting, MapsEachEventToItsCall) {
    // The label is printed when a row fails, since the events themselves have no readable form.
    struct Case {
        const char* what;
        SDL_Event event;
        InputCall call;
    };
    // Alt blocks a press but not a release: if the release were dropped too, a turn begun before
    // Alt went down would never end. Calls list kind, key, x, y and button, so a left press at
    // (10, 20) is {MouseDown, 0, 10, 20, 1}, while a release is expected without its position.
    const Case cases[] = {
        {"letter key", key(SDL_KEYDOWN, SDLK_z), {InputKind::KeyDown, 'z'}},
        {"auto-repeat is a press", key(SDL_KEYDOWN, SDLK_i, 1), {InputKind::KeyDown, 'i'}},
        {"key release", key(SDL_KEYUP, SDLK_l), {InputKind::KeyUp, 'l'}},
        {"F11 toggles fullscreen", key(SDL_KEYDOWN, SDLK_F11), {InputKind::ToggleFullscreen}},
        {"F11 repeat is ignored", key(SDL_KEYDOWN, SDLK_F11, 1), {}},
        {"F11 release is ignored", key(SDL_KEYUP, SDLK_F11), {}},
        {"F12 takes a screenshot", key(SDL_KEYDOWN, SDLK_F12), {InputKind::Screenshot}},
        {"F12 repeat is ignored", key(SDL_KEYDOWN, SDLK_F12, 1), {}},
        {"F1 shows the controls", key(SDL_KEYDOWN, SDLK_F1), {InputKind::ToggleControls}},
        {"F1 repeat is ignored", key(SDL_KEYDOWN, SDLK_F1, 1), {}},
        {"F1 release is ignored", key(SDL_KEYUP, SDLK_F1), {}},
        {"Escape", key(SDL_KEYDOWN, SDLK_ESCAPE), {InputKind::KeyDown, 27}},
        {"minus", key(SDL_KEYDOWN, SDLK_MINUS), {InputKind::KeyDown, '-'}},
        {"keypad minus is minus", key(SDL_KEYDOWN, SDLK_KP_MINUS), {InputKind::KeyDown, '-'}},
        {"equals", key(SDL_KEYDOWN, SDLK_EQUALS), {InputKind::KeyDown, '='}},
        {"keypad plus", key(SDL_KEYDOWN, SDLK_KP_PLUS), {InputKind::KeyDown, '+'}},
        {"Alt+Z belongs to the desktop", key(SDL_KEYDOWN, SDLK_z, 0, KMOD_LALT), {}},
        {"right Alt too", key(SDL_KEYDOWN, SDLK_p, 0, KMOD_RALT), {}},
        {"Shift+minus turns the music down",
         key(SDL_KEYDOWN, SDLK_MINUS, 0, KMOD_LSHIFT),
         {InputKind::KeyDown, keys::kMusicQuieter}},
        {"Shift+keypad plus turns the music up",
         key(SDL_KEYDOWN, SDLK_KP_PLUS, 0, KMOD_RSHIFT),
         {InputKind::KeyDown, keys::kMusicLouder}},
        {"Shift+M switches the music",
         key(SDL_KEYDOWN, SDLK_m, 0, KMOD_LSHIFT),
         {InputKind::KeyDown, keys::kMusicMute}},
        {"shifted letter still fires",
         key(SDL_KEYDOWN, SDLK_z, 0, KMOD_LSHIFT),
         {InputKind::KeyDown, 'z'}},
        {"release with Alt held stops a turn",
         key(SDL_KEYUP, SDLK_i, 0, KMOD_LALT),
         {InputKind::KeyUp, 'i'}},
        {"left press",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
         {InputKind::MouseDown, 0, 10, 20, 1}},
        {"middle press",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 3, 4),
         {InputKind::MouseDown, 0, 3, 4, 2}},
        {"right press",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6),
         {InputKind::MouseDown, 0, 5, 6, 3}},
        {"right release",
         button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6),
         {InputKind::MouseUp, 0, 0, 0, 3}},
        {"side button press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 6), {}},
        {"side button release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X2, 5, 6), {}},
        {"drag", motion(SDL_BUTTON_RMASK, 7, 8), {InputKind::MouseMove, 0, 7, 8}},
        {"move without a button", motion(0, 7, 8), {}},
        {"side buttons make no drag", motion(SDL_BUTTON_X1MASK | SDL_BUTTON_X2MASK, 7, 8), {}},
        {"left with a side button drags",
         motion(SDL_BUTTON_LMASK | SDL_BUTTON_X1MASK, 7, 8),
         {InputKind::MouseMove, 0, 7, 8}},
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {InputKind::FocusLost}},
        {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
        {"wheel away from the user", wheel(0, 1), {InputKind::ZoomIn}},
        {"several notches, one call", wheel(0, 3), {InputKind::ZoomIn}},
        {"wheel toward the user", wheel(0, -2), {InputKind::ZoomOut}},
        {"natural scrolling away", wheel(0, -1, SDL_MOUSEWHEEL_FLIPPED), {InputKind::ZoomIn}},
        {"horizontal wheel", wheel(2, 0), {}},
        {"window close", ofType(SDL_QUIT), {InputKind::Quit}},
        {"text input", ofType(SDL_TEXTINPUT), {}},
    };
    // The default scale must leave positions as they are, or the mouse rows would fail.
    for (const Case& c : cases) {
        EXPECT_EQ(translateEvent(c.event, {}), c.call) << c.what;
    }
}

TEST(EventRouting, PointerPositionsAreScaledToDrawablePixels) {
    const PixelScale highDensity{2.0, 2.0};
    // Both coordinates are doubled, (100, 50) to (200, 100), while the button number stays 1.
    EXPECT_EQ(translateEvent(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50), highDensity),
              (InputCall{InputKind::MouseDown, 0, 200, 100, 1}));
    // A drag takes the same scaling as a press, (31, 7) to (62, 14); were they to differ, a drag
    // would jump at its first move.
    EXPECT_EQ(translateEvent(motion(SDL_BUTTON_LMASK, 31, 7), highDensity),
              (InputCall{InputKind::MouseMove, 0, 62, 14}));
}

} // namespace
} // namespace kestrava
