/*
 * Until Start, only music cues are kept, each with the step it was asked at; other sounds are
 * dropped.
 */
#include "frame/session_sound.h"

#include "base/step_period.h"
#include "sound/sound_files.h"

void SessionSound::PlayFromStart(std::string_view name) {
    if (started_) {
        output_.PlayFromStart(name);
        return;
    }
    if (IsMusic(name)) musicCues_[std::string(name)] = step_();
}

void SessionSound::Start() {
    if (started_) return;
    started_ = true;
    const long now = step_();
    for (const auto& [name, cue] : musicCues_) {
        // Example: a cue at step 10 started at step 40 plays from 30 steps in, 0.99 s.
        output_.PlayFrom(name, static_cast<double>(now - cue) * kStepSeconds);
    }
    musicCues_.clear();
}
