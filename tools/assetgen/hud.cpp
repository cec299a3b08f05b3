#include "assetgen/hud.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "assetgen/cairo_util.h"
#include "game/sprite_atlas.h"

namespace {

struct Point {
    double x, y;
};

void Glow(cairo_t* cr, double x, double y, double radius, unsigned rgb, double alpha) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    const double r = ((rgb >> 16) & 255) / 255.0, g = ((rgb >> 8) & 255) / 255.0,
                 b = (rgb & 255) / 255.0;
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(glow, 0.3, r, g, b, alpha * 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, r, g, b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

}  // namespace

// The marker on a locked enemy in (200, 0, 270, 70): a red diamond of brackets.
void DrawLockMarker(cairo_t* cr) {
    const double cx = 235, cy = 35;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        SetRgb(cr, pass == 0 ? 0x600000 : 0xFF3828, pass == 0 ? 0.8 : 1.0);
        cairo_set_line_width(cr, pass == 0 ? 5 : 2.5);
        for (int q = 0; q < 4; ++q) {
            const double a = q * M_PI / 2;
            const double tipX = cx + 31 * std::cos(a), tipY = cy + 31 * std::sin(a);
            cairo_move_to(cr, tipX + 12 * std::cos(a + 2.4), tipY + 12 * std::sin(a + 2.4));
            cairo_line_to(cr, tipX, tipY);
            cairo_line_to(cr, tipX + 12 * std::cos(a - 2.4), tipY + 12 * std::sin(a - 2.4));
        }
        cairo_stroke(cr);
    }
    Glow(cr, cx, cy, 5, 0xFF3020, 1.0);
}

namespace {

// A caption centred on x, its top at y: a heavy monospace face drawn narrow, as head-up
// lettering is, so that the words fit close about the sight's centre.
void SightText(cairo_t* cr, const char* text, double x, double y, unsigned rgb) {
    constexpr double kNarrow = 0.62;
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Mono Bold");
    pango_font_description_set_absolute_size(font, 15.0 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text, -1);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    cairo_save(cr);
    cairo_translate(cr, x - width * kNarrow / 2.0, y);
    cairo_scale(cr, kNarrow, 1.0);
    // A dark edge all round first, so the letters read over lit hulls, red paint and clouds.
    SetRgb(cr, 0x000000, 0.6);
    for (const Point d : {Point{-1.2, 0.8}, Point{1.2, 0.8}, Point{0, -0.6}, Point{0, 1.6}}) {
        cairo_move_to(cr, d.x, d.y);
        pango_cairo_show_layout(cr, layout);
    }
    SetRgb(cr, rgb);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    pango_font_description_free(font);
    g_object_unref(layout);
}

}  // namespace

// A head-up reticle 400 x 300; the locked one is red, closed in and says so.
void DrawSight(cairo_t* cr, bool locked, SightParts parts) {
    const RectF box = locked ? SpriteAtlas::kLockedSight : SpriteAtlas::kIdleSight;
    const double top = box.top;
    const unsigned colour = locked ? 0xFF4030 : 0x60FFA0;
    const double l = 1212, r = 1588, t = top + 12, b = top + 288;
    const double cx = 1400, cy = top + 150;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2 && parts != SightParts::Captions; ++pass) {
        SetRgb(cr, pass == 0 ? 0x000000 : colour, pass == 0 ? 0.35 : (locked ? 0.95 : 0.75));
        cairo_set_line_width(cr, (locked ? 3.5 : 2.0) + (pass == 0 ? 2.5 : 0));
        const double arm = locked ? 70 : 46;
        for (const Point corner : {Point{l, t}, Point{r, t}, Point{l, b}, Point{r, b}}) {
            const double sx = corner.x == l ? 1 : -1, sy = corner.y == t ? 1 : -1;
            cairo_move_to(cr, corner.x, corner.y + sy * arm);
            cairo_line_to(cr, corner.x, corner.y);
            cairo_line_to(cr, corner.x + sx * arm, corner.y);
        }
        for (int tick = -4; tick <= 4; ++tick) {  // range ticks along the top and bottom
            const double x = cx + tick * 36, len = tick == 0 ? 14 : 7;
            cairo_move_to(cr, x, t + 4);
            cairo_line_to(cr, x, t + 4 + len);
            cairo_move_to(cr, x, b - 4);
            cairo_line_to(cr, x, b - 4 - len);
        }
        // Centre: a broken circle and cross hairs with a gap.
        const double ring = locked ? 26 : 34;
        for (int q = 0; q < 4; ++q) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, ring, q * M_PI / 2 + 0.25, (q + 1) * M_PI / 2 - 0.25);
        }
        cairo_move_to(cr, cx - ring - 22, cy);
        cairo_line_to(cr, cx - ring - 6, cy);
        cairo_move_to(cr, cx + ring + 6, cy);
        cairo_line_to(cr, cx + ring + 22, cy);
        cairo_move_to(cr, cx, cy - ring - 22);
        cairo_line_to(cr, cx, cy - ring - 6);
        cairo_move_to(cr, cx, cy + ring + 6);
        cairo_line_to(cr, cx, cy + ring + 22);
        cairo_stroke(cr);
        if (locked) {  // arrowheads pointing in from the sides
            for (const double side : {-1.0, 1.0}) {
                cairo_move_to(cr, cx + side * 120, cy - 16);
                cairo_line_to(cr, cx + side * 96, cy);
                cairo_line_to(cr, cx + side * 120, cy + 16);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
        }
    }
    // Only the locked sight speaks: the idle frame is drawn over it every frame. The captions sit
    // close about the centre, above and below the cross hairs: the sight follows the fighter to
    // the field's edges, and so near its centre no word is ever cut there.
    if (locked && parts != SightParts::Lines) {
        // Pale, tinted with the sight's red: they must not sink into red paint below them.
        constexpr unsigned kCaption = 0xFFC8B8;
        SightText(cr, "TARGET", cx, cy - 95, kCaption);
        SightText(cr, "ACQUIRED", cx, cy - 77, kCaption);
        SightText(cr, "LOCK ON", cx, cy + 55, kCaption);
    }
}
