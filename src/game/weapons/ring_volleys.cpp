/*
 * Spawns, moves, draws and culls the ring volleys. While a slot's enemy is alive with y from 150
 * to 200, every inactive pellet of its rings is respawned at the enemy plus the ring's offset, so
 * the rings keep refilling through the band. Each pellet moves by a fixed step chosen by its ring
 * and index, and is parked once it reaches the pellet box. A parked flag per slot lets the update
 * skip slots whose pellets all rest outside the band; EditRingVolley and RingVolleysChanged clear
 * it.
 */
#include "game/weapons/ring_volleys.h"

#include "game/enemies/enemy_groups.h"
#include "game/enemies/enemy_table.h"
#include "game/fire_palette.h"
#include "game/game.h"
#include "game/weapons/pellet_motion.h"

// The pass's own access to the table's records and its bookkeeping of parked elements (the
// table names this as its friend).
struct RingVolleyPass {
    static auto& Rings(RingVolleyTable& table) { return table.records_; }
    static auto& SlotParked(RingVolleyTable& table) { return table.parked_; }
};

namespace {

struct Ring {
    float offsetX, offsetY;  // spawn point relative to the enemy
    double speed;
    std::uint32_t colour;
};

// Rings 1-3 below every enemy; rings 4-9 above and to the sides of the larger ones (9..47).
constexpr Ring kRings[kRingsPerSlot] = {
    {0, 60, 6, FirePalette::kMagenta},   {0, 60, 8, FirePalette::kMagentaBlue},
    {0, 60, 10, FirePalette::kMagenta},  {-60, -60, 6, FirePalette::kYellow},
    {-60, -60, 8, FirePalette::kYellow}, {-60, -60, 10, FirePalette::kYellow},
    {60, -60, 6, FirePalette::kYellow},  {60, -60, 8, FirePalette::kYellow},
    {60, -60, 10, FirePalette::kYellow},
};
constexpr int kSmallEnemyRings = 3;
constexpr float kBandTop = 150.0f;
constexpr float kBandBottom = 200.0f;

// Pellet k heads at 360 - 10k taken as radians, not degrees: all different, unevenly spread.
double DirectionOf(int k) {
    return static_cast<double>(360 - 10 * k);
}

// The step of pellet k of ring r, the same every frame.
struct RingSteps {
    FixedStep step[kRingsPerSlot][kPelletsPerRing];
    RingSteps() {
        for (int r = 0; r < kRingsPerSlot; ++r) {
            for (int k = 0; k < kPelletsPerRing; ++k) {
                step[r][k] = FixedStep{StepAlong(std::cos, DirectionOf(k), kRings[r].speed),
                                       StepAlong(std::sin, DirectionOf(k), kRings[r].speed)};
            }
        }
    }
};

// Built once during static initialisation, before any frame runs, and only read afterwards, so cos
// and sin are not recomputed every frame.
const RingSteps ringSteps;

}  // namespace

void ParkRingVolleys(Game& game, int slot) {
    RingVolleyTable& table = game.ringVolleys;
    for (RingVolley& ring : RingVolleyPass::Rings(table)[slot]) {
        for (EnemyShot& pellet : ring.pellets) ParkShot(pellet);
    }
    RingVolleyPass::SlotParked(table)[slot] = true;
}

void RingVolleysChanged(Game& game) {
    for (bool& parked : RingVolleyPass::SlotParked(game.ringVolleys)) parked = false;
}

void UpdateRingVolleys(FrameContext& frame) {
    RingVolleyTable& table = frame.game.ringVolleys;
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        const Enemy& enemy = frame.game.enemies[slot];
        const bool inBand = EnemyFlyingBetween(kBandTop, kBandBottom, enemy.alive, enemy.y);
        // Slots below kFirstLargeSlot use only rings 0 to 2; their rings 3 to 8 are never spawned
        // or moved here.
        const int rings = slot < kFirstLargeSlot ? kSmallEnemyRings : kRingsPerSlot;
        // The skip holds only because the flag was set when every pellet was at rest at the end of
        // the last pass; outside writes must go through EditRingVolley.
        if (!inBand && RingVolleyPass::SlotParked(table)[slot]) continue;
        bool allParked = true;
        for (int k = 0; k < kPelletsPerRing; ++k) {
            for (int r = 0; r < rings; ++r) {
                const Ring& ring = kRings[r];
                EnemyShot& pellet = RingVolleyPass::Rings(table)[slot][r].pellets[k];
                // Outside the band a pellet at rest cannot change. An inactive pellet away from
                // the parked point still goes through the cull test below.
                if (!inBand && AtRest(pellet)) continue;
                if (inBand && pellet.active == 0.0f) {
                    pellet.x = enemy.x + ring.offsetX;
                    pellet.y = enemy.y + ring.offsetY;
                    pellet.active = 1.0f;
                }
                if (pellet.active == 1.0f) {
                    DrawPellet(frame, ring.colour, pellet);
                    pellet.x = pellet.x + ringSteps.step[r][k].x;
                    pellet.y = pellet.y + ringSteps.step[r][k].y;
                }
                if (OutsidePelletBox(pellet)) ParkShot(pellet);
                allParked = allParked && AtRest(pellet);
            }
        }
        RingVolleyPass::SlotParked(table)[slot] = allParked;
    }
}

RingVolley& EditRingVolley(Game& game, int slot, int ring) {
    RingVolleyPass::SlotParked(game.ringVolleys)[slot] = false;
    return RingVolleyPass::Rings(game.ringVolleys)[slot][ring];
}
