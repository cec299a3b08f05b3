#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/assets.h"
#include "assetgen/cairo_util.h"
#include "assetgen/noise.h"
#include "base/image_extents.h"
#include "game/sprite_atlas.h"

namespace {

struct Point {
    double x, y;
};

// Every sprite is drawn into a scratch group around its rectangle, then laid into the rectangle
// scaled about its centre just enough that nothing reaches the two outermost pixel rings: no
// sprite is cut at its edge, and linear filtering never pulls in a neighbour's pixels.
class SpriteCell {
  public:
    SpriteCell(cairo_t* cr, const RectF& cell) : cr_(cr), cell_(cell) {
        cairo_save(cr);
        cairo_rectangle(cr, cell.left - kSpill, cell.top - kSpill,
                        cell.right - cell.left + 2 * kSpill, cell.bottom - cell.top + 2 * kSpill);
        cairo_clip(cr);
        cairo_push_group(cr);
    }
    ~SpriteCell() {
        cairo_pattern_t* drawn = cairo_pop_group(cr_);
        cairo_restore(cr_);
        const double scale = FittingScale(drawn);
        const double cx = (cell_.left + cell_.right) / 2, cy = (cell_.top + cell_.bottom) / 2;
        cairo_save(cr_);
        cairo_rectangle(cr_, cell_.left + kClearRings, cell_.top + kClearRings,
                        cell_.right - cell_.left - 2 * kClearRings,
                        cell_.bottom - cell_.top - 2 * kClearRings);
        cairo_clip(cr_);
        cairo_translate(cr_, cx, cy);
        cairo_scale(cr_, scale, scale);
        cairo_translate(cr_, -cx, -cy);
        cairo_set_source(cr_, drawn);
        cairo_paint(cr_);
        cairo_restore(cr_);
        cairo_pattern_destroy(drawn);
    }
    SpriteCell(const SpriteCell&) = delete;
    SpriteCell& operator=(const SpriteCell&) = delete;

  private:
    static constexpr double kSpill = 32;      // how far a drawing may reach past its cell
    static constexpr double kClearRings = 2;  // rings left empty at the cell's edge
    static constexpr int kVisibleAlpha = 8;   // fainter than this counts as empty

    // 1, or less when the ink reaches closer to the edge than the clear rings allow.
    double FittingScale(cairo_pattern_t* drawn) const {
        cairo_surface_t* group = nullptr;
        if (cairo_pattern_get_surface(drawn, &group) != CAIRO_STATUS_SUCCESS) return 1.0;
        cairo_surface_flush(group);
        double offsetX = 0, offsetY = 0;
        cairo_surface_get_device_offset(group, &offsetX, &offsetY);
        const unsigned char* data = cairo_image_surface_get_data(group);
        const int stride = cairo_image_surface_get_stride(group);
        const int width = cairo_image_surface_get_width(group);
        const int height = cairo_image_surface_get_height(group);
        const double cx = (cell_.left + cell_.right) / 2, cy = (cell_.top + cell_.bottom) / 2;
        double reachX = 0, reachY = 0;  // farthest ink from the centre
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < width; ++x) {
                if (static_cast<int>(row[x] >> 24) <= kVisibleAlpha) continue;
                const double sheetX = x - offsetX, sheetY = y - offsetY;
                reachX = std::max({reachX, cx - sheetX, sheetX + 1 - cx});
                reachY = std::max({reachY, cy - sheetY, sheetY + 1 - cy});
            }
        }
        const double roomX = (cell_.right - cell_.left) / 2 - kClearRings;
        const double roomY = (cell_.bottom - cell_.top) / 2 - kClearRings;
        double scale = 1.0;
        if (reachX > roomX) scale = std::min(scale, roomX / reachX);
        if (reachY > roomY) scale = std::min(scale, roomY / reachY);
        return scale;
    }

    cairo_t* cr_;
    RectF cell_;
};

// A shape symmetric about x = cx from its right half, listed top to bottom.
void MirroredPath(cairo_t* cr, double cx, const std::vector<Point>& half) {
    cairo_move_to(cr, cx + half.front().x, half.front().y);
    for (const Point& p : half) cairo_line_to(cr, cx + p.x, p.y);
    for (auto p = half.rbegin(); p != half.rend(); ++p) cairo_line_to(cr, cx - p->x, p->y);
    cairo_close_path(cr);
}

