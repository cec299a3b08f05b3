#pragma once
// Sweep streams: two mirrored pellet streams per enemy slot.

#include <cstdint>

#include "game/field_elements.h"
#include "game/frame_context.h"

constexpr int kStreamElements = 36;

struct SweepStreams {
    std::int32_t emitIndex;  // compared unsigned
    EnemyShot left[kStreamElements];
    EnemyShot right[kStreamElements];
};

struct Game;

// The streams of every slot. Read-only outside its pass: writes go through the pass's own
// functions, which keep its bookkeeping of parked elements.
class SweepStreamTable {
  public:
    const SweepStreams& operator[](int slot) const { return streams_[slot]; }

  private:
    friend void ParkSweepStreams(Game& game, int slot);
    friend SweepStreams& EditSweepStreams(Game& game, int slot);
    friend void SweepStreamsChanged(Game& game);
    friend void EmitSweepStreams(FrameContext& frame);
    friend void UpdateSweepStreams(FrameContext& frame);

    SweepStreams streams_[kEnemySlots];
    // Slots whose elements were all parked when their last pass ended: only an emission
    // unparks one.
    bool slotParked_[kEnemySlots];
};

// Parks both streams and sets emitIndex to 0.
void ParkSweepStreams(Game& game, int slot);

// The element records of the table for writing from outside the pass (tests, tools): the
// pass looks at all of that slot's elements again.
SweepStreams& EditSweepStreams(Game& game, int slot);

// Makes the next pass look at every element of every slot, as after a reset (the test that
// the shortcuts for parked elements change nothing).
void SweepStreamsChanged(Game& game);

// Section: emits the next element of both streams of every slot whose enemy is in the band.
void EmitSweepStreams(FrameContext& frame);
// Section: moves, draws and culls every element of every stream.
void UpdateSweepStreams(FrameContext& frame);
