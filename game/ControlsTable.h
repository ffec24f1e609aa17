// Every control of the game in one table: the key or mouse gesture, the
// gamepad input and what it does. The F1 overlay draws it and a test holds
// the README's controls table to it, so the two never drift apart. It maps
// nothing itself: the shell and the handlers do that.
#pragma once

#include "render/ControlsOverlay.h"

#include <span>

namespace kestrava {

std::span<const ControlsRow> controlsTable();

} // namespace kestrava
