#include "game/enemies/enemy_groups.h"

#include "game/sprite_atlas.h"

namespace {

// The stage's rhythm: a wave every 1000 clock steps.
constexpr float kWavePeriod = 1000.0f;
// The small fighters come in every wave, for the first 500 steps of it (the first wave from
// step 100), lined up 60 apart from x 60 and staggered above the field.
constexpr SpawnWindow kFirstFighterWindow{100, 500};
constexpr float kFighterWindowLength = 500.0f;
constexpr float kFighterSpacingX = 60.0f;
constexpr float kFighterStartY[kFighterSlots] = {-200, -100,  -200, -600, -500,
                                                 -600, -1000, -900, -1000};
// Triple t comes in from 500 steps before its wave until 50 after it starts: two on the flanks
// and one in the middle, higher up; the large ones start higher still.
constexpr float kTripleLead = 500.0f;
constexpr float kTripleTail = 50.0f;
constexpr float kTripleStartX[3] = {150, 450, 300};
constexpr float kSmallFlankY = -400.0f, kSmallMiddleY = -800.0f;
constexpr float kLargeFlankY = -800.0f, kLargeMiddleY = -1800.0f;

SlotProfile FighterProfile(int slot) {
    SlotProfile profile{};
    // 100-500, then 1000-1500, 2000-2500, ... 12000-12500.
    profile.windows[0] = kFirstFighterWindow;
    for (int k = 1; k < kMaxSpawnWindows; ++k) {
        profile.windows[k] = SpawnWindow{kWavePeriod * k, kWavePeriod * k + kFighterWindowLength};
    }
    profile.windowCount = kMaxSpawnWindows;
    profile.startX = kFighterSpacingX * slot + kFighterSpacingX;
    profile.startY = kFighterStartY[slot];
    profile.sprite = SpriteAtlas::kEnemyFighter;
    profile.halfWidth = (profile.sprite.right - profile.sprite.left) / 2;
    profile.halfHeight = (profile.sprite.bottom - profile.sprite.top) / 2;
    return profile;
}

// Triple t (1..13) holds slots 3t + 6 to 3t + 8 and spawns from 1000t - 500 to 1000t + 50;
// triples 1-3 are the small ones.
SlotProfile TripleProfile(int slot) {
    const int t = (slot - 6) / 3;
    const int member = (slot - 6) % 3;
    const bool small = t <= 3;
    SlotProfile profile{};
    profile.windows[0] = SpawnWindow{kWavePeriod * t - kTripleLead, kWavePeriod * t + kTripleTail};
    profile.windowCount = 1;
    profile.startX = kTripleStartX[member];
    profile.startY = member < 2 ? (small ? kSmallFlankY : kLargeFlankY)
                                : (small ? kSmallMiddleY : kLargeMiddleY);
    profile.sprite = SpriteAtlas::LargeEnemyCell(t);
    // Drawn at the cell's own size, centred on the enemy.
    profile.halfWidth = (profile.sprite.right - profile.sprite.left) / 2;
    profile.halfHeight = (profile.sprite.bottom - profile.sprite.top) / 2;
    return profile;
}

struct ProfileTable {
    SlotProfile slots[kEnemySlots];
    ProfileTable() {
        for (int slot = 0; slot < kEnemySlots; ++slot) {
            slots[slot] = slot < kFighterSlots ? FighterProfile(slot) : TripleProfile(slot);
        }
    }
};

const ProfileTable profiles;

}  // namespace

const SlotProfile& ProfileOf(int slot) {
    return profiles.slots[slot];
}
