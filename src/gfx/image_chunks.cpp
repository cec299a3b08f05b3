/*
 * Copies one decoded row into a premultiplied image and records, per row, two bitmasks with one
 * bit per fixed-width chunk: which chunks hold any nonzero pixel and which are wholly opaque. The
 * masks are sized on the first row set, and rows never set keep empty masks.
 */
#include <algorithm>

#include "gfx/frame_buffer.h"

void PremultipliedImage::SetRow(int y, const std::uint32_t* row) {
    // The masks are made only once, on the first row given, so the chunk width is fixed for the
    // whole image.
    if (inkedChunks.empty()) {
        chunkWidth = ChunkWidthFor(width);
        inkedChunks.assign(static_cast<std::size_t>(height), 0);
        opaqueChunks.assign(static_cast<std::size_t>(height), 0);
    }
    std::uint32_t* out = &pixels[static_cast<std::size_t>(y) * width];
    std::uint64_t inked = 0, opaque = 0;
    // Chunk c covers pixels c*chunkWidth up to the next chunk; the last one may be short, e.g.
    // width 100 with a chunk width of 32 gives chunks 0 to 3, the last being 96..99.
    for (int c = 0; c * chunkWidth < width; ++c) {
        const int from = c * chunkWidth;
        const int to = std::min(width, from + chunkWidth);
        std::uint32_t any = 0, all = 0xFF000000u;
        for (int x = from; x < to; ++x) {
            const std::uint32_t p = row[x];
            any |= p;
            all &= p;
            // Zero pixels are skipped, not written, so the destination keeps what it held there.
            if (p != 0) out[x] = p;
        }
        if (any != 0) inked |= std::uint64_t{1} << c;
        // Only the alpha byte counts: all starts as 0xFF000000, and a single pixel with alpha 0x80
        // clears the chunk's opaque bit.
        if ((all & 0xFF000000u) == 0xFF000000u) opaque |= std::uint64_t{1} << c;
    }
    inkedChunks[static_cast<std::size_t>(y)] = inked;
    opaqueChunks[static_cast<std::size_t>(y)] = opaque;
}
