/*
 * Tests the order of StepLoop's work in a step and its failure paths: the presenter opens once,
 * then each step takes input, runs the game, renders and presents, and reports to the watchers. A
 * failed open closes the presenter and counts no step, a lost frame closes it and drops the
 * device's resources, a watcher returning false stops the run, and a pause presents the held frame
 * without stepping. FakePresenter, HeldRight, Watcher and the after-game-step hook all push onto
 * one Log, so the order of their calls is compared as a list of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/step_loop.h"
#include "game/input/keyboard.h"
#include "game/lap.h"
#include "gfx/premultiply.h"
#include "gfx/sheet_store.h"

namespace {

using Log = std::vector<std::string>;

// A presenter that logs each call and can be told to fail or to lose the frame.
class FakePresenter : public FramePresenter {
  public:
    explicit FakePresenter(Log& log) : log_(log) {}
    bool failOpen = false;
    bool loseNext = false;
    // Starts at 1 so that a presented corner of 0 shows a frame was cleared and shown.
    std::uint32_t shownCorner = 1;

    bool Open(float& density) override {
        log_.push_back("open");
        density = 1.0f;
        return !failOpen;
    }
    PresentResult Present(const FrameBuffer& frame) override {
        log_.push_back("present");
        // Drops the top byte and keeps the low 24 bits of the top-left pixel.
        shownCorner = frame.At(0, 0) & 0xFFFFFFu;
        // loseNext loses a single frame: it is cleared as it is reported.
        if (!loseNext) return PresentResult::Shown;
        loseNext = false;
        return PresentResult::Lost;
    }
    void Close() override { log_.push_back("close"); }

  private:
    Log& log_;
};

// Holds the right-arrow key for every step, and logs each take.
class HeldRight : public StepSource {
  public:
    explicit HeldRight(Log& log) : log_(log) {}
    StepInput TakeStep() override {
        log_.push_back("input");
        StepInput input;
        input.held.set(kVkRight);
        return input;
    }

  private:
    Log& log_;
};

class Watcher : public StepObserver {
  public:
    explicit Watcher(Log& log) : log_(log) {}
    bool stop = false;
    std::vector<long> steps;
    std::vector<bool> rendered;
    std::vector<int> bitmaps;
    std::vector<std::vector<std::string>> sounds;

    // Records the step number, whether a frame was rendered, the draw list's bitmap count and the
    // sounds; false stops the run.
    bool AfterStep(const StepReport& report) override {
        log_.push_back("watch");
        steps.push_back(report.step);
        rendered.push_back(report.frame != nullptr);
        bitmaps.push_back(report.drawing.Counts().bitmaps);
        sounds.push_back(report.sounds);
        EXPECT_TRUE(report.input.Held(kVkRight));
        return !stop;
    }

  private:
    Log& log_;
};

class StepLoopTest : public ::testing::Test {
  protected:
    // Both sheets are the same 8 x 8 image, 64 pixels of one value.
    void SetUp() override {
        const std::vector<std::uint32_t> grey(64, 0xFF808080u);
        GameImages images;
        images.background = Premultiply(grey.data(), 8, 8);
        images.spriteSheet = Premultiply(grey.data(), 8, 8);
        sheets_.Adopt(std::move(images));
        ASSERT_TRUE(text_.Create());
        loop_.Watch(watcher_);
        // Logs "game step" so the log shows the game running between input and present.
        loop_.SetAfterGameStep([this] { log_.push_back("game step"); });
    }

    // log_ comes first because the fakes keep references to it, and loop_ comes last so everything
    // it is given is already built.
    Log log_;
    SheetStore sheets_;
    TextFormat text_;
    SoftwareDevice device_{sheets_, text_};
    FakePresenter presenter_{log_};
    HeldRight input_{log_};
    Watcher watcher_{log_};
    RecordingSoundPlayer heard_;
    StepLoop loop_{RuleSet::LockOn, input_, &heard_, &device_, presenter_};
};

TEST_F(StepLoopTest, AStepIsInputThenTheGameThenRenderAndPresentThenTheWatchers) {
    const float fighterX = loop_.State().world.playerX;
    EXPECT_EQ(loop_.Step(), StepResult::Stepped);
    EXPECT_EQ(log_, (Log{"open", "input", "game step", "present", "watch"}));
    EXPECT_GT(loop_.State().world.playerX, fighterX);  // the held key reached the fighter
    EXPECT_EQ(presenter_.shownCorner, 0u);             // cleared to black where nothing is drawn
    EXPECT_EQ(watcher_.steps, (std::vector<long>{0}));
    EXPECT_TRUE(watcher_.rendered[0]);
    EXPECT_GT(watcher_.bitmaps[0], 0);
    log_.clear();
    EXPECT_EQ(loop_.Step(), StepResult::Stepped);
    EXPECT_EQ(log_, (Log{"input", "game step", "present", "watch"}));  // opened once, kept
    EXPECT_EQ(loop_.Steps(), 2);
}

// Each loop steps a game of its own: one player's keys move one fighter, and a loop made later
// starts a new game at the start of its lap.
TEST_F(StepLoopTest, EachLoopStepsItsOwnGame) {
    class NoKeys : public StepSource {
        StepInput TakeStep() override { return StepInput{}; }
    } noKeys;
    HeadlessPresenter headless(1.0f);
    StepLoop other(RuleSet::LockOn, noKeys, nullptr, nullptr, headless);
    for (int step = 0; step < 30; ++step) {
        loop_.Step(false);
        other.Step(false);
    }
    EXPECT_EQ(loop_.State().world.stageClock, 30.0f);
    EXPECT_EQ(other.State().world.stageClock, 30.0f);
    // Only this loop's fighter had Right held, and after 30 steps it is more than 200 units
    // further right.
    EXPECT_GT(loop_.State().world.playerX, other.State().world.playerX + 200.0f);
    StepLoop later(RuleSet::LockOn, noKeys, nullptr, nullptr, headless);
    EXPECT_EQ(later.State().world.stageClock, 0.0f);
    // A new loop starts at clock 0 with the fighter where the keyless loop still has it.
    EXPECT_EQ(later.State().world.playerX, other.State().world.playerX);
}

TEST_F(StepLoopTest, EverySoundReachesThePlayerAndTheReportsAlike) {
    // Only even steps render, so sounds must be reported whether or not a step draws.
    for (int step = 0; step < 400; ++step) loop_.Step(step % 2 == 0);
    std::vector<std::string> reported;
    for (const auto& sounds : watcher_.sounds) {
        reported.insert(reported.end(), sounds.begin(), sounds.end());
    }
    EXPECT_FALSE(reported.empty());
    EXPECT_EQ(reported, heard_.Played());
}

// Open fails, so the presenter is closed, no step counts and the device has no resources; the next
// Step opens again and the first reported step is still 0.
TEST_F(StepLoopTest, NothingToShowWithMeansNoStepAndARetryNextTick) {
    presenter_.failOpen = true;
    EXPECT_EQ(loop_.Step(), StepResult::NoDevice);
    EXPECT_EQ(log_, (Log{"open", "close"}));
    EXPECT_EQ(loop_.Steps(), 0);
    EXPECT_FALSE(device_.HasResources());
    presenter_.failOpen = false;
    EXPECT_EQ(loop_.Step(), StepResult::Stepped);
    EXPECT_EQ(watcher_.steps, (std::vector<long>{0}));
}

// The lost step still reached the watcher as step 0 before the close; the next step reopens and
// reports step 1.
TEST_F(StepLoopTest, ALostFrameStillCountsAndEverythingIsMadeAgain) {
    presenter_.loseNext = true;
    EXPECT_EQ(loop_.Step(), StepResult::Lost);
    EXPECT_EQ(log_, (Log{"open", "input", "game step", "present", "watch", "close"}));
    EXPECT_FALSE(device_.HasResources());
    log_.clear();
    EXPECT_EQ(loop_.Step(), StepResult::Stepped);
    EXPECT_EQ(log_, (Log{"open", "input", "game step", "present", "watch"}));
    EXPECT_EQ(watcher_.steps, (std::vector<long>{0, 1}));
}

// Without rendering, nothing opens or presents, yet the draw list still holds bitmaps for the
// watchers.
TEST_F(StepLoopTest, UnrenderedStepsDrawIntoAListTheWatchersRead) {
    EXPECT_EQ(loop_.Step(false), StepResult::Stepped);
    EXPECT_EQ(log_, (Log{"input", "game step", "watch"}));
    EXPECT_FALSE(watcher_.rendered[0]);
    EXPECT_GT(watcher_.bitmaps[0], 0);
    EXPECT_FALSE(device_.HasResources());
}

TEST_F(StepLoopTest, AWatcherCanStopTheRunAndThePauseShowsTheHeldFrameWithoutAStep) {
    EXPECT_FALSE(loop_.ShowAgain());  // no frame yet
    Log later;
    Watcher next(later);
    // next is watched after watcher_, so when watcher_ stops the run, next never sees that step.
    loop_.Watch(next);
    watcher_.stop = true;
    EXPECT_EQ(loop_.Tick(), StepResult::Stopped);
    EXPECT_TRUE(next.steps.empty());  // a step the run could not report goes no further
    log_.clear();
    const float clock = loop_.State().world.stageClock;
    loop_.SetPaused(true);
    EXPECT_TRUE(loop_.Paused());  // what the clock reads
    // While paused, a tick only presents the held frame and the stage clock stays put.
    EXPECT_EQ(loop_.Tick(), StepResult::Held);
    EXPECT_EQ(log_, (Log{"present"}));
    EXPECT_EQ(loop_.State().world.stageClock, clock);
    loop_.SetPaused(false);
    watcher_.stop = false;
    EXPECT_EQ(loop_.Tick(), StepResult::Stepped);
    EXPECT_NE(loop_.State().world.stageClock, clock);
    EXPECT_EQ(next.steps, (std::vector<long>{1}));
}

// Even when a watcher stops the run, a lost frame still drops the device's resources and closes
// the presenter last.
TEST_F(StepLoopTest, ALostFrameIsThrownAwayEvenWhenAWatcherStopsTheRun) {
    presenter_.loseNext = true;
    watcher_.stop = true;
    EXPECT_EQ(loop_.Step(), StepResult::Stopped);
    EXPECT_FALSE(device_.HasResources());
    EXPECT_EQ(log_.back(), "close");
}

}  // namespace
