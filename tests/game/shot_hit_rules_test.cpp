/*
 * Tests the ShotHit rules. Player shots destroy flying enemies that lie strictly within 30 of them
 * after the shot's move, and one shot may hit several enemies in one step. Enemy pellets and burst
 * particles are never tested against the shots. Lock-on draws a tie line to each locked enemy
 * instead of firing lasers, and the four option lasers climb off the top of the field and re-arm.
 * The last test switches to the LockOn rules to show that there the shots do no harm and the
 * option lasers stay idle.
 */
#include "game/enemies/bursts.h"
#include "game/enemies/enemy_table.h"
#include "game/enemies/explosions.h"
#include "game/enemies/lock_on.h"
#include "game/shot_hit/option_lasers.h"
#include "game/weapons/ring_volleys.h"
#include "game_fixture.h"

namespace {

class ShotHitTest : public GameTest {
  protected:
    // The rules are set after the base SetUp, and the case loop below calls SetUp again so that
    // each case starts from a fresh fixture under ShotHit.
    void SetUp() override {
        GameTest::SetUp();
        rules = RuleSet::ShotHit;
    }
    // A flying enemy placed by hand on a clock where nothing spawns or flies.
    Enemy& Place(int slot, float x, float y) {
        // The first field is the alive flag that the tests read back as enemies[slot].alive.
        game->enemies[slot] = Enemy{1, x, y, 0, 0, 0, 0};
        return game->enemies[slot];
    }
    PlayerShot& Shoot(float x, float y) {
        // Every test shot goes into record 0 of pool 1, so the assertions can find it there.
        PlayerShot& shot = game->world.shotPools[1].shots[0];
        shot = PlayerShot{1, x, y};
        return shot;
    }
    // Counts the "hit" names in sounds.Played(): one for each enemy that a shot hits.
    int Hits() const {
        int n = 0;
        for (const std::string& name : sounds.Played()) n += name == "hit";
        return n;
    }
    static constexpr float kStill = 0;
};

TEST_F(ShotHitTest, HitsStrictlyInsideRadius30AfterTheMove) {
    struct Case {
        float dx, dyAfterMove;
        bool hit;
    };
    const Case cases[] = {{0, 29.9f, true},     {0, 30, false},    {29.9f, 0, true},
                          {30, 0, false},       {0, -29.9f, true}, {21.2f, 21.2f, true},
                          {21.3f, 21.3f, false}};
    for (const Case& c : cases) {
        SetUp();
        Place(20, 300, 300);
        // A shot moves up 16 in its step before the hit test, so it is placed 16 lower. The
        // diagonal cases show the test is on distance: 21.2,21.2 gives about 29.98 and hits, while
        // 21.3,21.3 gives about 30.12 and misses.
        Shoot(300 + c.dx, 300 + c.dyAfterMove + 16);
        StepTo(kStill);
        EXPECT_EQ(Hits(), c.hit ? 1 : 0) << c.dx << "," << c.dyAfterMove;
    }
}

// Starting 31 below, the shot moves to 15 below and hits. The enemy is cleared and its burst
// starts within the same step, and the explosion has already been drawn once.
TEST_F(ShotHitTest, AShot31BelowHitsInThatFrameAndTheEnemyBurstsAtOnce) {
    Place(20, 300, 300);
    PlayerShot& shot = Shoot(300, 331);
    StepTo(kStill);
    EXPECT_EQ(Hits(), 1);  // the shot's, and none from the burst
    EXPECT_EQ(shot.active, 0);
    EXPECT_EQ(game->enemies[20].alive, 0);  // burst in the same frame's enemy pass
    EXPECT_EQ(game->bursts[20][0].active, 1.0f);
    EXPECT_EQ(game->explosions[0].framesLeft, 5u);  // spawned, then drawn once
}

// After the move the shot is at (305,302), about 5.4 from enemy 20 and 5.8 from enemy 21. Both are
// hit, and the shot is left at -1 rather than 0.
TEST_F(ShotHitTest, OneShotOverTwoEnemiesHitsBoth) {
    Place(20, 300, 300);
    Place(21, 310, 305);
    PlayerShot& shot = Shoot(305, 318);
    StepTo(kStill);
    EXPECT_EQ(Hits(), 2);
    EXPECT_EQ(shot.active, -1);  // below 1: a free record
    EXPECT_NE(game->explosions[0].framesLeft, 0u);
    EXPECT_NE(game->explosions[1].framesLeft, 0u);
    EXPECT_EQ(game->explosions[1].x, 310.0f);
    // The freed record is taken by the next volley.
    keys.Press(kVkSpace);
    StepTo(kStill);
    EXPECT_EQ(game->world.shotPools[1].shots[0].active, 1);
}

// Ring volley 5's pellets and burst 7's particle sit at (100,300), exactly where the shot lands
// after its move, yet nothing counts as a hit and the shot stays live.
TEST_F(ShotHitTest, EnemyWeaponsAndParticlesNeverMeetTheShots) {
    Place(20, 300, 900);  // far from the shot
    PlayerShot& shot = Shoot(100, 316);
    for (EnemyShot& pellet : EditRingVolley(*game, 5, 0).pellets)
        pellet = EnemyShot{100, 300, 1.0f};
    EditBurstParticle(*game, 7, 0) = BurstParticle{100, 300, 0, 0, 1, 0};
    StepTo(kStill);
    EXPECT_EQ(Hits(), 0);
    EXPECT_EQ(shot.active, 1);
}

// An enemy 120 above the fighter is inside the lock region. At clock 700 the test expects one
// "loc" sound, no armed laser, and a line from the fighter at (300,520) to the enemy.
TEST_F(ShotHitTest, NoLockOnLasersButATieLineToEachLockedEnemy) {
    Place(20, 300, 400);
    StepTo(700);
    for (const LockOnLaser& laser : game->lockOnLasers) EXPECT_EQ(laser.active, 0.0f);
    EXPECT_EQ(sounds.Played(), std::vector<std::string>{"loc"});
    bool tied = false;
    for (const DrawOp& op : surface.Ops()) {
        tied |= op.kind == DrawOp::Kind::DrawLine && op.from.x == 300 && op.from.y == 520 &&
                op.to.x == game->enemies[20].x && op.to.y == game->enemies[20].y;
    }
    EXPECT_TRUE(tied);
}

// At clock 0, each option laser is armed at its option, 30 below it.
TEST_F(ShotHitTest, OptionLasersClimbOutOfTheTopAndReArm) {
    StepTo(kStill);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(game->optionLasers[i].active, 1.0f);
        EXPECT_EQ(game->optionLasers[i].launchX, game->world.options[i].x);
        EXPECT_EQ(game->optionLasers[i].launchY, game->world.options[i].y + 30);
    }
    bool reArmed = false;
    float lowest = 0;
    // Holding left keeps the options moving, so the re-arm point must follow them. The loop runs
    // until laser 0 disarms, recording the lowest y of any point in state 1.
    for (int step = 0; step < 200 && !reArmed; ++step) {
        keys.Press(kVkLeft);  // the options move; the re-arm follows them
        StepTo(kStill);
        for (const LaserPoint& p : game->optionLasers[0].points) {
            if (p.state == 1.0f) lowest = std::min(lowest, p.y);
        }
        reArmed = game->optionLasers[0].active == 0.0f;
    }
    ASSERT_TRUE(reArmed);
    EXPECT_LT(lowest, -50.0f);  // climbed out of the top
    EXPECT_EQ(game->optionLasers[0].launchX, game->world.options[0].x);
    // After the re-arm, the tail point is parked at x -68, and the next step arms the laser again
    // with tick 0.
    EXPECT_EQ(game->optionLasers[0].points[20].x, -68.0f);
    StepTo(kStill);
    EXPECT_EQ(game->optionLasers[0].active, 1.0f);
    EXPECT_EQ(game->optionLasers[0].tick, 0);
}

TEST_F(ShotHitTest, TheLockOnRulesKeepTheirShotsHarmless) {
    // The rules are switched after SetUp and before the first step, so this game runs under
    // LockOn.
    rules = RuleSet::LockOn;
    Place(20, 300, 300);
    PlayerShot& shot = Shoot(300, 316);
    StepTo(kStill);
    EXPECT_EQ(Hits(), 0);
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(game->enemies[20].alive, 1);
    for (const OptionLaser& laser : game->optionLasers) EXPECT_EQ(laser.active, 0.0f);
}

}  // namespace
