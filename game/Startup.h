// Game start-up: the one call the shell makes once the GL context is current
// and before the window is shown. It loads the assets and the glyph atlas,
// places the ship and registers the game's panel options; it never looks
// for files itself (the shell passes the paths in).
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
    // The sky the saved settings show ("Skybox background"): loaded first.
    int firstSky = 0;
    // Run by the thread that loads the rest in the background once the game
    // is on screen, to lower its priority; null leaves it as it is.
    void (*backgroundSetup)() = nullptr;
};

void startGame(const StartupPaths& paths);

} // namespace kestrava
