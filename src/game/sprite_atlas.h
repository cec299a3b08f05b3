#pragma once
// Every rectangle of the sprite sheet (images/jiki1.png) in sheet pixels: where the game reads
// each sprite, where the asset generator draws it and what the asset tests check.

#include "gfx/drawing_surface.h"

namespace SpriteAtlas {

inline constexpr RectF kFighter{0, 0, 50, 100};
inline constexpr RectF kOption{110, 30, 160, 100};
inline constexpr RectF kEnemyFighter{50, 0, 110, 60};
// Burst particles: sparks of two colours and a piece of debris.
inline constexpr RectF kYellowSpark{62, 84, 78, 100};
inline constexpr RectF kOrangeSpark{94, 84, 110, 100};
inline constexpr RectF kDebris{110, 0, 140, 30};
// The lock-on sight and the marker on a locked enemy.
inline constexpr RectF kLockMarker{200, 0, 270, 70};
inline constexpr RectF kIdleSight{1200, 0, 1600, 300};
inline constexpr RectF kLockedSight{1200, 300, 1600, 600};

// The thirteen large enemies, one design per triple t (1 to 13): triples 1 to 3 in 300 x 300
// cells in the row at top 100; triples 4 to 13 in 400 x 800 cells, three to a row from top 400.
inline constexpr int kLargeEnemyDesigns = 13;
constexpr RectF LargeEnemyCell(int t) {
    if (t <= 3) {
        const float left = 300.0f * static_cast<float>(t - 1);
        return RectF{left, 100, left + 300, 400};
    }
    const int column = (t - 4) % 3, row = (t - 4) / 3;  // three to a row
    const float left = 400.0f * static_cast<float>(column);
    const float top = 400.0f + 800.0f * static_cast<float>(row);
    return RectF{left, top, left + 400, top + 800};
}

}  // namespace SpriteAtlas