// A filled shape's outline, kept so that its details (panel lines, rivets) stay inside it.
class Outline {
  public:
    explicit Outline(cairo_t* cr) : path_(cairo_copy_path(cr)) {}
    Outline(Outline&& other) noexcept : path_(other.path_) { other.path_ = nullptr; }
    Outline(const Outline&) = delete;
    Outline& operator=(const Outline&) = delete;
    Outline& operator=(Outline&&) = delete;
    ~Outline() {
        if (path_ != nullptr) cairo_path_destroy(path_);
    }
    void Append(cairo_t* cr) const { cairo_append_path(cr, path_); }
    void Clip(cairo_t* cr) const {
        cairo_new_path(cr);
        Append(cr);
        cairo_clip(cr);
    }

  private:
    cairo_path_t* path_;
};

void SetRgbOf(cairo_pattern_t* pattern, double offset, unsigned rgb, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((rgb >> 16) & 255) / 255.0,
                                      ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

// Fills the current path as a hull lit from the upper left: a gradient from `light` at the top
// to `dark` at the bottom, leaning with the light; a soft specular sheen; a bright bevel along
// the edges that face the light and a shadow along those that face away, which also rims the
// silhouette against the dark ground; then the outline. Returns the path, for clipping details.
Outline ShadeAndOutline(cairo_t* cr, double top, double bottom, unsigned light, unsigned dark,
                        unsigned outline, double width) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    Outline hull(cr);
    const double lean = (bottom - top) * 0.3;
    cairo_pattern_t* shade = cairo_pattern_create_linear(x0, top, x0 + lean, bottom);
    SetRgbOf(shade, 0, light);
    SetRgbOf(shade, 1, dark);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);

    cairo_save(cr);
    hull.Clip(cr);
    const double w = x1 - x0, h = y1 - y0;
    const double sx = x0 + w * 0.34, sy = y0 + h * 0.24, radius = 0.55 * std::min(w, h) + 2;
    cairo_pattern_t* sheen = cairo_pattern_create_radial(sx, sy, 0, sx, sy, radius);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.38);
    cairo_pattern_add_color_stop_rgba(sheen, 0.35, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    // The outline moved down-right lands inside the hull along its lit edges; moved up-left,
    // along its shaded ones.
    const double offset = std::max(0.8, width * 0.7);
    cairo_set_line_width(cr, std::max(1.0, width * 0.9));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const double side : {1.0, -1.0}) {
        cairo_save(cr);
        cairo_translate(cr, side * offset, side * offset * 1.2);
        cairo_new_path(cr);
        hull.Append(cr);
        cairo_restore(cr);
        if (side > 0) {
            cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        } else {
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    cairo_new_path(cr);
    hull.Append(cr);
    SetRgb(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return hull;
}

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

// The player's fighter, nose up, in (0, 0, 50, 100): the brightest thing on the player's side,
// a pale hull with a blue rim.
void DrawFighterArt(cairo_t* cr) {
    Glow(cr, 19, 93, 6, 0xFF8020, 0.9);  // twin engines
    Glow(cr, 31, 93, 6, 0xFF8020, 0.9);
    MirroredPath(cr, 25,
                 {{0, 3},
                  {3, 14},
                  {5, 34},
                  {9, 50},
                  {22, 68},
                  {23, 78},
                  {10, 76},
                  {9, 88},
                  {4, 91},
                  {0, 89}});
    ShadeAndOutline(cr, 3, 91, 0xFFFFFF, 0x8CA0C4, 0x6FA8FF, 1.4);
    MirroredPath(cr, 25, {{0, 48}, {9, 52}, {20, 67}, {12, 68}, {0, 60}});  // wing stripes
    SetRgb(cr, 0x2F64C8, 0.85);
    cairo_fill(cr);
    cairo_save(cr);  // canopy
    cairo_translate(cr, 25, 30);
    cairo_scale(cr, 3.2, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* glass = cairo_pattern_create_linear(22, 22, 28, 38);
    cairo_pattern_add_color_stop_rgb(glass, 0, 0.75, 0.95, 1.0);
    cairo_pattern_add_color_stop_rgb(glass, 1, 0.05, 0.25, 0.55);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
}

namespace {

void Fighter(cairo_t* cr) {
    SpriteCell cell(cr, SpriteAtlas::kFighter);
    DrawFighterArt(cr);
}

// An escort option: a glowing pod in (110, 30, 160, 100).
void Option(cairo_t* cr) {
    SpriteCell cell(cr, SpriteAtlas::kOption);
    Glow(cr, 135, 65, 22, 0x30FF90, 0.25);
    MirroredPath(cr, 135, {{0, 38}, {8, 44}, {12, 58}, {12, 74}, {7, 88}, {0, 92}});
    ShadeAndOutline(cr, 38, 92, 0x7CC8A0, 0x14563A, 0x0C3320, 1.3);
    Glow(cr, 135, 62, 7, 0x80FFFF, 1.0);
    MirroredPath(cr, 135, {{10, 70}, {19, 84}, {19, 95}, {9, 86}});  // side fins
    SetRgb(cr, 0x1E7A48);
    cairo_fill(cr);
}

// The small enemy fighter, nose down, in (50, 0, 110, 60).
void EnemyFighter(cairo_t* cr) {
    SpriteCell cell(cr, SpriteAtlas::kEnemyFighter);
    Glow(cr, 80, 6, 7, 0xFF3010, 0.8);
    MirroredPath(cr, 80, {{0, 4}, {6, 8}, {8, 18}, {27, 12}, {27, 20}, {10, 36}, {5, 52}, {0, 57}});
    ShadeAndOutline(cr, 4, 57, 0xE06048, 0x581010, 0x200404, 1.2);
    Glow(cr, 80, 38, 5, 0xFFE040, 1.0);  // the eye
}

// A spark: a white-hot point with a thin hot halo, far smaller than its cell, so that a burst
// reads as a spray of embers and the enemies' pellets stay readable through it.
void Spark(cairo_t* cr, const RectF& cell, unsigned rgb) {
    const SpriteCell clip(cr, cell);
    const double x = (cell.left + cell.right) / 2, y = (cell.top + cell.bottom) / 2;
    Glow(cr, x, y, 4.5, rgb, 0.55);
    cairo_set_source_rgba(cr, 1.0, 0.98, 0.9, 1.0);
    cairo_arc(cr, x, y, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A piece of debris: a small dark shard of hull with a glowing torn edge, mostly see-through
// cell around it, so that the pieces of a kill scatter instead of tiling the field.
void Debris(cairo_t* cr) {
    const RectF& cell = SpriteAtlas::kDebris;
    SpriteCell clip(cr, cell);
    const double cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
    const Point shard[] = {{-5.5, -2.0}, {-1.0, -4.5}, {4.5, -3.0},
                           {5.5, 1.5},   {1.5, 4.5},   {-3.5, 3.0}};
    cairo_move_to(cr, cx + shard[0].x, cy + shard[0].y);
    for (const Point& p : shard) cairo_line_to(cr, cx + p.x, cy + p.y);
    cairo_close_path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(cx - 5, cy - 5, cx + 5, cy + 5);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.42, 0.38, 0.36, 0.9);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.12, 0.10, 0.10, 0.9);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    SetRgb(cr, 0xFFB050, 0.95);  // the hot torn edge
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx + shard[2].x, cy + shard[2].y);
    cairo_line_to(cr, cx + shard[3].x, cy + shard[3].y);
    cairo_line_to(cr, cx + shard[4].x, cy + shard[4].y);
    cairo_stroke(cr);
}

// The marker on a locked enemy in (200, 0, 270, 70): a red diamond of brackets.
void LockMarker(cairo_t* cr) {
    SpriteCell cell(cr, SpriteAtlas::kLockMarker);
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

void SightText(cairo_t* cr, const char* text, double x, double y, unsigned rgb) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Mono Bold");
    pango_font_description_set_absolute_size(font, 15 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text, -1);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    SetRgb(cr, rgb);
    cairo_move_to(cr, x - width / 2.0, y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
}

// A head-up reticle 400 x 300; the locked one is red, closed in and says so.
void Sight(cairo_t* cr, bool locked) {
    const RectF box = locked ? SpriteAtlas::kLockedSight : SpriteAtlas::kIdleSight;
    const double top = box.top;
    SpriteCell cell(cr, box);
    const unsigned colour = locked ? 0xFF4030 : 0x60FFA0;
    const double l = 1212, r = 1588, t = top + 12, b = top + 288;
    const double cx = 1400, cy = top + 150;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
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
    // Only the locked sight speaks: the idle frame is drawn over it every frame.
    if (locked) {
        SightText(cr, "LOCK ON", cx, b - 42, colour);
        SightText(cr, "TARGET ACQUIRED", l + 90, t + 8, colour);
    }
}

unsigned Blend(unsigned a, unsigned b, double t) {
    unsigned out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double ca = (a >> shift) & 255, cb = (b >> shift) & 255;
        out |= static_cast<unsigned>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

// Colours of a large enemy: steel blue early in the stage, rust, then blood red and black.
struct Palette {
    unsigned light, dark, trim, core;
};

Palette PaletteOf(double menace) {
    if (menace < 0.5) {
        const double t = menace / 0.5;
        return {Blend(0xA8C4DC, 0xC8A078, t), Blend(0x22384F, 0x3C2814, t), 0xE0E8F0,
                Blend(0x40D0FF, 0xFFA020, t)};
    }
    const double t = (menace - 0.5) / 0.5;
    return {Blend(0xC8A078, 0xB83838, t), Blend(0x3C2814, 0x1C0204, t), 0xF0D8B0,
            Blend(0xFFA020, 0xFF1010, t)};
}

void Engines(cairo_t* cr, double cx, double y, double spread, int count, double size) {
    for (int e = 0; e < count; ++e) {
        const double ex = cx + (count == 1 ? 0 : (e / (count - 1.0) - 0.5) * 2 * spread);
        Glow(cr, ex, y, size, 0x60A8FF, 0.95);
    }
}

void Core(cairo_t* cr, double cx, double cy, double radius, unsigned colour) {
    Glow(cr, cx, cy, radius * 2.4, colour, 0.95);
    cairo_arc(cr, cx, cy, radius * 0.55, 0, 2 * M_PI);
    SetRgb(cr, 0xFFFFFF, 0.95);
    cairo_fill(cr);
}

void Turret(cairo_t* cr, double x, double y, double size) {
    cairo_arc(cr, x, y, size, 0, 2 * M_PI);
    ShadeAndOutline(cr, y - size, y + size, 0x9890A0, 0x201820, 0x000000, 1.2);
    SetRgb(cr, 0x0C0C0C);
    cairo_set_line_width(cr, size * 0.5);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + size * 2.2);  // barrels point down, at the player
    cairo_stroke(cr);
}

// A rivet: a dark dimple with a glint on its lit side.
void Rivet(cairo_t* cr, double x, double y, double size) {
    cairo_arc(cr, x, y, size, 0, 2 * M_PI);
    SetRgb(cr, 0x000000, 0.45);
    cairo_fill(cr);
    cairo_arc(cr, x - size * 0.35, y - size * 0.35, size * 0.45, 0, 2 * M_PI);
    SetRgb(cr, 0xFFFFFF, 0.5);
    cairo_fill(cr);
}

// Plating seams across a hull and down its keel, riveted along each seam: `count` plates from
// top to bottom, rivets every `pitch` pixels. Kept inside the hull.
void PanelLines(cairo_t* cr, const Outline& hull, double cx, double top, double bottom, double half,
                int count, double pitch) {
    cairo_save(cr);
    hull.Clip(cr);
    SetRgb(cr, 0x000000, 0.3);
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i < count; ++i) {
        const double y = top + (bottom - top) * i / count;
        cairo_move_to(cr, cx - half, y);
        cairo_line_to(cr, cx + half, y);
    }
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx, bottom);
    cairo_stroke(cr);
    // A thin lit line under each seam: the next plate's raised edge.
    SetRgb(cr, 0xFFFFFF, 0.18);
    cairo_set_line_width(cr, 1.0);
    for (int i = 1; i < count; ++i) {
        const double y = top + (bottom - top) * i / count + 1.5;
        cairo_move_to(cr, cx - half, y);
        cairo_line_to(cr, cx + half, y);
    }
    cairo_stroke(cr);
    for (int i = 1; i < count; ++i) {
        const double y = top + (bottom - top) * i / count;
        for (double x = pitch / 2; x < half; x += pitch) {
            Rivet(cr, cx - x, y - 3.5, 1.3);
            Rivet(cr, cx + x, y - 3.5, 1.3);
        }
    }
    cairo_restore(cr);
}

// A ring-shaped carrier: an armoured disc around a glaring core, spokes and pods.
void DiscDesign(cairo_t* cr, double cx, double cy, double radius, const Palette& p, double menace) {
    Engines(cr, cx, cy - radius * 0.95, radius * 0.5, 3, radius * 0.12);
    const int spikes = 6 + static_cast<int>(menace * 10);
    if (menace > 0.2) {
        for (int i = 0; i < spikes; ++i) {
            const double a = 2 * M_PI * i / spikes;
            cairo_move_to(cr, cx + radius * 0.85 * std::cos(a - 0.12),
                          cy + radius * 0.85 * std::sin(a - 0.12));
            cairo_line_to(cr, cx + radius * 1.1 * std::cos(a), cy + radius * 1.1 * std::sin(a));
            cairo_line_to(cr, cx + radius * 0.85 * std::cos(a + 0.12),
                          cy + radius * 0.85 * std::sin(a + 0.12));
            cairo_close_path(cr);
        }
        ShadeAndOutline(cr, cy - radius, cy + radius, p.trim, p.dark, 0x080608, 1.2);
    }
    cairo_arc(cr, cx, cy, radius * 0.9, 0, 2 * M_PI);
    ShadeAndOutline(cr, cy - radius, cy + radius, p.light, p.dark, 0x080608, 2.5);
    cairo_arc(cr, cx, cy, radius * 0.55, 0, 2 * M_PI);
    ShadeAndOutline(cr, cy + radius, cy - radius, p.light, p.dark, 0x080608, 2.0);
    SetRgb(cr, 0x000000, 0.35);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 8; ++i) {
        const double a = M_PI * i / 4 + M_PI / 8;
        cairo_move_to(cr, cx + radius * 0.58 * std::cos(a), cy + radius * 0.58 * std::sin(a));
        cairo_line_to(cr, cx + radius * 0.88 * std::cos(a), cy + radius * 0.88 * std::sin(a));
    }
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {  // the armour ring's rivets, inner and outer
        const double a = M_PI * i / 8;
        for (const double r : {0.61, 0.85}) {
            Rivet(cr, cx + radius * r * std::cos(a), cy + radius * r * std::sin(a), 1.4);
        }
    }
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI * i / 2 + M_PI / 4;
        Turret(cr, cx + radius * 0.72 * std::cos(a), cy + radius * 0.72 * std::sin(a),
               radius * 0.08);
    }
    Core(cr, cx, cy, radius * 0.2, p.core);
}

