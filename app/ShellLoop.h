// The main loop over a created window and a started game: routes events, runs
// the 30 ms world tick and paints, one thread, one job at a time. runShell
// runs it until the player quits; tests step it to drive the real routing.
#pragma once

#include "app/GameWindow.h"
#include "app/InputRouter.h"
#include "app/LoopTiming.h"
#include "app/Shell.h"

#include <cstdint>

namespace kestrava {

class ShellLoop {
  public:
    ShellLoop(GameWindow& window, const ShellOptions& options);

    // Until the player quits (or the first frame, when the options say so).
    void run();
    // One turn: the events (sleeping until a job is due), the gamepad
    // repeats, the tick when due, a paint when visible.
    void runOnce();
    bool isRunning() const { return running_; }
    const InputRouter& input() const { return input_; }

  private:
    void updateFrameCap();
    void waitAndHandleEvents();
    void handle(const SDL_Event& event);
    void paint();

    GameWindow& window_;
    const ShellOptions& options_;
    InputRouter input_;
    TickSchedule ticks_;
    FrameCap cap_;
    bool running_ = true;
    bool started_ = false;
    bool screenshotPending_ = false;
};

} // namespace kestrava
