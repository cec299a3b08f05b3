#pragma once
// A sheet made at another size once, with a proper filter, so that a frame at any density
// draws it as plain copies: each new pixel is a tent-weighted mean of the source pixels under
// it (linear interpolation when growing, an area-like average when shrinking), taken on the
// premultiplied pixels, so colours never bleed out of transparent edges.

#include <atomic>

#include "gfx/frame_buffer.h"

// `source` resampled to width x height (pixel centres mapped across the whole picture). Stops
// early, returning an empty image, once `stop` is set (checked between rows).
PremultipliedImage ResampleImage(const PremultipliedImage& source, int width, int height,
                                 const std::atomic<bool>* stop = nullptr);
