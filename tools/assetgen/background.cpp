// The background sheets: the rendered ground twice (rows y and y + 768 equal), the clouds over
// it twice, and the cover, at 1x and 2x.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "assetgen/art_renders.h"
#include "assetgen/asset_files.h"
#include "assetgen/assets.h"
#include "assetgen/cairo_util.h"
#include "assetgen/clouds.h"
#include "assetgen/terrain.h"
#include "base/image_extents.h"
#include "game/background_atlas.h"
#include "gfx/text_format.h"

namespace {

// A layer's period laid twice down the sheet from `top` (1x rows), so that the game's scroll
// wraps without a seam.
void Twice(cairo_t* cr, cairo_surface_t* period, int top, int scale) {
    for (int copy = 0; copy < 2; ++copy) {
        cairo_set_source_surface(cr, period, 0, (top + copy * kGroundPeriod) * scale);
        cairo_paint(cr);
    }
}

// A line of the title: in the ending texts' own face, heavy, extra-expanded and upright, so the
// two read as one game; a dark drop shadow and outline, and a fill that runs from sunlit
// white-gold at the top to a hot orange at the foot. Squeezed to `width` if it is wider.
void Title(cairo_t* cr, const char* text, double centreX, double y, double size, double width) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kTextFamilies);
    pango_font_description_set_weight(font, static_cast<PangoWeight>(kTextWeight));
    pango_font_description_set_stretch(font, PANGO_STRETCH_EXTRA_EXPANDED);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text, -1);
    PangoRectangle ink{}, logical{};
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    const double squeeze = std::min(1.0, width / ink.width);
    cairo_save(cr);
    cairo_translate(cr, centreX, y);
    cairo_scale(cr, squeeze, 1.0);
    cairo_move_to(cr, -(ink.x + ink.width / 2.0), 0);
    pango_cairo_layout_path(cr, layout);
    cairo_path_t* outline = cairo_copy_path(cr);
    // The shadow, cast down and to the right as the sun casts everything.
    cairo_save(cr);
    cairo_translate(cr, 5, 6);
    SetRgb(cr, 0x000000, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    SetRgb(cr, 0x140804);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    const double top = ink.y, bottom = ink.y + ink.height;
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.98, 0.88);
    cairo_pattern_add_color_stop_rgb(fill, 0.45, 1.0, 0.80, 0.34);
    cairo_pattern_add_color_stop_rgb(fill, 0.55, 0.95, 0.55, 0.12);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.62, 0.18, 0.04);
    cairo_set_source(cr, fill);
    cairo_pattern_destroy(fill);
    cairo_fill(cr);
    // A thin light edge inside the outline.
    cairo_append_path(cr, outline);
    SetRgb(cr, 0xFFF4D8, 0.55);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_path_destroy(outline);
    cairo_restore(cr);
    pango_font_description_free(font);
    g_object_unref(layout);
}

// The cover as the player sees it, 600 x 768 times the scale: the rendered scene and the title.
cairo_surface_t* SeenCover(const RenderedArt& art, int scale) {
    cairo_surface_t* seen = AtScale(art.cover, scale);
    cairo_t* cr = cairo_create(seen);
    cairo_scale(cr, scale, scale);
    Title(cr, "KESTRIVAN", 300, 96, 64, 560);
    Title(cr, "MORVALENT", 300, 184, 64, 560);
    cairo_destroy(cr);
    return seen;
}

// The game draws the cover squeezed to half its width: paint it at its seen size, then lay it
// into the sheet stretched twice as wide (text laid out under a stretched transform garbles).
void Cover(cairo_t* cr, const RenderedArt& art, int scale) {
    cairo_surface_t* seen = SeenCover(art, scale);
    cairo_save(cr);
    const RectF& sheet = BackgroundAtlas::kCover;
    cairo_rectangle(cr, sheet.left * scale, sheet.top * scale, (sheet.right - sheet.left) * scale,
                    (sheet.bottom - sheet.top) * scale);
    cairo_clip(cr);
    cairo_translate(cr, sheet.left * scale, sheet.top * scale);
    cairo_scale(cr, 2.0, 1.0);
    cairo_set_source_surface(cr, seen, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(seen);
}

}  // namespace

bool WriteBackground(const RenderedArt& art, const std::string& path, int scale) {
    cairo_surface_t* sheet = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, kBackgroundExtent.width * scale, kBackgroundExtent.height * scale);
    cairo_t* cr = cairo_create(sheet);
    cairo_surface_t* ground = AtScale(art.ground, scale);
    Twice(cr, ground, 0, scale);
    cairo_surface_destroy(ground);
    cairo_surface_t* clouds = CloudLayer(scale);
    Twice(cr, clouds, static_cast<int>(BackgroundAtlas::kFrontLayer.top), scale);
    cairo_surface_destroy(clouds);
    Cover(cr, art, scale);
    cairo_destroy(cr);
    const bool ok = WriteAssetPng(sheet, path);
    cairo_surface_destroy(sheet);
    return ok;
}
