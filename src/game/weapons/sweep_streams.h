#pragma once
// Sweep streams: two mirrored pellet streams per enemy slot.

#include <cstdint>

#include "game/frame_context.h"
#include "game/game.h"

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
