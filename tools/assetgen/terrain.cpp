#include "assetgen/terrain.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "assetgen/noise.h"

namespace {

constexpr int kSamplesPerPixel = 2;
constexpr double kRelief = 70.0;      // scene units from height 0 to height 1
constexpr double kGroundTone = 0.57;  // the palette's brightness as laid: dusk, below the fire

struct Rgb {
    double r, g, b;
};
Rgb Scaled(Rgb c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}

// The grids of one period, painted rectangle by rectangle in 1x pixels; rows wrap round the
// period. Heights sit on the grid's corners (one column more), colours and lights on its cells.
class Canvas {
  public:
    Canvas() {
        sx_ = kGroundWidth * kSamplesPerPixel;
        sz_ = kGroundPeriod * kSamplesPerPixel;
        height_.assign(static_cast<std::size_t>(sx_ + 1) * sz_, 0.0f);
        colour_.assign(static_cast<std::size_t>(sx_) * sz_, Rgb{0, 0, 0});
        lights_.assign(static_cast<std::size_t>(sx_) * sz_, 0u);
    }

    // Calls f(x, y, heightIndex) for the height samples and g(x, y, cellIndex) for the cells
    // inside [x0, x1) x [y0, y1).
    template <typename HeightF, typename CellF>
    void Paint(double x0, double y0, double x1, double y1, HeightF f, CellF g) {
        const double step = 1.0 / kSamplesPerPixel;
        const auto rows = [&](double offset, auto&& each) {
            const int j0 = static_cast<int>(std::ceil(y0 / step - offset));
            const int j1 = static_cast<int>(std::ceil(y1 / step - offset));
            for (int j = j0; j < j1; ++j) each(j, (j + offset) * step);
        };
        rows(0.0, [&](int j, double y) {
            const int jj = ((j % sz_) + sz_) % sz_;
            const int i0 = std::max(0, static_cast<int>(std::ceil(x0 / step)));
            const int i1 = std::min(sx_ + 1, static_cast<int>(std::ceil(x1 / step)));
            for (int i = i0; i < i1; ++i) {
                f(i * step, y, static_cast<std::size_t>(jj) * (sx_ + 1) + i);
            }
        });
        rows(0.5, [&](int j, double y) {
            const int jj = ((j % sz_) + sz_) % sz_;
            const int i0 = std::max(0, static_cast<int>(std::ceil(x0 / step - 0.5)));
            const int i1 = std::min(sx_, static_cast<int>(std::ceil(x1 / step - 0.5)));
            for (int i = i0; i < i1; ++i) {
                g((i + 0.5) * step, y, static_cast<std::size_t>(jj) * sx_ + i);
            }
        });
    }
    // A flat rectangle of one height and one colour.
    void Flat(double x0, double y0, double x1, double y1, double h, Rgb c) {
        Paint(
            x0, y0, x1, y1,
            [&](double, double, std::size_t k) { height_[k] = static_cast<float>(h); },
            [&](double, double, std::size_t k) { colour_[k] = c; });
    }
    // Raises (or lowers) a rectangle by dh and tints it.
    void Raise(double x0, double y0, double x1, double y1, double dh, Rgb c) {
        Paint(
            x0, y0, x1, y1,
            [&](double, double, std::size_t k) { height_[k] += static_cast<float>(dh); },
            [&](double, double, std::size_t k) { colour_[k] = c; });
    }
    void Light(double x0, double y0, double x1, double y1, std::uint32_t rgb, double strength) {
        const auto alpha =
            static_cast<std::uint32_t>(std::lround(std::clamp(strength, 0.0, 1.0) * 255));
        Paint(
            x0, y0, x1, y1, [](double, double, std::size_t) {},
            [&](double, double, std::size_t k) { lights_[k] = (alpha << 24) | rgb; });
    }
    std::vector<float>& Heights() { return height_; }
    std::vector<Rgb>& Colours() { return colour_; }
    std::vector<std::uint32_t>& Lights() { return lights_; }
    int SamplesX() const { return sx_; }
    int SamplesZ() const { return sz_; }

