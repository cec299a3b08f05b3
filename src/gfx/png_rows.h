#pragma once
// For the two PNG decoders (libpng's, and the web page's own): what is made of the rows of
// 8-bit RGBA either one gives. `decodeRows(begin, row)` calls begin(width, height) once, then
// row(y, rgba) for each row, top to bottom.

#include <atomic>
#include <cstdint>
#include <vector>

#include "gfx/png_image.h"
#include "gfx/premultiply.h"

inline std::uint32_t ArgbFromRgba(const std::uint8_t* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) |
           std::uint32_t{p[2]};
}

template <typename DecodeRows>
DecodedImage DecodeRowsToImage(DecodeRows decodeRows) {
    DecodedImage decoded;
    decodeRows(
        [&decoded](int width, int height) {
            decoded.width = width;
            decoded.height = height;
            decoded.pixels.resize(static_cast<std::size_t>(width) * height);
        },
        [&decoded](int y, const std::uint8_t* rgba) {
            std::uint32_t* out = &decoded.pixels[static_cast<std::size_t>(y) * decoded.width];
            for (int x = 0; x < decoded.width; ++x) out[x] = ArgbFromRgba(rgba + 4 * x);
        });
    return decoded;
}

// Premultiplied as it is read, one row at a time: no second copy of a large picture is made,
// and its transparent pages are never written. Once `stop` is set (checked between rows) the
// decoding ends with an empty image.
template <typename DecodeRows>
PremultipliedImage DecodeRowsPremultiplied(DecodeRows decodeRows, const std::atomic<bool>* stop) {
    struct Stopped {};
    PremultipliedImage image;
    std::vector<std::uint32_t> row;
    try {
        decodeRows(
            [&image, &row](int width, int height) {
                image = PremultipliedImage(width, height);
                row.resize(static_cast<std::size_t>(width));
            },
            [&image, &row, stop](int y, const std::uint8_t* rgba) {
                if (stop != nullptr && stop->load(std::memory_order_relaxed)) throw Stopped{};
                for (int x = 0; x < image.width; ++x) {
                    row[static_cast<std::size_t>(x)] = PremultiplyPixel(ArgbFromRgba(rgba + 4 * x));
                }
                image.SetRow(y, row.data());
            });
    } catch (const Stopped&) {
        return {};
    }
    return image;
}
