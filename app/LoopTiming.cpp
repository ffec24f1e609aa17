// Arithmetic of the tick schedule and the frame cap.
#include "app/LoopTiming.h"

#include <algorithm>

namespace kestrava {

FrameCap FrameCap::forRefreshRate(int refreshHz) {
    // A display that does not say its rate is paced as a fast one would be.
    const int hz = refreshHz > 0 ? refreshHz : kFallbackRefreshHz;
    FrameCap cap;
    cap.intervalUs = 1'000'000 / hz;
    return cap;
}

void FrameCap::framePainted(std::int64_t nowUs) {
    nextFrameUs += intervalUs;
    if (nextFrameUs <= nowUs) {
        // Fell a whole slot behind (start-up, a slow frame): start the
        // schedule afresh rather than painting a burst to catch up.
        nextFrameUs = nowUs + intervalUs;
    }
}

std::int64_t wakeTimeUs(const TickSchedule& ticks, const FrameCap& cap, bool painting) {
    const auto tickDueUs = static_cast<std::int64_t>(ticks.dueAtMs()) * 1000;
    if (!painting) {
        return tickDueUs;
    }
    if (cap.intervalUs == 0) {
        return 0; // vsync: paint again right away, the swap waits
    }
    return std::min(cap.nextFrameUs, tickDueUs);
}

} // namespace kestrava
