#pragma once
// The game steps once per period of the frame clock, in the window and in the runner's sound.

constexpr int kStepPeriodMs = 33;
constexpr double kStepSeconds = kStepPeriodMs / 1000.0;
