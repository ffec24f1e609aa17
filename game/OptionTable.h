// The panel's options, one row each: the key settings files and replays name
// it by, the caption the panel shows, its kind and range, and the GameState
// field it edits. The panel, the settings file, the replay header and
// kestrava-shot all read this table; a new option is a new row here. The
// rows' logic (hit test, drag, step) is Option's (Option.h).
#pragma once

#include "assets/Skybox.h"
#include "game/GameState.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kestrava {

enum class OptionKind { Slider = 0, Choice = 1 };

struct OptionEntry {
    // Never shown and never reworded: saved values and replays find the
    // option by it, so a new caption cannot drop them.
    const char* key;
    const char* caption;
    OptionKind kind;
    // A choice's whole numbers; a slider is any value in [0, 1].
    int min;
    int max;
    // The field edited: `choice` for a choice, `slider` for a slider.
    int GameState::*choice;
    float GameState::*slider;
};

constexpr OptionEntry choiceOption(const char* key, const char* caption, int GameState::*field,
                                   int min, int max) {
    return {key, caption, OptionKind::Choice, min, max, field, nullptr};
}

constexpr OptionEntry sliderOption(const char* key, const char* caption, float GameState::*field) {
    return {key, caption, OptionKind::Slider, 0, 1, nullptr, field};
}

// In the panel's order, top row first.
inline constexpr std::array kOptionTable{
    choiceOption("skybox", "Skybox background", &GameState::sky, 0, Skybox::kSkyCount - 1),
    choiceOption("show_fires", "Show fires", &GameState::showFires, 0, 1),
    sliderOption("enemy_spawn_rate", "Enemy spawn rate", &GameState::spawnRate),
    choiceOption("player_model", "Player model", &GameState::playerModel, 0, 1),
};

// The row of `key`, or nothing.
constexpr std::optional<std::size_t> optionRow(std::string_view key) {
    for (std::size_t i = 0; i < kOptionTable.size(); ++i) {
        if (key == kOptionTable[i].key) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace kestrava
