#include "gfx/software_device.h"

#include <algorithm>
#include <utility>

#include "base/debug_trace.h"
#include "base/window_geometry.h"
#include "gfx/drawing_limits.h"

SoftwareDevice::SoftwareDevice(SheetStore& sheets, TextFormat& textFormat)
    : store_(sheets), textFormat_(textFormat), drawList_(textFormat, 1.0f) {}

SoftwareDevice::~SoftwareDevice() {
    DiscardDeviceResources();
}

void SoftwareDevice::SetBands(int bands) {
    bands_ = std::clamp(bands, kMinBands, kMaxBands);
}

bool SoftwareDevice::CreateDeviceResources() {
    if (!surfaces_.empty()) return true;
    // Every rebuild at a density draws from the sheets the store keeps for it.
    std::shared_ptr<const SheetSet> sheets =
        waitForSheets_ ? store_.Wait(density_) : store_.For(density_);
    if (sheets == nullptr || sheets->background->pixels.empty() ||
        sheets->spriteSheet->pixels.empty()) {
        return false;
    }
    frame_.Resize(FrameWidthAt(density_), FrameHeightAt(density_));
    if (shown_.width != frame_.width || shown_.height != frame_.height) {
        spare_.Resize(frame_.width, frame_.height);
    }
    for (int band = 0; band < bands_; ++band) {
        auto surface =
            std::make_unique<SoftwareSurface>(frame_, *sheets->background, *sheets->spriteSheet,
                                              textFormat_, density_, &stretchCache_);
        surface->SetBand(frame_.height * band / bands_, frame_.height * (band + 1) / bands_);
        surfaces_.push_back(std::move(surface));
    }
    UseSheets(std::move(sheets));
    drawList_ = DrawList(textFormat_, density_);
    // The threads outlive device losses: made once, for the most bands asked for.
    if (bands_ > 1 && (pool_ == nullptr || pool_->Workers() < bands_ - 1)) {
        pool_.reset();
        pool_ = std::make_unique<BandPool>(bands_ - 1);
    }
    return true;
}

// The surfaces draw from `sheets` from now on; kept draws of the old ones are forgotten.
void SoftwareDevice::UseSheets(std::shared_ptr<const SheetSet> sheets) {
    stretchCache_.Clear();
    for (const auto& surface : surfaces_) {
        surface->UseBitmap(BitmapId::Background, *sheets->background, sheets->density);
        surface->UseBitmap(BitmapId::SpriteSheet, *sheets->spriteSheet, sheets->density);
    }
    if (sheets_ == nullptr || sheets_->density != sheets->density) {
        DebugTrace("drawing from the density %.2g sheets at density %.2g", sheets->density,
                   density_);
    }
    sheets_ = std::move(sheets);
}

DrawingSurface& SoftwareDevice::BeginDraw() {
    drawStart_ = std::chrono::steady_clock::now();
    // Drawing from other sheets until the density's own are made: taken up between frames.
    if (sheets_ != nullptr && sheets_->density != density_ && !surfaces_.empty()) {
        std::shared_ptr<const SheetSet> own = store_.For(density_);
        if (own != nullptr && own->density == density_) UseSheets(std::move(own));
    }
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
        if (spare_.width == shown_.width && spare_.height == shown_.height) {
            std::swap(frame_, spare_);
        } else {
            frame_.Resize(shown_.width, shown_.height);
        }
    }
    spare_ = FrameBuffer{};
    lastDrawMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart_)
            .count();
}

void SoftwareDevice::DiscardDeviceResources() {
    surfaces_.clear();
    stretchCache_.Clear();
    sheets_.reset();
}
