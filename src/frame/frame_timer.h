#pragma once
// The 33 ms frame clock, kept by the main thread between its events: each tick asks for a
// paint, unless the previous tick was under 10 ms ago or the steps are held (the window
// inactive, or the player's pause). The window waits for its events until the next tick is due.

#include <cstdint>
#include <functional>

#include "base/step_period.h"

constexpr std::uint32_t kMinimumTickGapMs = 10;

class FrameTimer {
  public:
    using Clock = std::function<std::uint32_t()>;  // wrapping millisecond clock
    using Invalidate = std::function<void()>;

    FrameTimer(Clock now, Invalidate invalidate, int periodMs = kStepPeriodMs)
        : now_(std::move(now)), invalidate_(std::move(invalidate)), periodMs_(periodMs) {}

    // One tick: wrap-safe elapsed time, always moves lastTickTime, then maybe invalidates.
    // `held`: no paint is asked for, while the time moves on.
    void Tick(bool held);

    // The first tick is due at once, then one every period.
    void Start();
    // Milliseconds until the next tick is due; 0 when it is due now.
    std::uint32_t MsUntilDue() const;
    // Runs the tick when it is due. A clock that fell far behind (a long stall) starts afresh
    // from now instead of ticking in a burst.
    void TickIfDue(bool held);

    void SetLastTickTime(std::uint32_t time) { lastTickTime_ = time; }
    std::uint32_t LastTickTime() const { return lastTickTime_; }

  private:
    Clock now_;
    Invalidate invalidate_;
    std::uint32_t periodMs_;
    std::uint32_t lastTickTime_ = 0;
    std::uint32_t due_ = 0;
};
