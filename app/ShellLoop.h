// The main loop over a created window and a started game: routes events, runs
// the world's steps on the tick's schedule and paints, one thread, one job at a time. runShell
// runs it until the player quits; tests step it to drive the real routing.
#pragma once

#include "app/GameWindow.h"
#include "app/InputRouter.h"
#include "app/LoopTiming.h"
#include "app/Shell.h"
#include "home/PlayerFiles.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

#include <cstdint>
#include <string>

namespace kestrava {

class ShellLoop {
  public:
    // Without player files nothing is kept; without a folder F12 saves nothing.
    // A recorder hears every input the game applies and every tick; with a
    // player the loop plays its replay instead of the player's input, and
    // stops at its end.
    ShellLoop(GameWindow& window, const ShellOptions& options, PlayerFiles* files = nullptr,
              std::string screenshotFolder = {}, ReplayRecorder* recorder = nullptr,
              ReplayPlayer* player = nullptr);

    // Until the player quits (or the first frame, when the options say so).
    void run();
    // One turn: the events (sleeping until a job is due), the gamepad
    // repeats, the tick when due, a paint when visible.
    void runOnce();
    bool isRunning() const { return running_; }
    const InputRouter& input() const { return input_; }
    // The settings as the game and the window have them now; needs player files.
    Settings currentSettings() const;

  private:
    void updateFrameCap();
    void updateViewSize();
    void waitAndHandleEvents();
    void handle(const SDL_Event& event);
    InputKind watch(const SDL_Event& event);
    void stepReplay();
    void paint();

    GameWindow& window_;
    const ShellOptions& options_;
    PlayerFiles* files_;
    std::string screenshotFolder_;
    ReplayRecorder* recorder_;
    ReplayPlayer* player_;
    InputRouter input_;
    TickSchedule ticks_;
    FrameCap cap_;
    bool running_ = true;
    bool started_ = false;
    bool screenshotPending_ = false;
    bool replayPaused_ = false;
    int viewWidth_ = -1;
    int viewHeight_ = -1;
};

} // namespace kestrava
