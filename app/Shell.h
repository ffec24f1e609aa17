// The game's entry and main loop: creates the window, starts the game, then
// routes events, runs the 30 ms world tick and paints until the player quits.
#pragma once

#include <optional>
#include <string>

namespace kestrava {

struct ShellOptions {
    // For the start-up benchmark: return as soon as the first frame has been
    // presented and finished, instead of running until the player quits.
    bool exitAfterFirstFrame = false;
    // The data root, already found (DataRoot.h): the shell never searches.
    std::string dataDirectory;
    // From the command line; unset keeps what the game would choose itself.
    std::optional<bool> fullscreen;
    std::optional<int> width;
    std::optional<int> height;
};

// Returns the process exit status: 0 after a normal quit (closing the window,
// SIGTERM, SIGINT), non-zero when the window or GL could not be set up.
int runShell(const ShellOptions& options = {});

} // namespace kestrava
