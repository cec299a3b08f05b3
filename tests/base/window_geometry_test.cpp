#include <gtest/gtest.h>

#include "base/window_geometry.h"

namespace {

TEST(WindowGeometry, CentresTheOuterWindowOnTheWorkArea) {
    const WindowPlacement p = CentreWindow(1920, 1040, FrameMetrics{3, 3, 23});
    EXPECT_EQ(p.width, 606);
    EXPECT_EQ(p.height, 749);
    EXPECT_EQ(p.x, 657);
    EXPECT_EQ(p.y, 146);
}

TEST(WindowGeometry, HalvesTruncateTowardZero) {
    // Odd sizes: 1281 / 2 = 640, 601 / 2 = 300; a tiny work area gives negative places.
    const WindowPlacement odd = CentreWindow(1281, 1025, FrameMetrics{0, 0, 0});
    EXPECT_EQ(odd.x, 640 - 300);
    EXPECT_EQ(odd.y, 512 - 360);
    const WindowPlacement tiny = CentreWindow(101, 0, FrameMetrics{1, 1, 0});
    EXPECT_EQ(tiny.width, 602);
    EXPECT_EQ(tiny.x, 50 - 301);
    EXPECT_EQ(tiny.y, 0 - 361);
}

// A work area that holds the window and its frame keeps the fixed 600 x 720 where the formula
// puts it; a smaller one scales the client area down, its shape kept, with the whole frame on
// the work area.
TEST(WindowGeometry, AWindowThatDoesNotFitIsScaledDownWholeOntoTheWorkArea) {
    const FrameMetrics openbox{1, 1, 21};
    const struct {
        const char* screen;
        WorkArea work;
        int clientWidth, clientHeight;
    } cases[] = {
        {"1920 x 1080", {0, 0, 1920, 1080}, 600, 720},
        {"1366 x 768, 32 px panel below", {0, 0, 1366, 736}, 594, 713},
        {"1366 x 768, 32 px panel above", {0, 32, 1366, 736}, 594, 713},
        {"1280 x 720", {0, 0, 1280, 720}, 581, 697},
        {"800 x 600", {0, 0, 800, 600}, 481, 577},
    };
    for (const auto& screen : cases) {
        const FittedWindow fitted = FitWindow(screen.work, openbox);
        EXPECT_EQ(fitted.clientWidth, screen.clientWidth) << screen.screen;
        EXPECT_EQ(fitted.clientHeight, screen.clientHeight) << screen.screen;
        const WindowPlacement& outer = fitted.outer;
        EXPECT_EQ(outer.width, fitted.clientWidth + 2) << screen.screen;
        EXPECT_EQ(outer.height, fitted.clientHeight + 23) << screen.screen;
        EXPECT_GE(outer.x, screen.work.x) << screen.screen;
        EXPECT_GE(outer.y, screen.work.y) << screen.screen;
        EXPECT_LE(outer.x + outer.width, screen.work.x + screen.work.width) << screen.screen;
        EXPECT_LE(outer.y + outer.height, screen.work.y + screen.work.height) << screen.screen;
    }
    // Where it fits, the place is the formula's.
    const FittedWindow fits = FitWindow({0, 0, 1920, 1040}, FrameMetrics{3, 3, 23});
    const WindowPlacement formula = CentreWindow(1920, 1040, FrameMetrics{3, 3, 23});
    EXPECT_EQ(fits.outer.x, formula.x);
    EXPECT_EQ(fits.outer.y, formula.y);
}

}  // namespace
