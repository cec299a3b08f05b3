/*
 * Sets a rendered craft over the ground in software. It works out how far the sun throws the
 * craft's shadow and enlarges the canvas by that margin. It then builds a shadow mask from the
 * silhouette, shifted and box-blurred, and, for outlined craft, a rim mask from the silhouette
 * dilated by one 1x pixel. Shadow, rim and then the craft's own premultiplied pixels are laid with
 * the over operator, in that order, into a new ARGB32 surface.
 */
#include "assetgen/grounded.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assetgen/house_style.h"
#include "assetgen/ships.h"

namespace {

// A fully shadowed pixel with nothing over it ends at alpha 140 of 255; a full rim covers 80% and
// gives alpha 204.
constexpr double kShadowOpacity = 140.0 / 255;  // as dark as the city's own shadows
constexpr double kRimOpacity = 0.8;

// A box blur of radius r along rows (step 1) or columns (step width), in place.
void BoxBlur(std::vector<float>& values, int width, int height, int r, bool rows) {
    // Samples past either end of a line count as zero, so the blur fades towards the picture's
    // edges.
    const int lines = rows ? height : width, length = rows ? width : height;
    const int step = rows ? 1 : width;
    std::vector<float> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        float* first = values.data() + (rows ? static_cast<std::size_t>(l) * width : l);
        for (int i = 0; i < length; ++i) line[i] = first[static_cast<std::size_t>(i) * step];
        double sum = 0;
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < length) ? line[i] : 0.0f;
        for (int i = 0; i < length; ++i) {
            first[static_cast<std::size_t>(i) * step] = static_cast<float>(sum / (2 * r + 1));
            const int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= line[out];
            if (in < length) sum += line[in];
        }
    }
}

}  // namespace

cairo_surface_t* Grounded(cairo_surface_t* art, const ShipModel& ship, int scale, int& margin) {
    // A point h above the ground casts its shadow h * (sun's run / sun's rise) away from the sun:
    // to the right and down the field.
    const double shadowX = ship.altitude * -kSunX / kSunY;
    const double shadowY = ship.altitude * kSunZ / kSunY;
    const int blur = std::max(1, static_cast<int>(std::lround(ship.altitude * 0.15 * scale)));
    // The margin is in 1x pixels: the larger offset, the blur's reach at 1x and 3 spare. Offsets
    // of 8 and 12 with a blur of 6 at scale 2 give 12 + 3 + 3 = 18, so 36 pixels on each side.
    margin = static_cast<int>(std::ceil(std::max(shadowX, shadowY))) + blur / scale + 3;
    // Cairo requires this flush before its pixels are read directly. art must be ARGB32, since its
    // alpha is read from each pixel's top byte.
    cairo_surface_flush(art);
    const int artWidth = cairo_image_surface_get_width(art);
    const int artHeight = cairo_image_surface_get_height(art);
    const int m = margin * scale;
    const int width = artWidth + 2 * m, height = artHeight + 2 * m;
    const unsigned char* artData = cairo_image_surface_get_data(art);
    const int artStride = cairo_image_surface_get_stride(art);
    const auto artAlpha = [&](int x, int y) -> float {  // in the larger picture's pixels
        x -= m;
        y -= m;
        if (x < 0 || y < 0 || x >= artWidth || y >= artHeight) return 0.0f;
        const auto* row = reinterpret_cast<const std::uint32_t*>(artData + y * artStride);
        return static_cast<float>(row[x] >> 24) / 255.0f;
    };
    // The shadow: the silhouette moved away from the sun and softened.
    std::vector<float> shadow(static_cast<std::size_t>(width) * height, 0.0f);
    if (ship.altitude > 0) {
        const int dx = static_cast<int>(std::lround(shadowX * scale));
        const int dy = static_cast<int>(std::lround(shadowY * scale));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                shadow[static_cast<std::size_t>(y) * width + x] = artAlpha(x - dx, y - dy);
            }
        }
        // Two box passes per axis make a tent kernel 4 * blur + 1 wide, with a softer edge than a
        // single box.
        for (int pass = 0; pass < 2; ++pass) {
            BoxBlur(shadow, width, height, blur, true);
            BoxBlur(shadow, width, height, blur, false);
        }
    }
    // The rim: the silhouette grown by a 1x pixel.
    std::vector<float> rim(static_cast<std::size_t>(width) * height, 0.0f);
    if (ship.outlined) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                float grown = 0;
                // Every offset within a disc of radius scale is tried; the greatest alpha among
                // them grows the silhouette by one 1x pixel.
                for (int oy = -scale; oy <= scale; ++oy) {
                    for (int ox = -scale; ox <= scale; ++ox) {
                        if (ox * ox + oy * oy <= scale * scale) {
                            grown = std::max(grown, artAlpha(x + ox, y + oy));
                        }
                    }
                }
                rim[static_cast<std::size_t>(y) * width + x] = grown;
            }
        }
    }
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            // Premultiplied: the shadow is black, the rim nearly so, each laid over the last.
            double a = kShadowOpacity * shadow[i];
            double r = 0, g = 0, b = 0;
            const double rimAlpha = kRimOpacity * rim[i];
            r = 0.04 * rimAlpha + r * (1 - rimAlpha);
            g = 0.05 * rimAlpha + g * (1 - rimAlpha);
            b = 0.07 * rimAlpha + b * (1 - rimAlpha);
            a = rimAlpha + a * (1 - rimAlpha);
            const int ax = x - m, ay = y - m;
            if (ax >= 0 && ay >= 0 && ax < artWidth && ay < artHeight) {
                const std::uint32_t p =
                    reinterpret_cast<const std::uint32_t*>(artData + ay * artStride)[ax];
                const double pa = (p >> 24) / 255.0;
                r = ((p >> 16) & 0xFF) / 255.0 + r * (1 - pa);
                g = ((p >> 8) & 0xFF) / 255.0 + g * (1 - pa);
                b = (p & 0xFF) / 255.0 + b * (1 - pa);
                a = pa + a * (1 - pa);
            }
            const auto byte = [](double v) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
            };
            row[x] = (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
        }
    }
    cairo_surface_mark_dirty(out);
    return out;
}
