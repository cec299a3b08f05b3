#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/lap_mix.h"
#include "sound/sound_files.h"

namespace {

// The video mixes a step at a time, --audio the whole run at once: the samples must agree to the
// bit, restarts (with their fades) and overlapping names included.
TEST(LapMixer, MixedStepByStepOrInOnePieceTheSamplesAreTheSame) {
    ASSERT_EQ(chdir(GRYVEL_ASSET_DIR), 0);  // the mixer reads sound/ from where it runs
    struct Play {
        long step;
        const char* name;
    };
    std::vector<Play> plays{{0, kFirstTrack}, {3, kHitSound}, {4, kHitSound}, {4, kLockSound}};
    for (long step = 10; step < 120; step += 3) plays.push_back({step, kHitSound});
    plays.push_back({60, kLockSound});
    std::stable_sort(plays.begin(), plays.end(),
                     [](const Play& a, const Play& b) { return a.step < b.step; });
    constexpr long kSteps = 150;

    LapMixer whole, stepwise;
    std::string error;
    ASSERT_TRUE(whole.Open(error)) << error;
    ASSERT_TRUE(stepwise.Open(error)) << error;
    for (const Play& play : plays) whole.Play(play.step, play.name);
    std::vector<float> once, byStep;
    whole.MixUntil(kSteps, once);
    std::size_t next = 0;
    for (long step = 0; step < kSteps; ++step) {
        for (; next < plays.size() && plays[next].step == step; ++next) {
            stepwise.Play(step, plays[next].name);
        }
        stepwise.MixUntil(step + 1, byStep);
    }
    ASSERT_EQ(once.size(), LapMixer::FrameOfStep(kSteps) * 2);
    EXPECT_EQ(once, byStep);
}

}  // namespace
