#include "gfx/draw_list.h"

#include <algorithm>
#include <cassert>
#include <climits>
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

// A band larger than this (a frame at density 2 and up) lays its whole list strip by strip:
// every operation meets the strip's pixels in the cache. A smaller band gains nothing by it.
constexpr long kWholeListStripsFrom = 4L << 20;
constexpr int kListStripBytes = 512 * 1024;

// The frame rows an operation may touch, end exclusive, at `scale` device pixels per game
// pixel: generous by a few rows, which the band then clips exactly. Texts, clears and
// anything not a finite number reach every row.
struct RowRange {
    int top, bottom;
};
RowRange RowsOf(const DrawOp& op, float scale) {
    float low = 0, high = 0, reach = 0;
    switch (op.kind) {
        case DrawOp::Kind::DrawBitmap:
            low = op.destination.top;
            high = op.destination.bottom;
            reach = 1.0f;
            break;
        case DrawOp::Kind::DrawLine:
            low = std::min(op.from.y, op.to.y);
            high = std::max(op.from.y, op.to.y);
            reach = op.width * 0.5f;
            break;
        case DrawOp::Kind::DrawGlowLine:
            low = std::min(op.from.y, op.to.y);
            high = std::max(op.from.y, op.to.y);
            for (const GlowPass& pass : kGlowPasses) reach = std::max(reach, pass.width * 0.5f);
            break;
        case DrawOp::Kind::FillEllipse:
            low = op.from.y;
            high = op.from.y;
            reach = std::abs(op.radiusY);
            break;
        case DrawOp::Kind::SetColor:
        case DrawOp::Kind::SetTextAlignment:
            return RowRange{0, 0};
        default:
            return RowRange{INT_MIN, INT_MAX};
    }
    const float top = (low - reach) * scale - 2.0f, bottom = (high + reach) * scale + 3.0f;
    if (!(top >= -1e8f && bottom <= 1e8f && top <= bottom)) return RowRange{INT_MIN, INT_MAX};
    return RowRange{static_cast<int>(std::floor(top)), static_cast<int>(std::ceil(bottom))};
}

// The operations only the software surface draws: the clear and the texts' masks.
auto SurfaceOnly(SoftwareSurface& surface) {
    return [&surface](const DrawOp& op) {
        // Centred is the only alignment, and the masks are rendered centred.
        if (op.kind == DrawOp::Kind::Clear) surface.Clear(op.color);
        if (op.kind == DrawOp::Kind::DrawText) {
            assert(op.mask != nullptr && "a list replayed in bands is made with a text format");
            surface.DrawMask(*op.mask, op.destination);
        }
    };
}

bool UsesBrush(DrawOp::Kind kind) {
    return kind == DrawOp::Kind::DrawLine || kind == DrawOp::Kind::FillEllipse ||
           kind == DrawOp::Kind::DrawText;
}

}  // namespace

void DrawList::ReplayInStrips(SoftwareSurface& surface, int stripRows) const {
    const int top = surface.BandTop(), bottom = surface.BandBottom();
    const int strips = (bottom - top + stripRows - 1) / stripRows;
    // Each strip's operations, in order, and for those that draw with the brush the operation
    // that last set it (-1: the brush the frame began with).
    thread_local std::vector<std::vector<std::uint32_t>> bins;
    thread_local std::vector<int> brushOf;
    if (bins.size() < static_cast<std::size_t>(strips)) bins.resize(strips);
    for (int s = 0; s < strips; ++s) bins[s].clear();
    brushOf.assign(ops_.size(), -1);
    int brush = -1;
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        const DrawOp& op = ops_[i];
        if (UsesBrush(op.kind)) brushOf[i] = brush;
        if (op.kind == DrawOp::Kind::SetColor) {
            brush = static_cast<int>(i);
            continue;
        }
        const RowRange rows = RowsOf(op, surface.Density());
        const int from = std::max(rows.top, top), to = std::min(rows.bottom, bottom);
        if (from >= to) {
            if (op.kind == DrawOp::Kind::DrawGlowLine) brush = static_cast<int>(i);
            continue;
        }
        const int first = (from - top) / stripRows, last = (to - 1 - top) / stripRows;
        for (int s = first; s <= last; ++s) bins[s].push_back(static_cast<std::uint32_t>(i));
        if (op.kind == DrawOp::Kind::DrawGlowLine) brush = static_cast<int>(i);
    }
    const ColorF startBrush = surface.Brush();
    const auto brushAfter = [&](int index) {
        if (index < 0) return startBrush;
        const DrawOp& op = ops_[static_cast<std::size_t>(index)];
        return op.kind == DrawOp::Kind::SetColor ? op.color : ColorFromRgb(op.rgb, 1.0f);
    };
    for (int s = 0; s < strips; ++s) {
        surface.SetBand(top + s * stripRows, std::min(bottom, top + (s + 1) * stripRows));
        int applied = INT_MIN;
        for (const std::uint32_t i : bins[s]) {
            const DrawOp& op = ops_[i];
            if (UsesBrush(op.kind) && brushOf[i] != applied) {
                surface.SetColor(brushAfter(brushOf[i]));
                applied = brushOf[i];
            }
            ReplayOps(ops_, surface, SurfaceOnly(surface), i, i + 1);
            if (op.kind == DrawOp::Kind::DrawGlowLine) applied = static_cast<int>(i);
        }
    }
    surface.SetBand(top, bottom);
    surface.SetColor(brushAfter(brush));
}

// Every pixel takes the operations in their order, whichever rows are drawn first.
void DrawList::Replay(SoftwareSurface& surface) const {
    const int rowBytes =
        std::max(4, static_cast<int>(std::lround(kFieldWidth * surface.Density())) * 4);
    if (static_cast<long>(rowBytes) * (surface.BandBottom() - surface.BandTop()) >
        kWholeListStripsFrom) {
        ReplayInStrips(surface, std::max(8, kListStripBytes / rowBytes));
        return;
    }
    const auto rest = SurfaceOnly(surface);
    // A smaller band: the opening layers strip by strip, then the rest over the whole band.
    std::size_t opening = 0;
    while (opening < ops_.size() && IsOpeningLayer(ops_[opening])) ++opening;
    const int top = surface.BandTop(), bottom = surface.BandBottom();
    if (opening > 1) {
        const int strip = std::max(8, kStripBytes / rowBytes);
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
