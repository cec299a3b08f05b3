#pragma once
// For the software surface's own files: frame pixels packed 0x00RRGGBB, opaque, and the
// integer source-over of a solid brush onto them.

#include <algorithm>
#include <cstdint>

#include "gfx/drawing_surface.h"

constexpr std::uint32_t kRedBlue = 0x00FF00FFu;
constexpr std::uint32_t kGreen = 0x0000FF00u;

// Source-over of a solid colour onto an opaque pixel, in integers: opacity out of 256.
struct SolidBlend {
    std::uint32_t redBlue, green;  // the colour's channels in place, saturated

    std::uint32_t Over(std::uint32_t dst, std::uint32_t opacity) const {
        const std::uint32_t keep = 256 - opacity;
        const std::uint32_t rb = ((redBlue * opacity + (dst & kRedBlue) * keep) >> 8) & kRedBlue;
        const std::uint32_t g = ((green * opacity + (dst & kGreen) * keep) >> 8) & kGreen;
        return rb | g;
    }
};

inline SolidBlend BlendFor(const ColorF& color) {
    // Channels above 1 (the glow halo) saturate.
    const auto c = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return SolidBlend{(c(color.r) << 16) | c(color.b), c(color.g) << 8};
}

// Opacity out of 256 for a coverage (0..1) at a brush alpha (0..1).
inline std::uint32_t Opacity(float alpha, float cover) {
    return static_cast<std::uint32_t>(alpha * cover * 256.0f + 0.5f);
}
