#pragma once
// Converting straight-alpha pixels to the premultiplied form the surface blends with.

#include <cstdint>

#include "gfx/frame_buffer.h"

// One straight-alpha 0xAARRGGBB pixel with each colour multiplied by its alpha.
inline std::uint32_t PremultiplyPixel(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) |
           scale(p & 0xFF);
}

// The straight-alpha pixels with each colour multiplied by its alpha, ready to blend.
PremultipliedImage Premultiply(const std::uint32_t* pixels, int width, int height);
