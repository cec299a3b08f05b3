#include "gfx/software_surface.h"

#include <algorithm>
#include <cmath>

#include "gfx/surface_pixels.h"

// Text, laid as the text format renders it: a coverage mask in the brush colour.

void SoftwareSurface::SetTextAlignment(TextAlignment /*alignment*/) {
    // Centred is the only alignment the game uses, and the text format renders centred.
}

void SoftwareSurface::DrawText(std::string_view text, const RectF& layout) {
    const int layoutWidth = static_cast<int>(std::lround(layout.right - layout.left));
    DrawMask(textFormat_.Render(text, layoutWidth, scale_), layout);
}

void SoftwareSurface::DrawMask(const TextMask& mask, const RectF& layout) {
    const SolidBlend solid = BlendFor(brush_);
    const float alpha = std::clamp(brush_.a, 0.0f, 1.0f) / 255.0f;
    // Not clipped to the layout box: the lines run on below its bottom edge.
    const auto device = [this](float v) {
        return static_cast<int>(std::lround(static_cast<float>(std::lround(v)) * scale_));
    };
    const int left = device(layout.left) - mask.margin;
    const int top = device(layout.top) - mask.margin;
    for (int my = 0; my < mask.height; ++my) {
        const int y = top + my;
        if (y < bandTop_ || y >= bandBottom_) continue;
        std::uint32_t* out = &frame_.pixels[static_cast<std::size_t>(y) * frame_.width];
        const std::uint8_t* coverage = &mask.alpha[static_cast<std::size_t>(my) * mask.width];
        for (int mx = 0; mx < mask.width; ++mx) {
            const int x = left + mx;
            if (x < 0 || x >= frame_.width || coverage[mx] == 0) continue;
            out[x] = solid.Over(out[x], Opacity(alpha, coverage[mx]));
        }
    }
}
