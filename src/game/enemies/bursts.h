#pragma once
// Death bursts: 221 particle records per enemy slot, seeded in one pass when the enemy is hit.

#include "game/field_elements.h"
#include "game/frame_context.h"

constexpr int kBurstParticles = 221;

struct BurstParticle {
    float x, y;
    float vx, vy;
    float active;
    float age;  // frames flown; the small sparks (0 to 160) age out at 100
};

// Read-only outside its pass: writes go through the pass's own functions, which keep its
// bookkeeping of parked elements.
extern const BurstParticle (&bursts)[kEnemySlots][kBurstParticles];

// Puts every particle of the slot at the parked position, at rest.
void ParkBursts(int slot);

// The element records of the table for writing from outside the pass (tests, tools): the
// pass looks at all of that slot's elements again.
BurstParticle& EditBurstParticle(int slot, int j);

// Makes the next pass look at every element of every slot, as after a reset (the test that
// the shortcuts for parked elements change nothing).
void BurstTableChanged();

// The slot's burst pass, the last step of its turn in the enemy pass: seeding and removal of a
// hit enemy, then the flight, ageing, drawing and culls of every particle, index by index.
void UpdateBurst(FrameContext& frame, int slot);
