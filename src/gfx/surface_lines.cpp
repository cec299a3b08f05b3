/*
 * Rasterises round-capped thick lines and three-pass glow lines over the band of rows being drawn.
 * A plain line is one LinePass, whose reach, blend and alpha RasterLine applies to each pixel near
 * the segment. A glow line's three passes are folded by GlowTable::Build into entries keyed by
 * squared distance; GlowTables::For finds or builds such a table, and RasterGlow reads it, eight
 * pixels at a time where the CPU has AVX2. Every path measures through SegmentSweep, so they all
 * cover the same pixels.
 */
#include "gfx/software_surface.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "gfx/glow_tables.h"
#include "gfx/surface_pixels.h"

// Round-capped lines, and glow lines drawn through their kept tables.

namespace {

// The pixels a segment's reach may touch (rows outside top..bottom - 1, the band being drawn,
// left out), and the squared distance from a pixel's centre to the segment (round caps come
// for free). Every sweep over a segment measures with this one, so all give the same pixels.
struct SegmentSweep {
    // The fields hold the pixel box [x0, x1) by [y0, y1), the segment's direction, and the
    // reciprocal of its squared length.
    int x0, x1, y0, y1;
    float dx, dy, inverse, reachSquared;

    // The box is the segment's bounds grown by reach and then clipped. A zero-length segment gets
    // inverse 0, so every t is 0 and distances are measured from its start.
    SegmentSweep(const FrameBuffer& frame, int top, int bottom, PointF from, PointF to, float reach)
        : x0(std::max(0, static_cast<int>(std::floor(std::min(from.x, to.x) - reach)))),
          x1(std::min(frame.width, static_cast<int>(std::ceil(std::max(from.x, to.x) + reach)))),
          y0(std::max(top, static_cast<int>(std::floor(std::min(from.y, to.y) - reach)))),
          y1(std::min(bottom, static_cast<int>(std::ceil(std::max(from.y, to.y) + reach)))),
          dx(to.x - from.x),
          dy(to.y - from.y),
          inverse(dx * dx + dy * dy > 0.0f ? 1.0f / (dx * dx + dy * dy) : 0.0f),
          reachSquared(reach * reach) {}
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    // px, py: the pixel's centre less the segment's start.
    float SquaredDistance(float px, float py) const {
        // Projects onto the segment and clamps t to 0..1, so points past an end measure to that
        // end, which gives the round caps. With dx = 10, dy = 0 and a pixel at (-3, 4), t clamps
        // to 0 and the result is 25.
        const float t = std::clamp((px * dx + py * dy) * inverse, 0.0f, 1.0f);
        const float ex = px - t * dx, ey = py - t * dy;
        return ex * ex + ey * ey;
    }
};

// Visits every pixel whose centre lies within reach of the segment, with its squared distance.
template <typename Visit>
void ForEachPixelNearSegment(FrameBuffer& frame, int top, int bottom, PointF from, PointF to,
                             float reach, Visit visit) {
    const SegmentSweep sweep(frame, top, bottom, from, to, reach);
    if (sweep.Empty()) return;
    for (int y = sweep.y0; y < sweep.y1; ++y) {
        std::uint32_t* out = &frame.pixels[static_cast<std::size_t>(y) * frame.width];
        const float py = static_cast<float>(y) + 0.5f - from.y;
        for (int x = sweep.x0; x < sweep.x1; ++x) {
            const float distanceSquared =
                sweep.SquaredDistance(static_cast<float>(x) + 0.5f - from.x, py);
            // The test is strictly less than, matching the AVX2 path's ordered less-than compare.
            if (distanceSquared < sweep.reachSquared) visit(out[x], distanceSquared);
        }
    }
}

// Each pixel within reach takes every pass in order.
void RasterLine(FrameBuffer& frame, int top, int bottom, PointF from, PointF to,
                const LinePass* passes, int count) {
    float reach = 0.0f;
    // The sweep reaches as far as the widest pass. With no passes, reach stays 0 and no pixel
    // qualifies.
    for (int p = 0; p < count; ++p) reach = std::max(reach, passes[p].reach);
    ForEachPixelNearSegment(frame, top, bottom, from, to, reach,
                            [&](std::uint32_t& pixel, float squared) {
                                const float distance = std::sqrt(squared);
                                for (int p = 0; p < count; ++p) {
                                    // Cover runs from 0 at a pass's reach up to 1 a pixel inside
                                    // it; for a reach of 1.5, a pixel 0.7 away gets 0.8.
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
    // Entry i stands for the squared distance i / kSteps.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const float distance = std::sqrt(static_cast<float>(i) / kSteps);
        float r = 0, g = 0, b = 0,
              keep = 1;  // composite: colour premultiplied, keep = 1 - alpha
        for (const LinePass& pass : passes) {
            const float cover = std::clamp(pass.reach - distance, 0.0f, 1.0f);
            // Opacity is quantised out of 256 as in RasterLine, then turned back into a fraction.
            const float a = static_cast<float>(Opacity(pass.alpha, cover)) / 256.0f;
            // Each pass goes over the running result in order, as successive Over calls would,
            // with colour premultiplied in 0..255 and keep holding the product of the
            // transparencies.
            r = r * (1 - a) + static_cast<float>((pass.solid.redBlue >> 16) & 0xFF) * a;
            g = g * (1 - a) + static_cast<float>(pass.solid.green >> 8) * a;
            b = b * (1 - a) + static_cast<float>(pass.solid.redBlue & 0xFF) * a;
            keep *= 1 - a;
        }
        // Values are scaled by 256 so that adding the pixel times keep and shifting right by 8
        // gives the blended channel.
        const auto fixed = [](float v) { return static_cast<std::uint32_t>(v * 256.0f); };
        entries[i] = Entry{(fixed(r) << 16) | fixed(b), fixed(g),
                           static_cast<std::uint32_t>(keep * 256.0f + 0.5f)};
    }
}

// Compares exactly every field that Build reads, across all three passes.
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

// Searches the built tables linearly. Once all 16 slots are used, an unmatched request rebuilds
// the slot that next picks, round robin, so a reference returned earlier may then hold other
// passes.
const GlowTable& GlowTables::For(const LinePass (&passes)[3]) {
    for (int i = 0; i < used; ++i) {
        if (tables[i].Matches(passes)) return tables[i];
    }
    GlowTable& table = tables[used < 16 ? used++ : (next++ % 16)];
    table.Build(passes);
    return table;
}

namespace {

// One pixel under the glow at a squared distance inside its reach.
inline void GlowPixel(std::uint32_t& pixel, float squared, const GlowTable& table) {
    // Uses the same indexing as Build: entry floor(squared * kSteps).
    const GlowTable::Entry& e = table.entries[static_cast<int>(squared * GlowTable::kSteps)];
    // Each channel is the entry colour, already scaled by 256, plus the old channel times keep,
    // then divided by 256.
    const std::uint32_t rb = ((e.redBlue + (pixel & kRedBlue) * e.keep) >> 8) & kRedBlue;
    const std::uint32_t g = ((e.green + ((pixel >> 8) & 0xFF) * e.keep) >> 8) << 8;
    pixel = rb | g;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define GRYVEL_GLOW_AVX2 1

// The same sweep eight pixels at a time: the same float operations in the same order (no
// fused multiply-add), the table read by gathers, the same integer blend. Pixels outside the
// reach are written back unchanged; a row's last few pixels go one by one.
__attribute__((target("avx2"))) void RasterGlowAvx2(FrameBuffer& frame, int top, int bottom,
                                                    PointF from, PointF to,
                                                    const GlowTable& table) {
    // The reach is recovered from the table, so this sweep visits the same box as the scalar path.
    const SegmentSweep sweep(frame, top, bottom, from, to, std::sqrt(table.reachSquared));
    if (sweep.Empty()) return;
    const float dx = sweep.dx, dy = sweep.dy;
    const float inverse = sweep.inverse, reachSquared = sweep.reachSquared;
    const __m256 vdx = _mm256_set1_ps(dx), vdy = _mm256_set1_ps(dy);
    const __m256 vinverse = _mm256_set1_ps(inverse), vreach = _mm256_set1_ps(reachSquared);
    const __m256 vzero = _mm256_setzero_ps(), vone = _mm256_set1_ps(1.0f);
    const __m256 vsteps = _mm256_set1_ps(static_cast<float>(GlowTable::kSteps));
    const __m256 vfromx = _mm256_set1_ps(from.x), vhalf = _mm256_set1_ps(0.5f);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i redBlue = _mm256_set1_epi32(static_cast<int>(kRedBlue));
    const __m256i low8 = _mm256_set1_epi32(0xFF);
    const int* entries = reinterpret_cast<const int*>(table.entries.data());
    static_assert(sizeof(GlowTable::Entry) == 3 * sizeof(std::uint32_t), "entries are 3 words");
    const __m256i three = _mm256_set1_epi32(3);
    for (int y = sweep.y0; y < sweep.y1; ++y) {
        std::uint32_t* out = &frame.pixels[static_cast<std::size_t>(y) * frame.width];
        const float py = static_cast<float>(y) + 0.5f - from.y;
        const __m256 vpy = _mm256_set1_ps(py);
        // py * dy is formed once per row, matching the scalar px * dx + py * dy in order.
        const __m256 vpydy = _mm256_set1_ps(py * dy);
        int x = sweep.x0;
        for (; x + 8 <= sweep.x1; x += 8) {
            // The eight lanes hold x through x + 7.
            const __m256 xs = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x), lanes));
            const __m256 px = _mm256_sub_ps(_mm256_add_ps(xs, vhalf), vfromx);
            __m256 t = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(px, vdx), vpydy), vinverse);
            t = _mm256_min_ps(_mm256_max_ps(t, vzero), vone);
            const __m256 ex = _mm256_sub_ps(px, _mm256_mul_ps(t, vdx));
            const __m256 ey = _mm256_sub_ps(vpy, _mm256_mul_ps(t, vdy));
            const __m256 squared = _mm256_add_ps(_mm256_mul_ps(ex, ex), _mm256_mul_ps(ey, ey));
            const __m256 inside = _mm256_cmp_ps(squared, vreach, _CMP_LT_OQ);
            // A block lying wholly outside the reach is neither read nor written.
            if (_mm256_movemask_ps(inside) == 0) continue;
            const __m256i inMask = _mm256_castps_si256(inside);
            // Outside lanes are masked to index 0, so their gathers stay in bounds; their results
            // are dropped at the store.
            const __m256i index =
                _mm256_and_si256(_mm256_cvttps_epi32(_mm256_mul_ps(squared, vsteps)), inMask);
            // Entries are three words, so the word offset is the index times 3, and the gathers
            // scale it by 4 bytes.
            const __m256i at = _mm256_mullo_epi32(index, three);
            // Offsets 0, 1 and 2 within an entry pick redBlue, green and keep.
            const __m256i rbSource = _mm256_i32gather_epi32(entries, at, 4);
            const __m256i gSource = _mm256_i32gather_epi32(entries + 1, at, 4);
            const __m256i keep = _mm256_i32gather_epi32(entries + 2, at, 4);
            __m256i* where = reinterpret_cast<__m256i*>(out + x);
            const __m256i pixel = _mm256_loadu_si256(where);
            // This is the scalar GlowPixel blend, done lane by lane.
            const __m256i rb = _mm256_and_si256(
                _mm256_srli_epi32(
                    _mm256_add_epi32(rbSource,
                                     _mm256_mullo_epi32(_mm256_and_si256(pixel, redBlue), keep)),
                    8),
                redBlue);
            const __m256i g = _mm256_slli_epi32(
                _mm256_srli_epi32(
                    _mm256_add_epi32(
                        gSource, _mm256_mullo_epi32(
                                     _mm256_and_si256(_mm256_srli_epi32(pixel, 8), low8), keep)),
                    8),
                8);
            const __m256i blended = _mm256_or_si256(rb, g);
            // The inside mask is all ones or all zeros per lane, so the byte blend keeps outside
            // pixels as they were loaded.
            _mm256_storeu_si256(where, _mm256_blendv_epi8(pixel, blended, inMask));
        }
        // When fewer than eight pixels are left, they take the scalar path.
        for (; x < sweep.x1; ++x) {
            const float squared = sweep.SquaredDistance(static_cast<float>(x) + 0.5f - from.x, py);
            if (squared < reachSquared) GlowPixel(out[x], squared, table);
        }
    }
}

