// The controller mapping. Buttons and the trigger become key presses, the
// left stick and the D-pad become held turn keys (with their own holders, so
// HeldKeys can combine them with the keyboard), the right stick a per-tick
// view turn. Input from a controller never opened (a test's synthetic event)
// is mapped all the same.
#include "app/Gamepads.h"

#include "game/KeyCodes.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace kestrava {

namespace {

constexpr int kTriggerInput = SDL_CONTROLLER_BUTTON_MAX + 1;
constexpr Uint16 kRumbleStrength = 0xB000;
constexpr Uint32 kRumbleMs = 180;

InputCall key(InputKind kind, int code, int source = 0) {
    InputCall call{kind, code};
    call.source = source;
    return call;
}

// One stick axis as -1, 0 or +1, with hysteresis around the dead zone.
int stickDirection(int previous, Sint16 value) {
    const int v = value;
    if (v <= -Gamepads::kStickPress) {
        return -1;
    }
    if (v >= Gamepads::kStickPress) {
        return 1;
    }
    if (std::abs(v) < Gamepads::kStickRelease) {
        return 0;
    }
    return previous;
}

// A turn key held by `source` moves from the `previous` direction's key to
// the `next` one's.
void moveHold(int previous, int next, int negativeKey, int positiveKey, int source,
              std::vector<InputCall>& out) {
    if (previous == next) {
        return;
    }
    if (previous != 0) {
        out.push_back(key(InputKind::KeyUp, previous < 0 ? negativeKey : positiveKey, source));
    }
    if (next != 0) {
        out.push_back(key(InputKind::KeyDown, next < 0 ? negativeKey : positiveKey, source));
    }
}

// A right-stick axis as view-turn pixels for this tick: nothing inside the
// dead zone, then growing linearly to the full turn.
double viewTurn(Sint16 value) {
    const double v = value;
    const double past = std::abs(v) - Gamepads::kViewDeadZone;
    if (past <= 0.0) {
        return 0.0;
    }
    const double full = 32767.0 - Gamepads::kViewDeadZone;
    return std::copysign(std::min(past / full, 1.0) * Gamepads::kViewPixelsPerTick, v);
}

} // namespace

Gamepads::Gamepads(RepeatRate rate) : rate_(rate) {
    // Without the subsystem (no joystick support at all) the game simply has
    // no gamepads; controllers present at start arrive as "added" events.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) {
        if (pad.controller != nullptr) {
            SDL_GameControllerClose(pad.controller);
        }
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void Gamepads::handle(const SDL_Event& event, std::uint64_t nowMs, bool panelShown,
                      std::vector<InputCall>& out) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        added(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        removed(event.cdevice.which, out);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        button(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN,
               nowMs, panelShown, out);
        break;
    case SDL_CONTROLLERAXISMOTION:
        axis(event.caxis.which, event.caxis.axis, event.caxis.value, nowMs, out);
        break;
    default:
        break;
    }
}

void Gamepads::added(int deviceIndex) {
    // "Added" carries a device index; later events carry the instance id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || (pads_.count(id) != 0 && pads_[id].controller != nullptr)) {
        return; // already open: SDL reports present controllers once more at start
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller != nullptr) {
        pads_[id].controller = controller;
    }
}

void Gamepads::removed(SDL_JoystickID id, std::vector<InputCall>& out) {
    const auto found = pads_.find(id);
    if (found == pads_.end()) {
        return; // never seen: nothing of it to let go
    }
    if (found->second.controller != nullptr) {
        SDL_GameControllerClose(found->second.controller);
    }
    pads_.erase(found);
    for (auto it = repeats_.begin(); it != repeats_.end();) {
        it = it->first.first == id ? repeats_.erase(it) : std::next(it);
    }
    // Whatever it held is let go; HeldKeys keeps turns other holders hold.
    for (int k : keys::kTurnKeys) {
        out.push_back(key(InputKind::KeyUp, k, stickSource(id)));
        out.push_back(key(InputKind::KeyUp, k, dpadSource(id)));
    }
    // As when the window loses the focus: the player's hands are elsewhere.
    out.push_back({InputKind::FocusLost});
}

