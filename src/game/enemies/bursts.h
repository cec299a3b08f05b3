#pragma once
// Death bursts: 221 particle records per enemy slot, seeded in one pass when the enemy is hit.

#include <cstdint>

#include "game/field_elements.h"
#include "game/frame_context.h"

constexpr int kBurstParticles = 221;

struct BurstParticle {
    float x, y;
    float vx, vy;
    float active;
    float age;  // frames flown; the small sparks (0 to 160) age out at 100
};

struct Game;

// The particles of every slot. Read-only outside its pass: writes go through the pass's own
// functions, which keep its bookkeeping of parked particles.
class BurstTable {
  public:
    using Slot = BurstParticle[kBurstParticles];
    const Slot& operator[](int slot) const { return particles_[slot]; }

  private:
    friend void ParkBursts(Game& game, int slot);
    friend BurstParticle& EditBurstParticle(Game& game, int slot, int j);
    friend void BurstTableChanged(Game& game);
    friend void UpdateBurst(FrameContext& frame, int slot);

    // The particles of a slot that are not parked, in index order, as the slot's last pass
    // left them. Not known after a reset or an outside write until a pass has looked at every
    // particle.
    struct Unparked {
        bool known;
        int count;
        std::uint8_t index[kBurstParticles];
    };
    static_assert(kBurstParticles <= 256);

    BurstParticle particles_[kEnemySlots][kBurstParticles];
    Unparked unparked_[kEnemySlots];
};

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
