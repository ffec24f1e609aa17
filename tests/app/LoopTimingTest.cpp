// The tick schedule's strict "later than" rule, the frame cap, and where the
// loop may sleep to.
#include "app/LoopTiming.h"

#include <gtest/gtest.h>

namespace kestrava {
namespace {

TEST(TickSchedule, RunsOnlyOnReadingsStrictlyAfterTheScheduledTime) {
    TickSchedule ticks;
    ticks.scheduleAfter(1000); // due after 1030
    struct Case {
        std::uint64_t nowMs;
        bool due;
    };
    for (const Case c : {Case{1000, false}, Case{1029, false}, Case{1030, false}, Case{1031, true},
                         Case{5000, true}}) {
        EXPECT_EQ(ticks.isDue(c.nowMs), c.due) << "at " << c.nowMs;
    }
    EXPECT_EQ(ticks.dueAtMs(), 1031u);
}

TEST(TickSchedule, NextTickCountsFromTheEndOfTheTick) {
    TickSchedule ticks;
    ticks.scheduleAfter(1000);
    // A tick that starts at 1031 and takes 12 ms schedules the next one 30 ms
    // after it ended, not after it was due.
    ticks.scheduleAfter(1043);
    EXPECT_FALSE(ticks.isDue(1073));
    EXPECT_TRUE(ticks.isDue(1074));
}

TEST(FrameCap, IntervalFollowsTheRefreshRateWithAFallback) {
    struct Case {
        int hz;
        std::int64_t intervalUs;
    };
    for (const Case c : {Case{60, 16666}, Case{144, 6944}, Case{0, 8333}, Case{-1, 8333}}) {
        EXPECT_EQ(FrameCap::forRefreshRate(c.hz).intervalUs, c.intervalUs) << c.hz << " Hz";
    }
}

TEST(FrameCap, KeepsItsRhythmButDoesNotBurstAfterASlowFrame) {
    FrameCap cap = FrameCap::forRefreshRate(100); // 10 ms slots
    cap.framePainted(1'000'000);                  // far behind: start afresh
    EXPECT_EQ(cap.nextFrameUs, 1'010'000);
    cap.framePainted(1'010'400); // slightly late: keep the rhythm
    EXPECT_EQ(cap.nextFrameUs, 1'020'000);
    cap.framePainted(1'055'000); // a slow frame: no catch-up burst
    EXPECT_EQ(cap.nextFrameUs, 1'065'000);
}

TEST(WakeTime, NeverSleepsPastTheNextTick) {
    TickSchedule ticks;
    ticks.scheduleAfter(1000); // tick due at 1031 ms
    FrameCap capped = FrameCap::forRefreshRate(100);
    capped.nextFrameUs = 1'020'000;
    const FrameCap vsync;

    struct Case {
        const char* what;
        FrameCap cap;
        bool painting;
        std::int64_t wakeUs;
    };
    const Case cases[] = {
        {"capped, frame slot first", capped, true, 1'020'000},
        {"vsync paints at once", vsync, true, 0},
        {"hidden sleeps until the tick", capped, false, 1'031'000},
        {"hidden with vsync too", vsync, false, 1'031'000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wakeTimeUs(ticks, c.cap, c.painting), c.wakeUs) << c.what;
    }

    capped.nextFrameUs = 1'040'000; // the slot lies after the tick
    EXPECT_EQ(wakeTimeUs(ticks, capped, true), 1'031'000);
}

} // namespace
} // namespace kestrava
