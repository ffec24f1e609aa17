// The game's own folder in each XDG base folder is lower case, as a program's
// files are; in the pictures folder, which the player browses, it carries the
// game's title instead. A pictures folder turned off (the home itself) takes
// the shots directly, as the desktop's own screenshot tools do.
#include "home/PlayerHome.h"

namespace kestrava {

namespace {

constexpr const char* kProgramFolder = "kestrava";
constexpr const char* kPicturesFolder = "Kestrava";

std::string under(const std::string& base, const char* name) {
    return base.empty() ? std::string() : base + "/" + name;
}

} // namespace

PlayerHome playerHome(const XdgDirs& dirs) {
    const std::string data = under(dirs.data, kProgramFolder);
    PlayerHome home;
    home.settingsFolder = under(dirs.config, kProgramFolder);
    home.bestScoreFolder = data;
    home.replayFolder = under(data, "replays");
    home.screenshotFolder =
        dirs.pictures == dirs.home ? dirs.pictures : under(dirs.pictures, kPicturesFolder);
    home.meshCacheFolder = under(dirs.cache, kProgramFolder);
    return home;
}

} // namespace kestrava
