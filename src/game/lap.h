#pragma once
// The stage's one clock: a lap is this many steps, after which the stage starts again.

constexpr long kLapSteps = 14300;
