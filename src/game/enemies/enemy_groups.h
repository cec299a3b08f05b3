#pragma once
// Who each enemy slot is: its spawn windows, start position and sprite. Nine fighters share
// thirteen windows; thirteen triples of larger enemies get one window each per lap.

#include "game/field_elements.h"
#include "gfx/drawing_surface.h"

// The slot ranges, which the weapons read too.
constexpr int kFighterSlots = 9;                // slots 0 to 8
constexpr int kFirstLargeSlot = kFighterSlots;  // 9 to 47: the triples
constexpr int kFirstLaserSlot = 3;              // slots 0 to 2 never fire a curving laser
constexpr int kFirstEightBoltSlot = 24;         // 24 to 47 fire volleys of eight bolts
constexpr int kTriples = 13;
constexpr int kMaxSpawnWindows = 13;

struct SpawnWindow {
    float first, last;  // stage clock, both included
};

struct SlotProfile {
    SpawnWindow windows[kMaxSpawnWindows];
    int windowCount;
    float startX, startY;
    RectF sprite;  // on the sprite sheet
    float halfWidth, halfHeight;
};

// The profile of a slot 0..47, derived from the fighters' row and the triples' rule.
const SlotProfile& ProfileOf(int slot);