  private:
    int sx_, sz_;
    std::vector<float> height_;
    std::vector<Rgb> colour_;
    std::vector<std::uint32_t> lights_;
};

struct Box {
    double x0, y0, x1, y1;
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
    Box Inset(double d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
};

// Heights, 0 to 1 of the relief: the avenues lowest, water below them, blocks above.
constexpr double kWaterHeight = 0.06, kAvenueHeight = 0.10, kYardHeight = 0.14;

// What a district is, which sets its value: the eye reads the city by these masses first.
enum class Kind { kWater, kPark, kShadowed, kWorks, kRoofs, kPlaza };

struct Look {
    Rgb paint, accent;   // its two roof paints
    double levelLow;     // its buildings' heights
    double levelSpread;  // how much they differ: little, so the shadows inside stay short
    double litShare;     // the share of skylight roofs that are lit
    bool pitched;        // whether some of its roofs are pitched
};

Look LookOf(Kind kind) {
    switch (kind) {
        // Slate in shade, the cool third of the city, its windows lit.
        case Kind::kShadowed:
            return {{36, 40, 50}, {34, 39, 48}, 0.34, 0.10, 0.3, false};
        // Umber and bronze sheds, the warm low third.
        case Kind::kWorks:
            return {{80, 71, 64}, {82, 74, 60}, 0.22, 0.1, 0.35, true};
        // Rust and terracotta tiles against grey slate: the lightest masses, still under the fire.
        case Kind::kRoofs:
            return {{146, 124, 110}, {128, 132, 140}, 0.2, 0.1, 0.15, true};
        case Kind::kPlaza:
            return {{124, 118, 112}, {114, 118, 124}, 0.22, 0.04, 0.2, false};
        default:
            return {{70, 76, 80}, {70, 76, 80}, 0.2, 0.04, 0.0, false};
    }
}

// The city's colours: concrete, slate and asphalt in cool greys, dark foliage and water. The
// lights are cool (white-blue and a grey teal), apart from the fire's warm pellets and sparks.
constexpr Rgb kAsphalt{52, 56, 64}, kKerb{64, 68, 76}, kLane{60, 64, 72};
constexpr Rgb kYard{46, 50, 56}, kGlass{30, 36, 46};
constexpr Rgb kLawn{44, 54, 52}, kCanopy{34, 46, 44}, kGravel{72, 76, 80};
constexpr Rgb kWater{32, 40, 52}, kQuay{78, 82, 90}, kHull{54, 56, 62};
constexpr Rgb kPaving{116, 114, 112};
constexpr Rgb kLeaf{72, 94, 70}, kLeafDeep{54, 76, 62};  // trees: a muted green above the streets
constexpr std::uint32_t kCoolWhite = 0xD4E2FF, kTeal = 0x9CCFCB;
// Windows in a few warm blocks: a pale white, far from the pellets' yellow and gold.
constexpr std::uint32_t kWarmWhite = 0xFFE6D8;

// Which blocks have their lights on: a noise over the city, so that lit windows come in clusters.
bool LitHere(double x, double y, double share) {
    static const PeriodicNoise kEvening(71, kGroundPeriod);
    return share > 0 && kEvening.At(x, y, 96, 2) > 0.72 - 0.4 * share;
}

// A dome of radius r and the given rise standing at height base: a tree's crown, a roof's tank.
void Dome(Canvas& canvas, double cx, double cy, double r, double base, double rise, Rgb colour) {
    canvas.Paint(
        cx - r, cy - r, cx + r, cy + r,
        [&](double x, double y, std::size_t k) {
            const double d = std::hypot(x - cx, y - cy) / r;
            if (d >= 1) return;
            const double top = base + rise * std::sqrt(1 - d * d);
            canvas.Heights()[k] = std::max(canvas.Heights()[k], static_cast<float>(top));
        },
        [&](double x, double y, std::size_t k) {
            if (std::hypot(x - cx, y - cy) < r) canvas.Colours()[k] = colour;
        });
}

// A tree seen from above: a low dome of canopy, so that the sun lights its upper left and it
// shades the lower right; round shapes among the blocks.
void Tree(Canvas& canvas, double cx, double cy, double r, double base, Scatter& random) {
    const Rgb leaf = Scaled(random.Next() < 0.5 ? kLeaf : kLeafDeep, random.Range(0.85, 1.1));
    Dome(canvas, cx, cy, r, base, 0.035 * r / 3, leaf);
}

// One building's roof: a plot a step in from its neighbours, so that a seam runs between them,
// with a soft bevel lit on the sunward side. What stands on it stays close to its value, so the
// district reads as one mass under the fire.
void Building(Canvas& canvas, const Box& plot, const Look& look, Scatter& random) {
    const Box b = plot.Inset(0.5);
    if (b.Width() < 3 || b.Height() < 3) return;
    // Now and then a tower, standing well above its neighbours, casts its shadow across them.
    const double tower = random.Next() < 0.07 ? random.Range(0.08, 0.16) : 0.0;
    const double h = look.levelLow + look.levelSpread * random.Next() + tower;
    const Rgb roof =
        Scaled(random.Next() < 0.6 ? look.paint : look.accent, random.Range(0.93, 1.06));
    canvas.Flat(b.x0, b.y0, b.x1, b.y1, h, roof);
    canvas.Raise(b.x0, b.y0, b.x1, b.y0 + 0.5, -0.006, Scaled(roof, 1.06));
    canvas.Raise(b.x0, b.y0 + 0.5, b.x0 + 0.5, b.y1, -0.006, Scaled(roof, 1.06));
    canvas.Raise(b.x0 + 0.5, b.y1 - 0.5, b.x1, b.y1, -0.006, Scaled(roof, 0.86));
    canvas.Raise(b.x1 - 0.5, b.y0 + 0.5, b.x1, b.y1 - 0.5, -0.006, Scaled(roof, 0.86));
    const Box in = b.Inset(2);
    if (in.Width() < 4 || in.Height() < 4) return;
    const double pick = random.Next();
    if (pick < 0.3 && std::min(in.Width(), in.Height()) > 14) {
        // A courtyard: a well of shade in the block.
        const Box yard = in.Inset(std::min(in.Width(), in.Height()) * 0.22);
        canvas.Flat(yard.x0, yard.y0, yard.x1, yard.y1, kYardHeight, Scaled(roof, 0.62));
        // Most yards are planted: a few trees that fill them.
        if (random.Next() < 0.7) {
            const double r = std::min(4.5, std::min(yard.Width(), yard.Height()) / 2.4);
            for (double y = yard.y0 + r; y <= yard.y1 - r * 0.8; y += r * 1.6)
                for (double x = yard.x0 + r; x <= yard.x1 - r * 0.8; x += r * 1.6)
                    Tree(canvas, x + random.Range(-0.6, 0.6), y + random.Range(-0.6, 0.6),
                         r * random.Range(0.85, 1.1), kYardHeight, random);
        }
    } else if (pick < 0.45 && look.pitched) {
        // A pitched roof, its ridge along the plot's longer side: one slope catches the sun, the
        // other falls in shade, so that rows of them run across the grain of the blocks.
        const bool along = b.Height() >= b.Width();
        const double half = (along ? b.Width() : b.Height()) / 2, rise = 0.012 + 0.001 * half;
        const double mid = along ? (b.x0 + b.x1) / 2 : (b.y0 + b.y1) / 2;
        canvas.Paint(
            b.x0 + 0.5, b.y0 + 0.5, b.x1 - 0.5, b.y1 - 0.5,
            [&](double x, double y, std::size_t k) {
                const double t = std::abs((along ? x : y) - mid) / half;
                canvas.Heights()[k] = static_cast<float>(h + rise * (1 - t));
            },
            [&](double x, double y, std::size_t k) {
                const double fromRidge = std::abs((along ? x : y) - mid);
                canvas.Colours()[k] = fromRidge < 0.5 ? Scaled(roof, 1.1) : roof;
            });
    } else if (pick < 0.6 && look.litShare > 0) {
        // Skylights, a few strips on part of the roof, laid either way: whole strips lit, so
        // that they slide instead of flickering as they scroll.
        const bool lit = LitHere((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, look.litShare);
        const double hue = random.Next();
        const std::uint32_t colour = look.paint.r > look.paint.b + 10 && hue < 0.5 ? kWarmWhite
                                     : hue < 0.75                                  ? kCoolWhite
                                                                                   : kTeal;
        const double strength = random.Range(0.16, 0.28);
        const bool across = random.Next() < 0.5;
        const int strips = 1 + static_cast<int>(random.Next() * 3);
        const double reach = random.Range(0.5, 0.9);
        for (int n = 0; n < strips; ++n) {
            const Box s =
                across
                    ? Box{in.x0, in.y0 + 1 + n * 5, in.x0 + in.Width() * reach, in.y0 + 3 + n * 5}
                    : Box{in.x0 + 1 + n * 5, in.y0, in.x0 + 3 + n * 5, in.y0 + in.Height() * reach};
            if (s.x1 > in.x1 || s.y1 > in.y1) break;
            canvas.Flat(s.x0, s.y0, s.x1, s.y1, h - 0.004, kGlass);
            if (lit) canvas.Light(s.x0, s.y0, s.x1, s.y1, colour, strength);
        }
    } else if (pick < 0.8) {
        // A round tank on the roof, or a stair or lift house standing a little above it.
        if (random.Next() < 0.35 && std::min(in.Width(), in.Height()) > 8) {
            const double r =
                random.Range(2.5, std::min(6.0, std::min(in.Width(), in.Height()) / 2));
            Dome(canvas, random.Range(in.x0 + r, in.x1 - r), random.Range(in.y0 + r, in.y1 - r), r,
                 h, 0.012 + 0.004 * r, Scaled(kGravel, random.Range(0.9, 1.15)));
        } else {
            const double w = random.Range(3, std::min(9.0, in.Width())),
                         d = random.Range(3, std::min(9.0, in.Height()));
            const double x = random.Range(in.x0, in.x1 - w), y = random.Range(in.y0, in.y1 - d);
            canvas.Flat(x, y, x + w, y + d, h + random.Range(0.02, 0.04),
                        Scaled(roof, random.Range(0.9, 1.08)));
        }
    } else {
        // Plated: wide panels, faint seams.
        const double panel = random.Range(6, 10);
        for (double y = in.y0 + panel; y < in.y1 - 1; y += panel)
            canvas.Flat(in.x0, y - 0.5, in.x1, y, h - 0.002, Scaled(roof, 0.9));
    }
}

// Splits a block into plots, the longer side first, and builds on each.
void Subdivide(Canvas& canvas, const Box& box, const Look& look, int depth, Scatter& random) {
    const double longest = std::max(box.Width(), box.Height());
    const double limit = depth < 1 ? 0 : random.Range(18, 46);
    if (longest < 12 || longest < limit) {
        Building(canvas, box, look, random);
        return;
    }
    const bool vertical = box.Width() > box.Height();
    const double at = random.Range(0.3, 0.7);
    if (vertical) {
        const double x = box.x0 + box.Width() * at;
        Subdivide(canvas, {box.x0, box.y0, x, box.y1}, look, depth + 1, random);
        Subdivide(canvas, {x, box.y0, box.x1, box.y1}, look, depth + 1, random);
    } else {
        const double y = box.y0 + box.Height() * at;
        Subdivide(canvas, {box.x0, box.y0, box.x1, y}, look, depth + 1, random);
        Subdivide(canvas, {box.x0, y, box.x1, box.y1}, look, depth + 1, random);
    }
}

// A built district: blocks 40 to 90 px between dark side streets, each block split into roofs.
void Blocks(Canvas& canvas, const Box& district, Kind kind, Scatter& random) {
    const Look look = LookOf(kind);
    canvas.Flat(district.x0, district.y0, district.x1, district.y1, kAvenueHeight + 0.02, kYard);
    const auto cuts = [&](double from, double to) {
        std::vector<double> at{from};
        while (to - at.back() > 100) at.push_back(at.back() + random.Range(44, 86));
        at.push_back(to);
        return at;
    };
    const std::vector<double> xs = cuts(district.x0, district.x1),
                              ys = cuts(district.y0, district.y1);
    constexpr double kStreet = 2.5;  // half a side street's width
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const Box block{xs[i] + (i > 0 ? kStreet : 0.0), ys[j] + (j > 0 ? kStreet : 0.0),
                            xs[i + 1] - (i + 2 < xs.size() ? kStreet : 0.0),
                            ys[j + 1] - (j + 2 < ys.size() ? kStreet : 0.0)};
            Subdivide(canvas, block, look, 0, random);
            // Some side streets are lined with trees, their crowns filling the street.
            const bool top = random.Next() < 0.5;
            if ((kind == Kind::kRoofs || kind == Kind::kShadowed) && random.Next() < 0.75 &&
                (top ? j > 0 : i > 0)) {
                const double length = top ? block.Width() : block.Height();
                for (double t = 3; t < length - 2; t += random.Range(5.5, 7)) {
                    const double x = top ? block.x0 + t : block.x0 - kStreet;
                    const double y = top ? block.y0 - kStreet : block.y0 + t;
                    Tree(canvas, x, y, random.Range(2.4, 3.0), kAvenueHeight + 0.02, random);
                }
            }
        }
    }
}

// A park: lawns under soft clumps of trees, crossed by two gravel paths.
void Park(Canvas& canvas, const Box& d, Scatter& random) {
    const PeriodicNoise trees(31, kGroundPeriod);
    canvas.Paint(
        d.x0, d.y0, d.x1, d.y1,
        [&](double x, double y, std::size_t k) {
            const double clump = SmoothStep(0.45, 0.7, trees.At(x, y, 24, 2));
            canvas.Heights()[k] = static_cast<float>(kYardHeight + 0.05 * clump);
        },
        [&](double x, double y, std::size_t k) {
            const double clump = SmoothStep(0.45, 0.7, trees.At(x, y, 24, 2));
            canvas.Colours()[k] = clump > 0.5 ? kCanopy : kLawn;
        });
    const double py = random.Range(d.y0 + 50, d.y1 - 50);
    canvas.Flat(d.x0, py - 1.5, d.x1, py + 1.5, kYardHeight, kGravel);
}

// A dock: sheds along one side, a narrow basin on the other broken by jetties with barges moored
// at them and lamps down the quay, so that the water reads as a channel, not a hole.
void Water(Canvas& canvas, const Box& d, Scatter& random) {
    const double split = d.x0 + d.Width() * 0.45;
    Blocks(canvas, {d.x0, d.y0, split - 3, d.y1}, Kind::kWorks, random);
    canvas.Flat(split - 3, d.y0, d.x1, d.y1, kYardHeight, kQuay);
    const Box w{split + 3, d.y0 + 6, d.x1 - 4, d.y1 - 6};
    canvas.Flat(w.x0, w.y0, w.x1, w.y1, kWaterHeight, kWater);
    canvas.Light(split - 1.5, d.y0 + 10, split - 0.5, d.y1 - 10, kCoolWhite, 0.4);
    for (double y = w.y0 + random.Range(14, 30); y + 12 < w.y1; y += random.Range(34, 58)) {
        const double reach = w.Width() * random.Range(0.35, 0.7);
        canvas.Flat(w.x0, y, w.x0 + reach, y + 4, kYardHeight, kQuay);
        const double length = random.Range(18, 30);
        if (random.Next() < 0.7 && reach + length < w.Width())
            canvas.Flat(w.x0 + reach - 4, y + 6, w.x0 + reach - 4 + length, y + 13,
                        kWaterHeight + 0.03, Scaled(kHull, random.Range(0.9, 1.2)));
    }
}

// A plaza: pale paving ringed by pale buildings, planted beds in rows on it, lamps down its walk.
void Plaza(Canvas& canvas, const Box& d, Scatter& random) {
    const Look look = LookOf(Kind::kPlaza);
    const Box open = d.Inset(34);
    Subdivide(canvas, {d.x0, d.y0, d.x1, open.y0}, look, 0, random);
    Subdivide(canvas, {d.x0, open.y1, d.x1, d.y1}, look, 0, random);
    Subdivide(canvas, {d.x0, open.y0, open.x0, open.y1}, look, 0, random);
    Subdivide(canvas, {open.x1, open.y0, d.x1, open.y1}, look, 0, random);
    canvas.Flat(open.x0, open.y0, open.x1, open.y1, kYardHeight, kPaving);
    // Planted beds in rows, tree-lined walks between them lit by lamps down the field.
    const double bedW = (open.Width() - 12) / 2, bedH = (open.Height() - 6 * 5) / 6 - 1;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 2; ++col) {
            const double x = open.x0 + 4 + col * (bedW + 4), y = open.y0 + 4 + row * (bedH + 5);
            canvas.Flat(x, y, x + bedW, y + bedH, kYardHeight + 0.02,
                        random.Next() < 0.5 ? kLawn : kCanopy);
        }
    }
    const double mid = (open.x0 + open.x1) / 2;
    for (double x : {mid - 1, mid + 0.5})
        canvas.Light(x, open.y0 + 6, x + 0.5, open.y1 - 6, kCoolWhite, 0.3);
}

