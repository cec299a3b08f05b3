/*
 * Renders a caption in two steps. Pango first measures it on a throwaway 1x1 surface. It is then
 * laid out centred on an A8 surface sized to the text plus a margin on every side, and that
 * coverage is copied into a TextMask.
 */
#include "gfx/caption.h"

#include "gfx/alpha_mask.h"

#include <pango/pangocairo.h>

#include <cmath>

TextMask RenderCaption(const std::string& text, double sizePx, float density) {
    TextMask mask;
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    PangoLayout* layout = pango_cairo_create_layout(measure);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Bold");
    pango_font_description_set_absolute_size(font, sizePx * density * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), -1);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    // The margin scales with density: at density 2 it is 16 pixels, so text measuring 100x20 gives
    // a 132x52 mask.
    mask.margin = static_cast<int>(std::lround(8 * density));
    mask.width = width + 2 * mask.margin;
    mask.height = height + 2 * mask.margin;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.width, mask.height);
    cairo_t* cairo = cairo_create(surface);
    cairo_move_to(cairo, mask.margin, mask.margin);
    // The layout was made on the measuring context, so it must be updated for the drawing one
    // before showing.
    pango_cairo_update_layout(cairo, layout);
    pango_cairo_show_layout(cairo, layout);
    cairo_surface_flush(surface);
    ReadAlphaMask(surface, mask);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    return mask;
}
