#pragma once
// Bolt fans: six falling and six rising members of five bolts per enemy slot.

#include "game/field_elements.h"
#include "game/frame_context.h"

constexpr int kFanMembers = 12;  // F1..F6, then R1..R6
constexpr int kBoltsPerMember = 5;

struct BoltFan {
    EnemyShot bolts[kBoltsPerMember];
};

// Read-only outside its pass: writes go through the pass's own functions, which keep its
// bookkeeping of parked elements.
extern const BoltFan (&boltFans)[kEnemySlots][kFanMembers];

// Parks every bolt of the slot's twelve members.
void ParkBoltFans(int slot);

// The element records of the table for writing from outside the pass (tests, tools): the
// pass looks at all of that slot's elements again.
BoltFan& EditBoltFan(int slot, int member);

// Makes the next pass look at every element of every slot, as after a reset (the test that
// the shortcuts for parked elements change nothing).
void BoltFansChanged();

// Section: launches, moves, draws and culls the falling members (F1 to F6) of every slot.
void UpdateFallingFans(FrameContext& frame);

// Section: the same for the rising members (R1 to R6).
void UpdateRisingFans(FrameContext& frame);
