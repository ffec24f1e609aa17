// What the game keeps for the player between runs: the settings and the best
// score, in the folders PlayerHome names. It reads both at start and says, on
// stderr, what it could not use; it puts the values into the game and writes
// changes back through KeptFile. The window is the shell's: it passes the
// window's state in and takes the loaded size out. Where the files lie is
// not decided here.
#pragma once

#include "files/KeptFile.h"
#include "home/PlayerHome.h"
#include "home/Settings.h"

#include <cstdint>

namespace kestrava {

class PlayerFiles {
  public:
    explicit PlayerFiles(const PlayerHome& home);

    // Reads both files. Call once, before the window is made.
    void load();
    // As loaded: the defaults where the file had nothing usable.
    const Settings& settings() const { return settings_; }
    // False on a first start (no settings file yet).
    bool settingsExisted() const { return settingsExisted_; }

    // After the game has started: the file's option values into the panel's
    // options, the best score into the game.
    void applyToGame();
    // The settings as the game and window have them now.
    Settings current(int windowWidth, int windowHeight, bool fullscreen) const;
    // Writes what changed since the last write, at most once a second each.
    void keep(const Settings& now, std::uint64_t nowMs);
    // At exit: writes whatever is still waiting, and a first start's settings.
    void flush(const Settings& now);

  private:
    void loadSettings();
    void loadBestScore();
    void warn(const std::string& key, const std::string& reason) const;

    KeptFile settingsFile_;
    KeptFile bestFile_;
    Settings settings_;
    bool settingsExisted_ = false;
    unsigned loadedBest_ = 0;
};

} // namespace kestrava