// A flying wing: a broad delta with its point down and a raised spine.
void DeltaDesign(cairo_t* cr, double cx, double top, double bottom, double half, const Palette& p,
                 double menace) {
    const double h = bottom - top;
    Engines(cr, cx, top + h * 0.05, half * 0.45, 2 + static_cast<int>(menace * 3), half * 0.09);
    MirroredPath(cr, cx,
                 {{half * 0.25, top},
                  {half, top + h * 0.18},
                  {half * 0.96, top + h * (0.32 + 0.1 * menace)},
                  {half * 0.55, top + h * 0.42},
                  {half * 0.3, top + h * 0.75},
                  {0, bottom}});
    const Outline wing = ShadeAndOutline(cr, top, bottom, p.light, p.dark, 0x080608, 2.5);
    MirroredPath(cr, cx,
                 {{half * 0.1, top + h * 0.04},
                  {half * 0.18, top + h * 0.4},
                  {half * 0.08, top + h * 0.85},
                  {0, top + h * 0.9}});
    ShadeAndOutline(cr, top, bottom, p.trim, p.light, 0x080608, 1.5);
    PanelLines(cr, wing, cx, top + h * 0.1, top + h * 0.7, half * 0.5, 6, half * 0.16);
    for (const double side : {-1.0, 1.0}) {
        Turret(cr, cx + side * half * 0.55, top + h * 0.3, half * 0.07);
        if (menace > 0.4) Turret(cr, cx + side * half * 0.3, top + h * 0.5, half * 0.06);
    }
    Core(cr, cx, top + h * 0.55, half * 0.12, p.core);
}

