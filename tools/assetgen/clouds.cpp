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

// One puff: a soft oval mass, in 1x pixels, turned by `angle` and weighted (a wisp's puffs are
// light, so that they never thicken into a core).
struct Puff {
    double x, y, rx, ry, angle, weight;
};

// A formation: puffs strung along a gently bent axis at `angle`, biggest in the middle.
void Formation(std::vector<Puff>& puffs, Scatter& random, double cx, double cy, double length,
               double angle, int count, double radius, double flatten, double weight) {
    const double c = std::cos(angle), s = std::sin(angle), bend = random.Range(-0.25, 0.25);
    for (int k = 0; k < count; ++k) {
        const double u = count == 1 ? 0.0 : k / (count - 1.0) - 0.5;  // -0.5 to 0.5
        const double along = u * length,
                     across = bend * length * (0.25 - u * u) + random.Range(-0.3, 0.3) * radius;
        const double r = radius * random.Range(0.7, 1.15) * (1.25 - std::fabs(u));
        puffs.push_back({cx + along * c - across * s, cy + along * s + across * c, r,
                         r * flatten * random.Range(0.8, 1.2), angle + random.Range(-0.4, 0.4),
                         weight * random.Range(0.85, 1.1)});
    }
}

// The sky of one period: a few large banks lying different ways, clumps of middling size, and
// thin wisps drawn out by the wind, spread over the width by a golden-ratio walk so that no column
// goes short and no two formations stand in a row.
std::vector<Puff> Puffs() {
    Scatter random(7031u);
    std::vector<Puff> puffs;
    double walk = 0.3;
    const auto nextX = [&] {
        walk = std::fmod(walk + 0.618034, 1.0);
        return walk * kGroundWidth;
    };
    const double period = kGroundPeriod;
    constexpr double kBankX[] = {0.1, 0.88, 0.5};
    for (int n = 0; n < 3; ++n) {  // banks: broad, several puffs deep
        const double x = kBankX[n] * kGroundWidth + random.Range(-30, 30);
        const double y = (n + random.Range(0.2, 0.8)) * period / 3;
        const double angle = random.Range(-0.8, 0.8), length = random.Range(180, 260);
        for (int row = -1; row <= 1; ++row) {
            const double off = row * random.Range(26, 38);
            Formation(puffs, random, x - std::sin(angle) * off, y + std::cos(angle) * off,
                      length * (row == 0 ? 1.0 : 0.65), angle,
                      (row == 0 ? 8 : 5) + static_cast<int>(random.Next() * 3),
                      random.Range(36, 48) * (row == 0 ? 1.0 : 0.8), random.Range(0.75, 0.95), 1.0);
        }
    }
    constexpr int kClumpColumn[] = {1, 4, 0, 3, 5, 2, 3, 0, 5, 2, 4, 1};
    for (int n = 0; n < 12; ++n) {  // clumps, each sixth of the width in turn, twice
        const double x = (kClumpColumn[n] + random.Range(0.2, 0.8)) * kGroundWidth / 6;
        const double y = (n + random.Range(0.0, 1.0)) * period / 12;
        Formation(puffs, random, x, y, random.Range(36, 70), random.Range(-1.3, 1.3),
                  3 + static_cast<int>(random.Next() * 3), random.Range(18, 30),
                  random.Range(0.65, 1.0), 0.95);
    }
    for (int n = 0; n < 12; ++n) {  // wisps, streaked out along the wind
        const double y = (n + random.Range(0.0, 1.0)) * period / 12;
        Formation(puffs, random, nextX(), y, random.Range(90, 170), random.Range(-0.5, -0.1),
                  3 + static_cast<int>(random.Next() * 2), random.Range(20, 30), 0.5,
                  random.Range(0.45, 0.6));
    }
    return puffs;
}

// The cloud on the layer's grid, which runs `margin` pixels past either side of the field so that
// nothing read near an edge is clamped: how thick it is at each pixel, 0 (clear sky) to 1; its
// bulk, the puffs' masses added up with their rims torn by noise, which goes on rising through the
// cores and so shapes their billows; and how dense its vapour is, which varies inside the cores.
struct Vapour {
    int margin, width;
    std::vector<float> thickness, bulk, density;
};