// An avenue: asphalt between lighter kerbs, lane lines, and stretches lit by its lamps.
void Avenue(Canvas& canvas, const Box& a, bool down, Scatter& random) {
    canvas.Flat(a.x0, a.y0, a.x1, a.y1, kAvenueHeight, kAsphalt);
    if (down) {
        canvas.Flat(a.x0, a.y0, a.x0 + 1.5, a.y1, kAvenueHeight + 0.01, kKerb);
        canvas.Flat(a.x1 - 1.5, a.y0, a.x1, a.y1, kAvenueHeight + 0.01, kKerb);
        // A dashed centre line, a shade off the asphalt: it must not split the field.
        const double mid = (a.x0 + a.x1) / 2;
        for (double y = a.y0 + 4; y + 6 < a.y1; y += 16)
            canvas.Flat(mid - 0.5, y, mid + 0.5, y + 6, kAvenueHeight, kLane);
        // Its lamps in a few lit stretches near the crossings, short dashes along the scroll
        // so that they slide instead of flickering.
        for (double y = a.y0 + random.Range(10, 60); y + 40 < a.y1; y += random.Range(150, 260)) {
            const double length = random.Range(36, 70), strength = random.Range(0.22, 0.34);
            for (double d = 0; d < length; d += 12) {
                for (double x : {a.x0 + 3.5, a.x1 - 4.5})
                    canvas.Light(x, y + d, x + 1, y + d + 5, kCoolWhite, strength);
            }
        }
    } else {
        canvas.Flat(a.x0, a.y0, a.x1, a.y0 + 1.5, kAvenueHeight + 0.01, kKerb);
        canvas.Flat(a.x0, a.y1 - 1.5, a.x1, a.y1, kAvenueHeight + 0.01, kKerb);
        if (random.Next() < 0.8) {
            const double y = (a.y0 + a.y1) / 2, x = random.Range(a.x0, a.x1 - 90);
            canvas.Light(x, y - 0.5, x + random.Range(50, 90), y + 0.5, kTeal, 0.45);
        }
    }
}

