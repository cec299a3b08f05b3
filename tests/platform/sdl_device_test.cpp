/*
 * Runs SdlDevice through OnPaint with SDL's software renderer drawing into a 600 by 720 memory
 * surface, so drawn pixels can be read back directly. The renderer factory counts its calls and
 * returns null while failRenderer_ is set, which lets tests check when renderers are built. Each
 * paint draws the 8 by 8 background bitmap to the top-left corner.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <mutex>

#include "app/sdl_device.h"
#include "frame/paint_cycle.h"

namespace {

// The window device on SDL's software renderer over a memory surface: no display needed.
class SdlDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_ = SDL_CreateRGBSurfaceWithFormat(0, 600, 720, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(screen_, nullptr);
        images_.background.width = images_.background.height = 8;
        // An 8 by 8 bitmap has 64 pixels, all one value; the sprite sheet is a copy of it.
        images_.background.pixels.assign(64, 0xFF00FF00u);
        images_.spriteSheet = images_.background;
        ASSERT_TRUE(text_.Create());
        SDL_Surface* screen = screen_;
        device_ = std::make_unique<SdlDevice>(
            [this, screen]() -> SDL_Renderer* {
                ++renderersMade_;
                return failRenderer_ ? nullptr : SDL_CreateSoftwareRenderer(screen);
            },
            images_, text_);
    }
    void TearDown() override {
        // The device goes first because its renderer draws into screen_, which is freed next.
        device_.reset();
        SDL_FreeSurface(screen_);
    }
    bool Paint() {
        return OnPaint(
            *device_, lock_,
            [](DrawingSurface& s) {
                s.DrawBitmap(BitmapId::Background, {0, 0, 8, 8}, 1.0f, {0, 0, 8, 8});
            },
            [this] { ++invalidations_; });
    }
    std::uint32_t ScreenPixel(int x, int y) {
        // The pitch is in bytes and may include row padding, so it is divided by 4 to give 32-bit
        // words per row. The mask drops the top byte, which the RGB888 format leaves unused.
        return static_cast<const std::uint32_t*>(screen_->pixels)[y * screen_->pitch / 4 + x] &
               0xFFFFFFu;
    }

    SDL_Surface* screen_ = nullptr;
    GameImages images_;
    TextFormat text_;
    std::unique_ptr<SdlDevice> device_;
    std::mutex lock_;
    int renderersMade_ = 0;
    int invalidations_ = 0;
    bool failRenderer_ = false;
};

TEST_F(SdlDeviceTest, PresentsTheFrame) {
    ASSERT_TRUE(Paint());
    EXPECT_EQ(ScreenPixel(4, 4), 0x00FF00u);
    // (20, 20) lies outside the 8 by 8 drawing, so it keeps the black clear color.
    EXPECT_EQ(ScreenPixel(20, 20), 0u);
    EXPECT_EQ(renderersMade_, 1);
    ASSERT_TRUE(Paint());
    EXPECT_EQ(renderersMade_, 1);  // made once, kept
}

TEST_F(SdlDeviceTest, LostDeviceIsRebuiltWholeByTheNextPaint) {
    ASSERT_TRUE(Paint());
    // The next paint ends with the device lost, so its resources and renderer are dropped and one
    // repaint is asked for.
    device_->MarkDeviceLost();
    EXPECT_TRUE(Paint());  // the lost frame still counted as a step
    EXPECT_EQ(invalidations_, 1);
    EXPECT_FALSE(device_->HasResources());
    EXPECT_EQ(device_->Renderer(), nullptr);
    EXPECT_TRUE(Paint());
    // The factory runs a second time only because the lost device left no renderer.
    EXPECT_EQ(renderersMade_, 2);
    EXPECT_EQ(ScreenPixel(4, 4), 0x00FF00u);
}

TEST_F(SdlDeviceTest, NoRendererMeansNoFrameAndARetryNextTime) {
    failRenderer_ = true;
    EXPECT_FALSE(Paint());
    EXPECT_FALSE(device_->HasResources());
    failRenderer_ = false;
    EXPECT_TRUE(Paint());
    EXPECT_EQ(ScreenPixel(4, 4), 0x00FF00u);
}

}  // namespace
