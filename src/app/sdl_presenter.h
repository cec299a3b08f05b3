#pragma once
// Shows finished frames in the window through an SDL renderer and a streaming texture, scaled
// to the window with their shape kept, with a caption laid over them. A lost renderer device
// loses everything here; the next step opens it again.

#include <SDL.h>

#include <functional>
#include <string>

#include "frame/frame_presenter.h"

class SdlPresenter : public FramePresenter {
  public:
    // Makes a renderer for the window; null on failure.
    using RendererFactory = std::function<SDL_Renderer*()>;

    explicit SdlPresenter(RendererFactory makeRenderer) : makeRenderer_(std::move(makeRenderer)) {}
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // The density to draw at is the screen's (on a scaled desktop the window has more pixels
    // than its 600 x 720 points), up to the cap.
    bool Open(float& density) override;
    PresentResult Present(const FrameBuffer& frame) override;
    void Close() override;

    // The highest density to draw at, below the screen's own when frames are too slow. Takes
    // effect at the next Open.
    void SetDensityCap(float cap) { densityCap_ = cap; }
    // The screen's pixels per game pixel, as found at the last Open.
    float ScreenDensity() const { return screenDensity_; }

    // Takes effect at the next present.
    void SetCaption(const Caption& caption) override;

    // The renderer reported a reset: the frame being shown is lost.
    void MarkDeviceLost() { deviceLost_ = true; }
    SDL_Renderer* Renderer() const { return renderer_; }

  private:
    bool MakeTexture(int width, int height);
    void ShowWithOverlay();

    RendererFactory makeRenderer_;
    Caption caption_;
    SDL_Texture* captionTexture_ = nullptr;  // made at the next present after a change
    bool captionChanged_ = false;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool deviceLost_ = false;
    float densityCap_ = 8.0f;
    float screenDensity_ = 1.0f;
};
