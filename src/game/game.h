#pragma once
// One game: every table the stage steps, the fire latch and the random generator. The stepping
// loop owns one and hands it to each step through the frame; tests and tools make as many as
// they need, each independent of the others. The passes that update the tables live in the
// folders above (stage/, enemies/, weapons/, shot_hit/); the tables' records live here.

#include <cstdint>
#include <memory>

#include "game/field_elements.h"
#include "game/game_random.h"
#include "game/input/keyboard.h"
#include "game/world.h"

struct FrameContext;
struct Game;

// A table that one pass keeps, with its bookkeeping of parked elements (the blocks the pass may
// skip). Read-only outside that pass: writes go through the pass's own functions, which keep
// the bookkeeping right.
template <typename Records, typename Parked, typename Pass>
class PassTable {
  public:
    const auto& operator[](int slot) const { return records_[slot]; }

  private:
    friend Pass;
    Records records_;
    Parked parked_;
};

// The enemies.
struct Enemy {
    std::int32_t alive;  // 0 free (parked), 1 flying
    float x, y;          // centre
    float hit;           // 1 once a laser or shot has hit it, until it bursts
    float burstCounter;
    float flightStep;  // 0..1200 along the flight curve
    float heading;     // turn accumulator of the flight curve
};

// Death bursts.
constexpr int kBurstParticles = 221;

struct BurstParticle {
    float x, y;
    float vx, vy;
    float active;
    float age;  // frames flown; the small sparks (0 to 160) age out at 100
};

// The particles of a slot that are not parked, in index order, as the slot's last pass left
// them. Not known after a reset or an outside write until a pass has looked at every particle.
struct UnparkedParticles {
    bool known;
    int count;
    std::uint8_t index[kBurstParticles];
};
static_assert(kBurstParticles <= 256);

// The particles of every slot, and which are still in flight (the bursts' pass, in
// enemies/bursts.cpp).
using BurstTable = PassTable<BurstParticle[kEnemySlots][kBurstParticles],
                             UnparkedParticles[kEnemySlots], struct BurstPass>;

// Explosion flashes.
constexpr int kExplosionSlots = 15;

struct Explosion {
    std::uint32_t framesLeft;  // 0 = free
    float x, y;
    float targetX, targetY;
    float stepX, stepY;
    float baseSize;
    float scale, targetScale, scaleStep;
    float alpha, targetAlpha, alphaStep;
    std::uint32_t colour;
};

// The lock-on lasers.
using LockOnLaser = CurvingLaser;

// The option lasers.
using OptionLaser = CurvingLaser;

// The enemies' lasers.
using EnemyLaser = CurvingLaser;

// Bolt volleys.
using BoltVolley = EnemyShot;

// Bolt fans.
constexpr int kFanMembers = 12;  // F1..F6, then R1..R6
constexpr int kBoltsPerMember = 5;

struct BoltFan {
    EnemyShot bolts[kBoltsPerMember];
};

// The fans of every slot and, per slot and group (0 falling, 1 rising), whether every bolt was
// parked when the group's last pass ended: only a launch, in the band, unparks a bolt (the
// fans' pass, in weapons/bolt_fans.cpp).
using BoltFanTable =
    PassTable<BoltFan[kEnemySlots][kFanMembers], bool[kEnemySlots][2], struct BoltFanPass>;

// Ring volleys.
constexpr int kRingsPerSlot = 9;
constexpr int kPelletsPerRing = 36;

struct RingVolley {
    EnemyShot pellets[kPelletsPerRing];
};

// The rings of every slot and, per slot, whether all its pellets were parked when its last
// pass ended: only a spawn, in the band, unparks a pellet, so such a slot has nothing to do
// until its enemy reaches the band (the rings' pass, in weapons/ring_volleys.cpp).
using RingVolleyTable =
    PassTable<RingVolley[kEnemySlots][kRingsPerSlot], bool[kEnemySlots], struct RingVolleyPass>;

// Sweep streams.
constexpr int kStreamElements = 36;

struct SweepStreams {
    std::int32_t emitIndex;  // compared unsigned
    EnemyShot left[kStreamElements];
    EnemyShot right[kStreamElements];
};

// The streams of every slot and, per slot, whether all its elements were parked when its last
// pass ended: only an emission unparks one (the streams' pass, in weapons/sweep_streams.cpp).
using SweepStreamTable =
    PassTable<SweepStreams[kEnemySlots], bool[kEnemySlots], struct SweepStreamPass>;

struct Game {
    GameWorld world;
    Enemy enemies[kEnemySlots];
    BurstTable bursts;
    Explosion explosions[kExplosionSlots];
    LockOnLaser lockOnLasers[kEnemySlots];
    OptionLaser optionLasers[kOptionCount];  // laser i belongs to option i + 1
    EnemyLaser enemyLasers[kEnemySlots];
    BoltVolley boltVolleys[kEnemySlots];
    BoltFanTable boltFans;
    RingVolleyTable ringVolleys;
    SweepStreamTable sweepStreams;
    KeyLatches keys;
    GameRandom random;
};

// A game at the start of its first lap: every table at zero, as at program start, then the
// world reset. The only way a game begins, for the window, the runner, the tools and the tests.
// On the heap: the tables are too large for a thread's stack.
std::unique_ptr<Game> NewGame();
