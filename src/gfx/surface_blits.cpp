#include "gfx/software_surface.h"

#include <algorithm>
#include <cmath>

#include "gfx/bitmap_clip.h"
#include "gfx/stretch_cache.h"
#include "gfx/surface_pixels.h"

// Bitmap draws, three ways: unscaled, scaled at density 1, stretched at other densities.

// Integer pixel loops give the same bits in every copy, so choosing one at run time is safe.
// Sanitizer builds go without: the choice runs before ThreadSanitizer's runtime is up.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(GRYVEL_NO_VECTOR_CLONES)
#define GRYVEL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define GRYVEL_VECTOR_CLONES
#endif

namespace {

bool SameRect(const RectF& a, const RectF& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// How much of the pixel span [p, p + 1) lies inside [low, high).
float SpanCoverage(int p, float low, float high) {
    return std::clamp(
        std::min(static_cast<float>(p + 1), high) - std::max(static_cast<float>(p), low), 0.0f,
        1.0f);
}

// The frame pixels a bitmap draw touches, and the source pixels its samples may use: samples
// stay inside the source rectangle, whose edge pixels repeat, never their neighbours.
struct PixelSpan {
    int x0, x1, y0, y1;      // frame pixels, end exclusive
    int sx0, sx1, sy0, sy1;  // source pixels, end inclusive
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// Rows outside top..bottom - 1 (the band being drawn) are left out.
PixelSpan SpanOf(const ClippedDraw& draw, const FrameBuffer& frame, int top, int bottom) {
    const RectF& dst = draw.destination;
    const RectF& src = draw.source;
    return PixelSpan{std::max(0, static_cast<int>(std::floor(dst.left))),
                     std::min(frame.width, static_cast<int>(std::ceil(dst.right))),
                     std::max(top, static_cast<int>(std::floor(dst.top))),
                     std::min(bottom, static_cast<int>(std::ceil(dst.bottom))),
                     static_cast<int>(src.left),
                     static_cast<int>(std::ceil(src.right)) - 1,
                     static_cast<int>(src.top),
                     static_cast<int>(std::ceil(src.bottom)) - 1};
}

// Per frame column of a stretched or shrunk draw: its two source columns, the weight of the
// second and how much of the pixel the destination covers.
void ColumnsOf(const ClippedDraw& draw, const PixelSpan& span, std::vector<StretchColumn>& out) {
    const RectF& dst = draw.destination;
    const RectF& src = draw.source;
    const float scaleX = (src.right - src.left) / (dst.right - dst.left);
    out.resize(static_cast<std::size_t>(span.x1 - span.x0));
    for (int x = span.x0; x < span.x1; ++x) {
        const float u = src.left + (static_cast<float>(x) + 0.5f - dst.left) * scaleX - 0.5f;
        const float uFloor = std::floor(u);
        StretchColumn& column = out[static_cast<std::size_t>(x - span.x0)];
        column.first = std::clamp(static_cast<int>(uFloor), span.sx0, span.sx1);
        column.second = std::clamp(static_cast<int>(uFloor) + 1, span.sx0, span.sx1);
        column.weight = static_cast<int>((u - uFloor) * 256.0f + 0.5f);
        column.cover = static_cast<int>(SpanCoverage(x, dst.left, dst.right) * 256.0f + 0.5f);
    }
}

// The frame columns first..last - 1 that the destination covers whole, an empty run when they
// are not one unbroken run.
struct ColumnRun {
    int first, last;
};
ColumnRun FullColumns(const std::vector<StretchColumn>& columns, int x0, int x1) {
    ColumnRun run{x1, x0};
    for (int x = x0; x < x1; ++x) {
        if (columns[static_cast<std::size_t>(x - x0)].cover == 256) {
            run.first = std::min(run.first, x);
            run.last = x + 1;
        }
    }
    for (int x = run.first; x < run.last; ++x) {
        if (columns[static_cast<std::size_t>(x - x0)].cover != 256) run.last = run.first;
    }
    return run;
}

// Premultiplied source (red-blue and alpha-green lanes) over an opaque pixel.
inline std::uint32_t OverOpaque(std::uint32_t dst, std::uint32_t rb, std::uint32_t ag) {
    const std::uint32_t alpha = ag >> 16;
    const std::uint32_t keep = 256 - alpha - (alpha >> 7);
    const std::uint32_t drb = (((dst & kRedBlue) * keep) >> 8) & kRedBlue;
    const std::uint32_t dg = ((((dst >> 8) & 0xFFu) * keep) >> 8) & 0xFFu;
    return (rb + drb) | (((ag & 0xFFu) + dg) << 8);
}

// Bilinear weights out of 256 for a sample fx, fy (each out of 256) past a source pixel.
struct BilinearWeights {
    std::uint32_t w00, w01, w10, w11;
    BilinearWeights(std::uint32_t wx, std::uint32_t wy)
        : w00(((256 - wx) * (256 - wy) + 128) >> 8),
          w01((wx * (256 - wy) + 128) >> 8),
          w10(((256 - wx) * wy + 128) >> 8),
          w11(256 - w00 - w01 - w10) {}
};

// Mixes four premultiplied source pixels: alpha-green in the high lanes, red-blue in the low,
// the same packing as a frame pixel with alpha on top.
inline std::uint32_t Premix(std::uint32_t p00, std::uint32_t p01, std::uint32_t p10,
                            std::uint32_t p11, const BilinearWeights& w) {
    const std::uint32_t rb = (((p00 & kRedBlue) * w.w00 + (p01 & kRedBlue) * w.w01 +
                               (p10 & kRedBlue) * w.w10 + (p11 & kRedBlue) * w.w11) >>
                              8) &
                             kRedBlue;
    const std::uint32_t ag = ((((p00 >> 8) & kRedBlue) * w.w00 + ((p01 >> 8) & kRedBlue) * w.w01 +
                               ((p10 >> 8) & kRedBlue) * w.w10 + ((p11 >> 8) & kRedBlue) * w.w11) >>
                              8) &
                             kRedBlue;
    return rb | (ag << 8);
}

// Scales a premixed sample by the cover (out of 256) and lays it over the frame pixel.
inline void LayPremixed(std::uint32_t& pixel, std::uint32_t mix, std::uint32_t cover) {
    std::uint32_t rb = mix & kRedBlue;
    std::uint32_t ag = (mix >> 8) & kRedBlue;
    if (cover < 256) {
        rb = ((rb * cover) >> 8) & kRedBlue;
        ag = ((ag * cover) >> 8) & kRedBlue;
    }
    pixel = OverOpaque(pixel, rb, ag);
}

inline void BlendSample(std::uint32_t& pixel, std::uint32_t p00, std::uint32_t p01,
                        std::uint32_t p10, std::uint32_t p11, const BilinearWeights& w,
                        std::uint32_t cover) {
    LayPremixed(pixel, Premix(p00, p01, p10, p11, w), cover);
}

// A row of premixed samples laid on fully (a zero sample leaves the pixel as it was).
GRYVEL_VECTOR_CLONES
void LayPremixedRow(std::uint32_t* out, const std::uint32_t* mix, int count) {
    for (int i = 0; i < count; ++i) {
        out[i] = OverOpaque(out[i], mix[i] & kRedBlue, (mix[i] >> 8) & kRedBlue);
    }
}

// A full row of whole columns, each a mix of two source rows: the scrolled layers' case.
// Straight and branch-free, so the compiler can vectorise it; where the processor has AVX2 a
// second copy uses it (eight pixels at a time, and 32-bit multiplies SSE2 lacks).
GRYVEL_VECTOR_CLONES
void BlendRows(std::uint32_t* out, const std::uint32_t* top, const std::uint32_t* bottom, int count,
               std::uint32_t wy) {
    const std::uint32_t wTop = 256 - wy;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p0 = top[i], p1 = bottom[i];
        const std::uint32_t rb = (((p0 & kRedBlue) * wTop + (p1 & kRedBlue) * wy) >> 8) & kRedBlue;
        const std::uint32_t ag =
            ((((p0 >> 8) & kRedBlue) * wTop + ((p1 >> 8) & kRedBlue) * wy) >> 8) & kRedBlue;
        out[i] = OverOpaque(out[i], rb, ag);
    }
}

// A row of whole columns of an opaque source, each a mix of two source rows: the frame's pixel
// is covered whole, so it is not read (the same sums as BlendRows, whose blend then keeps none
// of it).
GRYVEL_VECTOR_CLONES
void MixRows(std::uint32_t* out, const std::uint32_t* top, const std::uint32_t* bottom, int count,
             std::uint32_t wy) {
    for (int i = 0; i < count; ++i) out[i] = MixTwo(top[i], bottom[i], wy) & 0x00FFFFFFu;
}

// BlendRows over the source columns first..first + count - 1 of two image rows, stretch by
// stretch of the image's chunk maps: the stretches clear in both rows are skipped, those
// opaque in both are mixed without reading the frame.
void BlendRowsByChunk(std::uint32_t* out, const PremultipliedImage& image, int row0, int row1,
                      int first, int count, std::uint32_t wy) {
    const std::uint32_t* top = &image.pixels[static_cast<std::size_t>(row0) * image.width];
    const std::uint32_t* bottom = &image.pixels[static_cast<std::size_t>(row1) * image.width];
    const std::uint64_t inked = image.inkedChunks[static_cast<std::size_t>(row0)] |
                                image.inkedChunks[static_cast<std::size_t>(row1)];
    const std::uint64_t opaque = image.opaqueChunks[static_cast<std::size_t>(row0)] &
                                 image.opaqueChunks[static_cast<std::size_t>(row1)];
    const int width = image.chunkWidth;
    const auto kind = [&](int column) {
        const int chunk = column / width;
        return (inked >> chunk & 1u) == 0 ? 0 : (opaque >> chunk & 1u) != 0 ? 1 : 2;
    };
    const int end = first + count;
    for (int from = first; from < end;) {
        const int what = kind(from);
        int to = std::min(end, (from / width + 1) * width);
        while (to < end && kind(to) == what) to = std::min(end, to + width);
        const int offset = from - first;
        if (what == 1) MixRows(out + offset, top + from, bottom + from, to - from, wy);
        if (what == 2) BlendRows(out + offset, top + from, bottom + from, to - from, wy);
        from = to;
    }
}

// A row of whole interior columns at one fractional offset: each pixel a bilinear mix of a
// 2 x 2 source block at the same weights, laid on fully. The sprites' case; the same sums as
// BlendSample at full cover (a transparent mix leaves the pixel as it was).
GRYVEL_VECTOR_CLONES
void BlendRowsBilinear(std::uint32_t* out, const std::uint32_t* top, const std::uint32_t* bottom,
                       int count, BilinearWeights w) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t mix = Premix(top[i], top[i + 1], bottom[i], bottom[i + 1], w);
        out[i] = OverOpaque(out[i], mix & kRedBlue, (mix >> 8) & kRedBlue);
    }
}

}  // namespace

