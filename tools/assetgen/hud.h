#pragma once
// The head-up parts of the sprite sheet, drawn as vectors (they are light, not objects): the
// lock-on sight, idle and locked, and the marker on a locked enemy. Each draws in sheet pixels
// at 1x; a caller scales the context for a denser sheet.

#include <cairo.h>

// The marker on a locked enemy: a red diamond of brackets.
void DrawLockMarker(cairo_t* cr);
// Which parts of the sight to draw: all of it, or only its lines or only its captions (to check
// that the two stay apart).
enum class SightParts { All, Lines, Captions };

// A head-up reticle 400 x 300; the locked one is red, closed in and says so.
void DrawSight(cairo_t* cr, bool locked, SightParts parts = SightParts::All);
