#pragma once
// Ring volleys: nine rings of 36 pellets per enemy slot.

#include "game/field_elements.h"
#include "game/frame_context.h"

constexpr int kRingsPerSlot = 9;
constexpr int kPelletsPerRing = 36;

struct RingVolley {
    EnemyShot pellets[kPelletsPerRing];
};

// Read-only outside its pass: writes go through the pass's own functions, which keep its
// bookkeeping of parked elements.
extern const RingVolley (&ringVolleys)[kEnemySlots][kRingsPerSlot];

// Parks every pellet of the slot's nine rings.
void ParkRingVolleys(int slot);

// The element records of the table for writing from outside the pass (tests, tools): the
// pass looks at all of that slot's elements again.
RingVolley& EditRingVolley(int slot, int ring);

// Makes the next pass look at every element of every slot, as after a reset (the test that
// the shortcuts for parked elements change nothing).
void RingVolleysChanged();

// Section: spawns the rings of every slot whose enemy is in the band, then moves, draws and
// culls every pellet.
void UpdateRingVolleys(FrameContext& frame);
