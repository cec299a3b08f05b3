#pragma once
// How large the two pictures are drawn for: the asset generator makes them this size, and the
// game's layouts read up to here (a smaller picture plays, with parts drawn empty).

struct ImageExtent {
    int width, height;
};

// images/back01.png: the two scrolling layers and the cover picture.
inline constexpr ImageExtent kBackgroundExtent{1800, 3072};
// images/jiki1.png: the sprite sheet (its rectangles are in game/sprite_atlas.h).
inline constexpr ImageExtent kSpriteSheetExtent{1600, 3600};
