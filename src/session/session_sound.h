#pragma once
// Between the game's plays and the sound output: plays pass straight through once the sound
// has started. Before that (a page waits for the player's first click, and for its music to be
// decoded) the effects are let go, and each music track's cue is kept, so that when the sound
// starts late each track still playing starts where the stage has got to in it, not from its
// beginning out of step.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "sound/sound_output.h"

class SessionSound : public SoundPlayer {
  public:
    // `step` tells the step being played (a play falls on it), or, between steps, the next.
    SessionSound(SoundOutput& output, std::function<long()> step)
        : output_(output), step_(std::move(step)) {}

    void PlayFromStart(std::string_view name) override;
    // The sound starts now, at the step about to run: every track cued before it starts at
    // the time since its cue (the output plays nothing of one that has ended by then).
    void Start();
    bool Started() const { return started_; }

  private:
    SoundOutput& output_;
    std::function<long()> step_;
    bool started_ = false;
    std::map<std::string, long, std::less<>> musicCues_;  // each track's last cue, by name
};
