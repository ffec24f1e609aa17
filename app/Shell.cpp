// The main loop. One thread runs events, ticks and paints in turn; sleeps
// wake for input, for the next frame slot, for a gamepad repeat and, always,
// for the next tick.
#include "app/Shell.h"

#include "app/AllocatorTuning.h"
#include "app/PlayerFiles.h"
#include "app/ShellLoop.h"
#include "app/ThreadPriority.h"
#include "app/XdgDirs.h"
#include "game/Controls.h"
#include "game/Paint.h"
#include "game/Startup.h"
#include "game/Tick.h"
#include "render/Screenshot.h"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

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

// The sky the settings will select, so that its cube map loads first; a
// value the option will refuse only costs that head start.
int savedSky(const Settings& settings) {
    for (std::size_t i = 0; i < kOptionSettings.size(); ++i) {
        const std::optional<float>& value = settings.options[i];
        if (std::string_view(kOptionSettings[i].key) == "skybox" && value && *value >= 0.0f &&
            *value <= 8.0f) {
            return static_cast<int>(*value);
        }
    }
    return 0;
}

} // namespace

ShellLoop::ShellLoop(GameWindow& window, const ShellOptions& options, PlayerFiles* files,
                     std::string screenshotFolder)
    : window_(window), options_(options), files_(files),
      screenshotFolder_(std::move(screenshotFolder)), input_(keyRepeatRate(window.sdlWindow())) {
    updateFrameCap();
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
    input_.repeat(nowMs());
    if (ticks_.isDue(nowMs())) {
        tickWorld();
        input_.afterTick();
        ticks_.scheduleAfter(nowMs());
        if (files_ != nullptr) {
            files_->keep(currentSettings(), nowMs());
        }
    }
    if (window_.isVisible()) {
        paint();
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
    switch (input_.handle(event, window_.pixelScale(), nowMs())) {
    case InputKind::Quit:
        running_ = false;
        break;
    case InputKind::ToggleFullscreen:
        window_.toggleFullscreen();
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

void ShellLoop::paint() {
    int width = 0;
    int height = 0;
    window_.drawableSize(width, height);
    paintFrame(width, height);
    if (screenshotPending_) {
        screenshotPending_ = false;
        std::string where = "no pictures folder is known";
        // Standard output carries only the GL logs; tell the player here.
        if (!screenshotFolder_.empty() && saveScreenshot(screenshotFolder_, width, height, where)) {
            std::fprintf(stderr, "kestrava: screenshot saved to %s\n", where.c_str());
        } else {
            std::fprintf(stderr, "kestrava: screenshot not saved: %s\n", where.c_str());
        }
    }
    window_.swap();
    cap_.framePainted(nowUs());
    if (options_.exitAfterFirstFrame) {
        // The frame counts as presented once the GL has finished it.
        glFinish();
        running_ = false;
    }
}

int runShell(const ShellOptions& options) {
    keepFreedPagesForReuse();
    const XdgDirs dirs = xdgDirsFromProcess();
    PlayerFiles files(dirs);
    files.load();
    const Settings& settings = files.settings();
    GameWindow window;
    std::string error;
    // The command line overrides the settings file.
    if (!window.create(options.width.value_or(settings.windowWidth),
                       options.height.value_or(settings.windowHeight),
                       options.fullscreen.value_or(settings.fullscreen), error)) {
        std::fprintf(stderr, "kestrava: %s\n", error.c_str());
        return 1;
    }
    // Everything loads while the window is still hidden, so the player never
    // sees an empty frame.
    StartupPaths paths;
    paths.dataDirectory = options.dataDirectory;
    if (!dirs.cache.empty()) {
        paths.meshCacheFallback = dirs.cache + "/kestrava";
    }
    paths.firstSky = savedSky(settings);
    paths.backgroundSetup = lowerThisThreadPriority;
    startGame(paths);
    files.applyToGame();
    if (!files.settingsExisted()) {
        showControlsHint();
    }
    window.show();
    ShellLoop loop(window, options, &files, dirs.screenshots);
    loop.run();
    files.flush(loop.currentSettings());
    // The window and GL context stay alive on purpose: process-wide objects
    // release their GL resources after this returns, and need the context.
    return 0;
}

} // namespace kestrava
