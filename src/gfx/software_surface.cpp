#include "gfx/software_surface.h"

#include <algorithm>

#include "gfx/bitmap_clip.h"
#include "gfx/glow_tables.h"
#include "gfx/surface_pixels.h"

// The surface's core: its band, brush and bitmaps, and which way a bitmap draw goes. The
// drawing itself is in surface_blits.cpp, surface_lines.cpp, surface_ellipses.cpp and
// surface_text.cpp.

SoftwareSurface::SoftwareSurface(FrameBuffer& frame, const PremultipliedImage& background,
                                 const PremultipliedImage& spriteSheet, TextFormat& textFormat,
                                 float density, StretchCache* shared)
    : frame_(frame),
      bitmaps_{&background, &spriteSheet},
      textFormat_(textFormat),
      scale_(density),
      bandTop_(0),
      bandBottom_(frame.height),
      glowTables_(std::make_unique<GlowTables>()),
      ownStretchCache_(shared == nullptr ? std::make_unique<StretchCache>() : nullptr),
      stretchCache_(shared != nullptr ? shared : ownStretchCache_.get()) {}

SoftwareSurface::~SoftwareSurface() = default;

void SoftwareSurface::SetBand(int top, int bottom) {
    bandTop_ = std::clamp(top, 0, frame_.height);
    bandBottom_ = std::clamp(bottom, bandTop_, frame_.height);
}

void SoftwareSurface::Clear(const ColorF& color) {
    const SolidBlend solid = BlendFor(color);
    const auto row = [&](int y) { return frame_.pixels.begin() + std::size_t(y) * frame_.width; };
    std::fill(row(bandTop_), row(bandBottom_), solid.Over(0u, 256u));
}

void SoftwareSurface::SetColor(const ColorF& color) {
    brush_ = color;
}

void SoftwareSurface::UseBitmap(BitmapId bitmap, const PremultipliedImage& image, float scale) {
    const int which = bitmap == BitmapId::Background ? 0 : 1;
    bitmaps_[which] = &image;
    bitmapScales_[which] = scale;
    keptMix_.image = nullptr;  // another picture may come to lie where the last one was
}

void SoftwareSurface::DrawBitmap(BitmapId bitmap, const RectF& gameDestination, float opacity,
                                 const RectF& source) {
    RectF destination{gameDestination.left * scale_, gameDestination.top * scale_,
                      gameDestination.right * scale_, gameDestination.bottom * scale_};
    const int which = bitmap == BitmapId::Background ? 0 : 1;
    const PremultipliedImage& image = *bitmaps_[which];
    const float k = bitmapScales_[which];
    const RectF imageSource{source.left * k, source.top * k, source.right * k, source.bottom * k};
    // A draw the game makes at the picture's own size stays a copy when the sheet was made at
    // this density, though the products of a fractional density (and the clipping) may round
    // apart. So does one a rounding off its own size, except at density 1, where such draws
    // have always been drawn scaled and their frames are kept as they are.
    const bool copy = k == scale_ && scale_ != 1.0f && NearlySameSize(gameDestination, source);
    if (copy && !SameSize(destination, imageSource)) {
        destination.right = destination.left + (imageSource.right - imageSource.left);
        destination.bottom = destination.top + (imageSource.bottom - imageSource.top);
    }
    ClippedDraw draw;
    if (!ClipBitmapDraw(imageSource, destination, static_cast<float>(image.width),
                        static_cast<float>(image.height), draw)) {
        return;
    }
    if (copy || SameSize(draw.destination, draw.source)) {
        DrawUnscaled(image, draw, opacity);
    } else if (scale_ == 1.0f) {
        DrawScaled(image, draw, opacity);
    } else {
        DrawStretched(image, draw, opacity);
    }
}
