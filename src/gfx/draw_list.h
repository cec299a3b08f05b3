#pragma once
// A frame's drawing kept as a list, so that every band of the frame can lay it down in order,
// each on its own rows. Texts are rendered while the list is made (the font machinery serves
// one thread), so replaying only lays masks.

#include <cstdint>
#include <vector>

#include "gfx/drawing_surface.h"
#include "gfx/text_format.h"

class SoftwareSurface;

class DrawList : public DrawingSurface {
  public:
    DrawList(TextFormat& textFormat, float density) : textFormat_(textFormat), density_(density) {}

    void Reset() { ops_.clear(); }
    void Clear(const ColorF& color);

    void SetColor(const ColorF& color) override;
    void DrawBitmap(BitmapId bitmap, const RectF& destination, float opacity,
                    const RectF& source) override;
    void DrawLine(PointF from, PointF to, float width) override;
    void FillEllipse(PointF centre, float radiusX, float radiusY) override;
    void SetTextAlignment(TextAlignment alignment) override;
    void DrawText(std::string_view text, const RectF& layout) override;
    void DrawGlowLine(std::uint32_t rgb, PointF from, PointF to) override;

    // Lays the whole list on the surface, which draws only its own band of rows.
    void Replay(SoftwareSurface& surface) const;

  private:
    struct Op {
        enum class Kind : std::uint8_t { Clear, SetColor, Bitmap, Line, Ellipse, Text, Glow };
        Kind kind;
        BitmapId bitmap;
        ColorF color;  // Clear, SetColor
        RectF first;   // Bitmap destination, Text layout
        RectF second;  // Bitmap source
        PointF from, to;
        float value;  // opacity, width
        float radiusY;
        std::uint32_t rgb;
        const TextMask* mask;
    };

    TextFormat& textFormat_;
    float density_;
    std::vector<Op> ops_;
};
