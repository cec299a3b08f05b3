#pragma once
// One play session, the same in the window and in the page: the game's stepping loop and
// everything a player does around it. The platform turns its events into calls of this (keys
// and pads, the player's commands, focus, a hidden page, the sound becoming playable) and shows
// what it hands the presenter (the frame, and the caption over it). What those events mean is
// decided here, once:
// - every key source joined: a key is held while any source holds it;
// - the player's commands (pause, quit, mute, volume), auto-repeated presses ignored;
// - what holds the steps: the player's pause and a window without focus hold the clock, a
//   hidden page the clock and the sound; the pause holds the sound too;
// - the volume within its bounds, a stored one taken only when it is sound;
// - a replayed key script (read by the one reader, with its checks and its rule set's), or a
//   recording of the session;
// - the music's place in the stage when the sound starts late;
// - the captions: the controls at the start (until the first key, or a few seconds), every key
//   with the pause, the volume's for a moment after a change;
// - a touch screen's drag and hold, as the touch source's keys.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "frame/step_loop.h"
#include "game/rule_set.h"
#include "session/input_sources.h"
#include "session/session_input.h"
#include "session/session_sound.h"
#include "session/touch_steering.h"
#include "session/volume.h"
#include "sound/sound_output.h"

// Help shows every key, with the game paused, as the pause does.
enum class SessionCommand { Pause, Help, Quit, Mute, VolumeDown, VolumeUp };

// The platform's own words in the captions: how its keys are named.
struct SessionTexts {
    std::string keys;   // every key, under the pause caption's first line
    std::string start;  // a short line of controls over the cover at the start; empty: none
};

class PlaySession {
  public:
    using Clock = std::function<std::uint32_t()>;  // wrapping milliseconds, for the captions
    using VolumeSaver = std::function<void(Volume)>;

    static constexpr std::uint32_t kVolumeCaptionMs = 1000;
    // The controls at the start: shown this long, then faded out over kStartFadeMs; the first
    // key or command fades them at once.
    static constexpr std::uint32_t kStartCaptionMs = 6000;
    static constexpr std::uint32_t kStartFadeMs = 600;

    // `device` draws the frames `presenter` shows; `sound` plays them once StartSound says so.
    PlaySession(RuleSet rules, SoundOutput& sound, SoftwareDevice* device,
                FramePresenter& presenter, Clock now, SessionTexts texts);

    // --- Input. Sources are InputSources::kKeyboard, or a pad's or touch's number.
    void KeyDown(int source, int code);
    void KeyUp(int source, int code) { keys_.Release(source, code); }
    // The source let go of everything (a pad unplugged, the page lost the keyboard's focus).
    void Forget(int source) { keys_.Forget(source); }
    InputSources& Keys() { return keys_; }
    // A command; `repeat` is an auto-repeated key-down, which commands ignore. True when it was
    // carried out.
    bool Command(SessionCommand command, bool repeat = false);
    // A finger on a touch screen, at a place in the field's coordinates: the fighter follows
    // its drag, and it fires while it is down.
    void TouchDown(int finger, float x, float y);
    void TouchMove(int finger, float x, float y) { touch_.Move(finger, x, y); }
    void TouchUp(int finger) { touch_.Up(finger); }
    void TouchCancel() { touch_.Cancel(); }
    // The player asked to quit (Q while paused).
    bool QuitAsked() const { return quit_; }

    // --- What holds the steps.
    void SetFocused(bool focused) { focused_ = focused; }
    void SetHidden(bool hidden);
    bool Paused() const { return loop_.Paused(); }
    bool StepsHeld() const { return Paused() || !focused_ || hidden_; }

    // --- Volume.
    // The volume kept from an earlier run; a change is handed to `save`.
    void RestoreVolume(Volume volume, VolumeSaver save);
    // The same from stored text (the page's storage): a level that is not a whole number from 0
    // to 100, or a mute that is not 1 or 0, is not taken; `warning` then says what was found.
    void RestoreVolume(std::string_view level, std::string_view muted, VolumeSaver save,
                       std::string& warning);
    Volume CurrentVolume() const { return volume_; }

    // --- Sound: the output plays from now on (at once in the window; in the page once the
    // player has allowed it and the music is decoded). The music starts where the stage is.
    void StartSound();
    bool SoundStarted() const { return sound_.Started(); }

    // --- Input from a key script, or into one.
    // The script at `path`, played under the session's rules; false with the reason, which
    // tells `player`'s way to play a script recorded under the other rules.
    bool Replay(const std::string& path, ScriptPlayer player, std::string& error) {
        return input_.Replay(path, rules_, player, error);
    }
    bool Record(const std::string& path, std::string& error) {
        return input_.Record(path, rules_, error);
    }
    bool FinishRecording(std::string& error) { return input_.Finish(error); }

    // --- Stepping: one tick of the clock. A step, or while paused the held frame shown
    // again; the caption goes to the presenter before each present.
    StepResult Tick();
    // The held frame again, with the caption as it is now (after a pause, a volume change).
    bool ShowAgain();
    StepLoop& Loop() { return loop_; }
    const StepLoop& Loop() const { return loop_; }
    Caption CaptionNow() const;

  private:
    void SetPaused(bool paused);
    void ChangeVolume(Volume volume);
    void HoldSound();
    void DismissStart();
    void PresentCaption();
    float StartOpacity(std::uint32_t now) const;

    RuleSet rules_;
    Clock now_;
    SessionTexts texts_;
    SoundOutput& output_;
    SessionSound sound_;
    InputSources keys_;
    TouchSteering touch_;
    SessionInput input_{keys_};
    FramePresenter& presenter_;
    StepLoop loop_;
    Volume volume_;
    VolumeSaver saveVolume_;
    std::uint32_t volumeCaptionUntil_ = 0;
    bool volumeCaptionShown_ = false;
    bool startShown_ = false;  // the controls' line, from the first tick
    std::uint32_t startShownAt_ = 0;
    bool startDismissed_ = false;
    std::string tracedCaption_;
    std::uint32_t startDismissedAt_ = 0;
    bool focused_ = true;
    bool hidden_ = false;
    bool soundHeld_ = false;
    bool quit_ = false;
};
