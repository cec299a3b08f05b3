#include "gfx/text_format.h"

#include "gfx/alpha_mask.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace {

constexpr int kMargin = 16;

PangoFontDescription* Description(void* handle) {
    return static_cast<PangoFontDescription*>(handle);
}

// Natural measuring: the font's own advances and line heights, unrounded (no hinted metrics,
// no glyph positions rounded to whole pixels), as the texts were laid out; only each line's
// baseline is put on a whole pixel when drawn.
void UseNaturalMetrics(PangoLayout* layout) {
    PangoContext* context = pango_layout_get_context(layout);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_layout_context_changed(layout);
}

PangoLayout* MakeLayout(cairo_t* cairo, PangoFontDescription* description, std::string_view text,
                        int layoutWidth) {
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    UseNaturalMetrics(layout);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_width(layout, layoutWidth * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return layout;
}

// Draws the layout line by line with its top left at (left, top) in layout pixels, each
// baseline moved to the nearest whole device pixel.
void ShowWithSnappedBaselines(cairo_t* cairo, PangoLayout* layout, double left, double top,
                              double density) {
    PangoLayoutIter* line = pango_layout_get_iter(layout);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(line, nullptr, &logical);
        const double baseline = top + pango_units_to_double(pango_layout_iter_get_baseline(line));
        cairo_move_to(cairo, left + pango_units_to_double(logical.x),
                      std::round(baseline * density) / density);
        pango_cairo_show_layout_line(cairo, pango_layout_iter_get_line_readonly(line));
    } while (pango_layout_iter_next_line(line));
    pango_layout_iter_free(line);
}

}  // namespace

TextFormat::~TextFormat() {
    Release();
}

bool TextFormat::Create() {
    PangoFontDescription* description = pango_font_description_new();
    if (description == nullptr) return false;
    pango_font_description_set_family(description, kTextFamilies);
    pango_font_description_set_weight(description, static_cast<PangoWeight>(kTextWeight));
    pango_font_description_set_style(description, PANGO_STYLE_NORMAL);
    pango_font_description_set_stretch(description, PANGO_STRETCH_EXTRA_EXPANDED);
    pango_font_description_set_absolute_size(description, kTextSizePx * PANGO_SCALE);
    fontDescription_ = description;
    return true;
}

void TextFormat::Release() {
    if (fontDescription_ != nullptr) pango_font_description_free(Description(fontDescription_));
    fontDescription_ = nullptr;
    rendered_.clear();
}

const TextMask& TextFormat::Render(std::string_view text, int layoutWidth, float density) {
    const Key key = KeyOf(text, layoutWidth, density);
    const auto found = rendered_.find(key);
    if (found != rendered_.end()) return found->second;

    TextMask& mask = rendered_[key];
    if (fontDescription_ == nullptr) return mask;

    // Measure on a scratch surface, then render into one just large enough.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* scratchCairo = cairo_create(scratch);
    PangoLayout* layout =
        MakeLayout(scratchCairo, Description(fontDescription_), text, layoutWidth);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    cairo_destroy(scratchCairo);
    cairo_surface_destroy(scratch);

    // Laid out at density 1 and drawn through a scale: the same lines at any density.
    mask.margin = static_cast<int>(std::lround(kMargin * density));
    mask.width = static_cast<int>(std::ceil((layoutWidth + 2 * kMargin) * density));
    mask.height = static_cast<int>(std::ceil((logical.y + logical.height + 2 * kMargin) * density));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.width, mask.height);
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, density, density);
    layout = MakeLayout(cairo, Description(fontDescription_), text, layoutWidth);
    ShowWithSnappedBaselines(cairo, layout, kMargin, kMargin, density);
    g_object_unref(layout);
    cairo_destroy(cairo);
    cairo_surface_flush(surface);

    ReadAlphaMask(surface, mask);
    cairo_surface_destroy(surface);
    return mask;
}
