// Which SDL video driver the game opens its window with. SDL 2.26 takes X11
// whenever DISPLAY is set, so on a Wayland desktop it would run through
// XWayland; the game asks for Wayland itself there. On a compositor with no
// seat SDL 2.26 writes through a null pointer as its video starts, before
// any window opens, so that start is tried first in a child process, and a
// failure falls back to X11 where an X display exists.
// A driver the player names in SDL_VIDEODRIVER is always taken as given.
// It does not create the game's window; GameWindow does.
#pragma once

#include "home/XdgDirs.h"

#include <string>

namespace kestrava {

struct VideoEnvironment {
    bool playerChoseDriver = false; // SDL_VIDEODRIVER is set
    bool waylandDisplay = false;    // WAYLAND_DISPLAY names one
    bool x11Display = false;        // DISPLAY names one
};

VideoEnvironment videoEnvironment(const EnvLookup& env);

// Whether SDL must be tried on Wayland before the choice can be made.
bool shouldProbeWayland(const VideoEnvironment& environment);

// How SDL's video start on Wayland went, in the child that tried it.
struct WaylandProbe {
    enum class Outcome { Opened, Failed, Crashed, Hung, NotRun };
    Outcome outcome = Outcome::NotRun;
    int signal = 0; // for Crashed by a signal; 0 when it died some other way
};

struct VideoDriverChoice {
    std::string driver;     // for SDL_HINT_VIDEODRIVER; empty leaves SDL's own order
    std::string notice;     // one line for stderr, empty when all went as asked
    bool cannotRun = false; // no driver would give a window; `notice` says why
};

// Pure: the environment and the trial's outcome decide.
VideoDriverChoice chooseVideoDriver(const VideoEnvironment& environment, const WaylandProbe& probe);

// Starts SDL's video on Wayland in a forked child and reports how that went,
// waiting at most `timeoutMs`. Call while the process has one thread.
WaylandProbe probeWaylandVideo(int timeoutMs);

// The whole choice for this process: reads the environment, probes when
// needed, sets SDL's hint and prints the notice. False when the game cannot
// open a window at all (the notice said why).
bool applyVideoDriverChoice();

} // namespace kestrava
