/*
 * Fills the fault settings from environment variables only when built with GRYVEL_TEST_HOOKS;
 * otherwise the hooks keep their zero defaults.
 */
#include "app/test_hooks.h"

#include <cstdlib>

namespace {

[[maybe_unused]] int ReadCount(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr) return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Only a whole decimal from 1 to 100000 with nothing after it counts: "50" gives 50, while
    // "50ms", "-3" or "200000" give 0, as an unset variable does.
    return (end != text && *end == '\0' && value > 0 && value <= 100000) ? static_cast<int>(value)
                                                                         : 0;
}

}  // namespace

TestHooks ReadTestHooks() {
    TestHooks hooks;
#if defined(GRYVEL_TEST_HOOKS)
    hooks.paintDelayMs = ReadCount("GRYVEL_TEST_PAINT_DELAY_MS");
    hooks.paintDelaySteps = ReadCount("GRYVEL_TEST_PAINT_DELAY_STEPS");
    hooks.deviceLossEvery = ReadCount("GRYVEL_TEST_DEVICE_LOSS_EVERY");
    hooks.governorFrames = ReadCount("GRYVEL_TEST_GOVERNOR_FRAMES");
#endif
    return hooks;
}
