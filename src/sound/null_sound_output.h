#pragma once
// A sound output that plays nothing: it takes every name it is given and says it opened no
// device. For a platform without sound, and for tests of what drives the output.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sound/sound_output.h"

class NullSoundOutput : public SoundOutput {
  public:
    bool Init() override { return false; }
    void Load(const std::string& file, const std::string& name) override {
        if (!names_.insert(name).second) {
            throw SoundLoadFailure(file + ": the name \"" + name + "\" is already loaded");
        }
    }
    void PlayFromStart(std::string_view name) override { PlayFrom(name, 0.0); }
    void PlayFrom(std::string_view name, double seconds) override {
        plays.push_back({std::string(name), seconds});
    }
    void SetMasterVolume(float level) override { volume = level; }
    void PauseAll() override { paused = true; }
    void ResumeAll() override { paused = false; }
    void Shutdown() override { names_.clear(); }
    int LoadedCount() const override { return static_cast<int>(names_.size()); }

    // What it was told, for those who check: every play (its name and how far in), the level,
    // the hold.
    struct Play {
        std::string name;
        double seconds;
    };
    std::vector<Play> plays;
    float volume = 1.0f;
    bool paused = false;

  private:
    std::set<std::string, std::less<>> names_;
};
