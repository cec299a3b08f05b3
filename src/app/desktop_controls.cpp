#include "app/desktop_controls.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/main_window.h"
#include "app/window_fit.h"
#include "base/debug_trace.h"
#include "base/window_geometry.h"
#include "gfx/png_image.h"

DesktopControls::DesktopControls(SDL_Window* window, PlaySession& session,
                                 const SoftwareDevice& device, Settings settings,
                                 std::string settingsPath, int fullscreenThisRun)
    : window_(window),
      session_(session),
      device_(device),
      settings_(settings),
      settingsPath_(std::move(settingsPath)),
      fullscreenThisRun_(fullscreenThisRun) {}

void DesktopControls::Apply() {
    session_.RestoreVolume(settings_.Sound(), [this](Volume volume) {
        settings_.volume = volume.level;
        settings_.muted = volume.muted;
        Save();
    });
    const bool fullscreen =
        fullscreenThisRun_ >= 0 ? fullscreenThisRun_ == 1 : settings_.fullscreen;
    if (fullscreen) SetFullscreen(true);
}

void DesktopControls::HandleEvent(const SDL_Event& event, WindowEvents& out) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        session_.Loop().Discard();  // the next paint draws at the new size
        // No step comes while paused: the held frame is shown again at the new size now.
        if (Paused()) out.paintRequested = true;
        return;
    }
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return;
    const SDL_Keycode key = event.key.keysym.sym;
    const Uint16 mods = event.key.keysym.mod;
    if (key == SDLK_F11 || (key == SDLK_RETURN && (mods & KMOD_ALT) != 0)) {
        // The player's own choice: kept once the window system has carried it out.
        const bool on = !fullscreen_;
        SetFullscreen(on);
        if (!on) {
            settings_.fullscreen = false;
            Save();
        }
        saveWhenFullscreen_ = on;
        if (Paused()) out.paintRequested = true;
    } else if (key == SDLK_F12) {
        TakeScreenshot();
    }
}

void DesktopControls::SetFullscreen(bool on) {
    const std::uint32_t asked = SDL_GetTicks();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "gryvel: cannot %s fullscreen: %s\n", on ? "go" : "leave",
                     SDL_GetError());
        return;
    }
    fullscreen_ = on;
    fullscreenPending_ = on;
    fullscreenAskedAt_ = SDL_GetTicks();
    saveWhenFullscreen_ = false;
    DebugTrace("%s (asked in %u ms)", on ? "fullscreen" : "windowed", fullscreenAskedAt_ - asked);
    if (!on) {
        // SDL keeps the screen's size for the window until the window system reports another,
        // which never comes when nothing had carried the request out: the window is its
        // fitted size again (600 x 720 where the screen holds it), back where it was unless
        // that puts it off the screen.
        FitMainWindow(window_);
    }
    // The screen's size and density change: everything is made again at the next paint.
    session_.Loop().Discard();
}

int DesktopControls::CheckFullscreen(std::uint32_t nowMs) {
    if (!fullscreenPending_) return -1;
    if (WindowCoversItsScreen(window_)) {
        fullscreenPending_ = false;
        DebugTrace("fullscreen covers the screen");
        if (saveWhenFullscreen_) {
            settings_.fullscreen = true;
            Save();
        }
        return -1;
    }
    const std::uint32_t waited = nowMs - fullscreenAskedAt_;
    if (waited < kFullscreenWaitMs)
        return static_cast<int>(std::min<std::uint32_t>(50, kFullscreenWaitMs - waited));
    // Nothing carried the request out (an X server without a window manager): the window
    // is still its old size, so the game goes back to drawing for that.
    std::fprintf(stderr,
                 "gryvel: the window did not cover the screen within %.1f s (is there no window "
                 "manager?); staying windowed\n",
                 kFullscreenWaitMs / 1000.0);
    SetFullscreen(false);
    return -1;
}

void DesktopControls::Save() {
    std::string why;
    if (!SaveSettings(settingsPath_, settings_, why)) {
        std::fprintf(stderr, "gryvel: cannot save the settings: %s\n", why.c_str());
    }
}

// The frame the player sees, held through pauses and rebuilds; written on the writer's thread.
void DesktopControls::TakeScreenshot() {
    std::string why;
    if (!screenshots_.Take(device_.Frame(), why)) {
        std::fprintf(stderr, "gryvel: cannot save a screenshot: %s\n", why.c_str());
    }
}

void SetWindowIcon(SDL_Window* window) {
    for (const char* path :
         {"icons/hicolor/64x64/apps/gryvel.png", "../../icons/hicolor/64x64/apps/gryvel.png"}) {
        try {
            DecodedImage icon = DecodePng(path);
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                   icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
            if (surface == nullptr) return;
            SDL_SetWindowIcon(window, surface);
            SDL_FreeSurface(surface);
            return;
        } catch (const ImageLoadFailure&) {
            // Not there: try the next place.
        }
    }
}
