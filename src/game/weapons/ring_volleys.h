#pragma once
// Ring volleys: nine rings of 36 pellets per enemy slot.

#include "game/field_elements.h"
#include "game/frame_context.h"

constexpr int kRingsPerSlot = 9;
constexpr int kPelletsPerRing = 36;

struct RingVolley {
    EnemyShot pellets[kPelletsPerRing];
};

struct Game;

// The rings of every slot. Read-only outside its pass: writes go through the pass's own
// functions, which keep its bookkeeping of parked pellets.
class RingVolleyTable {
  public:
    using Slot = RingVolley[kRingsPerSlot];
    const Slot& operator[](int slot) const { return rings_[slot]; }

  private:
    friend void ParkRingVolleys(Game& game, int slot);
    friend RingVolley& EditRingVolley(Game& game, int slot, int ring);
    friend void RingVolleysChanged(Game& game);
    friend void UpdateRingVolleys(FrameContext& frame);

    RingVolley rings_[kEnemySlots][kRingsPerSlot];
    // Slots whose pellets were all parked when their last pass ended. Only a spawn, in the
    // band, unparks a pellet, so such a slot has nothing to do until its enemy reaches the band.
    bool slotParked_[kEnemySlots];
};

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
