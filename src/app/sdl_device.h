#pragma once
// Device resources for the window: the software-drawn frame presented through an SDL renderer
// and a streaming texture. A lost renderer device discards everything; the next paint rebuilds.

#include <SDL.h>

#include <functional>
#include <string>

#include "gfx/software_device.h"

class SdlDevice : public SoftwareDevice {
  public:
    // Makes a renderer for the window; null on failure.
    using RendererFactory = std::function<SDL_Renderer*()>;

    SdlDevice(RendererFactory makeRenderer, GameImages& images, TextFormat& textFormat);
    ~SdlDevice() override;

    bool CreateDeviceResources() override;
    EndDrawResult EndDraw() override;
    void DiscardDeviceResources() override;

    // The highest density to draw at, below the screen's own when frames are too slow. Takes
    // effect at the next build of the resources.
    void SetDensityCap(float cap) { densityCap_ = cap; }
    // The screen's pixels per game pixel, as found at the last build.
    float ScreenDensity() const { return screenDensity_; }

    // A caption laid over the presented frame, which stays as the game drew it (screenshots
    // and dumps never see it); `dim` darkens the frame behind it. An empty caption and no dim
    // take it away. Takes effect at the next present.
    void SetOverlay(const std::string& caption, bool dim);
    // Shows the last frame finished again, with the overlay, without a new game step; after a
    // rebuild at another size it is scaled to the new view. False when there is no renderer or
    // no frame yet.
    bool PresentAgain();

    // The renderer reported a reset: the frame being drawn is lost.
    void MarkDeviceLost() { deviceLost_ = true; }
    SDL_Renderer* Renderer() const { return renderer_; }

  private:
    bool MakeTexture(int width, int height);
    bool UploadShownFrame();
    void Present();

    RendererFactory makeRenderer_;
    std::string caption_;
    bool dim_ = false;
    SDL_Texture* captionTexture_ = nullptr;  // made at the next present after a change
    bool captionChanged_ = false;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool deviceLost_ = false;
    float densityCap_ = 8.0f;
    float screenDensity_ = 1.0f;
};
