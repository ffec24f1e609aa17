// The player's settings as values, and settings.ini as text: the panel's
// options (game/OptionTable.h), the window's size and fullscreen state, the volumes of effects and
// music. Parsing and formatting are pure (bytes in, values and warnings out)
// so tests and the fuzzer share them with the game; reading, writing and
// applying the values are PlayerFiles' (PlayerFiles.h).
#pragma once

#include "game/OptionTable.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava {

struct Settings {
    // In the option table's order, under its keys in [options]; unset keeps
    // the game's own default. Whether a value fits its option's range is
    // checked as the value is applied to the game.
    std::array<std::optional<float>, kOptionTable.size()> options;
    // The window's size when not fullscreen, in screen coordinates.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    // The effects' volume, 0.0 to 1.0 in tenths (the name from before the
    // game had music), and the mute of all sound.
    float volume = 1.0f;
    bool muted = false;
    // The music's own.
    float musicVolume = 1.0f;
    bool musicMuted = false;

    bool operator==(const Settings&) const = default;
};

// The window sizes accepted, in screen coordinates, from the settings file
// and from --size alike.
inline constexpr int kSmallestWindowSide = 200;
inline constexpr int kLargestWindowSide = 16384;

struct SettingsWarning {
    std::string key; // "window.width", or "line 7" for a line without a key
    std::string reason;
};

struct ParsedSettings {
    Settings settings;
    std::vector<SettingsWarning> warnings;
    // Set when the text as a whole is unusable (empty, not text): the
    // settings then are the defaults and there are no warnings.
    std::string unusable;
};

ParsedSettings parseSettings(std::string_view bytes);
std::string formatSettings(const Settings& settings);

} // namespace kestrava
