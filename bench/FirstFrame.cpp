// The game as it starts for a player, stopped right after its first frame is
// presented: the measured program of the start-up benchmark. Teardown is
// skipped, since a player never waits for it before seeing the game.
#define SDL_MAIN_HANDLED
#include "app/Shell.h"

#include <cstdlib>

int main() {
    const int status = kestrava::runShell({.exitAfterFirstFrame = true});
    std::_Exit(status);
}
