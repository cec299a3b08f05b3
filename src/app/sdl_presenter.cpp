/*
 * Shows software-drawn frames through an SDL renderer. Open makes the renderer if there is none,
 * measures the output and sizes the streaming texture for the chosen density. Present uploads a
 * frame, remaking the texture when the frame's size differs. It then letterboxes the frame, dims
 * it and draws the caption plate. Close destroys both textures and the renderer and marks the
 * caption changed, so the next present builds it for the new renderer. deviceLost_, set by
 * MarkDeviceLost, turns the next Present into Lost; Open and Close clear it.
 */
#include "app/sdl_presenter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/window_geometry.h"
#include "gfx/caption.h"
#include "gfx/drawing_limits.h"

SdlPresenter::~SdlPresenter() {
    // Qualified, the call is always this class's Close, freeing the textures and the renderer.
    SdlPresenter::Close();
}

bool SdlPresenter::Open(float& density) {
    // The renderer is kept across Opens and made only when missing.
    if (renderer_ == nullptr) renderer_ = makeRenderer_();
    if (renderer_ == nullptr) return false;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        // When the output size cannot be read, the field's own size is used, a ratio of 1 before
        // the clamp.
        width = kFieldWidth;
        height = kFieldHeight;
    }
    // The view keeps its shape: in fullscreen it fits the screen's height (1080 rows are
    // density 1.5), centred between black bars.
    screenDensity_ = std::clamp(std::min(static_cast<float>(width) / kFieldWidth,
                                         static_cast<float>(height) / kFieldHeight),
                                kMinDensity, kMaxDensity);
    // The screen's density limited by the cap, never below kMinDensity: a screen at 1.5 with a cap
    // of 1.0 draws at 1.0.
    density = std::max(kMinDensity, std::min(screenDensity_, densityCap_));
    if (!MakeTexture(FrameWidthAt(density), FrameHeightAt(density))) {
        // Close drops the renderer too, so the next Open starts over with a new one.
        Close();
        return false;
    }
    deviceLost_ = false;
    return true;
}

bool SdlPresenter::MakeTexture(int width, int height) {
    // A texture of the same size is kept; the next upload overwrites its pixels.
    if (texture_ != nullptr && textureWidth_ == width && textureHeight_ == height) return true;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    // RGB888 ignores each 32-bit pixel's top byte, so the frame's missing alpha does not matter
    // here.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (texture_ == nullptr) return false;
    // Linear filtering smooths the frame as it is scaled to the view.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    textureWidth_ = width;
    textureHeight_ = height;
    return true;
}

// A frame held from before a rebuild at another size keeps its own pixels: its texture is made
// again at its size, and the present scales it to the view.
PresentResult SdlPresenter::Present(const FrameBuffer& frame) {
    // No renderer, an empty frame, or a texture or upload failure all report Lost. The pitch is
    // four bytes per pixel.
    if (renderer_ == nullptr || frame.width == 0 || !MakeTexture(frame.width, frame.height) ||
        SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * 4) != 0) {
        return PresentResult::Lost;
    }
    ShowWithOverlay();
    // A reset flagged while presenting still reports this frame as Lost.
    return deviceLost_ ? PresentResult::Lost : PresentResult::Shown;
}

void SdlPresenter::SetCaption(const Caption& caption) {
    // Only a change of text rebuilds the caption texture; dim, opacity and place apply without a
    // rebuild.
    captionChanged_ = captionChanged_ || caption.text != caption_.text;
    caption_ = caption;
}

// The frame scaled to the largest size that fits the output with its shape kept, centred on
// black, then the overlay.
void SdlPresenter::ShowWithOverlay() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // Output 1920 x 1080 with a 600 x 720 texture gives scale min(3.2, 1.5) = 1.5. The view is
    // then 900 x 1080 at x = 510, with black bars either side.
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(textureWidth_),
                                 static_cast<float>(height) / static_cast<float>(textureHeight_));
    SDL_Rect view;
    view.w = static_cast<int>(std::lround(textureWidth_ * scale));
    view.h = static_cast<int>(std::lround(textureHeight_ * scale));
    view.x = (width - view.w) / 2;
    view.y = (height - view.h) / 2;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &view);
    // The dim covers only the view, not the bars, at alpha 160 of 255.
    if (caption_.dim) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
        SDL_RenderFillRect(renderer_, &view);
    }
    if (captionChanged_) {
        // The old texture goes even for empty text, which leaves none and so draws no caption.
        if (captionTexture_ != nullptr) SDL_DestroyTexture(captionTexture_);
        captionTexture_ = nullptr;
        captionChanged_ = false;
        if (!caption_.text.empty()) {
            // The caption's size follows the view, whatever density the frame was drawn at.
            const float viewDensity = static_cast<float>(view.h) / kFieldHeight;
            const TextMask mask = RenderCaption(caption_.text, 18, viewDensity);
            std::vector<std::uint32_t> pixels(mask.alpha.size());
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                // White in every pixel, with the mask's coverage as alpha.
                pixels[i] = (static_cast<std::uint32_t>(mask.alpha[i]) << 24) | 0xFFFFFFu;
            }
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), mask.width, mask.height, 32,
                                                   mask.width * 4, SDL_PIXELFORMAT_ARGB8888);
            if (surface != nullptr) {
                captionTexture_ = SDL_CreateTextureFromSurface(renderer_, surface);
                SDL_FreeSurface(surface);
            }
        }
    }
    if (captionTexture_ != nullptr && caption_.opacity > 0.0f) {
        int w = 0, h = 0;
        SDL_QueryTexture(captionTexture_, nullptr, nullptr, &w, &h);
        // Centred, or at the view's foot (below the fighter and its options).
        const int y = caption_.place == CaptionPlace::Bottom ? view.y + view.h - h - view.h / 60
                                                             : view.y + (view.h - h) / 2;
        SDL_Rect where{view.x + (view.w - w) / 2, y, w, h};
        // At opacity 0.5 the plate's alpha is 85 and the text's alpha mod is 128.
        const float opacity = std::clamp(caption_.opacity, 0.0f, 1.0f);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // A plate, so the words read anywhere.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, static_cast<Uint8>(std::lround(170 * opacity)));
        SDL_RenderFillRect(renderer_, &where);
        SDL_SetTextureAlphaMod(captionTexture_, static_cast<Uint8>(std::lround(255 * opacity)));
        SDL_RenderCopy(renderer_, captionTexture_, nullptr, &where);
    }
    SDL_RenderPresent(renderer_);
}

void SdlPresenter::Close() {
    if (captionTexture_ != nullptr) SDL_DestroyTexture(captionTexture_);
    captionTexture_ = nullptr;
    // Set so the caption is built again with the next renderer.
    captionChanged_ = true;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    deviceLost_ = false;
}
