#pragma once
// Every rectangle of the background sheet (images/back01.png) in sheet pixels: where the game
// reads each layer and the cover, where the asset generator lays them and what the tests check.

#include "base/field_size.h"
#include "base/image_extents.h"
#include "gfx/drawing_surface.h"

namespace BackgroundAtlas {

// One period of a scrolling layer: rows y and y + kLayerPeriod of a layer are the same, so the
// scroll wraps without a seam.
inline constexpr float kLayerPeriod = 768.0f;
// The ground, two periods down the sheet's upper band; the clouds over it, the lower band.
inline constexpr RectF kBackLayer{0, 0, kFieldWidth, 2 * kLayerPeriod};
inline constexpr RectF kFrontLayer{0, 2 * kLayerPeriod, kFieldWidth, 4 * kLayerPeriod};
// The cover picture, 600 x 768 as the player sees it, laid twice as wide: the game squeezes it
// to half its width over the whole field.
inline constexpr RectF kCover{kFieldWidth, 0, 3 * kFieldWidth, kLayerPeriod};

static_assert(kFrontLayer.bottom == kBackgroundExtent.height, "the layers fill the sheet's height");
static_assert(kCover.right == kBackgroundExtent.width, "the cover reaches the sheet's right edge");

}  // namespace BackgroundAtlas