// Most draws are unscaled (sprites, both scrolling layers): every pixel then samples the
// source at the same fractional offset, so the bilinear weights are fixed for the whole draw,
// and a layer scrolled by whole columns needs only the two rows above and below.
void SoftwareSurface::DrawUnscaled(const PremultipliedImage& image, const ClippedDraw& draw,
                                   float opacity) {
    const RectF& dst = draw.destination;
    const RectF& src = draw.source;
    const PixelSpan span = SpanOf(draw, frame_, bandTop_, bandBottom_);
    if (span.Empty()) return;
    const int x0 = span.x0, x1 = span.x1, y0 = span.y0, y1 = span.y1;
    const int sx0 = span.sx0, sx1 = span.sx1, sy0 = span.sy0, sy1 = span.sy1;
    // Source position of pixel x: x + offsetX, the same fraction for every pixel.
    const float offsetX = src.left - dst.left, offsetY = src.top - dst.top;
    const int columnShift = static_cast<int>(std::floor(offsetX));
    const int rowShift = static_cast<int>(std::floor(offsetY));
    const std::uint32_t wx = static_cast<std::uint32_t>((offsetX - columnShift) * 256.0f + 0.5f);
    const std::uint32_t wy = static_cast<std::uint32_t>((offsetY - rowShift) * 256.0f + 0.5f);
    const BilinearWeights weights(wx, wy);
    const int opacity256 = static_cast<int>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 256.0f));
    const auto edgeCover = [](int p, float low, float high) {
        return static_cast<int>(SpanCoverage(p, low, high) * 256.0f + 0.5f);
    };
    // Columns whose two source columns both lie inside the source, away from the draw's edges.
    const int innerFirst = std::max(x0 + 1, sx0 - columnShift);
    const int innerLast = std::min(x1 - 1, sx1 - columnShift - (wx == 0 ? 0 : 1) + 1);
    for (int y = y0; y < y1; ++y) {
        const int rowCover = (edgeCover(y, dst.top, dst.bottom) * opacity256) >> 8;
        if (rowCover == 0) continue;
        const int row0 = std::clamp(y + rowShift, sy0, sy1);
        const int row1 = std::clamp(y + rowShift + 1, sy0, sy1);
        const std::uint32_t* top = &image.pixels[static_cast<std::size_t>(row0) * image.width];
        const std::uint32_t* bottom = &image.pixels[static_cast<std::size_t>(row1) * image.width];
        std::uint32_t* out = &frame_.pixels[static_cast<std::size_t>(y) * frame_.width];
        const bool fastRow = rowCover == 256 && innerFirst < innerLast;
        if (fastRow && wx == 0 && !image.inkedChunks.empty()) {
            BlendRowsByChunk(out + innerFirst, image, row0, row1, innerFirst + columnShift,
                             innerLast - innerFirst, wy);
        } else if (fastRow && wx == 0) {
            BlendRows(out + innerFirst, top + innerFirst + columnShift,
                      bottom + innerFirst + columnShift, innerLast - innerFirst, wy);
        } else if (fastRow) {
            BlendRowsBilinear(out + innerFirst, top + innerFirst + columnShift,
                              bottom + innerFirst + columnShift, innerLast - innerFirst, weights);
        }
        for (int x = x0; x < x1; ++x) {
            if (fastRow && x == innerFirst) x = innerLast;
            if (x >= x1) break;
            const int c0 = std::clamp(x + columnShift, sx0, sx1);
            const int c1 = std::clamp(x + columnShift + 1, sx0, sx1);
            const std::uint32_t p00 = top[c0], p01 = top[c1], p10 = bottom[c0], p11 = bottom[c1];
            if ((p00 | p01 | p10 | p11) == 0) continue;  // fully transparent
            int cover = rowCover;
            if (x == x0 || x == x1 - 1) cover = (cover * edgeCover(x, dst.left, dst.right)) >> 8;
            if (cover == 0) continue;
            BlendSample(out[x], p00, p01, p10, p11, weights, static_cast<std::uint32_t>(cover));
        }
    }
}

