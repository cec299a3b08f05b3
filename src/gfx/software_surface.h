#pragma once
// The drawing surface as a small CPU rasteriser: exact pixel coverage for round-capped lines
// and ellipses, bilinear filtering for bitmaps, source-over blending in call order. The same
// pixels come out in the window, in the headless runner's PNGs and in tests.

#include <memory>
#include <vector>

#include "gfx/drawing_surface.h"
#include "gfx/frame_buffer.h"
#include "gfx/stretch_cache.h"
#include "gfx/text_format.h"

struct GlowTables;

class SoftwareSurface : public DrawingSurface {
  public:
    // The brush starts opaque black. At a density above 1 the frame has that many device pixels
    // per game pixel (1.5 is fine too) and every coordinate the game passes is scaled to it.
    // Stretched draws keep their rows in `shared` when given (the bands of one frame share it).
    SoftwareSurface(FrameBuffer& frame, const PremultipliedImage& background,
                    const PremultipliedImage& spriteSheet, TextFormat& textFormat,
                    float density = 1.0f, StretchCache* shared = nullptr);
    ~SoftwareSurface() override;
    SoftwareSurface(const SoftwareSurface&) = delete;
    SoftwareSurface& operator=(const SoftwareSurface&) = delete;

    // Draws only frame rows top to bottom - 1 from now on: one band of a frame drawn in
    // parallel. Every pixel comes out as it would in a whole-frame draw.
    void SetBand(int top, int bottom);
    int BandTop() const { return bandTop_; }
    int BandBottom() const { return bandBottom_; }
    // Device pixels per game pixel.
    float Density() const { return scale_; }
    // The colour lines, ellipses and texts are drawn in.
    const ColorF& Brush() const { return brush_; }
    // Draws `bitmap` from `image`, `scale` times the size of the picture the game's source
    // rectangles are measured in (2 for the 2x sheets of dense frames).
    void UseBitmap(BitmapId bitmap, const PremultipliedImage& image, float scale);
    void Clear(const ColorF& color);

    void SetColor(const ColorF& color) override;
    void DrawBitmap(BitmapId bitmap, const RectF& destination, float opacity,
                    const RectF& source) override;
    void DrawLine(PointF from, PointF to, float width) override;
    void FillEllipse(PointF centre, float radiusX, float radiusY) override;
    void SetTextAlignment(TextAlignment alignment) override;
    void DrawText(std::string_view text, const RectF& layout) override;
    // A text already rendered at this surface's density, laid as DrawText lays it.
    void DrawMask(const TextMask& mask, const RectF& layout);
    // The three passes in one sweep over the pixels, each pixel taking them in their order.
    void DrawGlowLine(std::uint32_t rgb, PointF from, PointF to) override;

  private:
    void DrawUnscaled(const PremultipliedImage& image, const struct ClippedDraw& draw,
                      float opacity);
    void DrawScaled(const PremultipliedImage& image, const struct ClippedDraw& draw, float opacity);
    void DrawStretched(const PremultipliedImage& image, const struct ClippedDraw& draw,
                       float opacity);

    FrameBuffer& frame_;
    const PremultipliedImage* bitmaps_[2];
    float bitmapScales_[2] = {1.0f, 1.0f};
    TextFormat& textFormat_;
    float scale_ = 1.0f;
    int bandTop_ = 0, bandBottom_ = 0;
    ColorF brush_{0.0f, 0.0f, 0.0f, 1.0f};
    std::unique_ptr<GlowTables> glowTables_;  // each band its own: built while drawing
    std::unique_ptr<StretchCache> ownStretchCache_;
    StretchCache* stretchCache_;
    StretchedRows smallStretch_;  // the rows of a small stretched draw, made as it needs them
    std::vector<StretchColumn> columns_;  // reused by every scaled draw
    std::vector<std::uint32_t> rowMix_;   // one row of mixed samples of a scaled draw

    // The mixed samples of the last large scaled draw, laid again while it repeats unchanged.
    static constexpr long kKeptMixMinimumPixels = 64 * 1024;
    struct KeptMix {
        const PremultipliedImage* image = nullptr;
        RectF source{}, destination{};
        std::vector<std::uint32_t> mix;
    };
    KeptMix keptMix_;
};
