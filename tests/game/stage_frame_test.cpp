/*
 * Tests the background scroll and the stage clock. Each step draws the back layer and then the
 * front layer from one background bitmap, each placed 768 above its scroll offset. It then adds
 * clock × 0.002 to the back offset and clock × 0.004 to the front offset, computed in double and
 * rounded to float. An offset that reaches 768 is set to 0 only after it has been drawn. The clock
 * runs to 14299 and then returns to 0.
 */
#include "game/lap.h"
#include "game_fixture.h"

namespace {

class StageFrameTest : public GameTest {
  protected:
    // The destination of the n-th background draw of the last step.
    RectF BackgroundDraw(int n, RectF* source = nullptr) {
        int seen = 0;
        for (const DrawOp& op : surface.Ops()) {
            // Only DrawBitmap ops on the background bitmap are counted; any other op is skipped.
            if (op.kind != DrawOp::Kind::DrawBitmap || op.bitmap != BitmapId::Background) continue;
            if (seen++ == n) {
                if (source) *source = op.source;
                return op.destination;
            }
        }
        // If the step made fewer draws, the failure is recorded and an empty rectangle is returned
        // so the caller can go on.
        ADD_FAILURE() << "no background draw " << n;
        return RectF{};
    }
};

TEST_F(StageFrameTest, FirstFrameLeavesTheScrollAndAdvancesTheClock) {
    // The step uses the clock as it stood at its start, 0 here, so the offsets stay 0 while the
    // clock moves to 1.
    Step();
    EXPECT_EQ(game->world.stageClock, 1.0f);
    EXPECT_EQ(game->world.backLayerScroll, 0.0f);
    EXPECT_EQ(game->world.frontLayerScroll, 0.0f);
    // Back layer first, from the image's upper band, then the front layer from its lower band.
    RectF source;
    const RectF back = BackgroundDraw(0, &source);
    EXPECT_EQ(source.top, 0.0f);
    EXPECT_EQ(source.bottom, 1536.0f);
    // The destination top is the offset minus 768, and the band is 1536 tall and 600 wide.
    EXPECT_EQ(back.top, -768.0f);
    EXPECT_EQ(back.bottom, 768.0f);
    EXPECT_EQ(back.left, 0.0f);
    EXPECT_EQ(back.right, 600.0f);
    BackgroundDraw(1, &source);
    EXPECT_EQ(source.top, 1536.0f);
    EXPECT_EQ(source.bottom, 3072.0f);
}

TEST_F(StageFrameTest, ScrollGrowsByTheClockInDoubleRoundedToFloat) {
    game->world.stageClock = 1000;
    game->world.backLayerScroll = 0.1f;
    Step();
    // With clock 1000, back gains 2.0 and front 4.0.
    EXPECT_EQ(game->world.backLayerScroll, 0.1f + 2.0f);
    EXPECT_EQ(game->world.frontLayerScroll, 4.0f);
    // 0.002 is not exact in binary: the product is rounded once, in double.
    game->world.stageClock = 3;
    game->world.backLayerScroll = 100.0f;
    Step();
    // The product 3 × 0.002 is formed in double and converted once to float before it is added.
    EXPECT_EQ(game->world.backLayerScroll, 100.0f + static_cast<float>(3.0 * 0.002));
}

TEST_F(StageFrameTest, OffsetOfExactly768WrapsToZeroAfterBeingDrawn) {
    game->world.backLayerScroll = 768.0f;
    game->world.frontLayerScroll = 767.5f;
    Step();  // clock 0: nothing is added
    // The back layer at 768 is drawn with top 0 and then wraps. The front layer at 767.5 is below
    // 768 and is kept.
    EXPECT_EQ(BackgroundDraw(0).top, 0.0f);
    EXPECT_EQ(game->world.backLayerScroll, 0.0f);
    EXPECT_EQ(game->world.frontLayerScroll, 767.5f);
}

TEST_F(StageFrameTest, OffsetPast768IsDrawnThereOnceThenStartsAtZero) {
    game->world.stageClock = 14299;
    game->world.frontLayerScroll = 760.0f;
    Step();
    // 760 + 14299 × 0.004 ≈ 817.2, so the layer is drawn with top ≈ 49.2. The offset is then reset
    // to 0, not reduced by 768.
    const float expected = 760.0f + static_cast<float>(14299.0 * 0.004);
    EXPECT_EQ(BackgroundDraw(1).top, expected - 768.0f);
    EXPECT_GT(BackgroundDraw(1).top, 0.0f);  // a strip at the top stays uncovered this frame
    EXPECT_EQ(game->world.frontLayerScroll, 0.0f);
}

TEST_F(StageFrameTest, LastFrameOfTheLapWrapsTheClock) {
    game->world.stageClock = 14298;
    Step();
    EXPECT_EQ(game->world.stageClock, 14299.0f);
    Step();
    EXPECT_EQ(game->world.stageClock, 0.0f);
    Step();
    EXPECT_EQ(game->world.stageClock, 1.0f);
}

TEST_F(StageFrameTest, AFullLapKeepsTheOffsetsInRangeAndTheFrontWrapsTwiceAsOften) {
    int backWraps = 0, frontWraps = 0;
    for (int step = 0; step < kLapSteps; ++step) {
        const float back = game->world.backLayerScroll, front = game->world.frontLayerScroll;
        Step();
        // A wrap shows up as an offset that falls between two steps.
        if (game->world.backLayerScroll < back) ++backWraps;
        if (game->world.frontLayerScroll < front) ++frontWraps;
        ASSERT_GE(game->world.backLayerScroll, 0.0f);
        ASSERT_LT(game->world.backLayerScroll, 768.0f);
        ASSERT_LT(game->world.frontLayerScroll, 768.0f);
        ASSERT_EQ(game->world.stageClock, static_cast<float>((step + 1) % kLapSteps));
    }
    EXPECT_GT(backWraps, 200);
    // The front layer grows twice as fast as the back one, so it wraps about twice as often.
    EXPECT_NEAR(static_cast<double>(frontWraps) / backWraps, 2.0, 0.05);
    // Shots, fighter and tables are not touched by the wrap.
    EXPECT_EQ(game->world.playerX, 300.0f);
    EXPECT_EQ(game->world.playerY, 520.0f);
}

}  // namespace
