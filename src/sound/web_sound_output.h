#pragma once
// The game's sounds through the page's Web Audio: the page decodes every file and plays them
// by name with the native game's rules (a restart fades the play before it out with the
// restart fade's own curve, different names overlap, a pause holds all). It counts what it
// plays, for the page's tests.

#include <string>
#include <string_view>

#include "sound/sound_output.h"

class WebSoundOutput : public SoundOutput {
  public:
    // True once the page has decoded its sounds; hands the page the restart fade.
    bool Init() override;
    void Load(const std::string& file, const std::string& name) override;
    void PlayFromStart(std::string_view name) override { PlayFrom(name, 0.0); }
    void PlayFrom(std::string_view name, double seconds) override;
    void SetMasterVolume(float level) override;
    void PauseAll() override;
    void ResumeAll() override;
    void Shutdown() override;
    int LoadedCount() const override { return loaded_; }

    // The plays handed to the page so far.
    long Plays() const { return plays_; }

  private:
    int loaded_ = 0;
    bool ready_ = false;
    long plays_ = 0;
};
