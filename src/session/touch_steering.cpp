/*
 * Turns finger events into held keys. Down, Move and Up keep the fingers and the steering finger,
 * whose drag is added to the fighter's position at touch-down to give a target. Steer, run before
 * each step, holds arrows towards that target and toggles fire.
 */
#include "session/touch_steering.h"

#include "game/input/keyboard.h"

namespace {

// Within half a step of the fighter's speed the fighter is where the drag leads it: a
// further step would overshoot by more.
constexpr float kCloseEnough = 4.0f;

}  // namespace

void TouchSteering::Down(int finger, float x, float y, float fighterX, float fighterY) {
    fingers_[finger] = Finger{x, y};
    // A new finger takes over steering only when no steering finger is still down; otherwise it
    // just joins the map.
    if (steering_ >= 0 && fingers_.count(steering_) != 0) return;
    steering_ = finger;
    fromX_ = x;
    fromY_ = y;
    fighterFromX_ = targetX_ = fighterX;
    fighterFromY_ = targetY_ = fighterY;
}

void TouchSteering::Move(int finger, float x, float y) {
    const auto found = fingers_.find(finger);
    if (found == fingers_.end()) return;
    found->second = Finger{x, y};
    if (finger != steering_) return;
    targetX_ = fighterFromX_ + (x - fromX_);
    targetY_ = fighterFromY_ + (y - fromY_);
}

void TouchSteering::Up(int finger) {
    fingers_.erase(finger);
    if (finger == steering_) steering_ = -1;
}

void TouchSteering::Cancel() {
    fingers_.clear();
    steering_ = -1;
}

void TouchSteering::Hold(InputSources& keys, int code, bool held) {
    // Only a change is passed to the sources.
    if (held == keys.Holds(kSource, code)) return;
    if (held) {
        keys.Press(kSource, code);
    } else {
        keys.Release(kSource, code);
    }
}

void TouchSteering::Steer(InputSources& keys, float fighterX, float fighterY) {
    const bool steering = steering_ >= 0;
    Hold(keys, kVkLeft, steering && targetX_ < fighterX - kCloseEnough);
    Hold(keys, kVkRight, steering && targetX_ > fighterX + kCloseEnough);
    Hold(keys, kVkUp, steering && targetY_ < fighterY - kCloseEnough);
    Hold(keys, kVkDown, steering && targetY_ > fighterY + kCloseEnough);
    if (fingers_.empty()) {
        // Reset so that the next touch fires at once.
        fireStep_ = 0;
        Hold(keys, kVkSpace, false);
        return;
    }
    // With kFireHalfPeriod 2, fireStep_ cycles 0 to 3: space is held on 0 and 1 and released on 2
    // and 3.
    Hold(keys, kVkSpace, fireStep_ < kFireHalfPeriod);
    fireStep_ = (fireStep_ + 1) % (2 * kFireHalfPeriod);
}
