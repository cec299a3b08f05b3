/*
 * Fills an axis-aligned ellipse in the brush colour over the current band, with the centre and
 * radii scaled from game units to device pixels. Each pixel is covered according to a first-order
 * estimate of its signed distance to the border.
 */
#include "gfx/software_surface.h"

#include <algorithm>
#include <cmath>

#include "gfx/surface_pixels.h"

// Filled ellipses, each pixel covered by its signed distance to the border.

void SoftwareSurface::FillEllipse(PointF gameCentre, float gameRadiusX, float gameRadiusY) {
    const PointF centre{gameCentre.x * scale_, gameCentre.y * scale_};
    const float radiusX = gameRadiusX * scale_, radiusY = gameRadiusY * scale_;
    // Zero or negative radii draw nothing, and this also keeps the divisions below off zero.
    if (radiusX <= 0.0f || radiusY <= 0.0f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radiusX - 1)));
    const int x1 = std::min(frame_.width, static_cast<int>(std::ceil(centre.x + radiusX + 1)));
    const int y0 = std::max(bandTop_, static_cast<int>(std::floor(centre.y - radiusY - 1)));
    const int y1 = std::min(bandBottom_, static_cast<int>(std::ceil(centre.y + radiusY + 1)));
    const SolidBlend solid = BlendFor(brush_);
    const float alpha = std::clamp(brush_.a, 0.0f, 1.0f);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* out = &frame_.pixels[static_cast<std::size_t>(y) * frame_.width];
        const float ny = (static_cast<float>(y) + 0.5f - centre.y) / radiusY;
        for (int x = x0; x < x1; ++x) {
            const float nx = (static_cast<float>(x) + 0.5f - centre.x) / radiusX;
            const float k = std::sqrt(nx * nx + ny * ny);
            float distance;  // signed distance to the border, in pixels, to first order
            if (k > 0.0f) {
                const float gx = nx / (radiusX * k), gy = ny / (radiusY * k);
                // The distance is the level value less one, divided by the gradient's length. For
                // a circle of radius 10, a pixel centre 12 pixels out gives k = 1.2, gx = 0.1 and
                // a distance of 2.
                distance = (k - 1.0f) / std::sqrt(gx * gx + gy * gy);
            } else {
                distance = -std::min(radiusX, radiusY);
            }
            // A pixel centre on the border gets half cover; one half a pixel inside gets full
            // cover.
            const float cover = std::clamp(0.5f - distance, 0.0f, 1.0f);
            if (cover > 0.0f) out[x] = solid.Over(out[x], Opacity(alpha, cover));
        }
    }
}
