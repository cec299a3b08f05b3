/*
 * Converts straight-alpha pixels into a premultiplied image one row at a time, filling a single
 * reused row buffer with PremultiplyPixel and handing it to SetRow.
 */
#include "gfx/premultiply.h"

#include <vector>

PremultipliedImage Premultiply(const std::uint32_t* pixels, int width, int height) {
    PremultipliedImage image(width, height);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = PremultiplyPixel(in[x]);
        image.SetRow(y, row.data());
    }
    return image;
}
