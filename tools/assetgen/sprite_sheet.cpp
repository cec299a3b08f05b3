// The sprite sheets: the rendered craft and wreckage laid into their cells, and the head-up
// sight drawn over, at 1x and 2x.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assetgen/art_renders.h"
#include "assetgen/asset_files.h"
#include "assetgen/assets.h"
#include "assetgen/cairo_util.h"
#include "assetgen/grounded.h"
#include "assetgen/hud.h"
#include "assetgen/ships.h"
#include "base/image_extents.h"
#include "game/sprite_atlas.h"

namespace {

constexpr int kClearRings = 2;    // rings left empty at a cell's edge, in 1x pixels
constexpr int kVisibleAlpha = 8;  // fainter than this counts as empty

// How much `art` (drawn at the sheet's scale, covering `cell` widened by `spill` 1x pixels on
// each side) must shrink about the cell's centre so that nothing reaches the outer rings: 1,
// or less. No sprite is cut at its edge, and linear filtering never pulls in a neighbour's
// pixels.
double FitOf(cairo_surface_t* art, const RectF& cell, double spill, int scale) {
    cairo_surface_flush(art);
    const unsigned char* data = cairo_image_surface_get_data(art);
    const int stride = cairo_image_surface_get_stride(art);
    const int width = cairo_image_surface_get_width(art);
    const int height = cairo_image_surface_get_height(art);
    const double originX = (cell.left - spill) * scale, originY = (cell.top - spill) * scale;
    const double cx = (cell.left + cell.right) / 2 * scale;
    const double cy = (cell.top + cell.bottom) / 2 * scale;
    double reachX = 0, reachY = 0;  // the farthest ink from the centre, in sheet pixels
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            if (static_cast<int>(row[x] >> 24) <= kVisibleAlpha) continue;
            const double sheetX = originX + x, sheetY = originY + y;
            reachX = std::max({reachX, cx - sheetX, sheetX + 1 - cx});
            reachY = std::max({reachY, cy - sheetY, sheetY + 1 - cy});
        }
    }
    const double ring = kClearRings * scale;
    const double roomX = (cell.right - cell.left) / 2 * scale - ring;
    const double roomY = (cell.bottom - cell.top) / 2 * scale - ring;
    double fit = 1.0;
    // A pixel to spare once shrunk: filtering spreads an edge by up to one.
    if (reachX > roomX) fit = std::min(fit, (roomX - 1) / reachX);
    if (reachY > roomY) fit = std::min(fit, (roomY - 1) / reachY);
    return fit;
}

// Lays `art` into its cell shrunk by `fit` about the cell's centre; whatever still reaches the
// outer rings is clipped.
void PlaceInCell(cairo_t* cr, cairo_surface_t* art, const RectF& cell, double spill, int scale,
                 double fit) {
    const double originX = (cell.left - spill) * scale, originY = (cell.top - spill) * scale;
    const double cx = (cell.left + cell.right) / 2 * scale;
    const double cy = (cell.top + cell.bottom) / 2 * scale;
    const double ring = kClearRings * scale;
    cairo_save(cr);
    cairo_rectangle(cr, cell.left * scale + ring, cell.top * scale + ring,
                    (cell.right - cell.left) * scale - 2 * ring,
                    (cell.bottom - cell.top) * scale - 2 * ring);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, fit, fit);
    cairo_translate(cr, -cx, -cy);
    cairo_set_source_surface(cr, art, originX, originY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void PlaceInCell(cairo_t* cr, cairo_surface_t* art, const RectF& cell, double spill, int scale) {
    PlaceInCell(cr, art, cell, spill, scale, FitOf(art, cell, spill, scale));
}

// A rendered craft with its shadow and rim. The shadow may take at most a tenth off the craft's
// size; past that the craft keeps its size and the shadow is cut at the cell's edge.
void PlaceCraft(cairo_t* cr, cairo_surface_t* picture, const ShipModel& ship, int scale) {
    if (ship.altitude <= 0 && !ship.outlined) {
        PlaceInCell(cr, picture, ship.cell, 0, scale);
        return;
    }
    int margin = 0;
    cairo_surface_t* grounded = Grounded(picture, ship, scale, margin);
    const double craftFit = FitOf(picture, ship.cell, 0, scale);
    const double groundedFit = FitOf(grounded, ship.cell, margin, scale);
    PlaceInCell(cr, grounded, ship.cell, margin, scale,
                groundedFit >= 0.9 * craftFit ? groundedFit : craftFit);
    cairo_surface_destroy(grounded);
}

// A head-up part drawn as vectors at the sheet's scale, then laid into its cell.
void PlaceHud(cairo_t* cr, const RectF& cell, int scale,
              const std::function<void(cairo_t*)>& draw) {
    constexpr double kSpill = 32;  // how far a drawing may reach past its cell
    const int width = static_cast<int>((cell.right - cell.left + 2 * kSpill) * scale);
    const int height = static_cast<int>((cell.bottom - cell.top + 2 * kSpill) * scale);
    cairo_surface_t* art = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* artCr = cairo_create(art);
    cairo_scale(artCr, scale, scale);
    cairo_translate(artCr, kSpill - cell.left, kSpill - cell.top);
    draw(artCr);
    cairo_destroy(artCr);
    PlaceInCell(cr, art, cell, kSpill, scale);
    cairo_surface_destroy(art);
}

}  // namespace

bool WriteSpriteSheet(const RenderedArt& art, const std::string& path, int scale) {
    cairo_surface_t* sheet = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, kSpriteSheetExtent.width * scale, kSpriteSheetExtent.height * scale);
    cairo_t* cr = cairo_create(sheet);
    const std::vector<ShipModel>& ships = ShipModels();
    for (std::size_t i = 0; i < ships.size(); ++i) {
        cairo_surface_t* picture = AtScale(art.ships[i], scale);
        PlaceCraft(cr, picture, ships[i], scale);
        cairo_surface_destroy(picture);
    }
    PlaceHud(cr, SpriteAtlas::kLockMarker, scale, DrawLockMarker);
    PlaceHud(cr, SpriteAtlas::kIdleSight, scale, [](cairo_t* c) { DrawSight(c, false); });
    PlaceHud(cr, SpriteAtlas::kLockedSight, scale, [](cairo_t* c) { DrawSight(c, true); });
    cairo_destroy(cr);
    const bool ok = WriteAssetPng(sheet, path);
    cairo_surface_destroy(sheet);
    return ok;
}
