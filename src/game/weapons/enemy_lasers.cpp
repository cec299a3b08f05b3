/*
 * Drives the curving lasers of the slots from kFirstLaserSlot upward. ArmEnemyLasers arms an
 * inactive laser (active 0) once its enemy's table entry is at y 200 or lower on the field.
 * UpdateEnemyLasers runs right after it in the stage frame: for an active laser it advances the
 * launch from the enemy's current position, then it hands every slot to the shared ribbon code.
 * Slots below 9 bend one way and the rest the other, all steering towards the same point below the
 * field.
 */
#include "game/weapons/enemy_lasers.h"

#include "game/enemies/enemy_groups.h"
#include "game/enemies/enemy_table.h"
#include "game/fire_palette.h"
#include "game/game.h"
#include "game/laser_ribbon.h"

namespace {

constexpr int kFirstRightBendingSlot = 9;
constexpr float kArmFromY = 200.0f;
// Far below the field: points first fly away from it (upwards), then home on it.
constexpr PointF kAimPoint{300.0f, 2000.0f};

constexpr LeaveBounds kBounds{700, -100, 868, -100};
constexpr RibbonStyle kLeftBending{-1.0f, 24.0f, 30.0f, FirePalette::kLaserBlue, kBounds};
constexpr RibbonStyle kRightBending{+1.0f, 24.0f, 30.0f, FirePalette::kLaserBlue, kBounds};

PointF EnemyAt(const Game& game, int slot) {
    return PointF{game.enemies[slot].x, game.enemies[slot].y};
}

}  // namespace

void ParkEnemyLaser(Game& game, int slot) {
    ParkLaser(game.enemyLasers[slot]);
}

// A table entry at y >= 200 arms whatever its alive flag says.
void ArmEnemyLasers(FrameContext& frame) {
    Game& game = frame.game;
    for (int slot = kFirstLaserSlot; slot < kEnemySlots; ++slot) {
        EnemyLaser& laser = game.enemyLasers[slot];
        if (game.enemies[slot].y >= kArmFromY && laser.active == 0.0f) {
            ArmLaser(laser, EnemyAt(game, slot));
        }
    }
}

void UpdateEnemyLasers(FrameContext& frame) {
    for (int slot = kFirstLaserSlot; slot < kEnemySlots; ++slot) {
        EnemyLaser& laser = frame.game.enemyLasers[slot];
        if (laser.active == 1.0f) AdvanceLaunch(laser, EnemyAt(frame.game, slot));
        UpdateRibbonPoints(frame, laser, slot,
                           slot < kFirstRightBendingSlot ? kLeftBending : kRightBending, kAimPoint,
                           EnemyAt(frame.game, slot), nullptr);
    }
}
