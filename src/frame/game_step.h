#pragma once
// One game step as the frame loop runs it: the game's frame, drawn on the surface it is given.

#include <functional>

#include "gfx/drawing_surface.h"

using GameStep = std::function<void(DrawingSurface&)>;
