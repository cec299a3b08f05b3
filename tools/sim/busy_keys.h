#pragma once
// The busy player of the benchmark and the long tests: a volley every four steps while sweeping
// left and right, turning every 240 steps.

#include "frame/step_loop.h"
#include "game/input/keyboard.h"

inline void ApplyBusyKeys(long step, KeyEdges& keys) {
    if (step % 4 == 0) keys.Press(kVkSpace);
    if (step % 4 == 2) keys.Release(kVkSpace);
    const bool left = (step / 240) % 2 == 1;
    keys.Release(left ? kVkRight : kVkLeft);
    keys.Press(left ? kVkLeft : kVkRight);
}

// The busy player as a stepping loop's input.
class BusyPlayer : public StepSource {
  public:
    StepInput TakeStep() override {
        ApplyBusyKeys(step_++, keys_);
        return keys_.Take();
    }

  private:
    KeyEdges keys_;
    long step_ = 0;
};
