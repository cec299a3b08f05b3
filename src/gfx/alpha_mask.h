#pragma once
// For the text renderers only (it brings in Cairo): an A8 surface's coverage into a mask.

#include <cairo.h>

#include "gfx/text_format.h"

// Copies the flushed surface's coverage, row by row without the stride's padding, into the
// mask, whose width and height are the surface's.
inline void ReadAlphaMask(cairo_surface_t* surface, TextMask& mask) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    mask.alpha.resize(static_cast<std::size_t>(mask.width) * mask.height);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            mask.alpha[static_cast<std::size_t>(y) * mask.width + x] = data[y * stride + x];
        }
    }
}
