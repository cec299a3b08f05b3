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

// One puff of a bank: a soft round mass, in 1x pixels.
struct Puff {
    double x, y, r;
};

// The banks, spread evenly over the band: one every 64 rows, each sixth of the width taking its
// turn in an order where no two neighbours line up, so that every part gets its share. Each bank
// is a row of puffs leaning a little, biggest in the middle.
std::vector<Puff> Puffs() {
    constexpr int kBanks = kGroundPeriod / 64;
    constexpr int kColumnOrder[] = {1, 4, 0, 3, 5, 2};
    Scatter random(7031u);
    std::vector<Puff> puffs;
    for (int n = 0; n < kBanks; ++n) {
        const double cx = (kColumnOrder[n % 6] + 0.5) * kGroundWidth / 6 + random.Range(-20, 20);
        const double cy = (n + random.Range(0.2, 0.8)) * kGroundPeriod / kBanks;
        const double size = random.Range(0.85, 1.15), lean = random.Range(-0.35, 0.35);
        const int count = 4 + static_cast<int>(random.Next() * 3);
        for (int k = 0; k < count; ++k) {
            const double u = count == 1 ? 0.0 : k / (count - 1.0) - 0.5;  // -0.5 to 0.5
            const double along = u * 26 * count * size;
            puffs.push_back({cx + along, cy + along * lean + random.Range(-8, 8),
                             size * random.Range(30, 44) * (1.2 - std::fabs(u))});
        }
    }
    return puffs;
}

// The cloud on the layer's grid: how thick it is at each pixel, 0 (clear sky) to 1, and its bulk,
// the puffs' masses added up with their rims torn by noise, which goes on rising through the
// cores and so shapes their billows.
struct Vapour {
    std::vector<float> thickness, bulk;
};

Vapour Clouds(int width, int height, double scale) {
    const PeriodicNoise rim(61, kGroundPeriod), warp(67, kGroundPeriod);
    const std::vector<Puff> puffs = Puffs();
    std::vector<float> mass(static_cast<std::size_t>(width) * height, 0.0f);
    for (const Puff& p : puffs) {
        const int x0 = std::max(0, static_cast<int>((p.x - p.r) * scale)),
                  x1 = std::min(width, static_cast<int>((p.x + p.r) * scale) + 1);
        const int y0 = static_cast<int>(std::floor((p.y - p.r) * scale)),
                  y1 = static_cast<int>(std::ceil((p.y + p.r) * scale));
        for (int yy = y0; yy < y1; ++yy) {
            const int y = ((yy % height) + height) % height;  // the layer wraps up and down
            for (int x = x0; x < x1; ++x) {
                const double dx = (x + 0.5) / scale - p.x, dy = (yy + 0.5) / scale - p.y;
                const double q = 1 - (dx * dx + dy * dy) / (p.r * p.r);
                if (q > 0)
                    mass[static_cast<std::size_t>(y) * width + x] += static_cast<float>(q * q);
            }
        }
    }
    Vapour v{std::vector<float>(mass.size()), std::vector<float>(mass.size())};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // In 1x pixels, so that both scales show the same clouds.
            const double fx = (x + 0.5) / scale, fy = (y + 0.5) / scale;
            const double torn =
                (warp.At(fx, fy, 48, 2) - 0.5) * 0.6 + (rim.At(fx, fy, 16, 2) - 0.5) * 0.3;
            const std::size_t k = static_cast<std::size_t>(y) * width + x;
            v.bulk[k] = static_cast<float>(std::min(mass[k] + torn, 2.0));
            v.thickness[k] = static_cast<float>(SmoothStep(0.25, 0.95, mass[k] + torn));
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
    const Vapour vapour = Clouds(width, height, scale);
    const auto sample = [&](const std::vector<float>& grid, double x, double y) {
        const int i = std::clamp(static_cast<int>(std::lround(x)), 0, width - 1);
        const int j = ((static_cast<int>(std::lround(y)) % height) + height) % height;  // wraps
        return static_cast<double>(grid[static_cast<std::size_t>(j) * width + i]);
    };
    const auto at = [&](double x, double y) { return sample(vapour.thickness, x, y); };
    const auto bulk = [&](double x, double y) { return sample(vapour.bulk, x, y); };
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
            // The thick tops and the billows' sides facing the sun catch it and turn warm white,
            // the thin skirts and the sides away from it sit in cool blue-grey shade.
            const double b0 = bulk(x, y);
            const double facing = b0 - bulk(x + stepX, y + stepY);
            const double light = std::clamp(0.3 + 0.25 * b0 + 2.2 * facing, 0.0, 1.0);
            const double r = Mix(0.52, 0.99, light), g = Mix(0.58, 0.96, light),
                         b = Mix(0.72, 0.90, light);
            // Thick cores, thin soft edges; never opaque, so the ground shows through. The
            // shadow shows under the cloud's thin parts.
            const double alpha = 0.76 * std::pow(t, 1.4);
            const double under = shadow * (1 - alpha);
            const double total = alpha + under;
            row[x] = Premultiplied(r * alpha / total, g * alpha / total, b * alpha / total, total);
        }
    }
    cairo_surface_mark_dirty(layer);
    return layer;
}
