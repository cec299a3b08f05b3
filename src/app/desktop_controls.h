#pragma once
// The desktop around the game: fullscreen, screenshots, and the settings file that keeps the
// fullscreen choice and the play session's volume. None of it touches the game's steps.

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "app/screenshot.h"
#include "app/sdl_presenter.h"
#include "app/settings.h"
#include "app/window_proc.h"
#include "session/play_session.h"

class DesktopControls {
  public:
    // `fullscreenThisRun`: -1 as the settings say, 0 or 1 from the command line, for this run
    // only (the file keeps the player's own choice).
    // The session's loop is rebuilt or asked to show its frame again and its volume is kept
    // in the settings; the device holds the frame a screenshot saves.
    DesktopControls(SDL_Window* window, PlaySession& session, const SoftwareDevice& device,
                    Settings settings, std::string settingsPath, int fullscreenThisRun = -1);

    // Puts the window and the session's volume as the settings say (at start).
    void Apply();
    // Keys for the desktop: F11 and Alt+Enter (fullscreen), F12 (screenshot). A change of the
    // window's size while paused asks for the held frame to be shown again.
    void HandleEvent(const SDL_Event& event, WindowEvents& out);
    void SetFullscreen(bool on);
    // Checks a fullscreen request that is still waiting for the window system: once the window
    // covers the screen the choice is kept; when it does not within kFullscreenWaitMs the game
    // says so and stays windowed. Returns the milliseconds until it wants to check again, or
    // -1 when nothing is waiting.
    int CheckFullscreen(std::uint32_t nowMs);

    bool Fullscreen() const { return fullscreen_; }

    static constexpr std::uint32_t kFullscreenWaitMs = 1500;

  private:
    bool Paused() const { return session_.Paused(); }
    void Save();
    void TakeScreenshot();

    SDL_Window* window_;
    PlaySession& session_;
    const SoftwareDevice& device_;
    Settings settings_;  // what the file keeps
    std::string settingsPath_;
    int fullscreenThisRun_;
    bool fullscreen_ = false;          // as the window is now
    bool fullscreenPending_ = false;   // asked for, not yet seen to cover the screen
    bool saveWhenFullscreen_ = false;  // the player asked: keep it once it is carried out
    std::uint32_t fullscreenAskedAt_ = 0;
    ScreenshotWriter screenshots_;
};

// The window's icon, from the generated icons (beside the game's data, or where the package
// installs them); none is no error.
void SetWindowIcon(SDL_Window* window);
