/*
 * Turns platform calls into effects on the input sources, the touch steering, the step loop, the
 * sound and the presenter. The wrapping millisecond clock now_ times the volume caption and the
 * fade of the start caption. Each Tick records when the start caption first appeared, steers from
 * touch, hands the caption to the presenter and then steps. Pause and a hidden page both go
 * through HoldSound, which touches the output only when the hold state changes.
 */
#include "session/play_session.h"

#include <algorithm>
#include <utility>

#include "base/debug_trace.h"

// Members are built in declaration order. sound_'s callback reads loop_, which is built after
// sound_, so the callback can only be used once construction has finished.
PlaySession::PlaySession(RuleSet rules, SoundOutput& sound, SoftwareDevice* device,
                         FramePresenter& presenter, Clock now, SessionTexts texts)
    : rules_(rules),
      now_(std::move(now)),
      texts_(std::move(texts)),
      output_(sound),
      sound_(sound, [this] { return loop_.Steps(); }),
      presenter_(presenter),
      loop_(rules, input_, &sound_, device, presenter) {}

// Any key press dismisses the start caption, including one bound to a command.
void PlaySession::KeyDown(int source, int code) {
    keys_.Press(source, code);
    DismissStart();
}

void PlaySession::TouchDown(int finger, float x, float y) {
    const GameWorld& world = loop_.State().world;
    touch_.Down(finger, x, y, world.playerX, world.playerY);
    DismissStart();
}

// The repeat check comes before DismissStart, so an auto-repeat neither runs a command nor
// dismisses the start caption.
bool PlaySession::Command(SessionCommand command, bool repeat) {
    // A held key's auto-repeat would flip the pause or the mute many times a second.
    if (repeat) return false;
    DismissStart();
    switch (command) {
        case SessionCommand::Pause:
        case SessionCommand::Help:
            // Help toggles exactly as Pause does, so pressing Help while paused resumes the game.
            SetPaused(!Paused());
            return true;
        case SessionCommand::Quit:
            // Quit is refused outside the pause, and the false return tells the caller it was not
            // carried out.
            if (!Paused()) return false;
            DebugTrace("quit from the pause");
            quit_ = true;
            return true;
        case SessionCommand::Mute:
            ChangeVolume(Volume{volume_.level, !volume_.muted});
            return true;
        case SessionCommand::VolumeDown:
            ChangeVolume(Stepped(volume_, -1));
            return true;
        case SessionCommand::VolumeUp:
            ChangeVolume(Stepped(volume_, +1));
            return true;
    }
    return false;
}

// When pausing, ShowAgain presents the held frame at once, so the pause caption appears without
// waiting for a step.
void PlaySession::SetPaused(bool paused) {
    loop_.SetPaused(paused);
    DebugTrace(paused ? "paused" : "resumed");
    HoldSound();
    if (paused) ShowAgain();
}

void PlaySession::SetHidden(bool hidden) {
    hidden_ = hidden;
    HoldSound();
}

// The sound holds where it stands while paused or hidden, and goes on from there, in step with
// the stage.
void PlaySession::HoldSound() {
    const bool hold = Paused() || hidden_;
    // soundHeld_ remembers the last hold that was applied, so PauseAll and ResumeAll are never
    // sent twice in a row.
    if (hold == soundHeld_) return;
    soundHeld_ = hold;
    if (hold) {
        output_.PauseAll();
    } else {
        output_.ResumeAll();
    }
}

void PlaySession::RestoreVolume(Volume volume, VolumeSaver save) {
    volume_ = volume;
    saveVolume_ = std::move(save);
    output_.SetMasterVolume(GainOf(volume_));
    DebugTrace("volume %d%s", volume_.level, volume_.muted ? " muted" : "");
}

void PlaySession::RestoreVolume(std::string_view level, std::string_view muted, VolumeSaver save,
                                std::string& warning) {
    warning.clear();
    Volume stored;
    // An empty string keeps the default, and so does a value that does not parse; the warning
    // names stored.level as the level in use.
    if (!level.empty() && !ParseVolumeLevel(level, stored.level)) {
        warning = "ignoring the stored volume \"" + std::string(level) +
                  "\" (a whole number from 0 to 100); using " + std::to_string(stored.level);
    }
    if (!muted.empty() && !ParseMuted(muted, stored.muted)) {
        if (!warning.empty()) warning += "; ";
        warning += "ignoring the stored mute \"" + std::string(muted) + "\" (1 or 0)";
    }
    // Unlike ChangeVolume, a restore neither calls the saver nor shows the volume caption.
    RestoreVolume(stored, std::move(save));
}

