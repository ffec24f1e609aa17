// Every input event of the window to its game call: the keyboard, mouse and
// window events through translateEvent, controller events through Gamepads,
// the turn keys of both through HeldKeys, and the rumble when the game counts
// a kill. It leaves the shell's own actions (quit, fullscreen, screenshot)
// to the shell and runs no tick.
#pragma once

#include "app/EventRouting.h"
#include "app/Gamepads.h"
#include "app/HeldKeys.h"
#include "replay/ReplayRecorder.h"

#include <cstdint>
#include <vector>

namespace kestrava {

class InputRouter {
  public:
    explicit InputRouter(RepeatRate rate = {});

    // Routes one event; returns the shell action it stands for (Quit,
    // ToggleFullscreen, Screenshot), or None when the game took it.
    InputKind handle(const SDL_Event& event, PixelScale scale, std::uint64_t nowMs);
    // The gamepad repeats due by `nowMs`.
    void repeat(std::uint64_t nowMs);
    std::uint64_t nextRepeatMs() const { return pads_.nextRepeatMs(); }
    // After each world tick: the right sticks turn the view; new kills rumble.
    void afterTick();

    const Gamepads& gamepads() const { return pads_; }
    // Every game call routed from now on is also told to `recorder` (null: none).
    void recordInto(ReplayRecorder* recorder) { recorder_ = recorder; }

  private:
    void route(const InputCall& call);
    void routeAll();

    Gamepads pads_;
    HeldKeys held_;
    unsigned killsSeen_ = 0;
    ReplayRecorder* recorder_ = nullptr;
    std::vector<InputCall> calls_;
};

} // namespace kestrava
