#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "assetgen/hud.h"
#include "base/field_size.h"
#include "game/sprite_atlas.h"
#include "game/stage/fighter.h"

namespace {

// The locked sight's parts alone, at the sheet's scale: the ink (alpha above a trace) of its
// cell, row by row.
std::vector<bool> Ink(SightParts parts, int scale) {
    const RectF cell = SpriteAtlas::kLockedSight;
    const int width = static_cast<int>(cell.right - cell.left) * scale;
    const int height = static_cast<int>(cell.bottom - cell.top) * scale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -cell.left, -cell.top);
    DrawSight(cr, true, parts);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<bool> ink(static_cast<std::size_t>(width) * height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x)
            ink[static_cast<std::size_t>(y) * width + x] = (row[x] >> 24) > 16;
    }
    cairo_surface_destroy(surface);
    return ink;
}

// "TARGET ACQUIRED" and "LOCK ON" read whole: no tick, bracket or cross hair comes within two
// pixels of their letters, on either sheet.
TEST(Sight, TheCaptionsStayClearOfTheLines) {
    for (const int scale : {1, 2}) {
        const std::vector<bool> captions = Ink(SightParts::Captions, scale);
        const std::vector<bool> lines = Ink(SightParts::Lines, scale);
        const int width = 400 * scale, height = 300 * scale, reach = 2 * scale;
        int letters = 0, touched = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!captions[static_cast<std::size_t>(y) * width + x]) continue;
                ++letters;
                bool near = false;
                for (int dy = -reach; dy <= reach && !near; ++dy) {
                    for (int dx = -reach; dx <= reach && !near; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        near = nx >= 0 && ny >= 0 && nx < width && ny < height &&
                               lines[static_cast<std::size_t>(ny) * width + nx];
                    }
                }
                touched += near ? 1 : 0;
            }
        }
        EXPECT_GT(letters, 200 * scale * scale) << "no captions drawn at scale " << scale;
        EXPECT_EQ(touched, 0) << "caption pixels within " << reach << " of a line at scale "
                              << scale;
    }
}

// Where the fighter flies, the locked sight goes (it is centred over it): from x 24 to 576 of a
// field 600 wide. The captions stay whole on screen at every place, at both densities.
TEST(Sight, TheCaptionsStayWholeOnScreenWhereverTheSightGoes) {
    const int leftmost = static_cast<int>(kFighterMinX), rightmost = static_cast<int>(kFighterMaxX);
    for (const int scale : {1, 2}) {
        const std::vector<bool> ink = Ink(SightParts::Captions, scale);
        const int width = 400 * scale, height = 300 * scale;
        int first = width, last = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!ink[static_cast<std::size_t>(y) * width + x]) continue;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        ASSERT_LE(first, last) << "no captions at scale " << scale;
        // The cell's column c lands at sight + c / scale - 200 on the field.
        EXPECT_GE(leftmost + first / scale - 200, 0) << "cut at the left, scale " << scale;
        EXPECT_LT(rightmost + (last + 1) / scale - 200, kFieldWidth + 1)
            << "cut at the right, scale " << scale;
    }
}

}  // namespace
