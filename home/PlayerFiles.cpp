// Loading says each problem once, in the words a player can act on: the file
// and the key, or that the whole file was set aside and under which name. A
// file the game could not use is moved aside before anything is written, and
// nothing is written in its place until a value actually changes. Nothing
// here stops the game: every failure ends in defaults or in values not being
// kept.
#include "home/PlayerFiles.h"

#include "game/Controls.h"
#include "game/GameState.h"
#include "game/OptionRows.h"
#include "home/BestScore.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace kestrava {

namespace {

// Why a file could not be read at all, or empty when it was read.
std::string unreadReason(SmallFile status) {
    switch (status) {
    case SmallFile::NotAFile:
        return "it is not a regular file";
    case SmallFile::TooLarge:
        return "it is larger than " + std::to_string(KeptFile::kLargestFile / 1024) + " KiB";
    case SmallFile::Unreadable:
        return "it cannot be read";
    case SmallFile::Read:
    case SmallFile::Missing:
        break;
    }
    return {};
}

// Two copies of the game keep the larger of their best scores; a file that
// holds no score is not the game's to merge.
std::optional<std::string> largerBest(const std::string& onDisk, const std::string& ours) {
    const std::optional<unsigned> theirs = parseBestScore(onDisk);
    if (!theirs) {
        return std::nullopt;
    }
    const unsigned mine = parseBestScore(ours).value_or(0);
    return mine > *theirs ? ours : onDisk;
}

// What the player is told about a file the game could not use: where it went,
// or why it stays and is not written.
std::string setAsideNote(KeptFile& file, SmallFile status) {
    if (status == SmallFile::NotAFile) {
        return "left as it is";
    }
    std::string error;
    const std::string aside = file.setAsideUnusable(error);
    if (aside.empty()) {
        return "it cannot be set aside (" + error + "), so it will not be written";
    }
    return "set aside as " + aside;
}

} // namespace

PlayerFiles::PlayerFiles(const PlayerHome& home)
    : settingsFile_(home.settingsFolder, kSettingsFile, "settings"),
      bestFile_(home.bestScoreFolder, kBestScoreFile, "the best score", largerBest) {}

void PlayerFiles::load() {
    loadSettings();
    loadBestScore();
    settingsFile_.checkWritable();
    bestFile_.checkWritable();
}

void PlayerFiles::loadSettings() {
    std::string bytes;
    const SmallFile status = settingsFile_.read(bytes);
    settingsExisted_ = status != SmallFile::Missing;
    std::string unusable = unreadReason(status);
    if (status == SmallFile::Read) {
        ParsedSettings parsed = parseSettings(bytes);
        unusable = parsed.unusable;
        settings_ = parsed.settings;
        for (const SettingsWarning& w : parsed.warnings) {
            warn(w.key, w.reason);
        }
    }
    if (!unusable.empty()) {
        const std::string note = setAsideNote(settingsFile_, status);
        std::fprintf(stderr, "kestrava: %s: %s; %s; starting with the default settings\n",
                     settingsFile_.path().c_str(), unusable.c_str(), note.c_str());
    }
}

void PlayerFiles::loadBestScore() {
    std::string bytes;
    const SmallFile status = bestFile_.read(bytes);
    std::string unusable = unreadReason(status);
    if (status == SmallFile::Read) {
        if (const std::optional<unsigned> best = parseBestScore(bytes)) {
            loadedBest_ = *best;
            bestFile_.markStored(formatBestScore(*best));
        } else {
            unusable = "it is damaged";
        }
    }
    if (!unusable.empty()) {
        const std::string note = setAsideNote(bestFile_, status);
        std::fprintf(stderr, "kestrava: %s: %s; %s; starting without a best score\n",
                     bestFile_.path().c_str(), unusable.c_str(), note.c_str());
    }
}

void PlayerFiles::warn(const std::string& key, const std::string& reason) const {
    std::fprintf(stderr, "kestrava: %s: ignoring %s: %s\n", settingsFile_.path().c_str(),
                 key.c_str(), reason.c_str());
}

void PlayerFiles::applyToGame() {
    const std::span<Option> rows = optionRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (settings_.options[i] && !rows[i].setValue(*settings_.options[i])) {
            warn(std::string("options.") + rows[i].key(), "out of the option's range");
        }
    }
    GameState& game = gameState();
    game.bestScore = std::max(game.bestScore, loadedBest_);
    restoreSoundLevels(SoundLevel::fromSettings(settings_.volume, settings_.muted),
                       SoundLevel::fromSettings(settings_.musicVolume, settings_.musicMuted));
    // A file read whole is not rewritten until something changes, and neither
    // is one the game could not use: defaults never replace it unasked.
    if (settingsExisted_) {
        settingsFile_.markStored(formatSettings(
            current(settings_.windowWidth, settings_.windowHeight, settings_.fullscreen)));
    }
}

Settings PlayerFiles::current(int windowWidth, int windowHeight, bool fullscreen) const {
    Settings now = settings_;
    const std::span<Option> rows = optionRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        now.options[i] = rows[i].value();
    }
    now.windowWidth = std::clamp(windowWidth, kSmallestWindowSide, kLargestWindowSide);
    now.windowHeight = std::clamp(windowHeight, kSmallestWindowSide, kLargestWindowSide);
    now.fullscreen = fullscreen;
    now.volume = gameState().sound.volume();
    now.muted = gameState().sound.muted;
    now.musicVolume = gameState().music.volume();
    now.musicMuted = gameState().music.muted;
    return now;
}

void PlayerFiles::keep(const Settings& now, std::uint64_t nowMs) {
    settingsFile_.keep(formatSettings(now), nowMs);
    // No file for a best score of nothing.
    const unsigned best = gameState().bestScore;
    if (best > 0 || loadedBest_ > 0) {
        bestFile_.keep(formatBestScore(best), nowMs);
    }
}

void PlayerFiles::flush(const Settings& now) {
    keep(now, KeptFile::kNow);
    settingsFile_.flush();
    bestFile_.flush();
}

} // namespace kestrava
