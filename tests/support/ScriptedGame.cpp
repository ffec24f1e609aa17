// The script goes through the real dispatch, so options the calls move are
// recorded as the game would record them.
#include "ScriptedGame.h"

#include "game/Controls.h"
#include "game/GameState.h"
#include "replay/ReplayCheck.h"
#include "replay/ReplayRecorder.h"
#include "replay/WorldStep.h"

namespace kestrava::testing {

Replay recordScript(const std::string& dataDirectory, unsigned seed, int width, int height,
                    const GameScript& calls, std::uint32_t ticks) {
    startWorldWithoutWindow(dataDirectory, seed);
    ReplayRecorder recorder;
    recorder.begin(seed, width, height, false, false);
    setViewSize(width, height);
    recorder.viewSize(width, height);
    while (gameState().tickCount < ticks) {
        const auto [from, to] = calls.equal_range(gameState().tickCount);
        for (auto it = from; it != to; ++it) {
            dispatchInput(it->second);
            recorder.applied(it->second);
        }
        stepWorld(nullptr, &recorder);
    }
    return recorder.finish();
}

} // namespace kestrava::testing
