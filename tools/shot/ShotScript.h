// The headless harness's script: which of the game's own input calls and
// state tweaks happen at which tick, and where to save frames. Parsing only;
// the harness runs it (main.cpp).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kestrava::shot {

// One line "<tick> <verb> <arguments...>", e.g. "40 key z", "90 shot a.png".
struct ShotStep {
    int tick = 0;
    std::string verb;
    std::vector<std::string> args;
};

struct ShotScript {
    // Ticks to run; at least one past the last step.
    int ticks = 0;
    // Steps sorted by tick, in file order within a tick.
    std::vector<ShotStep> steps;
};

// Blank lines and lines starting with '#' are skipped; "ticks N" sets the
// length. False with a message naming the line when a line does not parse.
bool parseShotScript(std::istream& in, ShotScript& script, std::string& error);

} // namespace kestrava::shot
