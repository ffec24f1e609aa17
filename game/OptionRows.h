// The panel's rows for the one game: an Option per row of the option table,
// in its order, bound to gameState(). Where the panel, the settings and the
// replays find an option's current value. Nothing here draws.
#pragma once

#include "game/Option.h"

#include <span>
#include <string_view>

namespace kestrava {

std::span<Option> optionRows();
// The row under `key`, or null.
Option* findOptionRow(std::string_view key);
// A new game's panel: no knob grabbed and no drag gathered toward a step.
void resetOptionRows();

} // namespace kestrava
