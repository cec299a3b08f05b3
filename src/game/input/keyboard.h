#pragma once
// The keys the game reads, and its fire latch: a held key reports its press once, until a
// release (seen in a step's input) lets it report the next one.

#include <cstdint>

#include "game/input/step_input.h"

constexpr int kVkSpace = 0x20;
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kVkDown = 0x28;

struct KeyLatches {
    // 1 once KeyPressedOnce has reported the current press; cleared by the key's release.
    std::uint8_t latched[kKeyCodes];
};

// Clears the latch of every key the step's input says was let go. The step does this first.
void ApplyKeyReleases(KeyLatches& keys, const StepInput& input);

// 1 the first time it is asked about a press of a held key, 0 otherwise.
int KeyPressedOnce(KeyLatches& keys, const StepInput& input, int code);
