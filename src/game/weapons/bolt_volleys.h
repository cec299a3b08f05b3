#pragma once
// Bolt volleys: one falling volley of parallel bolts per enemy slot.

#include "game/field_elements.h"
#include "game/frame_context.h"

using BoltVolley = EnemyShot;

// Parks the slot's volley.
struct Game;
void ParkBoltVolley(Game& game, int slot);

// Section: fires, moves, draws and culls every slot's falling volley of bolts.
void UpdateBoltVolleys(FrameContext& frame);
