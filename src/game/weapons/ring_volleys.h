#pragma once
// Ring volleys: nine rings of 36 pellets per enemy slot.

#include "game/frame_context.h"
#include "game/game.h"

// Parks every pellet of the slot's nine rings.
void ParkRingVolleys(Game& game, int slot);

// The element records of the table for writing from outside the pass (tests, tools): the
// pass looks at all of that slot's elements again.
RingVolley& EditRingVolley(Game& game, int slot, int ring);

// Makes the next pass look at every element of every slot, as after a reset (the test that
// the shortcuts for parked elements change nothing).
void RingVolleysChanged(Game& game);

// Section: spawns the rings of every slot whose enemy is in the band, then moves, draws and
// culls every pellet.
void UpdateRingVolleys(FrameContext& frame);
