#include "gfx/draw_list.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "base/field_size.h"
#include "gfx/bitmap_clip.h"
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
void ReplayOps(const std::vector<DrawOp>& ops, Surface& surface, Rest rest, std::size_t first = 0,
               std::size_t last = SIZE_MAX) {
    for (std::size_t i = first; i < std::min(last, ops.size()); ++i) {
        const DrawOp& op = ops[i];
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

// Whether an operation belongs to the frame's opening layers: the clear, and bitmaps drawn at
// their own size over at least half the field's height (the scrolled layers).
bool IsOpeningLayer(const DrawOp& op) {
    if (op.kind == DrawOp::Kind::Clear) return true;
    if (op.kind != DrawOp::Kind::DrawBitmap) return false;
    return SameSize(op.destination, op.source) &&
           op.destination.bottom - op.destination.top >= kFieldHeight / 2.0f;
}

// Rows of frame laid at once through the opening layers: a strip stays in the cache from the
// clear through the last layer, where whole frames of a dense screen would each go out to
// memory and back.
constexpr int kStripBytes = 192 * 1024;

}  // namespace

void DrawList::Replay(SoftwareSurface& surface) const {
    const auto rest = [&surface](const DrawOp& op) {
        // Centred is the only alignment, and the masks are rendered centred.
        if (op.kind == DrawOp::Kind::Clear) surface.Clear(op.color);
        if (op.kind == DrawOp::Kind::DrawText) {
            assert(op.mask != nullptr && "a list replayed in bands is made with a text format");
            surface.DrawMask(*op.mask, op.destination);
        }
    };
    // Every pixel takes the operations in their order, whichever rows are drawn first: the
    // opening layers strip by strip, then the rest over the whole band.
    std::size_t opening = 0;
    while (opening < ops_.size() && IsOpeningLayer(ops_[opening])) ++opening;
    const int top = surface.BandTop(), bottom = surface.BandBottom();
    if (opening > 1) {
        const int rowBytes = static_cast<int>(std::lround(kFieldWidth * surface.Density())) * 4;
        const int strip = std::max(8, kStripBytes / std::max(1, rowBytes));
        for (int from = top; from < bottom; from += strip) {
            surface.SetBand(from, std::min(bottom, from + strip));
            ReplayOps(ops_, surface, rest, 0, opening);
        }
        surface.SetBand(top, bottom);
    } else {
        opening = 0;
    }
    ReplayOps(ops_, surface, rest, opening);
}

void DrawList::Replay(DrawingSurface& surface) const {
    ReplayOps(ops_, surface, [this, &surface](const DrawOp& op) {
        if (op.kind == DrawOp::Kind::SetTextAlignment) surface.SetTextAlignment(op.alignment);
        if (op.kind == DrawOp::Kind::DrawText) surface.DrawText(texts_[op.text], op.destination);
    });
}
