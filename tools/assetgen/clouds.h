#pragma once
// The front layer: banks of cumulus drifting over the ground at its faster scroll, lit by the
// house sun from the upper left, warm white on their lit sides and blue-grey in their shade.
// The banks are spread evenly over the width, their rims torn by noise that repeats every 768
// rows, so the layer wraps without a seam.

#include <cairo.h>

// The layer at `scale` (1 or 2): 600 x 768 pixels times the scale, ARGB32, the same clouds at
// each scale.
cairo_surface_t* CloudLayer(int scale);
