#include "gfx/draw_list.h"

#include <cmath>

#include "gfx/software_surface.h"

void DrawList::Clear(const ColorF& color) {
    Op op{};
    op.kind = Op::Kind::Clear;
    op.color = color;
    ops_.push_back(op);
}

void DrawList::SetColor(const ColorF& color) {
    Op op{};
    op.kind = Op::Kind::SetColor;
    op.color = color;
    ops_.push_back(op);
}

void DrawList::DrawBitmap(BitmapId bitmap, const RectF& destination, float opacity,
                          const RectF& source) {
    Op op{};
    op.kind = Op::Kind::Bitmap;
    op.bitmap = bitmap;
    op.first = destination;
    op.second = source;
    op.value = opacity;
    ops_.push_back(op);
}

void DrawList::DrawLine(PointF from, PointF to, float width) {
    Op op{};
    op.kind = Op::Kind::Line;
    op.from = from;
    op.to = to;
    op.value = width;
    ops_.push_back(op);
}

void DrawList::FillEllipse(PointF centre, float radiusX, float radiusY) {
    Op op{};
    op.kind = Op::Kind::Ellipse;
    op.from = centre;
    op.value = radiusX;
    op.radiusY = radiusY;
    ops_.push_back(op);
}

void DrawList::SetTextAlignment(TextAlignment /*alignment*/) {
    // Centred is the only alignment, and the text format renders centred.
}

void DrawList::DrawText(std::string_view text, const RectF& layout) {
    Op op{};
    op.kind = Op::Kind::Text;
    op.first = layout;
    const int layoutWidth = static_cast<int>(std::lround(layout.right - layout.left));
    // Masks live as long as the text format, past the frame's replay.
    op.mask = &textFormat_.Render(text, layoutWidth, density_);
    ops_.push_back(op);
}

void DrawList::DrawGlowLine(std::uint32_t rgb, PointF from, PointF to) {
    Op op{};
    op.kind = Op::Kind::Glow;
    op.rgb = rgb;
    op.from = from;
    op.to = to;
    ops_.push_back(op);
}

void DrawList::Replay(SoftwareSurface& surface) const {
    for (const Op& op : ops_) {
        switch (op.kind) {
            case Op::Kind::Clear:
                surface.Clear(op.color);
                break;
            case Op::Kind::SetColor:
                surface.SetColor(op.color);
                break;
            case Op::Kind::Bitmap:
                surface.DrawBitmap(op.bitmap, op.first, op.value, op.second);
                break;
            case Op::Kind::Line:
                surface.DrawLine(op.from, op.to, op.value);
                break;
            case Op::Kind::Ellipse:
                surface.FillEllipse(op.from, op.value, op.radiusY);
                break;
            case Op::Kind::Text:
                surface.DrawMask(*op.mask, op.first);
                break;
            case Op::Kind::Glow:
                surface.DrawGlowLine(op.rgb, op.from, op.to);
                break;
        }
    }
}
