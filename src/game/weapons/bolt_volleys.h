#pragma once
// Bolt volleys: one falling volley of parallel bolts per enemy slot.

#include "game/frame_context.h"
#include "game/game.h"

// Parks the slot's volley.
void ParkBoltVolley(Game& game, int slot);

// Section: fires, moves, draws and culls every slot's falling volley of bolts.
void UpdateBoltVolleys(FrameContext& frame);
