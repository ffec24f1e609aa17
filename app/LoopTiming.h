// The loop's clock rules, free of SDL so tests can table them: when the world
// tick falls due, when the next frame may be painted, and how long the loop
// may sleep. It reads no clock itself; callers pass the readings in.
#pragma once

#include "game/Tick.h"

#include <cstdint>

namespace kestrava {

// Ticks run on a millisecond clock: one is due once the clock reads strictly
// more than nextTickTime, and the next is due a tick's length after the tick
// ended.
struct TickSchedule {
    std::uint64_t nextTickTime = 0;

    bool isDue(std::uint64_t nowMs) const { return nowMs > nextTickTime; }
    void scheduleAfter(std::uint64_t tickEndMs) { nextTickTime = tickEndMs + kTickMs; }
    // The first clock reading at which isDue holds.
    std::uint64_t dueAtMs() const { return nextTickTime + 1; }
};

// Without vsync the loop paints at most once per display refresh, so frames
// nobody can see do not keep a core busy.
struct FrameCap {
    static constexpr int kFallbackRefreshHz = 120;

    std::int64_t intervalUs = 0; // 0: no cap, the buffer swap paces the loop
    std::int64_t nextFrameUs = 0;

    static FrameCap forRefreshRate(int refreshHz);
    void framePainted(std::int64_t nowUs);
};

// The moment (microseconds on the same clock as nowUs) the loop should next
// wake: the next frame slot when it paints, never later than the next tick.
std::int64_t wakeTimeUs(const TickSchedule& ticks, const FrameCap& cap, bool painting);

} // namespace kestrava
