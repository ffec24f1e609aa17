// Game start-up: the one call the shell makes once the GL context is current
// and before the window is shown. It loads nothing yet; assets, the world and
// the options join it as they are built.
#pragma once

#include <string>

namespace kestrava {

// Where start-up keeps files besides the data folder; the shell decides.
struct StartupPaths {
    // Mesh caches go here where the data folder refuses them; empty: nowhere.
    std::string meshCacheFallback;
};

void startGame(const StartupPaths& paths = {});

} // namespace kestrava
