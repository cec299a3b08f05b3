#include "gfx/draw_list.h"

#include <cassert>
#include <cmath>

#include "gfx/software_surface.h"

DrawOp& DrawList::Add(DrawOp::Kind kind) {
    ops_.emplace_back();
    ops_.back().kind = kind;
    return ops_.back();
}

void DrawList::Reset() {
    ops_.clear();
    texts_.clear();
    counts_ = DrawCounts{};
}

void DrawList::Clear(const ColorF& color) {
    Add(DrawOp::Kind::Clear).color = color;
}

void DrawList::SetColor(const ColorF& color) {
    Add(DrawOp::Kind::SetColor).color = color;
}

void DrawList::DrawBitmap(BitmapId bitmap, const RectF& destination, float opacity,
                          const RectF& source) {
    DrawOp& op = Add(DrawOp::Kind::DrawBitmap);
    op.bitmap = bitmap;
    op.destination = destination;
    op.source = source;
    op.opacity = opacity;
    ++counts_.bitmaps;
}

void DrawList::DrawLine(PointF from, PointF to, float width) {
    DrawOp& op = Add(DrawOp::Kind::DrawLine);
    op.from = from;
    op.to = to;
    op.width = width;
}

void DrawList::FillEllipse(PointF centre, float radiusX, float radiusY) {
    DrawOp& op = Add(DrawOp::Kind::FillEllipse);
    op.from = centre;
    op.radiusX = radiusX;
    op.radiusY = radiusY;
    ++counts_.ellipses;
}

void DrawList::SetTextAlignment(TextAlignment alignment) {
    Add(DrawOp::Kind::SetTextAlignment).alignment = alignment;
}

void DrawList::DrawText(std::string_view text, const RectF& layout) {
    DrawOp& op = Add(DrawOp::Kind::DrawText);
    op.destination = layout;
    op.text = static_cast<int>(texts_.size());
    texts_.emplace_back(text);
    if (textFormat_ != nullptr) {
        const int layoutWidth = static_cast<int>(std::lround(layout.right - layout.left));
        // Masks live as long as the text format, past the frame's replay.
        op.mask = &textFormat_->Render(text, layoutWidth, density_);
    }
    ++counts_.texts;
}

void DrawList::DrawGlowLine(std::uint32_t rgb, PointF from, PointF to) {
    ++counts_.glowLines;
    if (glowAsPasses_) {
        DrawingSurface::DrawGlowLine(rgb, from, to);
        return;
    }
    DrawOp& op = Add(DrawOp::Kind::DrawGlowLine);
    op.rgb = rgb;
    op.from = from;
    op.to = to;
}

int DrawList::Count(DrawOp::Kind kind) const {
    int count = 0;
    for (const DrawOp& op : ops_) count += op.kind == kind;
    return count;
}

namespace {

// The operations every surface draws alike; the clear and the texts go to `rest`.
template <typename Surface, typename Rest>
void ReplayOps(const std::vector<DrawOp>& ops, Surface& surface, Rest rest) {
    for (const DrawOp& op : ops) {
        switch (op.kind) {
            case DrawOp::Kind::SetColor:
                surface.SetColor(op.color);
                break;
            case DrawOp::Kind::DrawBitmap:
                surface.DrawBitmap(op.bitmap, op.destination, op.opacity, op.source);
                break;
            case DrawOp::Kind::DrawLine:
                surface.DrawLine(op.from, op.to, op.width);
                break;
            case DrawOp::Kind::FillEllipse:
                surface.FillEllipse(op.from, op.radiusX, op.radiusY);
                break;
            case DrawOp::Kind::DrawGlowLine:
                surface.DrawGlowLine(op.rgb, op.from, op.to);
                break;
            default:
                rest(op);
        }
    }
}

}  // namespace

void DrawList::Replay(SoftwareSurface& surface) const {
    ReplayOps(ops_, surface, [&surface](const DrawOp& op) {
        // Centred is the only alignment, and the masks are rendered centred.
        if (op.kind == DrawOp::Kind::Clear) surface.Clear(op.color);
        if (op.kind == DrawOp::Kind::DrawText) {
            assert(op.mask != nullptr && "a list replayed in bands is made with a text format");
            surface.DrawMask(*op.mask, op.destination);
        }
    });
}

void DrawList::Replay(DrawingSurface& surface) const {
    ReplayOps(ops_, surface, [this, &surface](const DrawOp& op) {
        if (op.kind == DrawOp::Kind::SetTextAlignment) surface.SetTextAlignment(op.alignment);
        if (op.kind == DrawOp::Kind::DrawText) surface.DrawText(texts_[op.text], op.destination);
    });
}
