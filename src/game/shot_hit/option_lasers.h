#pragma once
// Shot-hit rules: each option fires a curving laser upwards, re-arming forever from its place.

#include "game/frame_context.h"
#include "game/game.h"
#include "game/world.h"

// The section between the fighter's drawing and the enemies' lasers: arming, launch, points.
void UpdateOptionLasers(FrameContext& frame);
