#pragma once
// Clipping a bitmap draw to the bitmap's bounds, scaling the destination with it, so that a
// smaller image than expected shows nothing where its pixels are missing instead of stretching.

#include "gfx/drawing_surface.h"

// Whether a draw's destination is exactly as wide and as tall as its source: a copy, not a
// stretch.
inline bool SameSize(const RectF& destination, const RectF& source) {
    return destination.right - destination.left == source.right - source.left &&
           destination.bottom - destination.top == source.bottom - source.top;
}

// Whether they differ by no more than a float's rounding: the game places its sprites by their
// centres, so a draw meant at the picture's own size can come out 1e-5 of a pixel off it.
inline bool NearlySameSize(const RectF& destination, const RectF& source) {
    constexpr float kRounding = 1.0f / 1024;
    const auto near = [](float a, float b) { return a - b <= kRounding && b - a <= kRounding; };
    return near(destination.right - destination.left, source.right - source.left) &&
           near(destination.bottom - destination.top, source.bottom - source.top);
}

struct ClippedDraw {
    RectF source;
    RectF destination;
};

// False when no part of the source lies inside the bitmap.
bool ClipBitmapDraw(const RectF& source, const RectF& destination, float bitmapWidth,
                    float bitmapHeight, ClippedDraw& out);
