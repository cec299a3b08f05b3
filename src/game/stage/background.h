#pragma once
// The two scrolling background layers that open every frame.

#include "game/background_atlas.h"
#include "game/frame_context.h"

constexpr float kLayerHeight = BackgroundAtlas::kLayerPeriod;

// Section: advance both offsets by the clock, draw the back then the front layer, wrap both.
void ScrollAndDrawBackground(FrameContext& frame);
