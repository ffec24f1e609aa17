// The game's entry and main loop: creates the window, starts the game, then
// routes events, runs the world tick and paints until the player quits.
#pragma once

#include "replay/ReplayFile.h"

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
    // The world's random seed; unset: one from the clock.
    std::optional<unsigned> seed;
    // Where the recording goes; unset: among the last five kept games.
    std::optional<std::string> recordFile;
    // A recording to play in place of a game (the caller keeps it alive).
    const Replay* replay = nullptr;
};

// Returns the process exit status: 0 after a normal quit (closing the window,
// SIGTERM, SIGINT) or a replay that ended as recorded, 1 when the window or
// GL could not be set up or a replay went another way.
int runShell(const ShellOptions& options = {});

} // namespace kestrava
