#pragma once
// Faults a test build can inject into the running game, read once from the environment:
//   GRYVEL_TEST_PAINT_DELAY_MS=N     each paint takes N ms longer (a main thread falling behind)
//   GRYVEL_TEST_PAINT_DELAY_STEPS=N  the delay above for the first N steps only
//   GRYVEL_TEST_DEVICE_LOSS_EVERY=N  every N-th paint's renderer reports itself lost
//   GRYVEL_TEST_GOVERNOR_FRAMES=N    the density governor waits N frames, not two minutes,
//                                    before trying a density again, and raises after N that fit
// Built only with GRYVEL_TEST_HOOKS; otherwise all are zero and cost nothing.

struct TestHooks {
    int paintDelayMs = 0;
    int paintDelaySteps = 0;  // 0: every step
    int deviceLossEvery = 0;
    int governorFrames = 0;
};

// The hooks from the environment in gryvel-hooked; all zero in the shipped programs.
TestHooks ReadTestHooks();