// Two hulls side by side under a bridge that carries the core.
void TwinDesign(cairo_t* cr, double cx, double top, double bottom, double half, const Palette& p,
                double menace) {
    const double h = bottom - top;
    for (const double side : {-1.0, 1.0}) {
        const double hx = cx + side * half * 0.55;
        Engines(cr, hx, top + h * 0.04, half * 0.08, 2, half * 0.08);
        MirroredPath(cr, hx,
                     {{half * 0.12, top},
                      {half * 0.26, top + h * 0.2},
                      {half * 0.3, top + h * 0.6},
                      {half * 0.18, top + h * 0.85},
                      {0, bottom - h * 0.02 * (1 - menace)}});
        const Outline hull = ShadeAndOutline(cr, top, bottom, p.light, p.dark, 0x080608, 2.2);
        PanelLines(cr, hull, hx, top + h * 0.1, top + h * 0.8, half * 0.3, 7, half * 0.11);
        Turret(cr, hx, top + h * 0.45, half * 0.07);
        if (menace > 0.5) {  // blades along the outer flanks
            MirroredPath(cr, hx + side * half * 0.3,
                         {{0, top + h * 0.35}, {half * 0.12, top + h * 0.55}, {0, top + h * 0.5}});
            ShadeAndOutline(cr, top, bottom, p.trim, p.dark, 0x080608, 1.2);
        }
    }
    MirroredPath(cr, cx,
                 {{half * 0.3, top + h * 0.3},
                  {half * 0.3, top + h * 0.52},
                  {half * 0.12, top + h * 0.62},
                  {0, top + h * 0.64}});
    ShadeAndOutline(cr, top + h * 0.3, top + h * 0.64, p.trim, p.dark, 0x080608, 2.0);
    Core(cr, cx, top + h * 0.45, half * 0.11, p.core);
}

