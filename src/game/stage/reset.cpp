#include "game/stage/reset.h"

#include "game/game.h"
#include "game/stage/fighter.h"
#include "game/stage/shots.h"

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
    game.world.stageClock = 0.0f;
}

void ForgetParkedBlocks(Game& game) {
    BurstTableChanged(game);
    RingVolleysChanged(game);
    SweepStreamsChanged(game);
    BoltFansChanged(game);
}
