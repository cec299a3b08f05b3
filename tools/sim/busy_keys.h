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

// The darting player of the density benchmark: a volley every four steps while darting in one
// of the eight directions, a new one every 6 to 29 steps, chosen by a fixed sequence.
inline void ApplyDartingKeys(long step, KeyEdges& keys) {
    if (step % 4 == 0) keys.Press(kVkSpace);
    if (step % 4 == 2) keys.Release(kVkSpace);
    // The dart under way: each lasts 6 + (hash % 24) steps from where the last one ended.
    long start = 0, dart = 0;
    for (;;) {
        const unsigned long hash = (static_cast<unsigned long>(dart) * 2654435761ul + 12345ul) >> 7;
        const long length = 6 + static_cast<long>(hash % 24);
        if (step < start + length) break;
        start += length;
        ++dart;
    }
    if (step != start) return;
    const unsigned long direction = (static_cast<unsigned long>(dart) * 40503ul + 7ul) % 8;
    // Eight directions: the four axes and the four diagonals.
    static constexpr int kDx[8] = {-1, 1, 0, 0, -1, -1, 1, 1};
    static constexpr int kDy[8] = {0, 0, -1, 1, -1, 1, -1, 1};
    const auto hold = [&keys](bool held, int key) { held ? keys.Press(key) : keys.Release(key); };
    hold(kDx[direction] < 0, kVkLeft);
    hold(kDx[direction] > 0, kVkRight);
    hold(kDy[direction] < 0, kVkUp);
    hold(kDy[direction] > 0, kVkDown);
}
