/*
 * Tests the player's shots under the default rules. A fresh press fires one shot into each of the
 * kShotPools pools, one for the fighter and one for each option, while auto-repeat fires nothing
 * more. In each step a shot is drawn as a width-2 line before any sprite and is then moved up 16.
 * It is retired once a move takes it above -32. A full pool is skipped, and freed records are
 * refilled lowest first. Shots keep flying when the stage clock wraps.
 */
#include "game_fixture.h"

namespace {

using ShotsTest = GameTest;

TEST_F(ShotsTest, OnePressFiresFiveShotsAndHoldingFiresNoMore) {
    keys.Press(kVkSpace);
    Step();
    for (int pool = 0; pool < kShotPools; ++pool) EXPECT_EQ(LiveShots(pool), 1) << pool;
    // The fighter's from its centre less 18, the options' from theirs less 6; drawn, then moved.
    EXPECT_EQ(game->world.shotPools[0].shots[0].x, 300.0f);
    // Fighter at (300,520): the shot starts 18 above its centre at 502 and is 486 after this
    // step's move. The pool-3 option at (200,620) starts its shot 6 above at 614, which is 598
    // after the move.
    EXPECT_EQ(game->world.shotPools[0].shots[0].y, 520.0f - 18 - 16);
    EXPECT_EQ(game->world.shotPools[3].shots[0].x, 200.0f);
    EXPECT_EQ(game->world.shotPools[3].shots[0].y, 620.0f - 6 - 16);
    for (int step = 0; step < 10; ++step) {
        keys.Press(kVkSpace);  // auto-repeat
        Step();
    }
    for (int pool = 0; pool < kShotPools; ++pool) EXPECT_EQ(LiveShots(pool), 1) << pool;
    // A release and a new press between two steps count as a new press, so each pool gains a
    // second shot.
    keys.Release(kVkSpace);
    keys.Press(kVkSpace);
    Step();
    for (int pool = 0; pool < kShotPools; ++pool) EXPECT_EQ(LiveShots(pool), 2) << pool;
}

TEST_F(ShotsTest, ShotsAreDrawnGreenBeforeTheCraftAtTheirStartPosition) {
    keys.Press(kVkSpace);
    Step();
    std::vector<DrawOp> lines;
    int spritesBeforeFirstLine = 0;
    for (const DrawOp& op : surface.Ops()) {
        if (op.kind == DrawOp::Kind::DrawLine && op.width == 2.0f) lines.push_back(op);
        if (op.kind == DrawOp::Kind::DrawBitmap && op.bitmap == BitmapId::SpriteSheet &&
            lines.empty()) {
            ++spritesBeforeFirstLine;
        }
    }
    EXPECT_EQ(spritesBeforeFirstLine, 0);
    // The fighter's shot is drawn as two lines, at x 290 and 310, each reaching from 40 to 80
    // above the shot's y. Each option's shot is one line.
    ASSERT_EQ(lines.size(), 6u);  // two for the fighter, one for each option
    EXPECT_EQ(lines[0].from.x, 290.0f);
    EXPECT_EQ(lines[1].from.x, 310.0f);
    EXPECT_EQ(lines[0].from.y, 502.0f - 40);
    EXPECT_EQ(lines[0].to.y, 502.0f - 80);
    EXPECT_EQ(lines[2].from.x, 250.0f);
    EXPECT_EQ(lines[2].from.y, 564.0f - 40);
}

TEST_F(ShotsTest, OptionShotsLeaveFromThePlacesOfThePreviousFrame) {
    keys.Press(kVkRight);
    keys.Press(kVkSpace);
    Step();
    // The fighter moves 8 to the right before firing, so its shot leaves from 308. The pool-1 shot
    // still leaves from 250, and options[0] reaches 258 only afterwards.
    EXPECT_EQ(game->world.shotPools[0].shots[0].x, 308.0f);  // the fighter's new position
    EXPECT_EQ(game->world.shotPools[1].shots[0].x, 250.0f);  // option 1 before the move
    EXPECT_EQ(game->world.options[0].x, 258.0f);             // and the option moved after
}

TEST_F(ShotsTest, AFullPoolGetsNoShotWhileTheOthersDo) {
    // All 100 records of pool 2 are live at y 10000, far below the top, so none retires in this
    // step and no room is freed.
    for (PlayerShot& shot : game->world.shotPools[2].shots) shot = PlayerShot{1, 350, 10000};
    keys.Press(kVkSpace);
    Step();
    EXPECT_EQ(LiveShots(2), 100);
    EXPECT_EQ(LiveShots(0), 1);
    EXPECT_EQ(LiveShots(4), 1);
}

TEST_F(ShotsTest, FreedRecordsAreReusedLowestFirst) {
    ShotPool& pool = game->world.shotPools[0];
    // Records 0 and 2 are live at y 5000 and stay live. The new shot must take record 1, the
    // lowest free one, and leave record 3 untouched.
    pool.shots[0] = PlayerShot{1, 1, 5000};
    pool.shots[1] = PlayerShot{0, 7, 7};  // retired, its old place kept
    pool.shots[2] = PlayerShot{1, 1, 5000};
    keys.Press(kVkSpace);
    Step();
    EXPECT_EQ(pool.shots[1].active, 1);
    EXPECT_EQ(pool.shots[1].x, 300.0f);
    EXPECT_EQ(pool.shots[3].active, 0);
}

TEST_F(ShotsTest, AShotReachingExactlyMinus32IsDrawnOnceMore) {
    game->world.shotPools[1].shots[0] = PlayerShot{1, 100, -16};
    // The retire test is strict: a shot that moves to exactly -32 stays live and is drawn again.
    Step();  // drawn at -16, moves to -32: still live
    EXPECT_EQ(game->world.shotPools[1].shots[0].active, 1);
    EXPECT_EQ(game->world.shotPools[1].shots[0].y, -32.0f);
    Step();  // drawn at -32, moves to -48: retired
    EXPECT_EQ(surface.Count(DrawOp::Kind::DrawLine), 3);
    EXPECT_EQ(game->world.shotPools[1].shots[0].active, 0);
    EXPECT_EQ(game->world.shotPools[1].shots[0].y, -48.0f);
    Step();
    // The step after the shot retired draws no line at all.
    EXPECT_EQ(surface.Count(DrawOp::Kind::DrawLine), 0);
}

TEST_F(ShotsTest, LifetimesFromTheTopAndBottomOfTheArea) {
    struct Case {
        float playerY;
        int pool;
        int drawnFrames;
    };
    // Fighter shots from y0 382 and 678; an option-3 shot from y0 790 (fighter at its lowest).
    const Case cases[] = {{400, 0, 26}, {696, 0, 45}, {696, 3, 52}};
    for (const Case& c : cases) {
        game = NewGame();
        ClearKeys();
        game->world.playerY = c.playerY;
        // The first step lets the options take their places before the press.
        Step();  // the options take their places around the fighter
        keys.Press(kVkSpace);
        int drawn = 0;
        for (int step = 0; step < 100; ++step) {
            Step();
            // The shot is still drawn in the step whose move retires it, so that step is counted
            // before leaving the loop.
            if (LiveShots(c.pool) == 0 && drawn > 0) {
                ++drawn;  // drawn in the step that retired it
                break;
            }
            if (LiveShots(c.pool) == 1) ++drawn;
        }
        EXPECT_EQ(drawn, c.drawnFrames) << "player y " << c.playerY << ", pool " << c.pool;
    }
}

TEST_F(ShotsTest, ShotsFlyOnAcrossTheLapWrap) {
    // 14299 is the clock of the lap's last step, so this step wraps the clock to 0. The shot fired
    // here is moved again in the next step, reaching 502 - 32.
    game->world.stageClock = 14299;
    keys.Press(kVkSpace);
    Step();
    EXPECT_EQ(game->world.stageClock, 0.0f);
    Step();
    EXPECT_EQ(LiveShots(0), 1);
    EXPECT_EQ(game->world.shotPools[0].shots[0].y, 502.0f - 32);
}

}  // namespace
