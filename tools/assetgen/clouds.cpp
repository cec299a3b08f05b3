#include "assetgen/clouds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assetgen/house_style.h"
#include "assetgen/noise.h"
#include "assetgen/terrain.h"

namespace {

double Mix(double a, double b, double t) {
    return a + (b - a) * t;
}

// How thick the cloud is at each pixel, 0 (clear sky) to 1, on the layer's grid.
std::vector<float> Thickness(int width, int height, double scale) {
    const PeriodicNoise shape(61, kGroundPeriod), warp(67, kGroundPeriod), puffs(71, kGroundPeriod);
    std::vector<float> thickness(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // In 1x pixels, so that both scales show the same clouds.
            const double fx = (x + 0.5) / scale, fy = (y + 0.5) / scale;
            // Bent by a second noise so that the banks billow instead of lying in a grid.
            const double bend = (warp.At(fx, fy, 96, 3) - 0.5) * 90.0;
            const double body = shape.At(fx + bend, fy + bend * 0.5, 192, 4);
            const double detail = puffs.At(fx, fy, 24, 3);
            const double n = body * 0.82 + detail * 0.18;
            thickness[static_cast<std::size_t>(y) * width + x] =
                static_cast<float>(SmoothStep(0.54, 0.74, n));
        }
    }
    return thickness;
}

std::uint32_t Premultiplied(double r, double g, double b, double a) {
    const auto byte = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    return (byte(a) << 24) | (byte(r * a) << 16) | (byte(g * a) << 8) | byte(b * a);
}

}  // namespace

cairo_surface_t* CloudLayer(int scale) {
    const int width = kGroundWidth * scale, height = kGroundPeriod * scale;
    const std::vector<float> thickness = Thickness(width, height, scale);
    const auto at = [&](int x, int y) {
        x = std::clamp(x, 0, width - 1);
        y = ((y % height) + height) % height;  // the layer wraps up and down
        return static_cast<double>(thickness[static_cast<std::size_t>(y) * width + x]);
    };
    // A step towards the sun, in pixels: up the field and to the left.
    const double sunLength = std::hypot(kSunX, kSunZ);
    const double stepX = kSunX / sunLength * 5.0 * scale, stepY = -kSunZ / sunLength * 5.0 * scale;
    // Where a cloud's shadow falls: down the field and to the right of it.
    const double shadowX = 16.0 * scale, shadowY = 14.0 * scale;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const double t = at(x, y);
            // Each cloud's shadow falls on what lies below it, away from the sun.
            const double shadow = 0.2 * at(static_cast<int>(std::lround(x - shadowX)),
                                           static_cast<int>(std::lround(y - shadowY)));
            if (t <= 0.0) {
                row[x] = Premultiplied(0, 0, 0, shadow);
                continue;
            }
            // Vapour: the thick tops catch the sun and burn white-gold, the thin skirts and the
            // side away from the sun sit in cool blue shade. Lit from the cloud's own bulk, not
            // from its ripples, so the relief stays soft.
            const double towardSun = at(static_cast<int>(std::lround(x + 2 * stepX)),
                                        static_cast<int>(std::lround(y + 2 * stepY)));
            const double light = std::clamp(0.25 + 0.85 * t + 0.9 * (t - towardSun), 0.0, 1.0);
            const double r = Mix(0.46, 0.98, light), g = Mix(0.52, 0.95, light),
                         b = Mix(0.66, 0.88, light);
            // Thin, soft edges; never opaque, so the ground shows through everywhere. The
            // shadow shows under the cloud's thin parts.
            const double alpha = 0.56 * std::pow(t, 1.1);
            const double under = shadow * (1 - alpha);
            const double total = alpha + under;
            row[x] = Premultiplied(r * alpha / total, g * alpha / total, b * alpha / total, total);
        }
    }
    cairo_surface_mark_dirty(layer);
    return layer;
}
