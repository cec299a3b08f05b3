#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/density_governor.h"

namespace {

// Feeds `count` frames of `ms` each at the density the governor allows; returns that density.
float Paint(DensityGovernor& governor, int count, double ms, float density, float screen) {
    for (int i = 0; i < count; ++i) density = governor.Record(ms, density, screen);
    return density;
}

TEST(DensityGovernor, SlowFramesLowerTheDensityInHalfStepsDownToOne) {
    DensityGovernor governor(33);
    EXPECT_EQ(Paint(governor, 14, 45, 2.0f, 2.0f), 2.0f);  // half a second is judged together
    EXPECT_EQ(Paint(governor, 1, 45, 2.0f, 2.0f), 1.5f);
    EXPECT_EQ(Paint(governor, 15, 45, 1.5f, 2.0f), 1.0f);
    EXPECT_EQ(Paint(governor, 60, 45, 1.0f, 2.0f), 1.0f);  // never below the game's own size
}

TEST(DensityGovernor, FramesThatFitThePeriodChangeNothing) {
    DensityGovernor governor(33);
    EXPECT_EQ(Paint(governor, 1000, 28, 3.0f, 3.0f), 3.0f);
    // A few slow frames among quick ones are a hiccup, not a slow machine.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(governor.Record(i % 5 == 0 ? 80 : 10, 3.0f, 3.0f), 3.0f);
    }
}

TEST(DensityGovernor, ADensityFoundTooSlowIsTriedAgainAfterTwoMinutesOfFramesThatWouldFit) {
    DensityGovernor governor(33);
    float density = Paint(governor, 15, 50, 2.0f, 2.0f);
    ASSERT_EQ(density, 1.5f);
    density = Paint(governor, DensityGovernor::kFirstRetryWait, 5, density, 2.0f);
    EXPECT_EQ(density, 1.5f);  // two minutes, then ten seconds of frames that would fit
    density = Paint(governor, DensityGovernor::kFittingRun, 5, density, 2.0f);
    EXPECT_EQ(density, 2.0f);
    EXPECT_EQ(Paint(governor, 20000, 5, density, 2.0f), 2.0f);  // never past the screen's
    // Frames that fit at 1.5 but would not at 2 (12 ms x 16/9 = 21 ms) keep it where it is.
    DensityGovernor held(33);
    density = Paint(held, 15, 50, 2.0f, 2.0f);
    EXPECT_EQ(Paint(held, 20000, 12, density, 2.0f), 1.5f);
}

// Two minutes of frames whose drawing time depends only on the density drawn at (and a little
// noise): the density settles within two changes and stays.
TEST(DensityGovernor, ASteadyLoadSettlesWithinTwoChanges) {
    struct Load {
        const char* name;
        float screen;
        std::function<double(float)> drawMs;
    };
    const Load loads[] = {
        {"pixels as they come", 1.5f, [](float d) { return 14.0 * d * d; }},
        // Dearer than the pixels alone at the higher density (caches overflow): 12 ms at 1
        // fitted the old rule, 31 ms at 1.5 did not, and the picture swung every ten seconds.
        {"dearer up high", 1.5f, [](float d) { return 12.0 * std::pow(d, 2.35); }},
        {"a 4K screen", 3.0f, [](float d) { return 4.5 * d * d; }},
        {"fits everywhere", 2.0f, [](float d) { return 5.0 * d * d; }},
        // A busy core: small frames finish inside the scheduler's slice, larger ones are cut.
        {"a busy core", 1.5f, [](float d) { return d > 1.0f ? 32.0 : 2.4; }},
    };
    for (const Load& load : loads) {
        DensityGovernor governor(33);
        float density = load.screen;
        std::vector<float> changes;
        for (int frame = 0; frame < 3600; ++frame) {
            const double noise = 1.0 + 0.15 * std::sin(frame * 0.7) * std::sin(frame * 0.013);
            const float next = governor.Record(load.drawMs(density) * noise, density, load.screen);
            if (next != density) changes.push_back(next);
            density = next;
        }
        EXPECT_LE(changes.size(), 2u) << load.name;
        EXPECT_LT(load.drawMs(density), 0.9 * 33) << load.name << " settled too high";
    }
}

// Under a load whose frames only seem to fit half a step up (5 ms at 1, 40 ms at 1.5, as a busy
// core makes them), each raise that has to be undone doubles the wait before the next.
TEST(DensityGovernor, EachRaiseUndoneDoublesTheWaitBeforeTheNext) {
    DensityGovernor governor(33);
    const auto drawMs = [](float d) { return d > 1.0f ? 40.0 : 5.0; };
    float density = 1.5f;
    std::vector<int> raisedAt;
    for (int frame = 0; frame < 30000; ++frame) {
        const float next = governor.Record(drawMs(density), density, 1.5f);
        if (next > density) raisedAt.push_back(frame);
        density = next;
    }
    ASSERT_EQ(raisedAt.size(), 3u);
    EXPECT_GT(raisedAt[0], DensityGovernor::kFirstRetryWait);
    const int firstGap = raisedAt[1] - raisedAt[0];
    const int secondGap = raisedAt[2] - raisedAt[1];
    EXPECT_GE(firstGap, 2 * DensityGovernor::kFirstRetryWait);
    EXPECT_GE(secondGap, 4 * DensityGovernor::kFirstRetryWait);
    EXPECT_EQ(governor.RetryWait(), 8 * DensityGovernor::kFirstRetryWait);
}

}  // namespace
