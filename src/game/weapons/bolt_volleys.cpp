#include "game/weapons/bolt_volleys.h"

#include <cstdint>

#include "game/enemies/enemy_groups.h"
#include "game/enemies/enemy_table.h"
#include "game/fire_palette.h"
#include "game/game.h"
#include "gfx/glow_line.h"

namespace {

struct Bolt {
    float dx, top, bottom;
    std::uint32_t colour;
};

// Drawn in this order, left bolt of each pair first: slots 0-8 draw the first 2, slots 9-23
// the first 4, slots 24-47 all 8.
constexpr Bolt kBolts[] = {
    {-10, 30, 80, FirePalette::kPaleCyan}, {10, 30, 80, FirePalette::kPaleCyan},
    {-20, 20, 70, FirePalette::kPaleCyan}, {20, 20, 70, FirePalette::kPaleCyan},
    {-40, 20, 70, FirePalette::kGold},     {40, 20, 70, FirePalette::kGold},
    {-70, 0, 50, FirePalette::kGold},      {70, 0, 50, FirePalette::kGold},
};

int BoltsOf(int slot) {
    return slot < kFirstLargeSlot ? 2 : (slot < kFirstEightBoltSlot ? 4 : 8);
}

constexpr float kFireFromY = 100.0f;
constexpr float kFallSpeed = 18.0f;

}  // namespace

void ParkBoltVolley(Game& game, int slot) {
    ParkShot(game.boltVolleys[slot]);
}

// The volley falls on its own; the enemy fires the next once it has gone below the field.
void UpdateBoltVolleys(FrameContext& frame) {
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        const Enemy& enemy = frame.game.enemies[slot];
        BoltVolley& volley = frame.game.boltVolleys[slot];
        if (enemy.alive > 0 && enemy.y >= kFireFromY && volley.active == 0.0f) {
            volley = BoltVolley{enemy.x, enemy.y, 1.0f};
        }
        if (volley.active == 1.0f) {
            for (int b = 0; b < BoltsOf(slot); ++b) {
                const Bolt& bolt = kBolts[b];
                DrawGlowLine(frame.surface, bolt.colour,
                             PointF{volley.x + bolt.dx, volley.y + bolt.top},
                             PointF{volley.x + bolt.dx, volley.y + bolt.bottom});
            }
            volley.y = volley.y + kFallSpeed;
        }
        if (volley.y >= kBottomCullLine) ParkShot(volley);
    }
}
