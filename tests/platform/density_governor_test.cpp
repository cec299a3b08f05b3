#include <gtest/gtest.h>

#include "app/density_governor.h"

namespace {

// Feeds `count` paints of `ms` each at the density the governor allows; returns that density.
float Paint(DensityGovernor& governor, int count, double ms, float density, float screen) {
    for (int i = 0; i < count; ++i) density = governor.Record(ms, density, screen);
    return density;
}

TEST(DensityGovernor, SlowPaintsLowerTheDensityInHalfStepsDownToOne) {
    DensityGovernor governor(33);
    EXPECT_EQ(Paint(governor, 14, 45, 2.0f, 2.0f), 2.0f);  // half a second is judged together
    EXPECT_EQ(Paint(governor, 1, 45, 2.0f, 2.0f), 1.5f);
    EXPECT_EQ(Paint(governor, 15, 45, 1.5f, 2.0f), 1.0f);
    EXPECT_EQ(Paint(governor, 60, 45, 1.0f, 2.0f), 1.0f);  // never below the game's own size
}

TEST(DensityGovernor, PaintsThatFitThePeriodChangeNothing) {
    DensityGovernor governor(33);
    EXPECT_EQ(Paint(governor, 1000, 28, 3.0f, 3.0f), 3.0f);
    // A few slow paints among quick ones are a hiccup, not a slow machine.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(governor.Record(i % 5 == 0 ? 80 : 10, 3.0f, 3.0f), 3.0f);
    }
}

TEST(DensityGovernor, ALongRunOfQuickPaintsRaisesItBackToTheScreensDensity) {
    DensityGovernor governor(33);
    float density = Paint(governor, 15, 50, 2.0f, 2.0f);
    ASSERT_EQ(density, 1.5f);
    density = Paint(governor, 200, 5, density, 2.0f);
    EXPECT_EQ(density, 1.5f);  // ten seconds of quick paints first
    density = Paint(governor, 300, 5, density, 2.0f);
    EXPECT_EQ(density, 2.0f);
    EXPECT_EQ(Paint(governor, 2000, 5, density, 2.0f), 2.0f);  // never past the screen's
}

}  // namespace