void Gamepads::button(SDL_JoystickID id, Uint8 which, bool down, std::uint64_t nowMs,
                      bool panelShown, std::vector<InputCall>& out) {
    const int source = dpadSource(id);
    struct DpadKey {
        Uint8 button;
        int turnKey;
        InputKind panelKind;
        int panelStep;
        int soundKey; // with B held
    };
    static constexpr DpadKey kDpad[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, keys::kPitchDown, InputKind::SelectPanelRow, -1,
         keys::kLouder},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, keys::kPitchUp, InputKind::SelectPanelRow, 1,
         keys::kQuieter},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, keys::kTurnLeft, InputKind::StepPanelKnob, -1,
         keys::kMusicQuieter},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, keys::kTurnRight, InputKind::StepPanelKnob, 1,
         keys::kMusicLouder},
    };
    Pad& pad = pads_[id];
    if (which == SDL_CONTROLLER_BUTTON_B) {
        pad.soundHeld = down;
        return;
    }
    for (const DpadKey& d : kDpad) {
        if (d.button != which) {
            continue;
        }
        if (!down) {
            // Also after a press the panel took: HeldKeys ignores a release
            // of a key this holder never held.
            out.push_back(key(InputKind::KeyUp, d.turnKey, source));
        } else if (pad.soundHeld) {
            out.push_back(key(InputKind::KeyDown, d.soundKey));
        } else if (panelShown) {
            out.push_back(key(d.panelKind, d.panelStep));
        } else {
            out.push_back(key(InputKind::KeyDown, d.turnKey, source));
        }
        return;
    }
    if (!down) {
        stopRepeat(id, which);
        return;
    }
    switch (which) {
    case SDL_CONTROLLER_BUTTON_A:
        startRepeat(id, which, key(InputKind::KeyDown, keys::kFire), nowMs, out);
        break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        startRepeat(id, which, {InputKind::ZoomIn}, nowMs, out);
        break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        startRepeat(id, which, {InputKind::ZoomOut}, nowMs, out);
        break;
    case SDL_CONTROLLER_BUTTON_START:
        out.push_back(key(InputKind::KeyDown, keys::kPause));
        break;
    case SDL_CONTROLLER_BUTTON_BACK:
        out.push_back(key(InputKind::KeyDown, keys::kTogglePanel));
        break;
    case SDL_CONTROLLER_BUTTON_Y:
        out.push_back(key(InputKind::KeyDown, keys::kResetView));
        break;
    default:
        break;
    }
}

void Gamepads::axis(SDL_JoystickID id, Uint8 which, Sint16 value, std::uint64_t nowMs,
                    std::vector<InputCall>& out) {
    if (which >= SDL_CONTROLLER_AXIS_MAX) {
        return;
    }
    Pad& pad = pads_[id];
    pad.axes[which] = value;
    if (which == SDL_CONTROLLER_AXIS_LEFTX) {
        const int next = stickDirection(pad.stickX, value);
        moveHold(pad.stickX, next, keys::kTurnLeft, keys::kTurnRight, stickSource(id), out);
        pad.stickX = next;
    } else if (which == SDL_CONTROLLER_AXIS_LEFTY) {
        // Pushed away from the player (negative) the nose goes down, as I.
        const int next = stickDirection(pad.stickY, value);
        moveHold(pad.stickY, next, keys::kPitchDown, keys::kPitchUp, stickSource(id), out);
        pad.stickY = next;
    } else if (which == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        if (!pad.triggerHeld && value >= kTriggerPress) {
            pad.triggerHeld = true;
            startRepeat(id, kTriggerInput, key(InputKind::KeyDown, keys::kFire), nowMs, out);
        } else if (pad.triggerHeld && value < kTriggerRelease) {
            pad.triggerHeld = false;
            stopRepeat(id, kTriggerInput);
        }
    }
}

void Gamepads::startRepeat(SDL_JoystickID id, int input, const InputCall& call, std::uint64_t nowMs,
                           std::vector<InputCall>& out) {
    out.push_back(call);
    repeats_[{id, input}] = Repeat{call, nowMs + rate_.delayMs};
}

void Gamepads::stopRepeat(SDL_JoystickID id, int input) {
    repeats_.erase({id, input});
}

void Gamepads::repeat(std::uint64_t nowMs, std::vector<InputCall>& out) {
    for (auto& [input, r] : repeats_) {
        // A late loop catches up with at most one call: a held key's
        // auto-repeat does not burst either.
        if (r.dueMs <= nowMs) {
            out.push_back(r.call);
            r.dueMs = std::max(r.dueMs + rate_.intervalMs, nowMs + 1);
        }
    }
}

std::uint64_t Gamepads::nextRepeatMs() const {
    std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
    for (const auto& [input, r] : repeats_) {
        next = std::min(next, r.dueMs);
    }
    return next;
}

void Gamepads::tick(std::vector<InputCall>& out) {
    for (const auto& [id, pad] : pads_) {
        const int dx =
            static_cast<int>(std::lround(viewTurn(pad.axes[SDL_CONTROLLER_AXIS_RIGHTX])));
        const int dy =
            static_cast<int>(std::lround(viewTurn(pad.axes[SDL_CONTROLLER_AXIS_RIGHTY])));
        if (dx != 0 || dy != 0) {
            out.push_back({InputKind::TurnViewBy, 0, dx, dy});
        }
    }
}

void Gamepads::rumble() {
    for (const auto& [id, pad] : pads_) {
        if (pad.controller != nullptr) {
            // Refused (no motor) is fine: the kill needs no confirmation.
            SDL_GameControllerRumble(pad.controller, kRumbleStrength, kRumbleStrength, kRumbleMs);
        }
    }
}

std::size_t Gamepads::openCount() const {
    std::size_t n = 0;
    for (const auto& [id, pad] : pads_) {
        n += pad.controller != nullptr ? 1 : 0;
    }
    return n;
}

} // namespace kestrava
