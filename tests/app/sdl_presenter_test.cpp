/*
 * Tests SdlPresenter against SDL's software renderer drawing into a 600 by 720 memory surface, so
 * no display is needed. The fixture gives the presenter a factory lambda that counts every
 * renderer asked of it and returns null while failRenderer_ is set; the tests read that count to
 * see when Open makes a renderer again. Most tests present a black frame with an 8 by 8 green
 * square at its top left and read pixels back from the surface.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/sdl_presenter.h"

namespace {

// The window's presenter on SDL's software renderer over a memory surface: no display needed.
class SdlPresenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_ = SDL_CreateRGBSurfaceWithFormat(0, 600, 720, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(screen_, nullptr);
        SDL_Surface* screen = screen_;
        presenter_ = std::make_unique<SdlPresenter>([this, screen]() -> SDL_Renderer* {
            ++renderersMade_;
            return failRenderer_ ? nullptr : SDL_CreateSoftwareRenderer(screen);
        });
        // A black frame with a green square in its top left corner.
        frame_.Resize(600, 720);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) frame_.pixels[y * 600 + x] = 0x00FF00u;
        }
    }
    void TearDown() override {
        presenter_.reset();
        SDL_FreeSurface(screen_);
    }
    std::uint32_t ScreenPixel(int x, int y) {
        // pitch is in bytes, so dividing it by 4 gives the row length in 32-bit pixels; the mask
        // drops the unused top byte of the RGB888 format.
        return static_cast<const std::uint32_t*>(screen_->pixels)[y * screen_->pitch / 4 + x] &
               0xFFFFFFu;
    }

    SDL_Surface* screen_ = nullptr;
    std::unique_ptr<SdlPresenter> presenter_;
    FrameBuffer frame_;
    int renderersMade_ = 0;
    bool failRenderer_ = false;
};

TEST_F(SdlPresenterTest, ShowsTheFrameAtTheScreensDensity) {
    float density = 0;
    ASSERT_TRUE(presenter_->Open(density));
    EXPECT_EQ(density, 1.0f);
    EXPECT_EQ(presenter_->Present(frame_), PresentResult::Shown);
    EXPECT_EQ(ScreenPixel(4, 4), 0x00FF00u);
    EXPECT_EQ(ScreenPixel(20, 20), 0u);
    ASSERT_TRUE(presenter_->Open(density));
    EXPECT_EQ(renderersMade_, 1);     // made once, kept
    presenter_->SetDensityCap(0.5f);  // never below one device pixel per game pixel
    ASSERT_TRUE(presenter_->Open(density));
    EXPECT_EQ(density, 1.0f);
}

TEST_F(SdlPresenterTest, ALostDeviceLosesTheFrameAndIsMadeAgain) {
    float density = 0;
    ASSERT_TRUE(presenter_->Open(density));
    presenter_->MarkDeviceLost();
    EXPECT_EQ(presenter_->Present(frame_), PresentResult::Lost);
    presenter_->Close();
    EXPECT_EQ(presenter_->Renderer(), nullptr);
    EXPECT_EQ(presenter_->Present(frame_), PresentResult::Lost);  // nothing to show with
    ASSERT_TRUE(presenter_->Open(density));
    EXPECT_EQ(renderersMade_, 2);
    EXPECT_EQ(presenter_->Present(frame_), PresentResult::Shown);
    EXPECT_EQ(ScreenPixel(4, 4), 0x00FF00u);
}

TEST_F(SdlPresenterTest, NoRendererMeansNoOpenAndARetryNextTime) {
    failRenderer_ = true;
    float density = 0;
    // A factory that returns null makes Open fail; the next Open asks the factory again and, with
    // a renderer this time, the frame shows.
    EXPECT_FALSE(presenter_->Open(density));
    failRenderer_ = false;
    EXPECT_TRUE(presenter_->Open(density));
    EXPECT_EQ(presenter_->Present(frame_), PresentResult::Shown);
    EXPECT_EQ(ScreenPixel(4, 4), 0x00FF00u);
}

// A frame held from before a rebuild at another size is scaled to the view.
TEST_F(SdlPresenterTest, AFrameOfAnotherSizeIsScaledToTheView) {
    FrameBuffer half;
    half.Resize(300, 360);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) half.pixels[y * 300 + x] = 0x00FF00u;
    }
    float density = 0;
    ASSERT_TRUE(presenter_->Open(density));
    EXPECT_EQ(presenter_->Present(half), PresentResult::Shown);
    // Scaled from 300 by 360 up to the 600 by 720 view, the 4 by 4 green square covers pixel 3,3
    // while pixel 20,20 stays black.
    EXPECT_EQ(ScreenPixel(3, 3), 0x00FF00u);
    EXPECT_EQ(ScreenPixel(20, 20), 0u);
}

}  // namespace