// The city's plan: two avenues down the field, and in each column between them three avenues
// across, staggered so that none runs the field's width; between them the districts, each of one
// kind, laid so that light and dark masses alternate. Each avenue down runs in two stretches
// between avenues across, and blocks wider than it span it between them, their edges off the
// columns' lines: over more than half the rows neither avenue nor a column's edge shows, so the
// field never reads as fixed columns. Rows past the period wrap.
struct Rows {
    double from, to;  // wrapping
};
struct Bridge {
    Rows rows;
    Kind kind;
};
struct AvenueDown {
    double x0, x1;
    Rows runs[2];       // where the avenue runs
    Bridge bridges[3];  // where blocks span it
};
constexpr AvenueDown kAvenuesDown[] = {
    {186,
     206,
     {{404, 562}, {650, 46 + kGroundPeriod}},
     {{{562, 650}, Kind::kRoofs}, {{46, 288}, Kind::kWorks}, {{288, 404}, Kind::kShadowed}}},
    {398,
     414,
     {{160, 364}, {634, 104 + kGroundPeriod}},
     {{{364, 512}, Kind::kRoofs}, {{512, 634}, Kind::kWorks}, {{104, 160}, Kind::kRoofs}}},
};
struct Column {
    double x0, x1;
    double across[3];  // the rows where its avenues across start, each one's district below it
    double width[3];
    Kind kinds[3];
};
constexpr Column kColumns[] = {
    {0, 186, {30, 288, 542}, {16, 14, 20}, {Kind::kRoofs, Kind::kShadowed, Kind::kPlaza}},
    {206, 398, {160, 404, 634}, {20, 14, 16}, {Kind::kWater, Kind::kRoofs, Kind::kPark}},
    {414, 600, {90, 346, 594}, {14, 18, 12}, {Kind::kWorks, Kind::kRoofs, Kind::kShadowed}},
};

