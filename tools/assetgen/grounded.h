#pragma once
// A rendered craft set over the ground: its soft shadow cast away from the house sun by its
// altitude, and, for pale craft, a thin dark rim so that they read over pale clouds. Both are
// laid under the craft's own pixels, on a larger picture with room for them.

#include <cairo.h>

struct ShipModel;

// The craft's picture at `scale` (1 or 2) grounded, with `margin` 1x pixels more on every side
// than `art`. The caller destroys it.
cairo_surface_t* Grounded(cairo_surface_t* art, const ShipModel& ship, int scale, int& margin);
