// Game controllers: opened when SDL reports one (at start or plugged in while
// playing), closed when it goes, and their inputs turned into the same game
// calls the keyboard and mouse make. The left stick and the D-pad hold the
// turn keys, A and the right trigger fire (repeating while held at the
// keyboard's rate), the shoulders zoom, Start pauses, Back shows the panel, Y
// resets the view, the right stick turns the view each tick; with the panel
// shown the D-pad picks a row and steps its knob; with B held it turns the
// volumes (up / down the effects, right / left the music). A controller that
// goes away pauses the game. Several controllers work at once. It calls nothing in the
// game: the calls come out as InputCall values for the shell to route.
#pragma once

#include "app/EventRouting.h"
#include "app/KeyRepeatRate.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace kestrava {

class Gamepads {
  public:
    // Past this much deflection (of 32767) the left stick holds a turn key,
    // and below the lower figure it lets go, so a stick resting near the edge
    // does not chatter.
    static constexpr int kStickPress = 12000;
    static constexpr int kStickRelease = 8000;
    // The right stick's dead zone, and the view turn of a full deflection in
    // pixels of right-button drag per tick.
    static constexpr int kViewDeadZone = 8000;
    static constexpr double kViewPixelsPerTick = 8.0;
    // The right trigger fires past half its travel, lets go below a quarter.
    static constexpr int kTriggerPress = 16384;
    static constexpr int kTriggerRelease = 8192;

    explicit Gamepads(RepeatRate rate = {});
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // A controller event in; the game calls it stands for appended to `out`.
    // Other events are ignored. `panelShown` decides what the D-pad does.
    void handle(const SDL_Event& event, std::uint64_t nowMs, bool panelShown,
                std::vector<InputCall>& out);
    // The repeats of held fire and zoom inputs that are due by `nowMs`.
    void repeat(std::uint64_t nowMs, std::vector<InputCall>& out);
    // When the next repeat falls due; UINT64_MAX when nothing repeats.
    std::uint64_t nextRepeatMs() const;
    // Once a world tick: the right sticks' turns of the view.
    void tick(std::vector<InputCall>& out);
    // A short rumble on every open controller that has a motor.
    void rumble();
    std::size_t openCount() const;

    // The HeldKeys holder of a controller's stick and of its D-pad.
    static int stickSource(SDL_JoystickID id) { return 1 + 2 * static_cast<int>(id); }
    static int dpadSource(SDL_JoystickID id) { return 2 + 2 * static_cast<int>(id); }

  private:
    struct Pad {
        SDL_GameController* controller = nullptr; // null for an event-only pad (tests)
        std::array<Sint16, SDL_CONTROLLER_AXIS_MAX> axes{};
        int stickX = 0; // -1 holds J, +1 holds L
        int stickY = 0; // -1 holds I, +1 holds K
        bool triggerHeld = false;
        bool soundHeld = false; // B: the D-pad turns the volumes
    };
    struct Repeat {
        InputCall call;
        std::uint64_t dueMs = 0;
    };

    void added(int deviceIndex);
    void removed(SDL_JoystickID id, std::vector<InputCall>& out);
    void button(SDL_JoystickID id, Uint8 which, bool down, std::uint64_t nowMs, bool panelShown,
                std::vector<InputCall>& out);
    void axis(SDL_JoystickID id, Uint8 which, Sint16 value, std::uint64_t nowMs,
              std::vector<InputCall>& out);
    // A held input that repeats: the first call now, the next after the delay.
    void startRepeat(SDL_JoystickID id, int input, const InputCall& call, std::uint64_t nowMs,
                     std::vector<InputCall>& out);
    void stopRepeat(SDL_JoystickID id, int input);

    RepeatRate rate_;
    bool subsystem_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
    // Keyed by controller and input (a button, or kTriggerInput).
    std::map<std::pair<SDL_JoystickID, int>, Repeat> repeats_;
};

} // namespace kestrava
