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

// Read-only outside its pass: writes go through the pass's own functions, which keep its
// bookkeeping of parked elements.
extern const SweepStreams (&sweepStreams)[kEnemySlots];

// Parks both streams and sets emitIndex to 0.
void ParkSweepStreams(int slot);

// The element records of the table for writing from outside the pass (tests, tools): the
// pass looks at all of that slot's elements again.
SweepStreams& EditSweepStreams(int slot);

// Makes the next pass look at every element of every slot, as after a reset (the test that
// the shortcuts for parked elements change nothing).
void SweepStreamsChanged();

// Section: emits the next element of both streams of every slot whose enemy is in the band.
void EmitSweepStreams(FrameContext& frame);

// Section: moves, draws and culls every element of every stream.
void UpdateSweepStreams(FrameContext& frame);
