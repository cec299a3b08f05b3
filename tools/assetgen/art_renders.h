#pragma once
// Every 3D render of the game's pictures, made once per build at 2x: the sprite sheets, the
// backgrounds and the icons are composed from these pixels (the 1x pictures from them halved).

#include <cairo.h>

#include <string>
#include <vector>

struct RenderedArt {
    std::vector<cairo_surface_t*> ships;  // one per ShipModels() entry, its cell at 2x
    cairo_surface_t* ground = nullptr;    // one period of the terrain, 1200 x 1536
    cairo_surface_t* cover = nullptr;     // the cover as the player sees it, 1200 x 1536

    RenderedArt() = default;
    RenderedArt(const RenderedArt&) = delete;
    RenderedArt& operator=(const RenderedArt&) = delete;
    ~RenderedArt();
};

// Writes the scenes under `workFolder` and renders them with POV-Ray, two at a time. Throws
// std::runtime_error when POV-Ray is missing or a scene fails.
void RenderArt(const std::string& workFolder, RenderedArt& art);

// The picture at `scale` (1 or 2) from its 2x render: the render itself, or a new one halved.
// The caller destroys what it gets.
cairo_surface_t* AtScale(cairo_surface_t* render2x, int scale);
