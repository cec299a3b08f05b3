/*
 * Global held and latched tables are fed by key messages, so KeyPressedOnce reports each held
 * press once until its key-up clears the latch.
 */
#include "game/keyboard.h"

#include <cstring>

std::uint8_t keyHeld[kKeyCodes];
std::uint8_t keyLatched[kKeyCodes];

namespace {

bool InTable(int code) {
    return code >= 0 && code < kKeyCodes;
}

}  // namespace

void OnKeyDown(int code) {
    if (InTable(code)) keyHeld[code] = 1;
}

void OnKeyUp(int code) {
    if (!InTable(code)) return;
    keyHeld[code] = 0;
    keyLatched[code] = 0;
}

int KeyPressedOnce(int code) {
    if (!InTable(code)) return 0;
    // Auto-repeat key-downs keep keyHeld at 1 but leave the latch set, so they report nothing.
    if (keyHeld[code] == 0 || keyLatched[code] == 1) return 0;
    keyLatched[code] = 1;
    return 1;
}

void ClearKeyTablesForTest() {
    std::memset(keyHeld, 0, sizeof keyHeld);
    std::memset(keyLatched, 0, sizeof keyLatched);
}