// A crab: a wide carapace with two great claws reaching down at the player.
void CrabDesign(cairo_t* cr, double cx, double top, double bottom, double half, const Palette& p,
                double menace) {
    const double h = bottom - top;
    Engines(cr, cx, top + h * 0.05, half * 0.35, 3, half * 0.09);
    for (const double side : {-1.0, 1.0}) {  // claws
        cairo_move_to(cr, cx + side * half * 0.45, top + h * 0.45);
        cairo_curve_to(cr, cx + side * half * 1.0, top + h * 0.55, cx + side * half * 0.95,
                       top + h * 0.85, cx + side * half * 0.35, bottom);
        cairo_line_to(cr, cx + side * half * 0.55, top + h * 0.8);
        cairo_curve_to(cr, cx + side * half * 0.7, top + h * 0.7, cx + side * half * 0.6,
                       top + h * 0.6, cx + side * half * 0.3, top + h * 0.58);
        cairo_close_path(cr);
        ShadeAndOutline(cr, top + h * 0.45, bottom, p.light, p.dark, 0x080608, 2.0);
    }
    const int legs = 3 + static_cast<int>(menace * 3);
    SetRgb(cr, p.dark);
    cairo_set_line_width(cr, half * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < legs; ++i) {
        const double y = top + h * (0.15 + 0.3 * i / legs);
        for (const double side : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + side * half * 0.4, y);
            cairo_line_to(cr, cx + side * half * 0.92, y + h * 0.06);
        }
    }
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, top + h * 0.32);
    cairo_scale(cr, half * 0.62, h * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    const Outline shell = ShadeAndOutline(cr, top, top + h * 0.62, p.light, p.dark, 0x080608, 2.5);
    PanelLines(cr, shell, cx, top + h * 0.1, top + h * 0.55, half * 0.62, 5, half * 0.14);
    for (const double side : {-1.0, 1.0})
        Turret(cr, cx + side * half * 0.3, top + h * 0.25, half * 0.07);
    Core(cr, cx, top + h * 0.4, half * 0.12, p.core);
}

