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

struct ClippedDraw {
    RectF source;
    RectF destination;
};

// False when no part of the source lies inside the bitmap.
bool ClipBitmapDraw(const RectF& source, const RectF& destination, float bitmapWidth,
                    float bitmapHeight, ClippedDraw& out);