// A stretched or shrunk draw: per column its two source columns and weight, per row its two
// source rows and weight. The largest of these (the cover picture) repeats frame after frame,
// so its mixed samples are kept and only laid again.
void SoftwareSurface::DrawScaled(const PremultipliedImage& image, const ClippedDraw& draw,
                                 float opacity) {
    const RectF& dst = draw.destination;
    const RectF& src = draw.source;
    const float scaleY = (src.bottom - src.top) / (dst.bottom - dst.top);
    const PixelSpan span = SpanOf(draw, frame_, bandTop_, bandBottom_);
    if (span.Empty()) return;
    const int x0 = span.x0, x1 = span.x1, y0 = span.y0, y1 = span.y1;
    const int sy0 = span.sy0, sy1 = span.sy1;
    const int width = x1 - x0;
    const int opacity256 = static_cast<int>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 256.0f));

    ColumnsOf(draw, span, columns_);
    const auto [fullFirst, fullLast] = FullColumns(columns_, x0, x1);

    const bool keep = static_cast<long>(width) * (y1 - y0) >= kKeptMixMinimumPixels;
    const bool kept = keep && keptMix_.image == &image && SameRect(keptMix_.source, src) &&
                      SameRect(keptMix_.destination, dst);
    if (keep && !kept) {
        keptMix_.image = &image;
        keptMix_.source = src;
        keptMix_.destination = dst;
        keptMix_.mix.resize(static_cast<std::size_t>(width) * (y1 - y0));
    }
    for (int y = y0; y < y1; ++y) {
        const int coverY = static_cast<int>(SpanCoverage(y, dst.top, dst.bottom) * 256.0f + 0.5f);
        std::uint32_t* mix =
            keep ? &keptMix_.mix[static_cast<std::size_t>(y - y0) * width] : nullptr;
        if (!kept) {
            const float v = src.top + (static_cast<float>(y) + 0.5f - dst.top) * scaleY - 0.5f;
            const float vFloor = std::floor(v);
            const auto wy = static_cast<std::uint32_t>((v - vFloor) * 256.0f + 0.5f);
            const int row0 = std::clamp(static_cast<int>(vFloor), sy0, sy1);
            const int row1 = std::clamp(static_cast<int>(vFloor) + 1, sy0, sy1);
            const std::uint32_t* top = &image.pixels[static_cast<std::size_t>(row0) * image.width];
            const std::uint32_t* bottom =
                &image.pixels[static_cast<std::size_t>(row1) * image.width];
            if (!keep) {
                rowMix_.resize(static_cast<std::size_t>(width));
                mix = rowMix_.data();
            }
            for (int i = 0; i < width; ++i) {
                const StretchColumn& column = columns_[static_cast<std::size_t>(i)];
                mix[i] = Premix(top[column.first], top[column.second], bottom[column.first],
                                bottom[column.second],
                                BilinearWeights(static_cast<std::uint32_t>(column.weight), wy));
            }
        }
        std::uint32_t* out = &frame_.pixels[static_cast<std::size_t>(y) * frame_.width];
        const bool fullRow = coverY == 256 && opacity256 == 256 && fullFirst < fullLast;
        if (fullRow) LayPremixedRow(out + fullFirst, mix + (fullFirst - x0), fullLast - fullFirst);
        for (int x = x0; x < x1; ++x) {
            if (fullRow && x == fullFirst) x = fullLast;
            if (x >= x1) break;
            const std::uint32_t sample = mix[x - x0];
            if (sample == 0) continue;  // fully transparent
            const std::uint32_t cover = static_cast<std::uint32_t>(
                (columns_[static_cast<std::size_t>(x - x0)].cover * coverY >> 8) * opacity256 >> 8);
            if (cover == 0) continue;
            LayPremixed(out[x], sample, cover);
        }
    }
}

