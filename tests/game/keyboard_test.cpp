#include <gtest/gtest.h>

#include <sstream>

#include "game/input/key_script.h"
#include "game/input/keyboard.h"

namespace {

// Key events arrive between steps; each step takes its record, lets the releases open the
// latches as the game's step does, and asks about a press.
class KeyboardTest : public ::testing::Test {
  protected:
    int StepAsks(int code) {
        input = keys.Take();
        ApplyKeyReleases(latches, input);
        return KeyPressedOnce(latches, input, code);
    }

    KeyEdges keys;
    StepInput input;
    KeyLatches latches{};
};

TEST_F(KeyboardTest, HoldingReportsOncePerPress) {
    keys.Press(kVkSpace);
    EXPECT_EQ(StepAsks(kVkSpace), 1);
    // Steps go by and auto-repeat key-downs arrive: nothing more is reported.
    for (int step = 0; step < 5; ++step) {
        keys.Press(kVkSpace);
        EXPECT_EQ(StepAsks(kVkSpace), 0);
    }
    keys.Release(kVkSpace);
    EXPECT_EQ(StepAsks(kVkSpace), 0);
    keys.Press(kVkSpace);
    EXPECT_EQ(StepAsks(kVkSpace), 1);
    EXPECT_EQ(KeyPressedOnce(latches, input, kVkSpace), 0);  // asked twice in one step
}

TEST_F(KeyboardTest, BetweenTwoStepsAPressAndReleaseIsLostAndAReleaseAndPressIsANewPress) {
    keys.Press(kVkSpace);
    keys.Release(kVkSpace);
    EXPECT_EQ(StepAsks(kVkSpace), 0);
    EXPECT_FALSE(input.Held(kVkSpace));

    keys.Press(kVkSpace);
    EXPECT_EQ(StepAsks(kVkSpace), 1);
    keys.Release(kVkSpace);
    keys.Press(kVkSpace);
    EXPECT_EQ(StepAsks(kVkSpace), 1);
}

TEST_F(KeyboardTest, AKeyUpLostElsewhereKeepsTheKeyLatchedUntilItsNextRelease) {
    keys.Press(kVkSpace);
    EXPECT_EQ(StepAsks(kVkSpace), 1);
    keys.Press(kVkSpace);  // the key-up went to another window; the next press here
    EXPECT_EQ(StepAsks(kVkSpace), 0);
    keys.Release(kVkSpace);
    StepAsks(kVkSpace);
    EXPECT_EQ(latches.latched[kVkSpace], 0);
    keys.Press(kVkSpace);
    EXPECT_EQ(StepAsks(kVkSpace), 1);
}

TEST_F(KeyboardTest, ArrowKeysAreHeldWithoutBeingLatchedAndOddCodesStoreNothing) {
    keys.Press(kVkLeft);
    keys.Press(kVkUp);
    input = keys.Take();
    EXPECT_TRUE(input.Held(kVkLeft) && input.Held(kVkUp));
    EXPECT_EQ(latches.latched[kVkLeft], 0);
    keys.Release(kVkLeft);
    input = keys.Take();
    EXPECT_TRUE(!input.Held(kVkLeft) && input.Released(kVkLeft) && input.Held(kVkUp));
    EXPECT_FALSE(keys.Take().Released(kVkLeft));  // a release is told to one step only

    for (int code : {-1, 256, 1000, -1000}) {
        keys.Press(code);
        keys.Release(code);
        EXPECT_EQ(StepAsks(code), 0) << code;
    }
    EXPECT_EQ(input.held.count(), 1u);  // up alone
    EXPECT_EQ(input.released.count(), 0u);
    keys.Press(255);
    EXPECT_EQ(StepAsks(255), 1);
}

// A session written as a key script and read back gives every step the same record: the
// script is the whole input.
TEST(KeyScript, ARecordedSessionReadsBackStepForStep) {
    struct Event {
        long step;
        bool down;
        int code;
    };
    const Event session[] = {
        {0, true, kVkSpace},  {0, true, kVkLeft},   {1, true, kVkSpace},  // auto-repeat
        {3, false, kVkSpace}, {3, true, kVkSpace},                        // a new press
        {4, true, kVkUp},     {4, false, kVkUp},                          // lost between steps
        {6, false, kVkLeft},  {6, false, kVkRight},                       // never held
        {7, true, kVkDown},   {7, true, 'Z'},                             // no game key
        {9, false, kVkDown},  {9, false, kVkSpace},
    };
    KeyEdges live;
    std::vector<StepInput> played;
    std::string script = "# a session\n";
    StepInput before;
    std::size_t next = 0;
    for (long step = 0; step < 12; ++step) {
        for (; next < std::size(session) && session[next].step == step; ++next) {
            if (session[next].down) {
                live.Press(session[next].code);
            } else {
                live.Release(session[next].code);
            }
        }
        StepInput input = live.Take();
        input.held.reset('Z');  // only the game's keys are written
        script += KeyScriptLines(step, before, input);
        played.push_back(input);
        before = input;
    }
    std::istringstream text(script);
    KeyScript parsed;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(text, "session", parsed, error)) << error << "\n" << script;
    KeyScriptPlayer replay(parsed.events);
    for (long step = 0; step < 12; ++step) {
        EXPECT_TRUE(replay.InputFor(step) == played[static_cast<std::size_t>(step)]) << step;
    }
    EXPECT_TRUE(replay.Done());
}

}  // namespace
