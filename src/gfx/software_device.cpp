#include "gfx/software_device.h"

#include <algorithm>
#include <utility>

#include "base/window_geometry.h"
#include "gfx/drawing_limits.h"

SoftwareDevice::SoftwareDevice(GameImages& images, TextFormat& textFormat)
    : images_(images), textFormat_(textFormat), drawList_(textFormat, 1.0f) {}

SoftwareDevice::~SoftwareDevice() {
    DiscardDeviceResources();
}

void SoftwareDevice::SetBands(int bands) {
    bands_ = std::clamp(bands, kMinBands, kMaxBands);
}

bool SoftwareDevice::CreateDeviceResources() {
    if (!surfaces_.empty()) return true;
    // Every rebuild draws from the same converted pixels, kept since start-up.
    if (images_.spriteSheet.pixels.empty() || images_.background.pixels.empty()) return false;
    if (density_ >= kDenseImageDensity) LoadDenseImages(images_);
    const ChosenImage background = ImageForDensity(images_, true, density_);
    const ChosenImage spriteSheet = ImageForDensity(images_, false, density_);
    frame_.Resize(FrameWidthAt(density_), FrameHeightAt(density_));
    stretchCache_.Clear();
    for (int band = 0; band < bands_; ++band) {
        auto surface = std::make_unique<SoftwareSurface>(
            frame_, images_.background, images_.spriteSheet, textFormat_, density_, &stretchCache_);
        surface->UseBitmap(BitmapId::Background, *background.image, background.scale);
        surface->UseBitmap(BitmapId::SpriteSheet, *spriteSheet.image, spriteSheet.scale);
        surface->SetBand(frame_.height * band / bands_, frame_.height * (band + 1) / bands_);
        surfaces_.push_back(std::move(surface));
    }
    drawList_ = DrawList(textFormat_, density_);
    // The threads outlive device losses: made once, for the most bands asked for.
    if (bands_ > 1 && (pool_ == nullptr || pool_->Workers() < bands_ - 1)) {
        pool_.reset();
        pool_ = std::make_unique<BandPool>(bands_ - 1);
    }
    return true;
}

DrawingSurface& SoftwareDevice::BeginDraw() {
    drawStart_ = std::chrono::steady_clock::now();
    drawList_.Reset();
    drawList_.Clear(ColorF{0.0f, 0.0f, 0.0f, 1.0f});
    return drawList_;
}

void SoftwareDevice::Render() {
    // The bands the resources were built with, whatever was asked since.
    const int bands = static_cast<int>(surfaces_.size());
    if (bands == 1) {
        drawList_.Replay(*surfaces_.front());
    } else {
        pool_->Run(bands, [this](int band) { drawList_.Replay(*surfaces_[band]); });
    }
    // The finished frame becomes the one shown; the next frame draws over the older buffer.
    std::swap(frame_, shown_);
    if (frame_.width != shown_.width || frame_.height != shown_.height) {
        frame_.Resize(shown_.width, shown_.height);
    }
    lastDrawMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart_)
            .count();
}

void SoftwareDevice::DiscardDeviceResources() {
    surfaces_.clear();
}
