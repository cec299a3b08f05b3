/*
 * Wraps a drawing surface to tally its draw calls by kind. With no inner surface it only counts,
 * so it can be used where nothing needs drawing.
 */
#pragma once
// Counts draw calls per kind and passes each operation on to an optional inner surface.

#include "gfx/drawing_surface.h"

struct DrawCounts {
    int glowLines = 0;
    int bitmaps = 0;
    int ellipses = 0;
    int texts = 0;
};

class CountingSurface : public DrawingSurface {
  public:
    // The inner surface is not owned and may be null; SetInner swaps it without touching the
    // counts.
    explicit CountingSurface(DrawingSurface* inner = nullptr) : inner_(inner) {}

    void SetColor(const ColorF& color) override;
    void DrawBitmap(BitmapId bitmap, const RectF& destination, float opacity,
                    const RectF& source) override;
    void DrawLine(PointF from, PointF to, float width) override;
    void FillEllipse(PointF centre, float radiusX, float radiusY) override;
    void SetTextAlignment(TextAlignment alignment) override;
    void DrawText(std::string_view text, const RectF& layout) override;
    void DrawGlowLine(std::uint32_t rgb, PointF from, PointF to) override;

    const DrawCounts& Counts() const { return counts_; }
    // Counts build up across frames until Reset is called.
    void Reset() { counts_ = DrawCounts{}; }
    void SetInner(DrawingSurface* inner) { inner_ = inner; }

  private:
    DrawingSurface* inner_;
    DrawCounts counts_;
};
