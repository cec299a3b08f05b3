#pragma once
// A sound output that plays nothing: it takes every name it is given and says it opened no
// device. For a platform without sound, and for tests of what drives the output.

#include <set>
#include <string>
#include <string_view>

#include "sound/sound_output.h"

class NullSoundOutput : public SoundOutput {
  public:
    bool Init() override { return false; }
    void Load(const std::string& file, const std::string& name) override {
        if (!names_.insert(name).second) {
            throw SoundLoadFailure(file + ": the name \"" + name + "\" is already loaded");
        }
    }
    void PlayFromStart(std::string_view) override {}
    void SetMasterVolume(float level) override { volume = level; }
    void PauseAll() override { paused = true; }
    void ResumeAll() override { paused = false; }
    void Shutdown() override { names_.clear(); }
    int LoadedCount() const override { return static_cast<int>(names_.size()); }

    // What it was last told, for those who check.
    float volume = 1.0f;
    bool paused = false;

  private:
    std::set<std::string, std::less<>> names_;
};