void District(Canvas& canvas, const Box& d, Kind kind, Scatter& random) {
    switch (kind) {
        case Kind::kWater:
            Water(canvas, d, random);
            break;
        case Kind::kPark:
            Park(canvas, d, random);
            break;
        case Kind::kPlaza:
            Plaza(canvas, d, random);
            break;
        default:
            Blocks(canvas, d, kind, random);
            break;
    }
}

Terrain MakeTerrain() {
    Canvas canvas;
    Scatter random(20261213u);
    for (const Column& c : kColumns) {
        for (int k = 0; k < 3; ++k) {
            const double top = c.across[k] + c.width[k];
            const double next = k < 2 ? c.across[k + 1] : c.across[0] + kGroundPeriod;
            Avenue(canvas, {c.x0, c.across[k], c.x1, top}, false, random);
            District(canvas, {c.x0, top, c.x1, next}, c.kinds[k], random);
        }
    }
    for (const AvenueDown& a : kAvenuesDown) {
        for (const Rows& run : a.runs) Avenue(canvas, {a.x0, run.from, a.x1, run.to}, true, random);
        // Each bridging block a different width, its centre off the avenue's.
        const double across = (a.x0 + a.x1) / 2;
        for (const Bridge& bridge : a.bridges) {
            const double left = random.Range(50, 90), right = random.Range(50, 90);
            Blocks(canvas, {across - left, bridge.rows.from, across + right, bridge.rows.to},
                   bridge.kind, random);
        }
    }
    // Over the colours, broad wear and the high clouds' shadows: large soft changes of value
    // that keep the districts from looking printed, and almost no fine grain.
    const PeriodicNoise grime(23, kGroundPeriod), grain(59, kGroundPeriod),
        clouds(43, kGroundPeriod);
    Terrain t;
    t.samplesX = canvas.SamplesX();
    t.samplesZ = canvas.SamplesZ();
    t.height = canvas.Heights();
    t.colour.resize(canvas.Colours().size());
    const double step = 1.0 / kSamplesPerPixel;
    for (int j = 0; j < t.samplesZ; ++j) {
        for (int i = 0; i < t.samplesX; ++i) {
            const double x = (i + 0.5) * step, y = (j + 0.5) * step;
            const std::size_t k = static_cast<std::size_t>(j) * t.samplesX + i;
            const double wear =
                0.66 + 0.72 * grime.At(x, y, 96, 3) + 0.04 * (grain.At(x, y, 16, 2) - 0.5);
            const double cloud = SmoothStep(
                0.56, 0.7,
                clouds.At(x + 60, y - 50, 256, 4) * 0.7 + clouds.At(x + 971, y - 50, 64, 3) * 0.3);
            const double shade = kGroundTone * wear * (1.0 - 0.5 * cloud);
            const Rgb c = canvas.Colours()[k];
            const auto byte = [&](double v) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(v * shade, 0.0, 255.0)));
            };
            t.colour[k] = (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
        }
    }
    t.lights = canvas.Lights();
    return t;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

