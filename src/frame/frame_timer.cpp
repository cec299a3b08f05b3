#include "frame/frame_timer.h"

namespace {

// Milliseconds from `now` to `then` on the wrapping clock: negative when `then` has passed.
std::int32_t Until(std::uint32_t then, std::uint32_t now) {
    return static_cast<std::int32_t>(then - now);
}

}  // namespace

void FrameTimer::Tick(bool held) {
    const std::uint32_t now = now_();
    // Unsigned subtraction: the clock's wrap-around does no harm.
    const std::uint32_t elapsed = now - lastTickTime_;
    lastTickTime_ = now;
    if (elapsed < kMinimumTickGapMs || held) return;
    invalidate_();
}

void FrameTimer::Start() {
    due_ = now_();
}

std::uint32_t FrameTimer::MsUntilDue() const {
    const std::int32_t wait = Until(due_, now_());
    return wait > 0 ? static_cast<std::uint32_t>(wait) : 0u;
}

void FrameTimer::TickIfDue(bool held) {
    if (Until(due_, now_()) > 0) return;
    Tick(held);
    due_ += periodMs_;
    const std::uint32_t now = now_();
    if (Until(due_ + periodMs_, now) < 0) due_ = now;
}
