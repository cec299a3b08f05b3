#include "game/input/keyboard.h"

#include <cstring>

std::uint8_t keyLatched[kKeyCodes];

void ApplyKeyReleases(const StepInput& input) {
    if (input.released.none()) return;
    for (int code = 0; code < kKeyCodes; ++code) {
        if (input.released.test(code)) keyLatched[code] = 0;
    }
}

int KeyPressedOnce(const StepInput& input, int code) {
    if (!input.Held(code) || keyLatched[code] == 1) return 0;
    keyLatched[code] = 1;
    return 1;
}

void ClearKeyLatches() {
    std::memset(keyLatched, 0, sizeof keyLatched);
}
