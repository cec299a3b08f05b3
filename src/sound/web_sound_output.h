#pragma once
// The game's sounds through the page's Web Audio: the page has fetched and decoded every file
// before the game starts, and plays them by name with the native game's rules (a restart cuts
// the play before it with the same short fade, different names overlap, a pause holds all).

#include <string>
#include <string_view>

#include "sound/sound_output.h"

class WebSoundOutput : public SoundOutput {
  public:
    // The step each play falls on, told to the page, which keeps a list for its tests.
    explicit WebSoundOutput(const long* step) : step_(step) {}
    bool Init() override;
    void Load(const std::string& file, const std::string& name) override;
    void PlayFromStart(std::string_view name) override;
    void SetMasterVolume(float level) override;
    void PauseAll() override;
    void ResumeAll() override;
    void Shutdown() override;
    int LoadedCount() const override { return loaded_; }

  private:
    const long* step_;
    int loaded_ = 0;
};
