/*
 * Tests how the player's fighter moves and how it and its four options are drawn, through
 * GameTest. CraftDraws picks the fighter and option sprites out of the sprite-sheet draws by their
 * source rectangles (fighter at source 0,0, options at source left 110) and keeps them in drawing
 * order. The movement cases run in one fixture, calling ClearKeys before each so that no key or
 * latch carries over.
 */
#include "game_fixture.h"

namespace {

class FighterTest : public GameTest {
  protected:
    // The sprites of the options and the fighter, in drawing order.
    std::vector<DrawOp> CraftDraws() const {
        std::vector<DrawOp> craft;
        for (const DrawOp& op : BitmapDraws(BitmapId::SpriteSheet)) {
            if ((op.source.left == 0 && op.source.top == 0) || op.source.left == 110) {
                craft.push_back(op);
            }
        }
        return craft;
    }
};

TEST_F(FighterTest, ArrowKeysMoveWithinTheAreaInTheSameFrame) {
    struct Case {
        float x, y;
        std::vector<int> keys;
        float wantX, wantY;
    };
    // Each held arrow key moves 8 per step, and the result is clamped to x 24..576 and y 400..696
    // in the same step. For example, 404 - 8 = 396 becomes 400, and 692 + 8 = 700 becomes 696.
    const Case cases[] = {
        {300, 520, {kVkLeft}, 292, 520},
        {28, 520, {kVkLeft}, 24, 520},  // 20, clamped to 24 at once
        {572, 520, {kVkRight}, 576, 520},
        {300, 404, {kVkUp}, 300, 400},
        {300, 692, {kVkDown}, 300, 696},
        {300, 520, {kVkUp, kVkDown}, 300, 520},  // opposite keys cancel
        {300, 520, {kVkLeft, kVkRight}, 300, 520},
        {300, 520, {kVkUp, kVkRight}, 308, 512},  // diagonals are not normalised
        {24, 696, {kVkLeft, kVkDown}, 24, 696},
    };
    for (const Case& c : cases) {
        ClearKeys();
        game->world.playerX = c.x;
        game->world.playerY = c.y;
        for (int key : c.keys) keys.Press(key);
        Step();
        EXPECT_EQ(game->world.playerX, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(game->world.playerY, c.wantY) << c.x << "," << c.y;
    }
}

TEST_F(FighterTest, OptionsThenFighterAreDrawnAtTheirNewPlaces) {
    keys.Press(kVkLeft);
    Step();
    const std::vector<DrawOp> sprites = CraftDraws();
    ASSERT_EQ(sprites.size(), 5u);
    // The fighter ends at (292, 520), and the options sit at (-50, +50), (+50, +50), (-100, +100)
    // and (+100, +100) from it. Options are drawn 25 left of their x and 35 above and below their
    // y. The fighter is drawn 25 left of its x and 50 above its y.
    const float optionX[4] = {242, 342, 192, 392}, optionY[4] = {570, 570, 620, 620};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sprites[i].source.left, 110.0f);
        EXPECT_EQ(sprites[i].source.bottom, 100.0f);
        EXPECT_EQ(sprites[i].destination.left, optionX[i] - 25);
        EXPECT_EQ(sprites[i].destination.top, optionY[i] - 35);
        EXPECT_EQ(sprites[i].destination.bottom, optionY[i] + 35);
    }
    EXPECT_EQ(sprites[4].source.right, 50.0f);
    EXPECT_EQ(sprites[4].destination.left, 292.0f - 25);
    EXPECT_EQ(sprites[4].destination.top, 520.0f - 50);
    EXPECT_EQ(sprites[4].opacity, 1.0f);
}

TEST_F(FighterTest, OptionsBelowTheFieldAreStillDrawn) {
    // At the bottom-left corner, option 2 lies at (-76, 796), outside the play area, yet all five
    // sprites are still drawn.
    game->world.playerX = 24;
    game->world.playerY = 696;
    Step();
    EXPECT_EQ(game->world.options[2].x, -76.0f);
    EXPECT_EQ(game->world.options[2].y, 796.0f);
    EXPECT_EQ(game->world.options[0].y, 746.0f);
    EXPECT_EQ(CraftDraws().size(), 5u);
}

}  // namespace