void PlaySession::ChangeVolume(Volume volume) {
    volume_ = volume;
    output_.SetMasterVolume(GainOf(volume_));
    DebugTrace("volume %d%s", volume_.level, volume_.muted ? " muted" : "");
    if (saveVolume_) saveVolume_(volume_);
    volumeCaptionShown_ = true;
    // The end time may wrap around, and CaptionNow compares it as a signed difference: an end of
    // 500 against a now of 0xFFFFFF00 gives 756, so the caption is still shown.
    volumeCaptionUntil_ = now_() + kVolumeCaptionMs;
    if (Paused()) ShowAgain();
}

void PlaySession::StartSound() {
    // Calling this again has no effect; the volume and hold state are applied before Start, so the
    // output begins in the current state.
    if (sound_.Started()) return;
    // An output that could not play until now takes the volume and the hold as they are.
    output_.SetMasterVolume(GainOf(volume_));
    if (soundHeld_) output_.PauseAll();
    sound_.Start();
    DebugTrace("sound started at step %ld", loop_.Steps());
}

void PlaySession::DismissStart() {
    if (!startShown_ || startDismissed_) return;
    startDismissed_ = true;
    startDismissedAt_ = now_();
}

// Full until the first key or the end of its time, then fading out.
float PlaySession::StartOpacity(std::uint32_t now) const {
    if (!startShown_) return 0.0f;
    // Unsigned subtraction stays correct across clock wrap. At 6300 ms shown, fading is 300 and
    // the opacity is 0.5. If the caption was dismissed 100 ms ago at 2000 ms shown, fading is 100
    // and the opacity is about 0.83; max takes whichever fade has gone further.
    const std::uint32_t shown = now - startShownAt_;
    std::uint32_t fading = shown > kStartCaptionMs ? shown - kStartCaptionMs : 0;
    if (startDismissed_) fading = std::max(fading, now - startDismissedAt_);
    if (fading >= kStartFadeMs) return 0.0f;
    return 1.0f - static_cast<float>(fading) / kStartFadeMs;
}

Caption PlaySession::CaptionNow() const {
    if (Paused()) {
        const std::string rules = rules_ == RuleSet::ShotHit ? " · shot-hit rules" : "";
        return {"PAUSED" + rules + "\n" + texts_.keys + "\n" + VolumeCaption(volume_), true};
    }
    const std::uint32_t now = now_();
    // The pause caption wins over the volume caption, and the volume caption wins over the start
    // caption.
    if (volumeCaptionShown_ && static_cast<std::int32_t>(volumeCaptionUntil_ - now) > 0) {
        return {VolumeCaption(volume_), false};
    }
    const float start = StartOpacity(now);
    if (start > 0.0f) return {texts_.start, false, CaptionPlace::Bottom, start};
    return {};
}

// The caption to the presenter, and to the trace when its words change.
void PlaySession::PresentCaption() {
    const Caption caption = CaptionNow();
    // Only changes to the text are traced; changes to the fading opacity alone are not.
    if (caption.text != tracedCaption_) {
        tracedCaption_ = caption.text;
        std::string shown = caption.text.empty() ? "none" : caption.text;
        std::replace(shown.begin(), shown.end(), '\n', '/');
        DebugTrace("caption %s", shown.c_str());
    }
    presenter_.SetCaption(caption);
}

StepResult PlaySession::Tick() {
    // The start timer begins on the first tick, and only if the platform gave a start line.
    if (!startShown_ && !texts_.start.empty()) {
        startShown_ = true;
        startShownAt_ = now_();
    }
    const GameWorld& world = loop_.State().world;
    // Touch steering updates keys_ before the step, using the player's position from the previous
    // step.
    touch_.Steer(keys_, world.playerX, world.playerY);
    PresentCaption();
    return loop_.Tick();
}

bool PlaySession::ShowAgain() {
    PresentCaption();
    return loop_.ShowAgain();
}
