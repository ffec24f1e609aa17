// Game start-up: the one call the shell makes once the GL context is current
// and before the window is shown (assets, glyphs, then the world), and the
// world's own part of it, which needs no GL, for runs without a window. It
// never looks for files itself (the shell passes the paths in).
#pragma once

#include <string>

namespace kestrava {

// What the platform layer found for the game before start-up: start-up
// never looks for files itself, so the working directory does not matter.
struct StartupPaths {
    // The data root: the folder holding the start-up list's files.
    std::string dataDirectory;
    // Mesh caches go here where the data folder refuses them; empty: nowhere.
    std::string meshCacheFallback{};
    // The sky the saved settings show (GameState::sky): loaded first.
    int firstSky = 0;
    // Run by the thread that loads the rest in the background once the game
    // is on screen, to lower its priority; null leaves it as it is.
    void (*backgroundSetup)() = nullptr;
    // The random seed: the shell picks one from the clock unless the player
    // (or a replay) names it.
    unsigned seed = 0;
};

// Loads every asset (the sounds into Audio::instance(), when there is
// one), builds the glyph atlas, then starts the world.
void startGame(const StartupPaths& paths);

// The world's start once the store holds what it has: the entity meshes
// looked up, the ship placed, the random sequence seeded and the panel's
// rows freed of any grab or gathered drag. Calls no GL.
void startWorld(unsigned seed);

} // namespace kestrava
