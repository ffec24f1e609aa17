// The game as it starts for a player, stopped right after its first frame is
// presented: the measured program of the start-up benchmark. Teardown is
// skipped, since a player never waits for it before seeing the game.
#define SDL_MAIN_HANDLED
#include "app/Shell.h"

#include <cstdlib>

int main() {
    // The benchmark runs it in a scratch folder holding a cold copy of the data.
    kestrava::ShellOptions options;
    options.exitAfterFirstFrame = true;
    options.dataDirectory = "data/";
    const int status = kestrava::runShell(options);
    std::_Exit(status);
}
