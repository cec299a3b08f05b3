/*
 * Puts a game back at the start of its first lap and builds new games. ResetWorld returns the
 * fighter to its start point, empties the shot pools and places the options. It also clears the
 * explosions and parks the enemy and weapon records of every slot, then zeroes the stage clock.
 * ForgetParkedBlocks clears the parked shortcuts of the four tables that keep them. NewGame
 * value-initialises a Game and runs ResetWorld on it before handing it out as a unique_ptr.
 */
#include "game/stage/reset.h"

#include "game/enemies/bursts.h"
#include "game/enemies/enemy_table.h"
#include "game/enemies/explosions.h"
#include "game/enemies/lock_on.h"
#include "game/game.h"
#include "game/stage/fighter.h"
#include "game/stage/shots.h"
#include "game/weapons/bolt_fans.h"
#include "game/weapons/bolt_volleys.h"
#include "game/weapons/enemy_lasers.h"
#include "game/weapons/ring_volleys.h"
#include "game/weapons/sweep_streams.h"

// The scroll offsets, the enemies' flight step and heading are not touched: they keep
// what they had (zero in a new game).
void ResetWorld(Game& game) {
    game.world.playerX = kFighterStartX;
    game.world.playerY = kFighterStartY;
    for (int pool = 0; pool < kShotPools; ++pool) ClearShotPool(game.world, pool);
    PlaceOptions(game.world);
    ClearExplosions(game);
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        ParkEnemy(game, slot);
        ParkBoltVolley(game, slot);
    }
    for (int slot = 0; slot < kEnemySlots; ++slot) ParkBoltFans(game, slot);
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        ParkRingVolleys(game, slot);
        ParkSweepStreams(game, slot);
    }
    for (int slot = 0; slot < kEnemySlots; ++slot) ParkEnemyLaser(game, slot);
    for (int slot = 0; slot < kEnemySlots; ++slot) ParkLockOnLaser(game, slot);
    for (int slot = 0; slot < kEnemySlots; ++slot) ParkBursts(game, slot);
    // The clock is zeroed after every park, so the first StageFrame afterwards reads 0 in each of
    // its sections until AdvanceClock.
    game.world.stageClock = 0.0f;
}

void ForgetParkedBlocks(Game& game) {
    BurstTableChanged(game);
    RingVolleysChanged(game);
    SweepStreamsChanged(game);
    BoltFansChanged(game);
}

std::unique_ptr<Game> NewGame() {
    auto game = std::make_unique<Game>();  // value-initialised: every table zero
    ResetWorld(*game);
    return game;
}
