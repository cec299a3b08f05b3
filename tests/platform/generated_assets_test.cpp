/*
 * Checks the generated image files against the rectangles and sizes the game reads them with. The
 * sprite sheet must match its expected extent. Every atlas rectangle must hold some ink, and no
 * visible pixel may lie outside the rectangles' inner areas. The background image must hold two
 * 600-column layers, each repeated 768 rows below itself, with the upper one fully opaque and the
 * lower one mostly transparent. A painted cover must sit to the right of the layers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/image_extents.h"
#include "game/sprite_atlas.h"
#include "gfx/png_image.h"

namespace {

// Root folder of the generated assets, taken from the GRYVEL_ASSET_DIR macro; each test appends an
// image path to it.
const std::string kAssets = GRYVEL_ASSET_DIR;

struct Sprite {
    const char* name;
    int left, top, right, bottom;
};

// The float coordinates are cut toward zero by static_cast, so a cell edge at 12.7 is checked as
// 12.
Sprite Named(const char* name, const RectF& cell) {
    return Sprite{name, static_cast<int>(cell.left), static_cast<int>(cell.top),
                  static_cast<int>(cell.right), static_cast<int>(cell.bottom)};
}

// Every rectangle the game reads from the sprite sheet.
std::vector<Sprite> SheetSprites() {
    std::vector<Sprite> sprites = {
        Named("fighter", SpriteAtlas::kFighter),
        Named("option", SpriteAtlas::kOption),
        Named("enemy fighter", SpriteAtlas::kEnemyFighter),
        Named("yellow spark", SpriteAtlas::kYellowSpark),
        Named("orange spark", SpriteAtlas::kOrangeSpark),
        Named("debris", SpriteAtlas::kDebris),
        Named("lock marker", SpriteAtlas::kLockMarker),
        Named("idle sight", SpriteAtlas::kIdleSight),
        Named("locked sight", SpriteAtlas::kLockedSight),
    };
    // Large enemy designs are numbered from 1 up to and including kLargeEnemyDesigns, and all of
    // them share one name in failure messages.
    for (int t = 1; t <= SpriteAtlas::kLargeEnemyDesigns; ++t) {
        sprites.push_back(Named("large enemy", SpriteAtlas::LargeEnemyCell(t)));
    }
    return sprites;
}

// Pixels are stored row-major, one 32-bit word each, and the top byte is read as alpha, so a word
// of 0x80FFFFFF gives 128.
int Alpha(const DecodedImage& image, int x, int y) {
    return static_cast<int>(image.pixels[static_cast<std::size_t>(y) * image.width + x] >> 24);
}

TEST(GeneratedAssets, SpriteSheetKeepsEverySpriteInsideItsRectangle) {
    const DecodedImage sheet = DecodePng(kAssets + "/images/jiki1.png");
    ASSERT_EQ(sheet.width, kSpriteSheetExtent.width);
    ASSERT_EQ(sheet.height, kSpriteSheetExtent.height);
    const std::vector<Sprite> sprites = SheetSprites();
    // Which sprite, if any, owns each pixel's inner area (its rectangle less one pixel).
    std::vector<int> owner(static_cast<std::size_t>(sheet.width) * sheet.height, -1);
    for (int s = 0; s < static_cast<int>(sprites.size()); ++s) {
        const Sprite& sp = sprites[s];
        int inked = 0;
        // Only the inner area is claimed, one pixel in from each edge, so ink touching a
        // rectangle's border counts as stray below. For example, a 10 by 10 rectangle claims 8 by
        // 8, or 64 pixels. Where rectangles overlap, the later sprite overwrites the owner, which
        // is harmless because only "owned or not" is checked.
        for (int y = sp.top + 1; y < sp.bottom - 1; ++y) {
            for (int x = sp.left + 1; x < sp.right - 1; ++x) {
                owner[static_cast<std::size_t>(y) * sheet.width + x] = s;
                inked += Alpha(sheet, x, y) > 0;
            }
        }
        // The blank test uses the full rectangle's area with integer division. A 32 by 32 sprite
        // gives 1024 / 100 = 10, so it needs at least 11 inked inner pixels.
        const int area = (sp.right - sp.left) * (sp.bottom - sp.top);
        EXPECT_GT(inked, area / 100)
            << sp.name << " at " << sp.left << "," << sp.top << " is blank";
    }
    int stray = 0;
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            // A pixel counts as stray only if no sprite claims it and its alpha is nonzero.
            if (owner[static_cast<std::size_t>(y) * sheet.width + x] < 0 &&
                Alpha(sheet, x, y) != 0) {
                ++stray;
            }
        }
    }
    EXPECT_EQ(stray, 0) << "pixels outside every sprite (or in a sprite's one-pixel margin)";
}

TEST(GeneratedAssets, BackgroundLayersRepeatEvery768RowsAndTheBackIsOpaque) {
    const DecodedImage back = DecodePng(kAssets + "/images/back01.png");
    ASSERT_EQ(back.width, kBackgroundExtent.width);
    ASSERT_EQ(back.height, kBackgroundExtent.height);
    int backTransparent = 0;
    long frontAlpha = 0;
    // The layer at row 0 is compared with rows 768 to 1535, and the one at 1536 with rows 2304 to
    // 3071; only columns 0 to 599 belong to the layers.
    for (int layerTop : {0, 1536}) {
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 600; ++x) {
                const std::size_t upper = static_cast<std::size_t>(layerTop + y) * back.width + x;
                const std::size_t lower = upper + static_cast<std::size_t>(768) * back.width;
                ASSERT_EQ(back.pixels[upper], back.pixels[lower])
                    << "layer at " << layerTop << ", row " << y << ", column " << x;
                if (layerTop == 0) backTransparent += (back.pixels[upper] >> 24) != 255;
                if (layerTop == 1536) frontAlpha += back.pixels[upper] >> 24;
            }
        }
    }
    EXPECT_EQ(backTransparent, 0);
    // Alpha sum over the 600 by 768 front layer as a fraction of fully opaque; a layer whose every
    // pixel had alpha 51 would give 0.2.
    const double meanFrontAlpha = static_cast<double>(frontAlpha) / (600.0 * 768 * 255);
    EXPECT_GT(meanFrontAlpha, 0.02);  // something is there
    EXPECT_LT(meanFrontAlpha, 0.4);   // but mostly transparent
    // The cover picture is painted, edge to edge.
    int coverBlank = 0;
    // Samples every eighth row and column of the area right of the layers: 96 rows by 150 columns,
    // or 14400 pixels, none of which may be fully transparent.
    for (int y = 0; y < 768; y += 8) {
        for (int x = 600; x < 1800; x += 8) coverBlank += Alpha(back, x, y) == 0;
    }
    EXPECT_EQ(coverBlank, 0);
}

}  // namespace
