/*
 * Tests one moved shot against each living enemy by squared distance. Every enemy within 30 is
 * hit, gets an explosion and a sound, and takes one from the shot's active count.
 */
#include "game/shot_hit/shot_hits.h"

#include "game/enemies/enemy_table.h"
#include "game/enemies/explosions.h"
#include "game/game.h"
#include "sound/sound_files.h"

namespace {

constexpr float kHitRadiusSquared = 900.0f;  // strictly inside a circle of radius 30

}  // namespace

void HitEnemiesWithShot(FrameContext& frame, PlayerShot& shot) {
    for (Enemy& enemy : frame.game.enemies) {
        if (enemy.alive <= 0) continue;
        const float dy = shot.y - enemy.y;
        const float dx = shot.x - enemy.x;
        // At exactly 30 apart the sum is 900, which is not below the limit, so there is no hit.
        if (dy * dy + dx * dx >= kHitRadiusSquared) continue;
        shot.active = shot.active - 1;
        frame.sounds.PlayFromStart(kHitSound);
        enemy.hit = 1.0f;
        SpawnExplosion(frame.game, enemy.x, enemy.y);
    }
}
