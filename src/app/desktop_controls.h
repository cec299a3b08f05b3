#pragma once
// The desktop around the game: pause, fullscreen, volume, screenshots and the settings that
// keep them. None of it touches the game's steps: a pause holds the stage clock as a lost
// focus does, and every key still reaches the key tables as before.

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "app/settings.h"
#include "app/window_proc.h"
#include "gfx/sdl_device.h"

class DesktopControls {
  public:
    DesktopControls(SDL_Window* window, SdlDevice& device, Settings settings,
                    std::string settingsPath);

    // Puts the window and the sound as the settings say (at start).
    void Apply();
    // Keys for the desktop: P, Pause, Escape (pause), Q while paused (quit), F11 and Alt+Enter
    // (fullscreen), M, -, + and the keypad's (volume), F12 (screenshot).
    void HandleEvent(const SDL_Event& event, WindowEvents& out);
    void TogglePause();
    void SetFullscreen(bool on);

    bool Paused() const { return paused_.load() != 0; }
    // Read by the frame timer thread.
    const std::atomic<std::int32_t>& PausedFlag() const { return paused_; }
    // Before a present: the pause caption, or the volume level for a second after a change.
    void UpdateOverlay(std::uint32_t nowMs);

  private:
    void ChangeVolume(int steps);
    void ToggleMute();
    void ApplyVolume();
    void Save();
    void TakeScreenshot();
    std::string VolumeText() const;

    SDL_Window* window_;
    SdlDevice& device_;
    Settings settings_;
    std::string settingsPath_;
    std::atomic<std::int32_t> paused_{0};
    std::uint32_t volumeCaptionUntil_ = 0;
    bool volumeCaptionArmed_ = false;
};

// The window's icon, from the generated icons (beside the game's data, or where the package
// installs them); none is no error.
void SetWindowIcon(SDL_Window* window);
