// Every file and folder the game keeps in the player's home, named here and
// nowhere else: the settings, the best score, the last games, the
// screenshots and the mesh caches, each under the XDG base folder its kind
// belongs in. It only names them: it makes no folder and opens no file; what
// goes into each is its owner's, and how it is written is files/'s.
#pragma once

#include "home/XdgDirs.h"

#include <string>

namespace kestrava {

// Absolute folders without a trailing slash. Each is empty when the base
// folder it lies under is unknown; nothing of that kind is kept then.
struct PlayerHome {
    std::string settingsFolder;   // kSettingsFile
    std::string bestScoreFolder;  // kBestScoreFile
    std::string replayFolder;     // the last games, as replays
    std::string screenshotFolder; // F12's pictures
    std::string meshCacheFolder;  // mesh caches, where the data folder is read-only
};

inline constexpr const char* kSettingsFile = "settings.ini";
inline constexpr const char* kBestScoreFile = "best-score";

PlayerHome playerHome(const XdgDirs& dirs);

} // namespace kestrava
