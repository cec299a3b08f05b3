#include "gfx/software_surface.h"

#include <algorithm>
#include <cmath>

#include "gfx/glow_tables.h"
#include "gfx/surface_pixels.h"

// Round-capped lines, and glow lines drawn through their kept tables.

namespace {

// Visits every pixel whose centre lies within reach of the segment, with the squared distance
// from that centre to the segment (round caps come for free).
// Rows outside top..bottom - 1 (the band being drawn) are left out.
template <typename Visit>
void ForEachPixelNearSegment(FrameBuffer& frame, int top, int bottom, PointF from, PointF to,
                             float reach, Visit visit) {
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(from.x, to.x) - reach)));
    const int x1 =
        std::min(frame.width, static_cast<int>(std::ceil(std::max(from.x, to.x) + reach)));
    const int y0 = std::max(top, static_cast<int>(std::floor(std::min(from.y, to.y) - reach)));
    const int y1 = std::min(bottom, static_cast<int>(std::ceil(std::max(from.y, to.y) + reach)));
    if (x0 >= x1 || y0 >= y1) return;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float lengthSquared = dx * dx + dy * dy;
    const float inverse = lengthSquared > 0.0f ? 1.0f / lengthSquared : 0.0f;
    const float reachSquared = reach * reach;
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* out = &frame.pixels[static_cast<std::size_t>(y) * frame.width];
        const float py = static_cast<float>(y) + 0.5f - from.y;
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f - from.x;
            const float t = std::clamp((px * dx + py * dy) * inverse, 0.0f, 1.0f);
            const float ex = px - t * dx, ey = py - t * dy;
            const float distanceSquared = ex * ex + ey * ey;
            if (distanceSquared < reachSquared) visit(out[x], distanceSquared);
        }
    }
}

// Each pixel within reach takes every pass in order.
void RasterLine(FrameBuffer& frame, int top, int bottom, PointF from, PointF to,
                const LinePass* passes, int count) {
    float reach = 0.0f;
    for (int p = 0; p < count; ++p) reach = std::max(reach, passes[p].reach);
    ForEachPixelNearSegment(frame, top, bottom, from, to, reach,
                            [&](std::uint32_t& pixel, float squared) {
                                const float distance = std::sqrt(squared);
                                for (int p = 0; p < count; ++p) {
                                    const float cover = passes[p].reach - distance;
                                    if (cover > 0.0f) {
                                        pixel = passes[p].solid.Over(
                                            pixel, Opacity(passes[p].alpha, std::min(cover, 1.0f)));
                                    }
                                }
                            });
}

}  // namespace

void GlowTable::Build(const LinePass (&from)[3]) {
    std::copy(from, from + 3, passes);
    float reach = 0.0f;
    for (const LinePass& pass : passes) reach = std::max(reach, pass.reach);
    reachSquared = reach * reach;
    // A distance squared under reachSquared indexes below reachSquared * kSteps + 1.
    entries.resize(static_cast<std::size_t>(reachSquared * kSteps) + 8);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const float distance = std::sqrt(static_cast<float>(i) / kSteps);
        float r = 0, g = 0, b = 0,
              keep = 1;  // composite: colour premultiplied, keep = 1 - alpha
        for (const LinePass& pass : passes) {
            const float cover = std::clamp(pass.reach - distance, 0.0f, 1.0f);
            const float a = static_cast<float>(Opacity(pass.alpha, cover)) / 256.0f;
            r = r * (1 - a) + static_cast<float>((pass.solid.redBlue >> 16) & 0xFF) * a;
            g = g * (1 - a) + static_cast<float>(pass.solid.green >> 8) * a;
            b = b * (1 - a) + static_cast<float>(pass.solid.redBlue & 0xFF) * a;
            keep *= 1 - a;
        }
        const auto fixed = [](float v) { return static_cast<std::uint32_t>(v * 256.0f); };
        entries[i] = Entry{(fixed(r) << 16) | fixed(b), fixed(g),
                           static_cast<std::uint32_t>(keep * 256.0f + 0.5f)};
    }
}

bool GlowTable::Matches(const LinePass (&other)[3]) const {
    for (int p = 0; p < 3; ++p) {
        if (passes[p].reach != other[p].reach || passes[p].alpha != other[p].alpha ||
            passes[p].solid.redBlue != other[p].solid.redBlue ||
            passes[p].solid.green != other[p].solid.green) {
            return false;
        }
    }
    return true;
}

const GlowTable& GlowTables::For(const LinePass (&passes)[3]) {
    for (int i = 0; i < used; ++i) {
        if (tables[i].Matches(passes)) return tables[i];
    }
    GlowTable& table = tables[used < 16 ? used++ : (next++ % 16)];
    table.Build(passes);
    return table;
}

namespace {

void RasterGlow(FrameBuffer& frame, int top, int bottom, PointF from, PointF to,
                const GlowTable& table) {
    ForEachPixelNearSegment(
        frame, top, bottom, from, to, std::sqrt(table.reachSquared),
        [&](std::uint32_t& pixel, float squared) {
            const GlowTable::Entry& e =
                table.entries[static_cast<int>(squared * GlowTable::kSteps)];
            const std::uint32_t rb = ((e.redBlue + (pixel & kRedBlue) * e.keep) >> 8) & kRedBlue;
            const std::uint32_t g = ((e.green + ((pixel >> 8) & 0xFF) * e.keep) >> 8) << 8;
            pixel = rb | g;
        });
}

LinePass PassFor(float gameWidth, float scale, const ColorF& color) {
    return LinePass{gameWidth * scale * 0.5f + 0.5f, BlendFor(color),
                    std::clamp(color.a, 0.0f, 1.0f)};
}

}  // namespace

void SoftwareSurface::DrawLine(PointF gameFrom, PointF gameTo, float width) {
    const PointF from{gameFrom.x * scale_, gameFrom.y * scale_};
    const PointF to{gameTo.x * scale_, gameTo.y * scale_};
    const LinePass pass = PassFor(width, scale_, brush_);
    RasterLine(frame_, bandTop_, bandBottom_, from, to, &pass, 1);
}

void SoftwareSurface::DrawGlowLine(std::uint32_t rgb, PointF gameFrom, PointF gameTo) {
    const PointF from{gameFrom.x * scale_, gameFrom.y * scale_};
    const PointF to{gameTo.x * scale_, gameTo.y * scale_};
    const ColorF base = ColorFromRgb(rgb, 1.0f);
    // The same passes as the three lines of the plain glow line, halo unclamped.
    LinePass passes[3];
    for (int i = 0; i < 3; ++i) {
        passes[i] = PassFor(kGlowPasses[i].width, scale_, GlowPassColor(kGlowPasses[i], base));
    }
    RasterGlow(frame_, bandTop_, bandBottom_, from, to, glowTables_->For(passes));
    brush_ = base;
}
