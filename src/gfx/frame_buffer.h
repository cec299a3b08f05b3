#pragma once
// The frame the software surface draws into: opaque 0x00RRGGBB pixels, rows top to bottom.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx/page_mapping.h"
#include "gfx/pixel_store.h"

struct FrameBuffer {
    int width = 0;
    int height = 0;
    // Drawn over whole every frame: large pages (a dense frame's first touch is then cheap).
    std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> pixels;

    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * h, 0u);
    }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A row's chunk maps (a picture's, a stretched draw's) split it into at most 64 stretches,
// each at least 8 columns wide: this many columns a stretch.
inline int ChunkWidthFor(int width) {
    return std::max(8, (width + 63) / 64);
}

// A bitmap ready to draw: premultiplied 0xAARRGGBB pixels. Transparent pixels are zero and
// are never written, and nothing reads the stretches a chunk map calls clear, so the pages only
// they fill take no memory.
struct PremultipliedImage {
    int width = 0;
    int height = 0;
    PixelStore pixels;
    // Per row, which stretches of chunkWidth columns hold any ink (bit c: the columns from
    // c * chunkWidth), and which are wholly opaque: a draw skips the clear ones and copies the
    // opaque ones. Made by SetRow; empty for pixels written otherwise (every stretch is then
    // drawn as it may be).
    std::vector<std::uint64_t> inkedChunks, opaqueChunks;
    int chunkWidth = 0;

    PremultipliedImage() = default;
    PremultipliedImage(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Stores row y from `row` (width premultiplied pixels), clear pixels left unwritten, and
    // maps its chunks.
    void SetRow(int y, const std::uint32_t* row);
};
