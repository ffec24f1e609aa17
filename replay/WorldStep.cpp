// The order is the file's promise: inputs stamped T go in after T ticks have
// run, and a checksum stamped T is the world right after tick T.
#include "replay/WorldStep.h"

#include "game/Tick.h"

namespace kestrava {

bool stepWorld(ReplayPlayer* player, ReplayRecorder* recorder,
               const std::function<void()>& screenshot) {
    if (player != nullptr && player->applyDue(screenshot) != ReplayPlayer::Status::Playing) {
        return false;
    }
    tickWorld();
    if (recorder != nullptr) {
        recorder->tickDone();
    }
    return true;
}

} // namespace kestrava
