/*
 * Passes each call on to the inner surface when one is set. Only glow lines, bitmaps, ellipses and
 * texts are counted; colours, plain lines and alignment are not.
 */
#include "gfx/counting_surface.h"

void CountingSurface::SetColor(const ColorF& color) {
    if (inner_) inner_->SetColor(color);
}

void CountingSurface::DrawBitmap(BitmapId bitmap, const RectF& destination, float opacity,
                                 const RectF& source) {
    ++counts_.bitmaps;
    if (inner_) inner_->DrawBitmap(bitmap, destination, opacity, source);
}

void CountingSurface::DrawLine(PointF from, PointF to, float width) {
    if (inner_) inner_->DrawLine(from, to, width);
}

// The inner surface's own passes never come back through this wrapper, so a glow line counts once
// and adds nothing to the other counts.
void CountingSurface::DrawGlowLine(std::uint32_t rgb, PointF from, PointF to) {
    ++counts_.glowLines;
    if (inner_) inner_->DrawGlowLine(rgb, from, to);
}

void CountingSurface::FillEllipse(PointF centre, float radiusX, float radiusY) {
    ++counts_.ellipses;
    if (inner_) inner_->FillEllipse(centre, radiusX, radiusY);
}

void CountingSurface::SetTextAlignment(TextAlignment alignment) {
    if (inner_) inner_->SetTextAlignment(alignment);
}

void CountingSurface::DrawText(std::string_view text, const RectF& layout) {
    ++counts_.texts;
    if (inner_) inner_->DrawText(text, layout);
}
