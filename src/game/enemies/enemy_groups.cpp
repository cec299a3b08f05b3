#include "game/enemies/enemy_groups.h"

#include "game/sprite_atlas.h"

namespace {

SlotProfile FighterProfile(int slot) {
    constexpr float kStartY[kFighterSlots] = {-200, -100,  -200, -600, -500,
                                              -600, -1000, -900, -1000};
    SlotProfile profile{};
    // 100-500, then 1000-1500, 2000-2500, ... 12000-12500.
    profile.windows[0] = SpawnWindow{100, 500};
    for (int k = 1; k < kMaxSpawnWindows; ++k) {
        profile.windows[k] = SpawnWindow{1000.0f * k, 1000.0f * k + 500.0f};
    }
    profile.windowCount = kMaxSpawnWindows;
    profile.startX = 60.0f * slot + 60.0f;
    profile.startY = kStartY[slot];
    profile.sprite = SpriteAtlas::kEnemyFighter;
    profile.halfWidth = 30;
    profile.halfHeight = 30;
    return profile;
}

// Triple t (1..13) holds slots 3t + 6 to 3t + 8 and spawns from 1000t - 500 to 1000t + 50;
// triples 1-3 are the small ones.
SlotProfile TripleProfile(int slot) {
    const int t = (slot - 6) / 3;
    const int member = (slot - 6) % 3;
    const bool small = t <= 3;
    SlotProfile profile{};
    profile.windows[0] = SpawnWindow{1000.0f * t - 500.0f, 1000.0f * t + 50.0f};
    profile.windowCount = 1;
    constexpr float kStartX[3] = {150, 450, 300};
    profile.startX = kStartX[member];
    profile.startY = member < 2 ? (small ? -400.0f : -800.0f) : (small ? -800.0f : -1800.0f);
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