// A spine: a long armoured hull with swept wings in pairs and spikes on their tips.
void SpineDesign(cairo_t* cr, double cx, double top, double bottom, double half, const Palette& p,
                 double menace) {
    const double h = bottom - top;
    const int pairs = 2 + static_cast<int>(menace * 2);
    Engines(cr, cx, top + h * 0.04, half * 0.2, 2 + pairs, half * 0.08);
    for (int w = 0; w < pairs; ++w) {
        const double wy = top + h * (0.14 + 0.5 * w / pairs);
        const double span = half * (1.0 - 0.18 * w);
        MirroredPath(cr, cx,
                     {{half * 0.15, wy},
                      {span, wy + h * 0.1},
                      {span * 0.9, wy + h * 0.16},
                      {half * 0.2, wy + h * 0.12}});
        ShadeAndOutline(cr, wy, wy + h * 0.16, p.light, p.dark, 0x080608, 2.0);
        if (menace > 0.3) {
            MirroredPath(cr, cx,
                         {{span * 0.9, wy + h * 0.1},
                          {span * 0.98, wy + h * (0.2 + 0.06 * menace)},
                          {span * 0.8, wy + h * 0.13}});
            ShadeAndOutline(cr, wy, wy + h * 0.25, p.trim, p.dark, 0x080608, 1.2);
        }
    }
    MirroredPath(cr, cx,
                 {{half * 0.12, top},
                  {half * 0.28, top + h * 0.15},
                  {half * 0.3, top + h * 0.55},
                  {half * 0.16, top + h * 0.85},
                  {0, bottom}});
    const Outline hull = ShadeAndOutline(cr, top, bottom, p.light, p.dark, 0x080608, 2.5);
    PanelLines(cr, hull, cx, top + h * 0.08, top + h * 0.85, half * 0.3, 9, half * 0.09);
    for (int i = 0; i < pairs; ++i) {
        for (const double side : {-1.0, 1.0}) {
            Turret(cr, cx + side * half * 0.16, top + h * (0.25 + 0.5 * i / pairs), half * 0.06);
        }
    }
    Core(cr, cx, top + h * 0.62, half * 0.12, p.core);
}

