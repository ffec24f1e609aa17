// A replay without a window: the world started with no GL (the enemies'
// shape read from the data folder), then the recording played into it tick
// after tick as fast as the CPU goes. What
// `kestrava --replay FILE --check` runs, and what the tests and the
// benchmark time. No SDL, no GL, no sound device.
#pragma once

#include "replay/ReplayPlayer.h"

#include <string>

namespace kestrava {

// Resets the game and the store, then starts the world as the game does,
// minus everything drawn: safe to call again for another run.
void startWorldWithoutWindow(const std::string& dataDirectory, unsigned seed);

// Plays `player`'s replay from its start to its end or its first difference.
ReplayPlayer::Status playToEnd(ReplayPlayer& player);

} // namespace kestrava
