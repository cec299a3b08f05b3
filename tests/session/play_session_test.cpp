#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/step_period.h"
#include "game/input/keyboard.h"
#include "session/play_session.h"
#include "sound/null_sound_output.h"
#include "sound/sound_files.h"

namespace {

// Keeps the caption each present would lay over the frame.
class CaptionPresenter : public HeadlessPresenter {
  public:
    CaptionPresenter() : HeadlessPresenter(1.0f) {}
    void SetCaption(const Caption& caption) override { shown = caption; }
    Caption shown;
};

// Notes the step of each sound the game plays.
class Cues : public StepObserver {
  public:
    bool AfterStep(const StepReport& report) override {
        for (const std::string& name : report.sounds) steps.push_back({name, report.step});
        return true;
    }
    struct Cue {
        std::string name;
        long step;
    };
    std::vector<Cue> steps;
};

// A session with nothing to draw with: steps run unrendered through its loop.
struct Session {
    explicit Session(RuleSet rules = RuleSet::LockOn, std::string start = "")
        : play(
              rules, sound, nullptr, presenter, [this] { return now; },
              SessionTexts{"P: resume", std::move(start)}) {}
    NullSoundOutput sound;
    CaptionPresenter presenter;
    std::uint32_t now = 5000;
    PlaySession play;

    void Steps(long count) {
        for (long i = 0; i < count; ++i) play.Loop().Step(false);
    }
};

TEST(PlaySession, AKeyIsHeldWhileAnySourceHoldsIt) {
    Session session;
    constexpr int kPad = 0;
    session.play.KeyDown(kPad, kVkLeft);
    // A tap of the same key on the keyboard does not stop the stick that still leans left.
    session.play.KeyDown(InputSources::kKeyboard, kVkLeft);
    session.play.KeyUp(InputSources::kKeyboard, kVkLeft);
    EXPECT_TRUE(session.play.Keys().Held(kVkLeft));
    session.play.Forget(kPad);
    EXPECT_FALSE(session.play.Keys().Held(kVkLeft));
}

// A held key's auto-repeat gives one command, not one per repeat.
TEST(PlaySession, CommandsIgnoreAutoRepeat) {
    Session session;
    EXPECT_TRUE(session.play.Command(SessionCommand::Pause));
    for (int repeat = 0; repeat < 15; ++repeat) {
        EXPECT_FALSE(session.play.Command(SessionCommand::Pause, true));
        EXPECT_FALSE(session.play.Command(SessionCommand::Mute, true));
        EXPECT_FALSE(session.play.Command(SessionCommand::VolumeDown, true));
    }
    EXPECT_TRUE(session.play.Paused());
    EXPECT_EQ(session.play.CurrentVolume(), Volume{});
}

// What holds the steps and what holds the sound, through a sequence of changes.
TEST(PlaySession, PauseHiddenPageAndFocusHoldWhatTheyShould) {
    Session session;
    const struct {
        const char* what;
        void (*change)(PlaySession&);
        bool stepsHeld, soundHeld;
    } sequence[] = {
        {"focus lost", [](PlaySession& p) { p.SetFocused(false); }, true, false},
        {"focus back", [](PlaySession& p) { p.SetFocused(true); }, false, false},
        {"paused", [](PlaySession& p) { p.Command(SessionCommand::Pause); }, true, true},
        {"hidden while paused", [](PlaySession& p) { p.SetHidden(true); }, true, true},
        {"shown, still paused", [](PlaySession& p) { p.SetHidden(false); }, true, true},
        {"resumed", [](PlaySession& p) { p.Command(SessionCommand::Pause); }, false, false},
        {"hidden", [](PlaySession& p) { p.SetHidden(true); }, true, true},
        {"shown", [](PlaySession& p) { p.SetHidden(false); }, false, false},
    };
    for (const auto& change : sequence) {
        change.change(session.play);
        EXPECT_EQ(session.play.StepsHeld(), change.stepsHeld) << change.what;
        EXPECT_EQ(session.sound.paused, change.soundHeld) << change.what;
    }
}

// A stored volume is the player's text: only a level from 0 to 100 and a mute of 1 or 0 are
// taken, and the gain stays within 0 and 1 whatever was stored.
TEST(PlaySession, AStoredVolumeIsTakenOnlyWhenItIsSound) {
    const struct {
        const char *level, *muted;
        Volume expected;
        bool warns;
    } cases[] = {
        {"70", "1", {70, true}, false},     {"0", "0", {0, false}, false},
        {"100", "", {100, false}, false},   {"", "", {100, false}, false},
        {"abc", "0", {100, false}, true},   {"1e9", "0", {100, false}, true},
        {"-50", "0", {100, false}, true},   {"101", "0", {100, false}, true},
        {" 50", "0", {100, false}, true},   {"50.5", "0", {100, false}, true},
        {"NaN", "yes", {100, false}, true}, {"40", "true", {40, true}, false},
    };
    for (const auto& stored : cases) {
        Session session;
        std::string warning;
        session.play.RestoreVolume(stored.level, stored.muted, nullptr, warning);
        EXPECT_EQ(session.play.CurrentVolume(), stored.expected) << stored.level;
        EXPECT_EQ(!warning.empty(), stored.warns) << stored.level << ": " << warning;
        EXPECT_GE(session.sound.volume, 0.0f) << stored.level;
        EXPECT_LE(session.sound.volume, 1.0f) << stored.level;
    }
}

TEST(PlaySession, VolumeStaysWithinItsBoundsAndIsSavedOnEachChange) {
    Session session;
    std::vector<Volume> saved;
    session.play.RestoreVolume(Volume{90, false}, [&saved](Volume v) { saved.push_back(v); });
    session.play.Command(SessionCommand::VolumeUp);
    session.play.Command(SessionCommand::VolumeUp);
    session.play.Command(SessionCommand::Mute);
    EXPECT_EQ(session.sound.volume, 0.0f);
    session.play.Command(SessionCommand::VolumeDown);  // a change lifts the mute
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[1], (Volume{100, false}));
    EXPECT_EQ(saved[2], (Volume{100, true}));
    EXPECT_EQ(saved[3], (Volume{90, false}));
    EXPECT_FLOAT_EQ(session.sound.volume, 0.9f);
}

