#pragma once
// The busy player of the benchmark and the long tests: a volley every four steps while sweeping
// left and right, turning every 240 steps.

#include "game/input/keyboard.h"

inline void ApplyBusyKeys(long step, KeyEdges& keys) {
    if (step % 4 == 0) keys.Press(kVkSpace);
    if (step % 4 == 2) keys.Release(kVkSpace);
    const bool left = (step / 240) % 2 == 1;
    keys.Release(left ? kVkRight : kVkLeft);
    keys.Press(left ? kVkLeft : kVkRight);
}
