/*
 * Presents the software-drawn frame through an SDL renderer. CreateDeviceResources builds the
 * renderer and a streaming texture sized to the frame at the chosen density. EndDraw copies the
 * finished frame into that texture, and Present scales it into the window with black bars, an
 * optional dim layer and a caption plate. The caption texture is rebuilt only when SetOverlay
 * changed the text or the resources were discarded. DiscardDeviceResources tears everything down
 * and marks the caption for rebuild, so the next CreateDeviceResources starts from nothing.
 */
#include "gfx/sdl_device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/window_geometry.h"
#include "gfx/caption.h"

SdlDevice::SdlDevice(RendererFactory makeRenderer, const GameImages& images, TextFormat& textFormat)
    : SoftwareDevice(images, textFormat), makeRenderer_(std::move(makeRenderer)) {}

// The qualified call makes explicit that this class's discard runs; during destruction a virtual
// call would resolve here anyway.
SdlDevice::~SdlDevice() {
    SdlDevice::DiscardDeviceResources();
}

bool SdlDevice::CreateDeviceResources() {
    // Returns early only when both the renderer and the base class's resources exist.
    if (renderer_ != nullptr && HasResources()) return true;
    // A set that fails half way is thrown away whole, so no frame draws with a missing part.
    renderer_ = makeRenderer_();
    if (renderer_ != nullptr) {
        // On a scaled desktop the window has more pixels than its 600 x 720 points: draw at
        // that density rather than let the compositor stretch a small picture.
        int width = 0, height = 0;
        // When the output size cannot be read, the point size is assumed, which gives density 1.
        if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
            width = kClientWidth;
            height = kClientHeight;
        }
        // The view keeps its shape: in fullscreen it fits the screen's height (1080 rows are
        // density 1.5), centred between black bars.
        screenDensity_ = std::clamp(std::min(static_cast<float>(width) / kClientWidth,
                                             static_cast<float>(height) / kClientHeight),
                                    1.0f, 4.0f);
        // The density drawn at is the screen's, lowered to the cap: a 1.5 screen with a cap of
        // 1.25 draws at 1.25, into a texture of 750 x 900.
        SetDensity(std::min(screenDensity_, densityCap_));
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     static_cast<int>(std::lround(kClientWidth * Density())),
                                     static_cast<int>(std::lround(kClientHeight * Density())));
    }
    // Any missing part, including a failed base build, discards every part, so a later call begins
    // from an empty set.
    if (renderer_ == nullptr || texture_ == nullptr || !SoftwareDevice::CreateDeviceResources()) {
        DiscardDeviceResources();
        return false;
    }
    // A fresh set clears any loss reported against the old one.
    deviceLost_ = false;
    return true;
}

EndDrawResult SdlDevice::EndDraw() {
    SoftwareDevice::EndDraw();
    // The pitch is the width times 4 bytes, one 32-bit pixel each; the whole texture is replaced.
    SDL_UpdateTexture(texture_, nullptr, frame_.pixels.data(), frame_.width * 4);
    Present();
    // A loss marked during this frame asks the caller to rebuild the target; the frame was
    // presented anyway.
    return deviceLost_ ? EndDrawResult::RecreateTarget : EndDrawResult::Ok;
}

void SdlDevice::SetOverlay(const std::string& caption, bool dim) {
    // The flag is raised here and cleared only in Present or discard, so several changes between
    // presents rebuild the caption once.
    captionChanged_ = captionChanged_ || caption != caption_;
    caption_ = caption;
    dim_ = dim;
}

// Shows the last uploaded frame again, with the current overlay, without drawing a new one; does
// nothing while resources are missing.
void SdlDevice::PresentAgain() {
    if (renderer_ != nullptr && texture_ != nullptr) Present();
}

// The frame scaled to the largest size that fits the output with its shape kept, centred on
// black, then the overlay.
void SdlDevice::Present() {
    int width = 0, height = 0;
    // The output size is read at each present, so a resized or fullscreen window is fitted every
    // time.
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // Example: an output of 1920 x 1080 and a frame of 900 x 1080 give scale 1, a view 900 wide at
    // x 510 between bars.
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(frame_.width),
                                 static_cast<float>(height) / static_cast<float>(frame_.height));
    SDL_Rect view;
    view.w = static_cast<int>(std::lround(frame_.width * scale));
    view.h = static_cast<int>(std::lround(frame_.height * scale));
    view.x = (width - view.w) / 2;
    view.y = (height - view.h) / 2;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing to black paints the bars left around the view.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &view);
    // The dim layer covers only the view, not the bars.
    if (dim_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
        SDL_RenderFillRect(renderer_, &view);
    }
    if (captionChanged_) {
        if (captionTexture_ != nullptr) SDL_DestroyTexture(captionTexture_);
        captionTexture_ = nullptr;
        captionChanged_ = false;
        if (!caption_.empty()) {
            // Rendered at the on-screen scale (present scale times draw density), so its glyphs
            // land on output pixels without further stretching.
            const TextMask mask = RenderCaption(caption_, 18, scale * Density());
            std::vector<std::uint32_t> pixels(mask.alpha.size());
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                // Every pixel is white, with the mask as its alpha, so blending draws white text.
                pixels[i] = (static_cast<std::uint32_t>(mask.alpha[i]) << 24) | 0xFFFFFFu;
            }
            // The surface uses `pixels` in place, so it is freed while the vector still lives.
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), mask.width, mask.height, 32,
                                                   mask.width * 4, SDL_PIXELFORMAT_ARGB8888);
            // If the surface or texture cannot be made, no caption shows until the text changes
            // again.
            if (surface != nullptr) {
                captionTexture_ = SDL_CreateTextureFromSurface(renderer_, surface);
                SDL_FreeSurface(surface);
            }
        }
    }
    if (captionTexture_ != nullptr) {
        int w = 0, h = 0;
        SDL_QueryTexture(captionTexture_, nullptr, nullptr, &w, &h);
        // Centred on the view; the plate covers exactly the text's bounds.
        SDL_Rect where{view.x + (view.w - w) / 2, view.y + (view.h - h) / 2, w, h};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 170);  // a plate, so the words read anywhere
        SDL_RenderFillRect(renderer_, &where);
        SDL_RenderCopy(renderer_, captionTexture_, nullptr, &where);
    }
    SDL_RenderPresent(renderer_);
}

// Base resources go first; both textures are destroyed before the renderer they were made with.
void SdlDevice::DiscardDeviceResources() {
    SoftwareDevice::DiscardDeviceResources();
    if (captionTexture_ != nullptr) SDL_DestroyTexture(captionTexture_);
    captionTexture_ = nullptr;
    // A later renderer needs its own caption texture, so the next present rebuilds it.
    captionChanged_ = true;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    deviceLost_ = false;
}