// The page's sound starts at the player's first click, long after the first cue: the music
// must start where the stage has got to, and nothing queued before fires at once.
TEST(PlaySession, MusicCuedBeforeTheSoundStartsPlaysFromWhereTheStageIs) {
    Session session;
    Cues cues;
    session.play.Loop().Watch(cues);
    session.Steps(400);
    EXPECT_TRUE(session.sound.plays.empty());
    ASSERT_FALSE(cues.steps.empty());
    const long cue = cues.steps.front().step;
    EXPECT_EQ(cues.steps.front().name, kFirstTrack);

    session.play.StartSound();
    ASSERT_EQ(session.sound.plays.size(), 1u);  // the effects before it are gone
    EXPECT_EQ(session.sound.plays[0].name, kFirstTrack);
    EXPECT_DOUBLE_EQ(session.sound.plays[0].seconds, (400 - cue) * kStepSeconds);

    // From now on every play goes straight to the output, from its start.
    session.Steps(2600);
    ASSERT_GT(session.sound.plays.size(), 1u);
    for (std::size_t i = 1; i < session.sound.plays.size(); ++i) {
        EXPECT_EQ(session.sound.plays[i].seconds, 0.0) << session.sound.plays[i].name;
    }
}

// Before the sound starts, the effects are let go and each track's last cue is kept; at the
// start every kept track plays from its own cue's offset (the output leaves one that ended).
TEST(SessionSound, KeepsEachTracksLastCueUntilTheSoundStarts) {
    NullSoundOutput output;
    long step = 0;
    SessionSound sound(output, [&step] { return step; });
    const struct {
        long step;
        const char* name;
    } plays[] = {{10, kFirstTrack},
                 {40, kHitSound},
                 {2500, kSecondTrack},
                 {2510, kLockSound},
                 {7500, kFirstTrack}};
    for (const auto& play : plays) {
        step = play.step;
        sound.PlayFromStart(play.name);
    }
    EXPECT_TRUE(output.plays.empty());
    step = 7600;
    sound.Start();
    ASSERT_EQ(output.plays.size(), 2u);
    EXPECT_EQ(output.plays[0].name, kFirstTrack);
    EXPECT_DOUBLE_EQ(output.plays[0].seconds, 100 * kStepSeconds);  // its later cue
    EXPECT_EQ(output.plays[1].name, kSecondTrack);
    EXPECT_DOUBLE_EQ(output.plays[1].seconds, 5100 * kStepSeconds);
    sound.PlayFromStart(kHitSound);
    ASSERT_EQ(output.plays.size(), 3u);
    EXPECT_EQ(output.plays[2].seconds, 0.0);
}

// A key script to replay is read by the one reader, with its checks and its rule set's.
TEST(PlaySession, AReplayIsCheckedAsTheRunnerChecksIt) {
    const std::string folder = ::testing::TempDir();
    const struct {
        const char* file;
        std::string text;
        const char* says;
    } cases[] = {
        {"binary.txt",
         std::string("\x7f"
                     "ELF\0\0\x01",
                     7),
         ":1: expected"},
        {"malformed.txt", "5 down sideways\n", ":1: expected"},
        {"shothit.txt", "# a gryvel session, rules shothit: replay it\n3 down left\n",
         "recorded under the shothit rules: play it with rules=shothit"},
    };
    for (const auto& script : cases) {
        const std::string path = folder + "/" + script.file;
        std::ofstream(path, std::ios::binary) << script.text;
        Session session;
        std::string error;
        EXPECT_FALSE(session.play.Replay(path, ScriptPlayer::Page, error)) << script.file;
        EXPECT_NE(error.find(script.says), std::string::npos) << script.file << ": " << error;
        unlink(path.c_str());
    }
    Session session;
    std::string error;
    EXPECT_FALSE(session.play.Replay(folder, ScriptPlayer::Page, error));
    EXPECT_NE(error.find("cannot read key script"), std::string::npos) << error;
}

