#pragma once
// A sound player that notes the names it is asked to play, for tests and the step reports, and
// passes each on to the player that makes the sound, when there is one.

#include <string>
#include <vector>

#include "sound/sound_player.h"

class RecordingSoundPlayer : public SoundPlayer {
  public:
    explicit RecordingSoundPlayer(SoundPlayer* passOn = nullptr) : passOn_(passOn) {}
    void PlayFromStart(std::string_view name) override {
        played_.emplace_back(name);
        if (passOn_ != nullptr) passOn_->PlayFromStart(name);
    }
    const std::vector<std::string>& Played() const { return played_; }
    void Clear() { played_.clear(); }

  private:
    SoundPlayer* passOn_;
    std::vector<std::string> played_;
};
