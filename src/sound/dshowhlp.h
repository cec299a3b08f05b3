#pragma once
// The named-sound library over SDL_mixer: one decoded sound and one dedicated mixer channel per
// name. SDL_mixer keeps one output per process, so one library is open at a time.

#include <memory>
#include <string>
#include <string_view>

#include "sound/sound_output.h"

class DShowHLP final : public SoundOutput {
  public:
    using LoadFailure = SoundLoadFailure;

    DShowHLP();
    ~DShowHLP() override;
    DShowHLP(const DShowHLP&) = delete;
    DShowHLP& operator=(const DShowHLP&) = delete;

    bool Init() override;
    void Load(const std::string& file, const std::string& name) override;
    // Stops the named sound, rewinds it and plays it once. An unknown name does nothing.
    void PlayFromStart(std::string_view name) override;
    void PlayFrom(std::string_view name, double seconds) override;
    void SetMasterVolume(float level) override;
    void PauseAll() override;
    void ResumeAll() override;
    void Shutdown() override;
    int LoadedCount() const override;

  private:
    struct Library;  // the sounds and the output's format
    std::unique_ptr<Library> library_;
};
