// One step of the world, as every loop that runs it takes it (the window's,
// the check's, kestrava-shot's, the benchmarks' and the test tools'): the
// recorded inputs due at the ticks run so far, one world tick, which the
// world counts itself (GameState::tickCount), and the checksum a recorder
// takes after it. A live game's inputs reach the game, and the recorder, as
// they come, between steps; this never reads the clock.
#pragma once

#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

#include <functional>

namespace kestrava {

// With a player, its inputs due now go in first (F12 calling `screenshot`);
// once its recording has ended or diverged nothing more runs: false, no
// tick. With a recorder, it hears of the tick. Either may be null.
bool stepWorld(ReplayPlayer* player, ReplayRecorder* recorder,
               const std::function<void()>& screenshot = {});

} // namespace kestrava
