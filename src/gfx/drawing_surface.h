#pragma once
// The drawing surface: the only way the game puts anything on screen.

#include <cstdint>
#include <string_view>

struct ColorF {
    float r, g, b, a;
};

struct PointF {
    float x, y;
};

// Left, top, right, bottom in surface units.
struct RectF {
    float left, top, right, bottom;
};

enum class BitmapId { Background, SpriteSheet };

enum class TextAlignment { Centre };

// A colour from a 0xRRGGBB integer, each byte divided by 255.
inline ColorF ColorFromRgb(std::uint32_t rgb, float alpha) {
    return ColorF{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                  static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                  static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// The glow line's three passes, widest first: a wide faint halo, a body and a solid core. Each
// is the base colour times its brightness (the halo's five times is left unclamped: the surface
// saturates it) at its alpha.
struct GlowPass {
    float width;
    float brightness;
    float alpha;
};
inline constexpr GlowPass kGlowPasses[3] = {
    {8.0f, 5.0f, 0.5f}, {4.0f, 1.0f, 0.7f}, {2.0f, 1.0f, 1.0f}};

inline ColorF GlowPassColor(const GlowPass& pass, const ColorF& base) {
    return ColorF{pass.brightness * base.r, pass.brightness * base.g, pass.brightness * base.b,
                  pass.alpha};
}

// The six operations the game draws with, and the glow line built on them. One colour (the
// brush) is shared by lines, fills and text; bitmaps blend source-over in call order.
class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // Sets the brush colour used by the next line, fill or text.
    virtual void SetColor(const ColorF& color) = 0;
    // Scales the source rectangle of the bitmap into the destination with linear filtering.
    virtual void DrawBitmap(BitmapId bitmap, const RectF& destination, float opacity,
                            const RectF& source) = 0;
    // An antialiased line with round caps reaching width / 2 past each end.
    virtual void DrawLine(PointF from, PointF to, float width) = 0;
    // An antialiased filled ellipse.
    virtual void FillEllipse(PointF centre, float radiusX, float radiusY) = 0;
    virtual void SetTextAlignment(TextAlignment alignment) = 0;
    // UTF-8 text in the large text format, wrapped at the layout width, not clipped below.
    virtual void DrawText(std::string_view text, const RectF& layout) = 0;

    // The one line primitive: a wide faint halo, a body and a solid core over the segment, as
    // three lines. Leaves the brush at the base colour, alpha 1. A surface may draw the three
    // passes in one sweep, giving the same pixels.
    virtual void DrawGlowLine(std::uint32_t rgb, PointF from, PointF to) {
        const ColorF base = ColorFromRgb(rgb, 1.0f);
        for (const GlowPass& pass : kGlowPasses) {
            SetColor(GlowPassColor(pass, base));
            DrawLine(from, to, pass.width);
        }
    }
};
