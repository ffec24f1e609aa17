// A game played without a window from a script of game calls by tick, and
// recorded as the game records itself: the replay a test then plays back
// headless or hands to the real binary with --replay. The world starts as
// `kestrava --replay FILE --check` starts it.
#pragma once

#include "game/InputCall.h"
#include "replay/ReplayFile.h"

#include <cstdint>
#include <map>
#include <string>

namespace kestrava::testing {

// Calls stamped T are dispatched after T ticks have run, before tick T + 1.
using GameScript = std::multimap<std::uint32_t, InputCall>;

Replay recordScript(const std::string& dataDirectory, unsigned seed, int width, int height,
                    const GameScript& calls, std::uint32_t ticks);

} // namespace kestrava::testing
