#include "app/desktop_controls.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/screenshot.h"
#include "base/debug_trace.h"
#include "gfx/png_image.h"
#include "sound/dshowhlp.h"

namespace {

constexpr std::uint32_t kVolumeCaptionMs = 1000;

}  // namespace

DesktopControls::DesktopControls(SDL_Window* window, SdlDevice& device, Settings settings,
                                 std::string settingsPath)
    : window_(window),
      device_(device),
      settings_(settings),
      settingsPath_(std::move(settingsPath)) {}

void DesktopControls::Apply() {
    ApplyVolume();
    if (settings_.fullscreen) SetFullscreen(true);
}

void DesktopControls::HandleEvent(const SDL_Event& event, WindowEvents& out) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        device_.DiscardDeviceResources();  // the next paint draws at the new size
        return;
    }
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return;
    const SDL_Keycode key = event.key.keysym.sym;
    const Uint16 mods = event.key.keysym.mod;
    if (key == SDLK_p || key == SDLK_PAUSE || key == SDLK_ESCAPE) {
        TogglePause();
    } else if (key == SDLK_q && Paused()) {
        DebugTrace("quit from the pause");
        out.quit = true;
    } else if (key == SDLK_F11 || (key == SDLK_RETURN && (mods & KMOD_ALT) != 0)) {
        SetFullscreen(!settings_.fullscreen);
        Save();
    } else if (key == SDLK_m) {
        ToggleMute();
    } else if (key == SDLK_MINUS || key == SDLK_KP_MINUS) {
        ChangeVolume(-1);
    } else if (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS) {
        ChangeVolume(+1);
    } else if (key == SDLK_F12) {
        TakeScreenshot();
    }
}

void DesktopControls::TogglePause() {
    const bool pausing = !Paused();
    paused_.store(pausing ? 1 : 0);
    DebugTrace(pausing ? "paused" : "resumed");
    UpdateOverlay(SDL_GetTicks());
    if (pausing) device_.PresentAgain();
}

void DesktopControls::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "gryvel: cannot %s fullscreen: %s\n", on ? "go" : "leave",
                     SDL_GetError());
        return;
    }
    settings_.fullscreen = on;
    DebugTrace(on ? "fullscreen" : "windowed");
    // The screen's size and density change: everything is made again at the next paint.
    device_.DiscardDeviceResources();
}

void DesktopControls::ChangeVolume(int steps) {
    settings_.volume = std::clamp(settings_.volume + steps * kVolumeStep, 0, 100);
    settings_.muted = false;
    ApplyVolume();
    Save();
}

void DesktopControls::ToggleMute() {
    settings_.muted = !settings_.muted;
    ApplyVolume();
    Save();
}

void DesktopControls::ApplyVolume() {
    DShowHLP::SetMasterVolume(settings_.muted ? 0.0f
                                              : static_cast<float>(settings_.volume) / 100.0f);
    DebugTrace("volume %d%s", settings_.volume, settings_.muted ? " muted" : "");
    volumeCaptionArmed_ = true;
    volumeCaptionUntil_ = SDL_GetTicks() + kVolumeCaptionMs;
    if (Paused()) {
        UpdateOverlay(SDL_GetTicks());
        device_.PresentAgain();
    }
}

std::string DesktopControls::VolumeText() const {
    return settings_.muted ? "Sound muted" : "Volume " + std::to_string(settings_.volume) + " %";
}

void DesktopControls::UpdateOverlay(std::uint32_t nowMs) {
    if (Paused()) {
        device_.SetOverlay("PAUSED\nP, Pause or Esc: resume    Q: quit\n" + VolumeText(), true);
        return;
    }
    const bool showVolume =
        volumeCaptionArmed_ && static_cast<std::int32_t>(volumeCaptionUntil_ - nowMs) > 0;
    device_.SetOverlay(showVolume ? VolumeText() : std::string(), false);
}

void DesktopControls::Save() {
    std::string why;
    if (!SaveSettings(settingsPath_, settings_, why)) {
        std::fprintf(stderr, "gryvel: cannot save the settings: %s\n", why.c_str());
    }
}

void DesktopControls::TakeScreenshot() {
    if (!device_.HasResources()) return;
    std::string path, why;
    if (SaveScreenshot(device_.Frame(), PicturesFolder(), path, why)) {
        std::fprintf(stderr, "gryvel: screenshot saved to %s\n", path.c_str());
    } else {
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
