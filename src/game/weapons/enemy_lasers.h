#pragma once
// The enemies' curving lasers, slots 3 to 47.

#include "game/frame_context.h"
#include "game/game.h"

// Parks the slot's laser and every point of it.
void ParkEnemyLaser(Game& game, int slot);

// Section: arms the laser of every slot whose enemy has come down to its firing height.
void ArmEnemyLasers(FrameContext& frame);

// Section: launches, steers, draws and retires every enemy laser's points.
void UpdateEnemyLasers(FrameContext& frame);
