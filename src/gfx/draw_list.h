#pragma once
// A frame's drawing kept as data: every operation with its arguments, in order, and how many of
// each kind. The software device lays it down in one band or several; tests read it; the
// runner counts from it. Given a text format, texts are rendered to masks as they are drawn
// (the font machinery serves one thread), so a replay in bands only lays masks.

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/drawing_surface.h"
#include "gfx/text_format.h"

class SoftwareSurface;

struct DrawOp {
    enum class Kind : std::uint8_t {
        Clear,
        SetColor,
        DrawBitmap,
        DrawLine,
        FillEllipse,
        SetTextAlignment,
        DrawText,
        DrawGlowLine
    };
    Kind kind = Kind::SetColor;
    BitmapId bitmap{};
    TextAlignment alignment{};
    ColorF color{};       // Clear, SetColor
    RectF destination{};  // bitmap destination, text layout
    RectF source{};       // bitmap source
    float opacity = 0;
    PointF from{}, to{};  // lines; an ellipse's centre is `from`
    float width = 0;
    float radiusX = 0, radiusY = 0;
    std::uint32_t rgb = 0;           // glow lines
    int text = -1;                   // index into Texts()
    const TextMask* mask = nullptr;  // with a text format: the text, rendered
};

// Draw calls per kind, as the runner's dumps report them.
struct DrawCounts {
    int glowLines = 0;
    int bitmaps = 0;
    int ellipses = 0;
    int texts = 0;
};

// How a list keeps a glow line: as one operation (the surface's own sweep on replay), or as the
// three passes of colour and line a plain surface draws (for tests that read the colours).
enum class GlowLines { AsOne, AsPasses };

class DrawList : public DrawingSurface {
  public:
    // Keeps texts as words only.
    explicit DrawList(GlowLines glowLines = GlowLines::AsOne)
        : glowAsPasses_(glowLines == GlowLines::AsPasses) {}
    // Also renders each text at `density` with the format, which outlives the list.
    DrawList(TextFormat& textFormat, float density) : textFormat_(&textFormat), density_(density) {}

    // Empties the list and its counts for the next frame.
    void Reset();
    void Clear(const ColorF& color);

    void SetColor(const ColorF& color) override;
    void DrawBitmap(BitmapId bitmap, const RectF& destination, float opacity,
                    const RectF& source) override;
    void DrawLine(PointF from, PointF to, float width) override;
    void FillEllipse(PointF centre, float radiusX, float radiusY) override;
    void SetTextAlignment(TextAlignment alignment) override;
    void DrawText(std::string_view text, const RectF& layout) override;
    // Counted as one glow line whichever way it is kept.
    void DrawGlowLine(std::uint32_t rgb, PointF from, PointF to) override;

    const std::vector<DrawOp>& Ops() const { return ops_; }
    const std::string& TextOf(const DrawOp& op) const { return texts_[op.text]; }
    const DrawCounts& Counts() const { return counts_; }
    // How many operations of one kind were drawn.
    int Count(DrawOp::Kind kind) const;

    // Lays the whole list on the surface, which draws only its own band of rows. The texts
    // must have been rendered (a list made with a text format). A large band is laid strip by
    // strip, so that its pixels stay in the cache through the operations.
    void Replay(SoftwareSurface& surface) const;
    // Draws the list again through any surface, texts as words (a clear becomes nothing).
    void Replay(DrawingSurface& surface) const;

  private:
    DrawOp& Add(DrawOp::Kind kind);
    // The whole list, strip by strip of the surface's band, each strip taking only the
    // operations that reach it (with the brush each would find).
    void ReplayInStrips(SoftwareSurface& surface, int stripRows) const;

    bool glowAsPasses_ = false;
    TextFormat* textFormat_ = nullptr;
    float density_ = 1.0f;
    std::vector<DrawOp> ops_;
    std::vector<std::string> texts_;
    DrawCounts counts_;
};
