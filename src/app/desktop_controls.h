#pragma once
// The desktop around the game: pause, fullscreen, volume, screenshots and the settings that
// keep them. None of it touches the game's steps: a pause holds the stepping loop as a lost
// focus does (and holds the sound where it stands), and the game keys reach the game as
// before.

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "app/screenshot.h"
#include "app/sdl_presenter.h"
#include "app/settings.h"
#include "app/window_proc.h"
#include "frame/step_loop.h"
#include "sound/sound_output.h"

class DesktopControls {
  public:
    // `fullscreenThisRun`: -1 as the settings say, 0 or 1 from the command line, for this run
    // only (the file keeps the player's own choice).
    // The loop is rebuilt or asked to show its frame again, the presenter carries the
    // captions, the device holds the frame a screenshot saves, and the sound output pauses and
    // takes the volume.
    DesktopControls(SDL_Window* window, StepLoop& loop, SdlPresenter& presenter,
                    const SoftwareDevice& device, SoundOutput& sound, Settings settings,
                    std::string settingsPath, int fullscreenThisRun = -1);

    // Puts the window and the sound as the settings say (at start).
    void Apply();
    // Keys for the desktop: P, Pause, Escape (pause), Q while paused (quit), F11 and Alt+Enter
    // (fullscreen), M, -, + and the keypad's (volume), F12 (screenshot). A change of the
    // window's size while paused asks for the held frame to be shown again.
    void HandleEvent(const SDL_Event& event, WindowEvents& out);
    void TogglePause();
    void SetFullscreen(bool on);
    // Checks a fullscreen request that is still waiting for the window system: once the window
    // covers the screen the choice is kept; when it does not within kFullscreenWaitMs the game
    // says so and stays windowed. Returns the milliseconds until it wants to check again, or
    // -1 when nothing is waiting.
    int CheckFullscreen(std::uint32_t nowMs);

    bool Paused() const { return loop_.Paused(); }
    bool Fullscreen() const { return fullscreen_; }
    // Before a present: the pause caption, or the volume level for a second after a change.
    void UpdateOverlay(std::uint32_t nowMs);

    static constexpr std::uint32_t kFullscreenWaitMs = 1500;

  private:
    void ChangeVolume(int steps);
    void ToggleMute();
    void ApplyVolume();
    void Save();
    void TakeScreenshot();
    std::string VolumeText() const;

    SDL_Window* window_;
    StepLoop& loop_;
    SdlPresenter& presenter_;
    const SoftwareDevice& device_;
    SoundOutput& sound_;
    Settings settings_;  // what the file keeps
    std::string settingsPath_;
    int fullscreenThisRun_;
    bool fullscreen_ = false;          // as the window is now
    bool fullscreenPending_ = false;   // asked for, not yet seen to cover the screen
    bool saveWhenFullscreen_ = false;  // the player asked: keep it once it is carried out
    std::uint32_t fullscreenAskedAt_ = 0;
    std::uint32_t volumeCaptionUntil_ = 0;
    bool volumeCaptionArmed_ = false;
    ScreenshotWriter screenshots_;
};

// The window's icon, from the generated icons (beside the game's data, or where the package
// installs them); none is no error.
void SetWindowIcon(SDL_Window* window);
