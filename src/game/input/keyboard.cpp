/*
 * Keeps one fire latch per key across steps: each step first clears the latches of released keys,
 * then asks for single presses.
 */
#include "game/input/keyboard.h"

void ApplyKeyReleases(KeyLatches& keys, const StepInput& input) {
    if (input.released.none()) return;
    for (int code = 0; code < kKeyCodes; ++code) {
        if (input.released.test(code)) keys.latched[code] = 0;
    }
}

int KeyPressedOnce(KeyLatches& keys, const StepInput& input, int code) {
    if (!input.Held(code) || keys.latched[code] == 1) return 0;
    keys.latched[code] = 1;
    return 1;
}