bool HasAvx2() {
    // CPU support is probed once; the static local is initialised only once, even across threads.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void RasterGlow(FrameBuffer& frame, int top, int bottom, PointF from, PointF to,
                const GlowTable& table) {
#ifdef GRYVEL_GLOW_AVX2
    // The AVX2 routine is compiled for that target but only run where the CPU reports support for
    // it.
    if (HasAvx2()) {
        RasterGlowAvx2(frame, top, bottom, from, to, table);
        return;
    }
#endif
    ForEachPixelNearSegment(
        frame, top, bottom, from, to, std::sqrt(table.reachSquared),
        [&](std::uint32_t& pixel, float squared) { GlowPixel(pixel, squared, table); });
}

LinePass PassFor(float gameWidth, float scale, const ColorF& color) {
    // Reach is half the device width plus half a pixel, so a pixel centre on the geometric edge
    // gets cover 0.5; a width of 3 at scale 2 gives 3.5.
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
        // Each pass's colour comes from the opaque base through GlowPassColor.
        passes[i] = PassFor(kGlowPasses[i].width, scale_, GlowPassColor(kGlowPasses[i], base));
    }
    // For may build a table the first time these passes are used; later calls with equal passes
    // reuse it.
    RasterGlow(frame_, bandTop_, bandBottom_, from, to, glowTables_->For(passes));
    // Leaves the brush set to the glow's opaque base colour for the draws that follow.
    brush_ = base;
}
