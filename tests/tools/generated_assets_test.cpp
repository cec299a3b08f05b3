#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/field_size.h"
#include "base/image_extents.h"
#include "frame/frame_presenter.h"
#include "frame/step_loop.h"
#include "game/background_atlas.h"
#include "game/lap.h"
#include "game/sprite_atlas.h"
#include "gfx/load_images.h"
#include "gfx/png_image.h"
#include "sim/busy_player.h"

namespace {

const std::string kAssets = GRYVEL_ASSET_DIR;

struct Sprite {
    const char* name;
    int left, top, right, bottom;
};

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
    for (int t = 1; t <= SpriteAtlas::kLargeEnemyDesigns; ++t) {
        sprites.push_back(Named("large enemy", SpriteAtlas::LargeEnemyCell(t)));
    }
    return sprites;
}

int Alpha(const DecodedImage& image, int x, int y) {
    return static_cast<int>(image.pixels[static_cast<std::size_t>(y) * image.width + x] >> 24);
}

TEST(GeneratedAssets, SpriteSheetKeepsEverySpriteInsideItsRectangle) {
    const DecodedImage sheet = DecodePng(kAssets + "/" + kSpriteSheetPath);
    ASSERT_EQ(sheet.width, kSpriteSheetExtent.width);
    ASSERT_EQ(sheet.height, kSpriteSheetExtent.height);
    const std::vector<Sprite> sprites = SheetSprites();
    // Which sprite, if any, owns each pixel's inner area (its rectangle less its two outermost
    // pixel rings, which stay empty: no sprite is cut at its edge).
    std::vector<int> owner(static_cast<std::size_t>(sheet.width) * sheet.height, -1);
    for (int s = 0; s < static_cast<int>(sprites.size()); ++s) {
        const Sprite& sp = sprites[s];
        int inked = 0;
        for (int y = sp.top + 2; y < sp.bottom - 2; ++y) {
            for (int x = sp.left + 2; x < sp.right - 2; ++x) {
                owner[static_cast<std::size_t>(y) * sheet.width + x] = s;
                inked += Alpha(sheet, x, y) > 0;
            }
        }
        const int area = (sp.right - sp.left) * (sp.bottom - sp.top);
        EXPECT_GT(inked, area / 100)
            << sp.name << " at " << sp.left << "," << sp.top << " is blank";
    }
    int stray = 0;
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            if (owner[static_cast<std::size_t>(y) * sheet.width + x] < 0 &&
                Alpha(sheet, x, y) != 0) {
                ++stray;
            }
        }
    }
    EXPECT_EQ(stray, 0) << "pixels outside every sprite (or in a sprite's two outermost rings)";
}

// Keeps the draws of the burst particles (sparks and debris) of one step.
class BurstDraws : public DrawingSurface {
  public:
    struct Draw {
        RectF destination, source;
    };
    std::vector<Draw> draws;

    void SetColor(const ColorF&) override {}
    void DrawBitmap(BitmapId, const RectF& destination, float, const RectF& source) override {
        for (const RectF& burst :
             {SpriteAtlas::kYellowSpark, SpriteAtlas::kOrangeSpark, SpriteAtlas::kDebris}) {
            if (source.left == burst.left && source.top == burst.top) {
                draws.push_back({destination, source});
            }
        }
    }
    void DrawLine(PointF, PointF, float) override {}
    void FillEllipse(PointF, float, float) override {}
    void SetTextAlignment(TextAlignment) override {}
    void DrawText(std::string_view, const RectF&) override {}
    void DrawGlowLine(std::uint32_t, PointF, PointF) override {}
};

