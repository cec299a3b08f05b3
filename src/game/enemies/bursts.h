#pragma once
// Death bursts: 221 particle records per enemy slot, seeded in one pass when the enemy is hit.

#include <cstdint>

#include "game/frame_context.h"
#include "game/game.h"

// Puts every particle of the slot at the parked position, at rest.
void ParkBursts(Game& game, int slot);

// The element records of the table for writing from outside the pass (tests, tools): the
// pass looks at all of that slot's elements again.
BurstParticle& EditBurstParticle(Game& game, int slot, int j);

// Makes the next pass look at every element of every slot, as after a reset (the test that
// the shortcuts for parked elements change nothing).
void BurstTableChanged(Game& game);

// The slot's burst pass, the last step of its turn in the enemy pass: seeding and removal of a
// hit enemy, then the flight, ageing, drawing and culls of every particle, index by index.
void UpdateBurst(FrameContext& frame, int slot);
