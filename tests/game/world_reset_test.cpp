/*
 * Checks two things: that ResetWorld returns every game table to its start state, and that
 * separate games share no state. The first test dirties one entry in each table, resets, and then
 * checks the player, options, shots, clock, enemies and every per-slot weapon and particle table.
 * It also checks that the scroll offsets and each enemy's flight step and heading keep their
 * values. Parked objects sit at (-2550, -3550) with zeroed fields, and two helpers check that for
 * shots and curving lasers. The second test runs two games alone and then interleaved, and
 * compares periodic state dumps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/bursts.h"
#include "game/game.h"
#include "game/stage/reset.h"
#include "game/stage/stage_frame.h"
#include "game/weapons/bolt_fans.h"
#include "game/weapons/ring_volleys.h"
#include "game/weapons/sweep_streams.h"
#include "gfx/draw_list.h"
#include "sim/busy_keys.h"
#include "sim/state_dump.h"
#include "sound/recording_sound_player.h"

namespace {

// A parked curving laser is inactive with tick 0. Its launch point and all of its points are at
// (-2550, -3550), and every point has zero state, bend, aim and step. The same check covers both
// enemy lasers and lock-on lasers.
void ExpectParkedLaser(const CurvingLaser& laser) {
    EXPECT_EQ(laser.active, 0.0f);
    EXPECT_EQ(laser.tick, 0);
    EXPECT_EQ(laser.launchX, -2550.0f);
    EXPECT_EQ(laser.launchY, -3550.0f);
    for (const LaserPoint& p : laser.points) {
        EXPECT_EQ(p.x, -2550.0f);
        EXPECT_EQ(p.y, -3550.0f);
        EXPECT_EQ(p.state, 0.0f);
        EXPECT_EQ(p.bend, 0.0f);
        EXPECT_EQ(p.aim, 0.0f);
        EXPECT_EQ(p.stepX, 0.0f);
        EXPECT_EQ(p.stepY, 0.0f);
    }
}

void ExpectParked(const EnemyShot& shot) {
    EXPECT_EQ(shot.x, -2550.0f);
    EXPECT_EQ(shot.y, -3550.0f);
    EXPECT_EQ(shot.active, 0.0f);
}

TEST(WorldReset, PutsEveryTableInItsStartState) {
    // Dirty every table first, as a game in progress would.
    const std::unique_ptr<Game> game = NewGame();
    // Each write below dirties a different table, so a reset that skips any one table fails one of
    // the checks that follow.
    game->world.stageClock = 777;
    game->world.playerX = 1;
    game->world.backLayerScroll = 123.5f;
    game->world.frontLayerScroll = 456.25f;
    game->world.shotPools[3].shots[42] = PlayerShot{1, 5, 6};
    game->enemies[7] = Enemy{1, 10, 20, 1, 5, 321, 0.75f};
    game->explosions[4].framesLeft = 3;
    game->boltVolleys[5].active = 1;
    EditBoltFan(*game, 6, 11).bolts[4].x = 9;
    EditRingVolley(*game, 47, 8).pellets[35].active = 1;
    EditSweepStreams(*game, 2).emitIndex = 17;
    EditSweepStreams(*game, 2).right[5].y = 3;
    // A tick of -1 is a value the reset must bring back to 0, and the parked-laser check expects
    // exactly that.
    game->enemyLasers[9].tick = -1;
    game->lockOnLasers[0].points[20].aim = 2;
    EditBurstParticle(*game, 47, 220).vx = 4;

    ResetWorld(*game);

    EXPECT_EQ(game->world.playerX, 300.0f);
    EXPECT_EQ(game->world.playerY, 520.0f);
    // The options start at fixed offsets from the player's start point (300, 520). The first two
    // are 50 to either side and 50 below, at (250, 570) and (350, 570). The outer two are 100 to
    // either side and 100 below.
    const float options[4][2] = {{250, 570}, {350, 570}, {200, 620}, {400, 620}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(game->world.options[i].x, options[i][0]);
        EXPECT_EQ(game->world.options[i].y, options[i][1]);
    }
    for (const ShotPool& pool : game->world.shotPools) {
        for (const PlayerShot& shot : pool.shots) {
            EXPECT_EQ(shot.active, 0);
            EXPECT_EQ(shot.x, 0.0f);
            EXPECT_EQ(shot.y, 0.0f);
        }
    }
    EXPECT_EQ(game->world.stageClock, 0.0f);
    // The scroll offsets are not the reset's to touch.
    EXPECT_EQ(game->world.backLayerScroll, 123.5f);
    EXPECT_EQ(game->world.frontLayerScroll, 456.25f);

    for (const Enemy& enemy : game->enemies) {
        EXPECT_EQ(enemy.alive, 0);
        EXPECT_EQ(enemy.x, -2550.0f);
        EXPECT_EQ(enemy.y, -3550.0f);
        EXPECT_EQ(enemy.hit, 0.0f);
        EXPECT_EQ(enemy.burstCounter, 0.0f);
    }
    // Flight step and heading keep their values.
    EXPECT_EQ(game->enemies[7].flightStep, 321.0f);
    EXPECT_EQ(game->enemies[7].heading, 0.75f);

    for (const Explosion& explosion : game->explosions) {
        EXPECT_EQ(explosion.framesLeft, 0u);
        EXPECT_EQ(explosion.alpha, 0.0f);
        EXPECT_EQ(explosion.colour, 0u);
    }
    // Every slot up to kEnemySlots is checked, not only the ones dirtied above.
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        ExpectParked(game->boltVolleys[slot]);
        for (const BoltFan& member : game->boltFans[slot]) {
            for (const EnemyShot& bolt : member.bolts) ExpectParked(bolt);
        }
        for (const RingVolley& ring : game->ringVolleys[slot]) {
            for (const EnemyShot& pellet : ring.pellets) ExpectParked(pellet);
        }
        EXPECT_EQ(game->sweepStreams[slot].emitIndex, 0);
        for (int k = 0; k < kStreamElements; ++k) {
            ExpectParked(game->sweepStreams[slot].left[k]);
            ExpectParked(game->sweepStreams[slot].right[k]);
        }
        ExpectParkedLaser(game->enemyLasers[slot]);
        ExpectParkedLaser(game->lockOnLasers[slot]);
        for (const BurstParticle& p : game->bursts[slot]) {
            EXPECT_EQ(p.x, -2550.0f);
            EXPECT_EQ(p.y, -3550.0f);
            EXPECT_EQ(p.vx, 0.0f);
            EXPECT_EQ(p.vy, 0.0f);
            EXPECT_EQ(p.active, 0.0f);
            EXPECT_EQ(p.age, 0.0f);
        }
    }
}

}  // namespace

namespace {

// Two games in one process: stepped in turn, each goes exactly as it goes alone (the world,
// every table and the random generator are its own). One player fires throughout, the other
// never does.
TEST(NewGame, TwoGamesSteppedInTurnEachGoAsTheyGoAlone) {
    constexpr long kSteps = 1500;  // past the first waves' bursts, which draw from the generator
    // run builds two fresh games. Only game 0 gets busy keys, keyed on the step number, so it
    // fires throughout while game 1 never fires. Each step gets its own DrawList and sound
    // recorder, so a dump holds only that step's draws and sounds.
    const auto run = [](bool interleaved) {
        std::unique_ptr<Game> games[2] = {NewGame(), NewGame()};
        KeyEdges keys[2];
        std::vector<std::string> dumps[2];
        const auto step = [&](int which, long n) {
            if (which == 0) ApplyBusyKeys(n, keys[0]);
            const StepInput input = keys[which].Take();
            DrawList drawing;
            RecordingSoundPlayer sounds;
            FrameContext frame{*games[which], drawing, sounds, RuleSet::LockOn, input};
            GameFrame(frame);
            // Dumps are taken at steps 0, 100 and so on up to 1400, which gives 15 per game.
            if (n % 100 == 0) {
                dumps[which].push_back(DumpState(*games[which], n, RuleSet::LockOn, sounds.Played(),
                                                 drawing.Counts()));
            }
        };
        if (interleaved) {
            // The comma operator steps game 0 and then game 1 for the same n before moving on to
            // the next n.
            for (long n = 0; n < kSteps; ++n) step(0, n), step(1, n);
        } else {
            // Here game 0 runs all its steps before game 1 starts.
            for (int which = 0; which < 2; ++which)
                for (long n = 0; n < kSteps; ++n) step(which, n);
        }
        return std::vector<std::vector<std::string>>{dumps[0], dumps[1]};
    };
    const auto alone = run(false), inTurn = run(true);
    // The two solo runs must differ; otherwise one game leaking into the other could not be told
    // apart from both behaving the same.
    EXPECT_NE(alone[0], alone[1]);  // the two players made two different games
    EXPECT_EQ(inTurn[0], alone[0]);
    EXPECT_EQ(inTurn[1], alone[1]);
}

}  // namespace
