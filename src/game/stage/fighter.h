#pragma once
// The fighter, moved by the arrow keys inside its area, and the four options trailing it.

#include "base/field_size.h"
#include "game/frame_context.h"
#include "game/world.h"

constexpr float kFighterStartX = kFieldWidth / 2.0f;
constexpr float kFighterStartY = static_cast<float>(kFieldHeight) - 100.0f * 2.0f;
// The fighter's area, both ends included: it stays in the lower part of the field. The lock-on
// sight, centred over it, goes as far.
constexpr float kFighterMinX = 24.0f;
constexpr float kFighterMaxX = 576.0f;
constexpr float kFighterMinY = 400.0f;
constexpr float kFighterMaxY = 696.0f;

// Puts options 1 to 4 at their places around the fighter's present position.
void PlaceOptions(GameWorld& world);

// Section: movement from the held arrow keys, then clamping to the fighter's area.
void MoveFighter(FrameContext& frame);
// Section: the options take their places (after firing, so option shots leave from the old ones).
void PlaceOptionsSection(FrameContext& frame);
// Section: options 1 to 4, then the fighter, drawn with their sprites.
void DrawOptionsAndFighter(FrameContext& frame);
