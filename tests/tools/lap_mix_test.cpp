#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/lap_mix.h"
#include "sound/restart_fade.h"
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

// Two plays of one name in one step sound as one, as the sound library plays them: the first
// is replaced before it is heard, and the play it cut fades on as before.
TEST(LapMixer, TwoPlaysOfANameInOneStepSoundAsOne) {
    ASSERT_EQ(chdir(GRYVEL_ASSET_DIR), 0);
    std::string error;
    LapMixer once, twice;
    ASSERT_TRUE(once.Open(error)) << error;
    ASSERT_TRUE(twice.Open(error)) << error;
    for (LapMixer* mixer : {&once, &twice}) {
        mixer->Play(0, kHitSound);
        mixer->Play(2, kHitSound);
    }
    twice.Play(2, kHitSound);
    twice.Play(2, kHitSound);
    std::vector<float> one, two;
    once.MixUntil(8, one);
    twice.MixUntil(8, two);
    EXPECT_EQ(one, two);
}

// What a play sounds like against the sound itself: whole until the next play of its name,
// then fading under it over the restart fade, then gone.
TEST(LapMixer, ARestartedPlayFadesUnderTheNextAndThenStops) {
    ASSERT_EQ(chdir(GRYVEL_ASSET_DIR), 0);
    std::string error;
    LapMixer alone, restarted;
    ASSERT_TRUE(alone.Open(error)) << error;
    ASSERT_TRUE(restarted.Open(error)) << error;
    alone.Play(0, kHitSound);  // the sound itself, from its first sample
    restarted.Play(0, kHitSound);
    restarted.Play(3, kHitSound);
    std::vector<float> sound, mix;
    alone.MixUntil(6, sound);
    restarted.MixUntil(6, mix);
    const std::size_t cut = LapMixer::FrameOfStep(3);
    const long fade = RestartFadeFrames(LapMixer::kRate);
    const auto left = [](const std::vector<float>& samples, std::size_t frame) {
        return samples[frame * 2];
    };
    struct Spot {
        std::size_t frame;
        float expected;
    };
    const Spot spots[] = {
        {100, left(sound, 100)},  // before the cut: the first play alone
        {cut - 1, left(sound, cut - 1)},
        // in the fade: the first play dying away, then the second from its start
        {cut, left(sound, cut) * RestartFadeGain(0, fade) + left(sound, 0)},
        {cut + 100, left(sound, cut + 100) * RestartFadeGain(100, fade) + left(sound, 100)},
        // after the fade: the second play alone
        {cut + fade + 10, left(sound, fade + 10)},
    };
    for (const Spot& spot : spots) {
        EXPECT_EQ(left(mix, spot.frame), spot.expected) << "sample frame " << spot.frame;
    }
    EXPECT_NE(left(sound, cut + 100), 0.0f);  // the spots are not all silence
}

}  // namespace
