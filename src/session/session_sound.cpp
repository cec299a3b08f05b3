/*
 * Passes plays to the output once Start has run. Before that it drops effects and keeps each music
 * track's latest cue step, which Start turns into an offset into the track.
 */
#include "session/session_sound.h"

#include "base/debug_trace.h"
#include "base/step_period.h"
#include "sound/sound_files.h"

void SessionSound::PlayFromStart(std::string_view name) {
    if (IsMusic(name)) {
        const std::string track(name);
        DebugTrace("music %s at step %ld%s", track.c_str(), step_(),
                   started_ ? "" : " (no sound yet)");
    }
    if (started_) {
        output_.PlayFromStart(name);
        return;
    }
    // A later cue of the same track overwrites the earlier one, so only its last cue counts.
    if (IsMusic(name)) musicCues_[std::string(name)] = step_();
}

void SessionSound::Start() {
    if (started_) return;
    started_ = true;
    const long now = step_();
    for (const auto& [name, cue] : musicCues_) {
        // A track cued at step 100 and started at step 160 plays from 60 × kStepSeconds in.
        output_.PlayFrom(name, static_cast<double>(now - cue) * kStepSeconds);
    }
    musicCues_.clear();
}