const Terrain& GameTerrain() {
    static const Terrain kTerrain = MakeTerrain();
    return kTerrain;
}

std::vector<std::pair<std::string, std::string>> TerrainFiles(const Terrain& t) {
    // The height map has one row more than the period: its last row is its first again, so
    // that the field spans the period exactly and the copies above and below join.
    std::string height = "P5\n" + std::to_string(t.samplesX + 1) + " " +
                         std::to_string(t.samplesZ + 1) + "\n65535\n";
    for (int j = 0; j <= t.samplesZ; ++j) {
        const int row = j % t.samplesZ;
        for (int i = 0; i <= t.samplesX; ++i) {
            const auto v = static_cast<std::uint16_t>(std::lround(
                std::clamp(t.height[static_cast<std::size_t>(row) * (t.samplesX + 1) + i], 0.0f,
                           1.0f) *
                65535.0));
            height.push_back(static_cast<char>(v >> 8));
            height.push_back(static_cast<char>(v & 0xFF));
        }
    }
    std::string colour =
        "P6\n" + std::to_string(t.samplesX) + " " + std::to_string(t.samplesZ) + "\n255\n";
    for (std::uint32_t c : t.colour) {
        colour.push_back(static_cast<char>(c >> 16));
        colour.push_back(static_cast<char>((c >> 8) & 0xFF));
        colour.push_back(static_cast<char>(c & 0xFF));
    }
    // The lights as a PNG with alpha: where it is clear, the ground below shows.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t.samplesX, t.samplesZ);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int j = 0; j < t.samplesZ; ++j) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + j * stride);
        for (int i = 0; i < t.samplesX; ++i) {
            const std::uint32_t v = t.lights[static_cast<std::size_t>(j) * t.samplesX + i];
            const std::uint32_t a = v >> 24;
            const auto pre = [&](int shift) { return (((v >> shift) & 255) * a + 127) / 255; };
            row[i] = (a << 24) | (pre(16) << 16) | (pre(8) << 8) | pre(0);
        }
    }
    cairo_surface_mark_dirty(surface);
    std::string lights;
    cairo_surface_write_to_png_stream(surface, AppendBytes, &lights);
    cairo_surface_destroy(surface);
    return {{"height.pgm", height}, {"colour.ppm", colour}, {"lights.png", lights}};
}

std::string TerrainObjects(const Terrain&, double reliefScale) {
    char ground[2048];
    std::snprintf(ground, sizeof ground, R"POV(
#declare Ground = height_field {
  pgm "height.pgm"
  scale <%d, %.1f, %d>
  texture {
    pigment { image_map { ppm "colour.ppm" gamma srgb interpolate 2 } rotate x * 90 scale <%d, 1, %d> }
    finish { ambient 0.5 diffuse 0.68 specular 0 }
  }
  // Windows and lamps give their own light over it.
  texture {
    pigment { image_map { png "lights.png" gamma srgb interpolate 2 } rotate x * 90 scale <%d, 1, %d> }
    finish { emission 1.2 diffuse 0 ambient 0 specular 0 }
  }
}
object { Ground translate z * -%d } object { Ground } object { Ground translate z * %d }
)POV",
                  kGroundWidth, kRelief * reliefScale, kGroundPeriod, kGroundWidth, kGroundPeriod,
                  kGroundWidth, kGroundPeriod, kGroundPeriod, kGroundPeriod);
    return ground;
}