// A draw at a density other than 1: separable, as a scaled copy is. Each source row is
// stretched across once (its columns mixed), and each frame row blends the two stretched rows
// above and below it. The big draws that repeat with the same columns (both scrolled layers,
// the cover) keep their stretched rows between frames, so they cost a two-row blend per pixel.
void SoftwareSurface::DrawStretched(const PremultipliedImage& image, const ClippedDraw& draw,
                                    float opacity) {
    const RectF& dst = draw.destination;
    const RectF& src = draw.source;
    const float scaleY = (src.bottom - src.top) / (dst.bottom - dst.top);
    const PixelSpan whole = SpanOf(draw, frame_, 0, frame_.height);
    const PixelSpan span = SpanOf(draw, frame_, bandTop_, bandBottom_);
    if (span.Empty()) return;
    const int x0 = span.x0, x1 = span.x1, y0 = span.y0, y1 = span.y1;
    const int sy0 = span.sy0, sy1 = span.sy1;
    const int opacity256 = static_cast<int>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 256.0f));

    const auto makeColumns = [&] {
        std::vector<StretchColumn> columns;
        ColumnsOf(draw, span, columns);
        return columns;
    };
    // Whether rows are kept depends on the whole draw, not the band: every band decides alike.
    const bool keep =
        static_cast<long>(whole.x1 - whole.x0) * (whole.y1 - whole.y0) >= kKeptMixMinimumPixels;
    std::shared_ptr<StretchedRows> kept;
    StretchedRows* rows = &smallStretch_;
    if (keep) {
        kept = stretchCache_->RowsFor(StretchKey{&image, src, dst.left, dst.right, x0, x1}, sy0,
                                      sy1, makeColumns);
        rows = kept.get();
    } else {
        smallStretch_.Reset(image, makeColumns(), sy0, sy1);
    }
    const std::vector<StretchColumn>& columns = rows->Columns();
    const auto [fullFirst, fullLast] = FullColumns(columns, x0, x1);

    for (int y = y0; y < y1; ++y) {
        const int coverY = static_cast<int>(SpanCoverage(y, dst.top, dst.bottom) * 256.0f + 0.5f);
        if (coverY == 0 || opacity256 == 0) continue;
        const float v = src.top + (static_cast<float>(y) + 0.5f - dst.top) * scaleY - 0.5f;
        const float vFloor = std::floor(v);
        const auto wy = static_cast<std::uint32_t>((v - vFloor) * 256.0f + 0.5f);
        const int row0 = std::clamp(static_cast<int>(vFloor), sy0, sy1);
        const int row1 = std::clamp(static_cast<int>(vFloor) + 1, sy0, sy1);
        const std::uint32_t* top = rows->Row(row0);
        const std::uint32_t* bottom = rows->Row(row1);
        std::uint32_t* out = &frame_.pixels[static_cast<std::size_t>(y) * frame_.width];
        const bool fullRow = coverY == 256 && opacity256 == 256 && fullFirst < fullLast;
        if (fullRow) {
            // Only the stretches of columns where either row has ink: most of the front
            // layer is clear sky.
            const std::uint64_t inked = rows->InkedChunks(row0) | rows->InkedChunks(row1);
            const int chunk = rows->ChunkWidth();
            for (int c = 0; c < 64;) {
                if ((inked >> c & 1u) == 0) {
                    ++c;
                    continue;
                }
                int end = c + 1;
                while (end < 64 && (inked >> end & 1u) != 0) ++end;
                const int from = std::max(fullFirst, x0 + c * chunk);
                const int to = std::min(fullLast, x0 + end * chunk);
                if (from < to) {
                    BlendRows(out + from, top + (from - x0), bottom + (from - x0), to - from, wy);
                }
                c = end;
            }
        }
        for (int x = x0; x < x1; ++x) {
            if (fullRow && x == fullFirst) x = fullLast;
            if (x >= x1) break;
            const std::uint32_t p0 = top[x - x0], p1 = bottom[x - x0];
            if ((p0 | p1) == 0) continue;  // fully transparent
            const std::uint32_t cover = static_cast<std::uint32_t>(
                (columns[static_cast<std::size_t>(x - x0)].cover * coverY >> 8) * opacity256 >> 8);
            if (cover == 0) continue;
            LayPremixed(out[x], MixTwo(p0, p1, wy), cover);
        }
    }
}
