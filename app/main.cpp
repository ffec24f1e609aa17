// Process entry point of the game.
#define SDL_MAIN_HANDLED
#include "app/Shell.h"

int main() {
    return kestrava::runShell();
}
