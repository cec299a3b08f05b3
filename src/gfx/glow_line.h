#pragma once
// The one line primitive, as the game calls it: a wide faint halo, a body and a solid core.

#include <cstdint>

#include "gfx/drawing_surface.h"

// Draws the glow line through the surface's own primitive; leaves the brush at the base
// colour, alpha 1.
inline void DrawGlowLine(DrawingSurface& target, std::uint32_t rgb, PointF from, PointF to) {
    target.DrawGlowLine(rgb, from, to);
}