// A kill reads as a kill, not as tiles over the field: at the lap's busiest burst step (a
// player who fires throughout), the sparks and debris cover at most 8 % of the field with an
// alpha of one half or more.
TEST(GeneratedAssets, BurstsLeaveTheFieldReadable) {
    const DecodedImage sheet = DecodePng(kAssets + "/" + kSpriteSheetPath);
    // Each step's drawing, read for its burst particles; the busiest kept.
    struct Busiest : StepObserver {
        bool AfterStep(const StepReport& report) override {
            BurstDraws step;
            report.drawing.Replay(step);
            if (step.draws.size() > draws.size()) {
                draws = step.draws;
                at = report.step;
            }
            return true;
        }
        std::vector<BurstDraws::Draw> draws;
        long at = 0;
    } busiest;
    BusyPlayer player;
    HeadlessPresenter presenter(1.0f);
    StepLoop loop(RuleSet::LockOn, player, nullptr, nullptr, presenter);
    loop.Watch(busiest);
    for (long step = 0; step < kLapSteps; ++step) loop.Step(/*render=*/false);
    ASSERT_GT(busiest.draws.size(), 100u) << "no burst to measure";
    // The particles are drawn at their cells' size: the covered pixels are the cell's own.
    std::vector<bool> covered(kFieldWidth * kFieldHeight, false);
    for (const BurstDraws::Draw& draw : busiest.draws) {
        const int left = static_cast<int>(std::floor(draw.destination.left));
        const int top = static_cast<int>(std::floor(draw.destination.top));
        const int width = static_cast<int>(draw.source.right - draw.source.left);
        const int height = static_cast<int>(draw.source.bottom - draw.source.top);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int fx = left + x, fy = top + y;
                if (fx < 0 || fy < 0 || fx >= kFieldWidth || fy >= kFieldHeight) continue;
                const int alpha = Alpha(sheet, static_cast<int>(draw.source.left) + x,
                                        static_cast<int>(draw.source.top) + y);
                if (alpha >= 128) covered[static_cast<std::size_t>(fy) * kFieldWidth + fx] = true;
            }
        }
    }
    const double share =
        static_cast<double>(std::count(covered.begin(), covered.end(), true)) / covered.size();
    std::printf("busiest burst step %ld: %zu particles drawn, %.1f %% of the field covered\n",
                busiest.at, busiest.draws.size(), 100 * share);
    EXPECT_LE(share, 0.08);
}

// The large designs built round a reactor show it glowing: its hot core (white through orange)
// fills much of a 30 px window over it, where a dark well once hid it under its cap.
TEST(GeneratedAssets, ReactorCoresGlowThroughTheirWells) {
    const DecodedImage sheet = DecodePng(kAssets + "/" + kSpriteSheetPath);
    struct Core {
        int design, below;  // the core's place: the cell's centre, this far below it
    };
    for (const Core core : {Core{2, 0}, Core{3, 0}, Core{9, 0}, Core{13, 40}}) {
        const RectF cell = SpriteAtlas::LargeEnemyCell(core.design);
        const int cx = static_cast<int>(cell.left + cell.right) / 2;
        const int cy = static_cast<int>(cell.top + cell.bottom) / 2 + core.below;
        int hot = 0;
        for (int y = cy - 15; y < cy + 15; ++y) {
            for (int x = cx - 15; x < cx + 15; ++x) {
                const std::uint32_t p = sheet.pixels[static_cast<std::size_t>(y) * sheet.width + x];
                const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                hot += r >= 230 && g >= 90 && r - b >= 70 ? 1 : 0;
            }
        }
        EXPECT_GE(hot, 150) << "design " << core.design << ": " << hot << " hot pixels of 900";
    }
}

TEST(GeneratedAssets, BackgroundLayersRepeatEvery768RowsAndTheBackIsOpaque) {
    namespace atlas = BackgroundAtlas;
    const DecodedImage back = DecodePng(kAssets + "/" + kBackgroundPath);
    ASSERT_EQ(back.width, kBackgroundExtent.width);
    ASSERT_EQ(back.height, kBackgroundExtent.height);
    const int period = static_cast<int>(atlas::kLayerPeriod);
    const int frontTop = static_cast<int>(atlas::kFrontLayer.top);
    int backTransparent = 0;
    long frontAlpha = 0;
    for (int layerTop : {static_cast<int>(atlas::kBackLayer.top), frontTop}) {
        for (int y = 0; y < period; ++y) {
            for (int x = 0; x < kFieldWidth; ++x) {
                const std::size_t upper = static_cast<std::size_t>(layerTop + y) * back.width + x;
                const std::size_t lower = upper + static_cast<std::size_t>(period) * back.width;
                ASSERT_EQ(back.pixels[upper], back.pixels[lower])
                    << "layer at " << layerTop << ", row " << y << ", column " << x;
                if (layerTop != frontTop) backTransparent += (back.pixels[upper] >> 24) != 255;
                if (layerTop == frontTop) frontAlpha += back.pixels[upper] >> 24;
            }
        }
    }
    EXPECT_EQ(backTransparent, 0);
    const double meanFrontAlpha =
        static_cast<double>(frontAlpha) / (double{kFieldWidth} * period * 255);
    EXPECT_GT(meanFrontAlpha, 0.02);  // something is there
    EXPECT_LT(meanFrontAlpha, 0.4);   // but mostly transparent
    // The cover picture is painted, edge to edge.
    int coverBlank = 0;
    const RectF cover = atlas::kCover;
    for (int y = static_cast<int>(cover.top); y < cover.bottom; y += 8) {
        for (int x = static_cast<int>(cover.left); x < cover.right; x += 8) {
            coverBlank += Alpha(back, x, y) == 0;
        }
    }
    EXPECT_EQ(coverBlank, 0);
}

}  // namespace