// One of the thirteen large enemies, nose down in its cell. Each has its own design; later
// ones are larger in the cell, spikier, redder and glare harder: the stage grows in menace.
void LargeEnemy(cairo_t* cr, int t) {
    const RectF box = SpriteAtlas::LargeEnemyCell(t);
    const double left = box.left, top = box.top;
    const double width = box.right - box.left, height = box.bottom - box.top;
    SpriteCell cell(cr, box);
    const double menace = (t - 1) / 12.0;
    const Palette palette = PaletteOf(menace);
    const double cx = left + width / 2;
    const double margin = 6;
    const double half = width / 2 - margin;
    const double y0 = top + margin, y1 = top + height - margin;
    switch (t) {
        case 1:
            DiscDesign(cr, cx, top + height / 2, half, palette, menace);
            break;
        case 2:
            DeltaDesign(cr, cx, y0, y1, half, palette, menace);
            break;
        case 3:
            TwinDesign(cr, cx, y0, y1, half, palette, menace);
            break;
        case 4:
            SpineDesign(cr, cx, y0, y1, half, palette, menace);
            break;
        case 5:
            CrabDesign(cr, cx, y0 + height * 0.1, y1 - height * 0.1, half, palette, menace);
            break;
        case 6:
            DeltaDesign(cr, cx, y0 + height * 0.05, y1 - height * 0.05, half, palette, menace);
            break;
        case 7:
            TwinDesign(cr, cx, y0, y1, half, palette, menace);
            break;
        case 8:
            DiscDesign(cr, cx, top + height / 2, half, palette, menace);
            break;
        case 9:
            CrabDesign(cr, cx, y0, y1, half, palette, menace);
            break;
        case 10:
            SpineDesign(cr, cx, y0, y1, half, palette, menace);
            break;
        case 11:
            TwinDesign(cr, cx, y0, y1, half, palette, menace);
            break;
        case 12:
            DeltaDesign(cr, cx, y0, y1, half, palette, menace);
            break;
        default: {  // the last: a crab carrying a disc, everything at once
            CrabDesign(cr, cx, y0, y1, half, palette, menace);
            DiscDesign(cr, cx, y0 + height * 0.3, half * 0.55, palette, menace);
            break;
        }
    }
}

}  // namespace

bool WriteSpriteSheet(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, kSpriteSheetExtent.width, kSpriteSheetExtent.height);
    cairo_t* cr = cairo_create(surface);
    Fighter(cr);
    Option(cr);
    EnemyFighter(cr);
    Spark(cr, SpriteAtlas::kYellowSpark, 0xFFD040);
    Spark(cr, SpriteAtlas::kOrangeSpark, 0xFF7020);
    Debris(cr);
    LockMarker(cr);
    Sight(cr, false);
    Sight(cr, true);
    for (int t = 1; t <= SpriteAtlas::kLargeEnemyDesigns; ++t) LargeEnemy(cr, t);
    cairo_destroy(cr);
    const bool ok = SavePng(surface, path);
    cairo_surface_destroy(surface);
    return ok;
}
