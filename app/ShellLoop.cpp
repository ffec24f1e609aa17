// The main loop. One thread runs events, ticks and paints in turn; sleeps
// wake for input, for the next frame slot, for a gamepad repeat and, always,
// for the next tick. The drawable size reaches the game from here, as pointer
// positions are measured in it; painting only reads it.
#include "app/ShellLoop.h"

#include "assets/AssetStore.h"
#include "game/Controls.h"
#include "game/Music.h"
#include "game/Paint.h"
#include "render/Screenshot.h"
#include "replay/WorldStep.h"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>

namespace kestrava {

namespace {

// Monotonic: clock() would count CPU time of every thread, renderer included.
std::int64_t nowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::uint64_t nowMs() {
    return static_cast<std::uint64_t>(nowUs() / 1000);
}

} // namespace

ShellLoop::ShellLoop(GameWindow& window, const ShellOptions& options, PlayerFiles* files,
                     std::string screenshotFolder, ReplayRecorder* recorder, ReplayPlayer* player)
    : window_(window), options_(options), files_(files),
      screenshotFolder_(std::move(screenshotFolder)), recorder_(recorder), player_(player),
      input_(keyRepeatRate(window.sdlWindow())) {
    input_.recordInto(recorder_);
    updateFrameCap();
    updateViewSize();
}

// A replay sets the size the game measures in as it was recorded; the
// watcher's window only decides the frames' size.
void ShellLoop::updateViewSize() {
    int width = 0;
    int height = 0;
    window_.drawableSize(width, height);
    if ((width != viewWidth_ || height != viewHeight_) && player_ == nullptr) {
        setViewSize(width, height);
        if (recorder_ != nullptr) {
            recorder_->viewSize(width, height);
        }
    }
    viewWidth_ = width;
    viewHeight_ = height;
}

// A size or mode the command line asked for holds for this run only: the file
// keeps its own until the player changes it.
Settings ShellLoop::currentSettings() const {
    int width = 0;
    int height = 0;
    window_.windowedSize(width, height);
    const bool fullscreen = window_.isFullscreen();
    const Settings& loaded = files_->settings();
    if (options_.width && options_.height && width == *options_.width &&
        height == *options_.height) {
        width = loaded.windowWidth;
        height = loaded.windowHeight;
    }
    return files_->current(
        width, height,
        fullscreen == options_.fullscreen.value_or(!fullscreen) ? loaded.fullscreen : fullscreen);
}

void ShellLoop::run() {
    while (running_) {
        runOnce();
    }
}

void ShellLoop::runOnce() {
    if (!started_) {
        started_ = true;
        ticks_.scheduleAfter(nowMs());
    }
    waitAndHandleEvents();
    if (!running_) {
        return;
    }
    if (player_ == nullptr) {
        input_.repeat(nowMs());
    }
    if (ticks_.isDue(nowMs())) {
        if (player_ != nullptr) {
            stepReplay();
        } else {
            stepWorld(nullptr, recorder_);
            input_.afterTick();
        }
        ticks_.scheduleAfter(nowMs());
        if (files_ != nullptr) {
            files_->keep(currentSettings(), nowMs());
        }
    }
    if (window_.isVisible()) {
        paint();
    }
    updateMusic(window_.isVisible());
}

// One tick of the recording, unless the watcher paused it; a recorded F12
// is taken again on the frame it showed.
void ShellLoop::stepReplay() {
    if (replayPaused_) {
        return;
    }
    const auto screenshot = [this] {
        screenshotPending_ = true;
        paint();
    };
    if (!stepWorld(player_, nullptr, screenshot)) {
        running_ = false;
    }
}

void ShellLoop::updateFrameCap() {
    cap_ = window_.hasVsync() ? FrameCap{} : FrameCap::forRefreshRate(window_.refreshRate());
}

// Handles every pending event, sleeping for more until the loop's next job
// (a frame slot, a gamepad repeat or a tick) is due.
void ShellLoop::waitAndHandleEvents() {
    std::int64_t wakeUs = wakeTimeUs(ticks_, cap_, window_.isVisible());
    const std::uint64_t repeatMs = input_.nextRepeatMs();
    if (repeatMs != std::numeric_limits<std::uint64_t>::max()) {
        wakeUs = std::min(wakeUs, static_cast<std::int64_t>(repeatMs) * 1000);
    }
    SDL_Event event;
    while (running_) {
        const std::int64_t remainingUs = wakeUs - nowUs();
        if (remainingUs <= 0) {
            while (running_ && SDL_PollEvent(&event)) {
                handle(event);
            }
            return;
        }
        const int timeoutMs = static_cast<int>((remainingUs + 999) / 1000);
        if (SDL_WaitEventTimeout(&event, timeoutMs)) {
            handle(event);
        }
    }
}

void ShellLoop::handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
        updateFrameCap();
    }
    // Before the event itself: a press right after a resize is measured in
    // the new size.
    if (event.type == SDL_WINDOWEVENT) {
        updateViewSize();
    }
    const InputKind action =
        player_ != nullptr ? watch(event) : input_.handle(event, window_.pixelScale(), nowMs());
    switch (action) {
    case InputKind::Quit:
        running_ = false;
        break;
    case InputKind::ToggleFullscreen:
        window_.toggleFullscreen();
        if (recorder_ != nullptr) {
            recorder_->fullscreenToggled();
        }
        updateViewSize();
        break;
    case InputKind::Screenshot:
        // Taken from the next frame, before its swap: after a swap the
        // back buffer's contents are undefined.
        screenshotPending_ = true;
        break;
    default:
        break;
    }
}

// While a replay plays, the watcher's keys pause it (P) and quit (Escape);
// the mouse and wheel turn and zoom the view, which the world never reads.
// Nothing else reaches the game.
InputKind ShellLoop::watch(const SDL_Event& event) {
    constexpr int kEscape = 27;
    const InputCall call = translateEvent(event, window_.pixelScale());
    switch (call.kind) {
    case InputKind::Quit:
    case InputKind::ToggleFullscreen:
    case InputKind::Screenshot:
        return call.kind;
    case InputKind::KeyDown:
        if (call.key == 'p' || call.key == 'P') {
            replayPaused_ = !replayPaused_;
        } else if (call.key == kEscape) {
            return InputKind::Quit;
        }
        break;
    case InputKind::MouseDown:
    case InputKind::MouseUp:
    case InputKind::MouseMove:
    case InputKind::ZoomIn:
    case InputKind::ZoomOut:
        dispatchInput(call);
        break;
    default:
        break;
    }
    return InputKind::None;
}

void ShellLoop::paint() {
    updateViewSize();
    int width = 0;
    int height = 0;
    window_.drawableSize(width, height);
    paintFrame(width, height);
    if (screenshotPending_) {
        screenshotPending_ = false;
        std::string where = "no pictures folder is known";
        // Standard output carries only the GL logs; tell the player here.
        if (recorder_ != nullptr) {
            recorder_->screenshotTaken();
        }
        if (!screenshotFolder_.empty() && saveScreenshot(screenshotFolder_, width, height, where)) {
            std::fprintf(stderr, "kestrava: screenshot saved to %s\n", where.c_str());
        } else {
            std::fprintf(stderr, "kestrava: screenshot not saved: %s\n", where.c_str());
        }
    }
    window_.present();
    cap_.framePainted(nowUs());
    // The music's thread starts once the first frame is out, never before it.
    startMusic();
    if (options_.exitAfterFirstFrame) {
        // The frame counts as presented once the GL has finished it.
        glFinish();
        running_ = false;
    }
}

} // namespace kestrava
