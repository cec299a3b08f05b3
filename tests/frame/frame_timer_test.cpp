#include <gtest/gtest.h>

#include <cstdint>

#include "frame/frame_timer.h"
#include "frame/invalidation.h"

namespace {

struct TimerFixture {
    std::uint32_t now = 0;
    int invalidations = 0;
    FrameTimer timer{[this] { return now; }, [this] { ++invalidations; }};
};

TEST(FrameTimer, TicksCloserThanTenMillisecondsAskForNothingButMoveTheTime) {
    TimerFixture f;
    f.timer.SetLastTickTime(1000);
    f.now = 1033;
    f.timer.Tick(false);
    EXPECT_EQ(f.invalidations, 1);
    f.now = 1038;  // 5 ms later
    f.timer.Tick(false);
    EXPECT_EQ(f.invalidations, 1);
    EXPECT_EQ(f.timer.LastTickTime(), 1038u);
    f.now = 1047;  // 9 ms after the moved time: still too close
    f.timer.Tick(false);
    EXPECT_EQ(f.invalidations, 1);
    f.now = 1057;  // exactly 10
    f.timer.Tick(false);
    EXPECT_EQ(f.invalidations, 2);
}

TEST(FrameTimer, FirstTickBeforeStartUpSetTheTimeInvalidates) {
    TimerFixture f;  // lastTickTime still 0
    f.now = 123456;
    f.timer.Tick(false);
    EXPECT_EQ(f.invalidations, 1);
}

TEST(FrameTimer, ElapsedTimeSurvivesTheClockWrap) {
    TimerFixture f;
    f.timer.SetLastTickTime(0xFFFFFFF0u);
    f.now = 0x00000003u;  // 19 ms later, across the wrap
    f.timer.Tick(false);
    EXPECT_EQ(f.invalidations, 1);
    f.timer.SetLastTickTime(0xFFFFFFFCu);
    f.now = 0x00000002u;  // 6 ms later, across the wrap
    f.timer.Tick(false);
    EXPECT_EQ(f.invalidations, 1);
}

TEST(FrameTimer, HeldStepsGetNoPaintsWhileTheTimeKeepsMoving) {
    TimerFixture f;
    for (std::uint32_t t = 33; t <= 330; t += 33) {
        f.now = t;
        f.timer.Tick(true);
    }
    EXPECT_EQ(f.invalidations, 0);
    EXPECT_EQ(f.timer.LastTickTime(), 330u);
    f.now = 335;  // the usual rule applies when the steps go on
    f.timer.Tick(false);
    EXPECT_EQ(f.invalidations, 0);
    f.now = 368;
    f.timer.Tick(false);
    EXPECT_EQ(f.invalidations, 1);
}

// The first tick at once, then one a period; the wait says how long until the next. After a
// stall the clock starts again from now: one tick, not a burst to catch up.
TEST(FrameTimer, TicksFallDueEveryPeriodAndAStallGivesOneTickNotABurst) {
    TimerFixture f;
    f.now = 0xFFFFFFF0u;  // across the clock's wrap too
    f.timer.Start();
    EXPECT_EQ(f.timer.MsUntilDue(), 0u);
    f.timer.TickIfDue(false);
    EXPECT_EQ(f.invalidations, 1);
    EXPECT_EQ(f.timer.MsUntilDue(), 33u);
    f.now += 20;
    f.timer.TickIfDue(false);  // not due yet
    EXPECT_EQ(f.invalidations, 1);
    EXPECT_EQ(f.timer.MsUntilDue(), 13u);
    f.now += 13;
    f.timer.TickIfDue(false);
    EXPECT_EQ(f.invalidations, 2);
    f.now += 40;  // a late wake-up: the next tick keeps to the 33 ms marks
    f.timer.TickIfDue(false);
    EXPECT_EQ(f.invalidations, 3);
    EXPECT_EQ(f.timer.MsUntilDue(), 26u);
    f.now += 1000;  // a long stall
    f.timer.TickIfDue(false);
    EXPECT_EQ(f.invalidations, 4);
    EXPECT_EQ(f.timer.MsUntilDue(), 0u);  // due again from now
    f.timer.TickIfDue(false);
    EXPECT_EQ(f.invalidations, 4);  // under 10 ms since the last tick: no burst
    EXPECT_EQ(f.timer.MsUntilDue(), 33u);
}

TEST(Invalidation, PiledUpInvalidationsGiveOnePaint) {
    Invalidation invalidation;
    invalidation.Invalidate();
    invalidation.Invalidate();
    invalidation.Invalidate();
    EXPECT_TRUE(invalidation.TakePending());
    EXPECT_FALSE(invalidation.TakePending());
    invalidation.Invalidate();
    EXPECT_TRUE(invalidation.TakePending());
}

}  // namespace