Vapour Clouds(int width, int height, double scale, int margin) {
    const PeriodicNoise rim(61, kGroundPeriod), warp(67, kGroundPeriod), body(73, kGroundPeriod),
        billow(79, kGroundPeriod);
    const std::vector<Puff> puffs = Puffs();
    const int full = width + 2 * margin;
    std::vector<float> mass(static_cast<std::size_t>(full) * height, 0.0f);
    for (const Puff& p : puffs) {
        const double reach = std::max(p.rx, p.ry);
        const double c = std::cos(p.angle), s = std::sin(p.angle);
        const int x0 = std::max(0, static_cast<int>(std::floor((p.x - reach) * scale)) + margin),
                  x1 = std::min(full, static_cast<int>(std::ceil((p.x + reach) * scale)) + margin);
        const int y0 = static_cast<int>(std::floor((p.y - reach) * scale)),
                  y1 = static_cast<int>(std::ceil((p.y + reach) * scale));
        for (int yy = y0; yy < y1; ++yy) {
            const int y = ((yy % height) + height) % height;  // the layer wraps up and down
            for (int x = x0; x < x1; ++x) {
                const double dx = (x - margin + 0.5) / scale - p.x, dy = (yy + 0.5) / scale - p.y;
                const double u = (dx * c + dy * s) / p.rx, v = (dy * c - dx * s) / p.ry;
                const double q = 1 - (u * u + v * v);
                if (q > 0)
                    mass[static_cast<std::size_t>(y) * full + x] +=
                        static_cast<float>(p.weight * q * q);
            }
        }
    }
    Vapour v{margin, full, std::vector<float>(mass.size()), std::vector<float>(mass.size()),
             std::vector<float>(mass.size())};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < full; ++x) {
            // In 1x pixels, so that both scales show the same clouds.
            const double fx = (x - margin + 0.5) / scale, fy = (y + 0.5) / scale;
            const double torn =
                (warp.At(fx, fy, 48, 2) - 0.5) * 0.6 + (rim.At(fx, fy, 16, 3) - 0.5) * 0.3;
            const std::size_t k = static_cast<std::size_t>(y) * full + x;
            // Inside the cores, billows a few tens of pixels across: the light below models
            // them, so that a bank has form rather than one airbrushed mass.
            const double lobes =
                (billow.At(fx, fy, 18, 2) - 0.5) * 0.35 * SmoothStep(0.2, 0.9, mass[k]);
            v.bulk[k] = static_cast<float>(std::min(mass[k] + torn + lobes, 3.5));
            v.thickness[k] = static_cast<float>(SmoothStep(0.12, 1.0, mass[k] + torn));
            v.density[k] = static_cast<float>(body.At(fx + 17, fy, 48, 3));
        }
    }
    return v;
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
    const Vapour vapour = Clouds(width, height, scale, 24 * scale);
    const auto sample = [&](const std::vector<float>& grid, double x, double y) {
        const int i =
            std::clamp(static_cast<int>(std::lround(x)) + vapour.margin, 0, vapour.width - 1);
        const int j = ((static_cast<int>(std::lround(y)) % height) + height) % height;  // wraps
        return static_cast<double>(grid[static_cast<std::size_t>(j) * vapour.width + i]);
    };
    const auto at = [&](double x, double y) { return sample(vapour.thickness, x, y); };
    const auto bulk = [&](double x, double y) { return sample(vapour.bulk, x, y); };
    const auto density = [&](double x, double y) { return sample(vapour.density, x, y); };
    // A step towards the sun, in pixels: up the field and to the left.
    const double sunLength = std::hypot(kSunX, kSunZ);
    const double stepX = kSunX / sunLength * 6.0 * scale, stepY = -kSunZ / sunLength * 6.0 * scale;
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
            const double shadow = 0.2 * at(x - shadowX, y - shadowY);
            if (t <= 0.0) {
                row[x] = Premultiplied(0, 0, 0, shadow);
                continue;
            }
            // The thick tops and the billows' sides facing the sun catch it and turn white, a
            // touch warm; the thin skirts and the sides away from it sit in cool blue-grey shade.
            const double b0 = bulk(x, y);
            const double facing = b0 - bulk(x + stepX, y + stepY);
            const double light = SmoothStep(0.0, 1.0, 0.22 + 0.18 * b0 + 2.2 * facing);
            const double r = Mix(0.52, 0.97, light), g = Mix(0.56, 0.92, light),
                         b = Mix(0.66, 0.84, light);
            // Thick cores of uneven density, wide thin soft edges; never opaque, so the ground
            // shows through. The shadow shows under the cloud's thin parts.
            const double core = Mix(0.52, 0.84, SmoothStep(0.3, 0.7, density(x, y)));
            const double alpha = core * std::pow(t, 1.5);
            const double under = shadow * (1 - alpha);
            const double total = alpha + under;
            row[x] = Premultiplied(r * alpha / total, g * alpha / total, b * alpha / total, total);
        }
    }
    cairo_surface_mark_dirty(layer);
    return layer;
}