TEST(PlaySession, CaptionsForThePauseAndForAMomentAfterAVolumeChange) {
    Session session;
    session.play.Tick();
    EXPECT_EQ(session.presenter.shown, Caption{});
    session.play.Command(SessionCommand::VolumeDown);
    session.play.Tick();
    EXPECT_EQ(session.presenter.shown, (Caption{"Volume 90 %", false}));
    session.now += PlaySession::kVolumeCaptionMs;
    session.play.Tick();
    EXPECT_EQ(session.presenter.shown, Caption{});
    session.play.Command(SessionCommand::Pause);  // shown at once, over the held frame
    EXPECT_EQ(session.presenter.shown, (Caption{"PAUSED\nP: resume\nVolume 90 %", true}));
    session.play.Command(SessionCommand::Mute);
    EXPECT_EQ(session.presenter.shown, (Caption{"PAUSED\nP: resume\nSound muted", true}));
}

// The controls over the cover at the start: from the first tick, fading out after their time
// or at once at the first key; the pause caption names the shot-hit rules when they play.
TEST(PlaySession, TheControlsShowAtTheStartUntilTheFirstKeyOrTheirTime) {
    Session session(RuleSet::LockOn, "Arrows move");
    session.play.Tick();
    EXPECT_EQ(session.presenter.shown, (Caption{"Arrows move", false, CaptionPlace::Bottom, 1.0f}));
    session.now += PlaySession::kStartCaptionMs + PlaySession::kStartFadeMs / 2;
    session.play.Tick();
    EXPECT_EQ(session.presenter.shown.text, "Arrows move");
    EXPECT_NEAR(session.presenter.shown.opacity, 0.5f, 0.01f);
    session.now += PlaySession::kStartFadeMs;
    session.play.Tick();
    EXPECT_EQ(session.presenter.shown, Caption{});

    Session early(RuleSet::LockOn, "Arrows move");
    early.play.Tick();
    early.now += 100;
    early.play.KeyDown(InputSources::kKeyboard, kVkLeft);
    early.now += PlaySession::kStartFadeMs;
    early.play.Tick();
    EXPECT_EQ(early.presenter.shown, Caption{});

    Session shotHit(RuleSet::ShotHit);
    shotHit.play.Command(SessionCommand::Help);  // F1 shows every key, paused
    EXPECT_TRUE(shotHit.play.Paused());
    EXPECT_EQ(shotHit.presenter.shown.text, "PAUSED · shot-hit rules\nP: resume\nVolume 100 %");
}

// A drag moves the fighter by the drag's length, wherever the finger went down; a held finger
// fires a volley every few steps; lifted, everything is let go.
TEST(TouchSteering, TheFighterFollowsTheDragAndAHeldFingerFires) {
    InputSources keys;
    TouchSteering touch;
    float x = 300, y = 600;
    touch.Down(7, 100, 100, x, y);  // far from the fighter: the finger never hides it
    touch.Move(7, 60, 76);          // 40 left, 24 up
    int volleys = 0;
    bool fired = false;
    for (int step = 0; step < 12; ++step) {
        touch.Steer(keys, x, y);
        const StepInput input = keys.TakeStep();
        if (input.Held(kVkLeft)) x -= 8;
        if (input.Held(kVkRight)) x += 8;
        if (input.Held(kVkUp)) y -= 8;
        if (input.Held(kVkDown)) y += 8;
        if (input.Held(kVkSpace) && !fired) ++volleys;
        fired = input.Held(kVkSpace);
    }
    EXPECT_EQ(x, 260);
    EXPECT_EQ(y, 576);
    EXPECT_EQ(volleys, 3);
    touch.Up(7);
    touch.Steer(keys, x, y);
    EXPECT_EQ(keys.TakeStep().held.any(), false);
}

TEST(PlaySession, TouchesAreASourceOfTheirOwnJoinedWithTheKeys) {
    Session session;
    session.play.KeyDown(InputSources::kKeyboard, kVkLeft);
    session.play.TouchDown(1, 300, 600);
    session.play.TouchMove(1, 200, 600);
    session.play.Tick();  // nothing to draw with: no step, but the touch's keys are set
    EXPECT_TRUE(session.play.Keys().Holds(TouchSteering::kSource, kVkLeft));
    EXPECT_TRUE(session.play.Keys().Holds(TouchSteering::kSource, kVkSpace));
    session.play.TouchUp(1);
    session.play.Tick();
    EXPECT_TRUE(session.play.Keys().Held(kVkLeft));  // the keyboard still holds it
    EXPECT_FALSE(session.play.Keys().Held(kVkSpace));
}

}  // namespace
