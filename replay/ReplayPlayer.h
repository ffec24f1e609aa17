// Plays a recorded game into the running one: the recorded start, then at
// each tick the inputs stamped with it, in their order, comparing the world
// with each stored checksum on the way. The ticks are the world's own count
// (GameState::tickCount); stepWorld (WorldStep.h) runs them (the shell on
// its clock, the check as fast as it can). What a recorded F12 does is the
// caller's.
#pragma once

#include "replay/ReplayFile.h"

#include <cstdint>
#include <functional>

namespace kestrava {

class ReplayPlayer {
  public:
    enum class Status { Playing, Ended, Diverged };

    explicit ReplayPlayer(const Replay& replay) : replay_(replay) {}

    // After startWorld(seed): the recorded options, sound, best score and
    // hint into the game; from now on only the replay moves the knobs.
    void applyStart() const;
    // Applies what is stamped with the ticks run so far, calling `screenshot`
    // where F12 was pressed. Ended once the last tick's inputs are in and
    // the end matches; Diverged at the first checksum that differs.
    Status applyDue(const std::function<void()>& screenshot = {});

    Status status() const { return status_; }
    // The tick whose checksum differed first.
    std::uint32_t divergedAt() const { return divergedAt_; }

  private:
    void apply(const ReplayEvent& e, const std::function<void()>& screenshot);

    const Replay& replay_;
    std::size_t next_ = 0;
    Status status_ = Status::Playing;
    std::uint32_t divergedAt_ = 0;
};

} // namespace kestrava
