#pragma once
// Bolt fans: six falling and six rising members of five bolts per enemy slot.

#include "game/frame_context.h"
#include "game/game.h"

// Parks every bolt of the slot's twelve members.
void ParkBoltFans(Game& game, int slot);

// The element records of the table for writing from outside the pass (tests, tools): the
// pass looks at all of that slot's elements again.
BoltFan& EditBoltFan(Game& game, int slot, int member);

// Makes the next pass look at every element of every slot, as after a reset (the test that
// the shortcuts for parked elements change nothing).
void BoltFansChanged(Game& game);

// Section: launches, moves, draws and culls the falling members (F1 to F6) of every slot.
void UpdateFallingFans(FrameContext& frame);
// Section: the same for the rising members (R1 to R6).
void UpdateRisingFans(FrameContext& frame);
