#pragma once
// Bolt fans: six falling and six rising members of five bolts per enemy slot.

#include "game/field_elements.h"
#include "game/frame_context.h"

constexpr int kFanMembers = 12;  // F1..F6, then R1..R6
constexpr int kBoltsPerMember = 5;

struct BoltFan {
    EnemyShot bolts[kBoltsPerMember];
};

struct Game;

// The fans of every slot. Read-only outside its pass: writes go through the pass's own
// functions, which keep its bookkeeping of parked bolts.
class BoltFanTable {
  public:
    using Slot = BoltFan[kFanMembers];
    const Slot& operator[](int slot) const { return fans_[slot]; }

  private:
    friend void ParkBoltFans(Game& game, int slot);
    friend BoltFan& EditBoltFan(Game& game, int slot, int member);
    friend void BoltFansChanged(Game& game);
    friend void UpdateFallingFans(FrameContext& frame);
    friend void UpdateRisingFans(FrameContext& frame);

    BoltFan fans_[kEnemySlots][kFanMembers];
    // Per slot and group (0 falling, 1 rising): every bolt parked when the group's last pass
    // ended. Only a launch, in the band, unparks a bolt.
    bool groupParked_[kEnemySlots][2];
};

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
