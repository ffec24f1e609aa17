// The video driver choice and the Wayland trial in a child process. The
// trial runs before the game's own threads exist, so the fork copies a
// single-threaded process and the child may call SDL freely.
#include "app/VideoDriver.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace kestrava {

namespace {

bool isSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// The child's whole life: SDL's video start on Wayland, where SDL 2.26
// crashes on a compositor with no seat (it sets up the pointer of a seat it
// never found). The first GL window is left to the game: loading the GL
// driver would cost the start as much again as the game's own window.
// The trial's own answer for "SDL said no". Any other exit is a crash that
// was caught on its way out (a sanitizer, say, turns a SIGSEGV into exit 1),
// and the game must not repeat it.
constexpr int kTrialCouldNotStart = 3;

[[noreturn]] void startWaylandVideo() {
    // SDL's own chatter belongs to the trial, not the player.
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GetNumVideoDisplays() < 1) {
        _exit(kTrialCouldNotStart);
    }
    // Leaving without SDL_Quit: the compositor sees the client go either way.
    _exit(0);
}

} // namespace

VideoEnvironment videoEnvironment(const EnvLookup& env) {
    VideoEnvironment environment;
    environment.playerChoseDriver = isSet(env("SDL_VIDEODRIVER"));
    environment.waylandDisplay = isSet(env("WAYLAND_DISPLAY"));
    environment.x11Display = isSet(env("DISPLAY"));
    return environment;
}

bool shouldProbeWayland(const VideoEnvironment& environment) {
    return !environment.playerChoseDriver && environment.waylandDisplay;
}

VideoDriverChoice chooseVideoDriver(const VideoEnvironment& environment,
                                    const WaylandProbe& probe) {
    using Outcome = WaylandProbe::Outcome;
    VideoDriverChoice choice;
    if (!shouldProbeWayland(environment)) {
        return choice;
    }
    if (probe.outcome == Outcome::Opened) {
        choice.driver = "wayland";
        return choice;
    }
    std::string what;
    switch (probe.outcome) {
    case Outcome::Crashed:
        what = "SDL crashed starting on the Wayland display";
        if (probe.signal != 0) {
            what += " (signal " + std::to_string(probe.signal) + ")";
        }
        break;
    case Outcome::Hung:
        what = "SDL did not finish starting on the Wayland display";
        break;
    case Outcome::NotRun:
        what = "the trial start on the Wayland display could not run";
        break;
    default:
        what = "SDL could not start on the Wayland display";
        break;
    }
    if (environment.x11Display) {
        choice.driver = "x11";
        choice.notice = "kestrava: " + what + "; playing on the X display instead\n";
        return choice;
    }
    if (probe.outcome == Outcome::Failed || probe.outcome == Outcome::NotRun) {
        // SDL's own attempt in the game will say what went wrong.
        choice.driver = "wayland";
        return choice;
    }
    choice.cannotRun = true;
    choice.notice = "kestrava: " + what + ", and no X display (DISPLAY) to play on instead\n";
    return choice;
}

WaylandProbe probeWaylandVideo(int timeoutMs) {
    std::fflush(nullptr);
    WaylandProbe probe;
    const pid_t child = fork();
    if (child < 0) {
        return probe; // NotRun
    }
    if (child == 0) {
        startWaylandVideo();
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            break;
        }
        if (done < 0) {
            return probe; // NotRun: the child is not ours to wait for
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            probe.outcome = WaylandProbe::Outcome::Hung;
            return probe;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFSIGNALED(status)) {
        probe.outcome = WaylandProbe::Outcome::Crashed;
        probe.signal = WTERMSIG(status);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        probe.outcome = WaylandProbe::Outcome::Opened;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == kTrialCouldNotStart) {
        probe.outcome = WaylandProbe::Outcome::Failed;
    } else {
        probe.outcome = WaylandProbe::Outcome::Crashed;
    }
    return probe;
}

bool applyVideoDriverChoice() {
    const VideoEnvironment environment =
        videoEnvironment([](const char* name) { return std::getenv(name); });
    WaylandProbe probe;
    if (shouldProbeWayland(environment)) {
        // Measured at 2 to 100 ms on a busy machine; a compositor that has not
        // answered in 10 s will not carry a game.
        probe = probeWaylandVideo(10000);
    }
    const VideoDriverChoice choice = chooseVideoDriver(environment, probe);
    if (!choice.driver.empty()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.driver.c_str());
    }
    if (!choice.notice.empty()) {
        std::fputs(choice.notice.c_str(), stderr);
    }
    return !choice.cannotRun;
}

} // namespace kestrava
