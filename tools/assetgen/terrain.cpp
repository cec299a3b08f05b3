#include "assetgen/terrain.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assetgen/noise.h"

namespace {

constexpr int kSamplesPerPixel = 2;
constexpr double kRelief = 70.0;      // scene units from the conduit floor to height 1
constexpr double kGroundTone = 0.62;  // the palette's brightness as laid

struct Rgb {
    double r, g, b;
};
Rgb Scaled(Rgb c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}

// The machine's materials: painted and bare steel in cool greys and blues, rust and bronze
// plates, dark glass and grime; all mid to dark, so that the enemy fire's neon stands out. The
// lights are warm (white, amber, red), clear of the fire's cyan, blue, magenta and yellow.
constexpr Rgb kSteel{92, 98, 110}, kBlueSteel{70, 84, 104}, kDarkSteel{52, 56, 64};
constexpr Rgb kRust{118, 80, 58}, kBronze{120, 106, 82}, kOlive{84, 90, 74};
constexpr Rgb kFloor{46, 50, 58}, kPipe{96, 74, 58}, kPipeSteel{74, 80, 90};
constexpr Rgb kGlass{22, 28, 36}, kVent{12, 12, 14};
constexpr std::uint32_t kWarmWhite = 0xFFDCAA, kAmber = 0xFFA050, kRed = 0xFF3020;
constexpr Rgb kPalette[] = {kSteel,  kBlueSteel, kDarkSteel, kRust,
                            kBronze, kOlive,     kSteel,     kBlueSteel};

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
};

constexpr double kFloorHeight = 0.10, kAlleyHeight = 0.20;

double Level(int level) {
    return 0.30 + 0.09 * level;
}

// One building's roof, by kind: its outline a step in from the plot, so that a dark seam runs
// between neighbours.
void Building(Canvas& canvas, const Box& plot, Scatter& random) {
    const Box b{plot.x0 + 1, plot.y0 + 1, plot.x1 - 1, plot.y1 - 1};
    if (b.Width() < 3 || b.Height() < 3) return;
    const double pick = random.Next();
    const Rgb paint = kPalette[static_cast<int>(random.Next() * std::size(kPalette)) %
                               static_cast<int>(std::size(kPalette))];
    const double shade = random.Range(0.86, 1.1);
    int level = static_cast<int>(random.Next() * 5);
    const bool small = std::min(b.Width(), b.Height()) < 14;
    if (pick > 0.9 && small) level = std::min(level + 3, 6);  // towers stand over the rest
    const double h = Level(level);
    const Rgb roof = Scaled(paint, shade);
    canvas.Flat(b.x0, b.y0, b.x1, b.y1, h, roof);
    // A chamfered rim, half a pixel down, catches the light along the sunward edges.
    canvas.Raise(b.x0, b.y0, b.x1, b.y0 + 0.5, -0.012, Scaled(roof, 1.18));
    canvas.Raise(b.x0, b.y0 + 0.5, b.x0 + 0.5, b.y1, -0.012, Scaled(roof, 1.18));
    canvas.Raise(b.x0 + 0.5, b.y1 - 0.5, b.x1, b.y1, -0.012, Scaled(roof, 0.7));
    canvas.Raise(b.x1 - 0.5, b.y0 + 0.5, b.x1, b.y1 - 0.5, -0.012, Scaled(roof, 0.7));
    const Box in{b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2};
    if (in.Width() < 3 || in.Height() < 3) return;
    if (pick < 0.34) {
        // Plated: panels along the long side, each a shade apart, dark seams between.
        const bool across = in.Width() > in.Height();
        const double panel = random.Range(5, 9);
        const double length = across ? in.Width() : in.Height();
        for (double p = 0; p < length; p += panel) {
            const double e = std::min(p + panel, length);
            const Rgb tone = Scaled(roof, random.Range(0.88, 1.08));
            if (across) {
                canvas.Flat(in.x0 + p, in.y0, in.x0 + e - 0.5, in.y1, h, tone);
                canvas.Flat(in.x0 + e - 0.5, in.y0, in.x0 + e, in.y1, h - 0.004, Scaled(roof, 0.6));
            } else {
                canvas.Flat(in.x0, in.y0 + p, in.x1, in.y0 + e - 0.5, h, tone);
                canvas.Flat(in.x0, in.y0 + e - 0.5, in.x1, in.y0 + e, h - 0.004, Scaled(roof, 0.6));
            }
        }
    } else if (pick < 0.56) {
        // Skylights: rows of windows, most of them lit.
        canvas.Flat(in.x0, in.y0, in.x1, in.y1, h - 0.006, Scaled(roof, 0.72));
        const double lit = random.Range(0.35, 0.8);
        const std::uint32_t colour = random.Next() < 0.75 ? kWarmWhite : kAmber;
        for (double y = in.y0 + 1; y + 1.5 <= in.y1 - 0.5; y += 3.5) {
            for (double x = in.x0 + 1; x + 2 <= in.x1 - 0.5; x += 3.5) {
                canvas.Flat(x, y, x + 2, y + 1.5, h - 0.012, kGlass);
                if (random.Next() < lit)
                    canvas.Light(x, y, x + 2, y + 1.5, colour, random.Range(0.55, 0.95));
            }
        }
    } else if (pick < 0.68) {
        // Vents: a grid of round intakes, dark inside.
        const double r = random.Range(1.0, 1.8), pitch = 2 * r + random.Range(1.5, 3);
        for (double cy = in.y0 + r + 0.5; cy + r <= in.y1; cy += pitch) {
            for (double cx = in.x0 + r + 0.5; cx + r <= in.x1; cx += pitch) {
                canvas.Paint(
                    cx - r, cy - r, cx + r, cy + r,
                    [&](double x, double y, std::size_t k) {
                        if (std::hypot(x - cx, y - cy) < r)
                            canvas.Heights()[k] = static_cast<float>(h - 0.03);
                    },
                    [&](double x, double y, std::size_t k) {
                        const double d = std::hypot(x - cx, y - cy) / r;
                        if (d < 1) canvas.Colours()[k] = d < 0.7 ? kVent : Scaled(roof, 0.5);
                    });
            }
        }
    } else if (pick < 0.84) {
        // Machinery: boxes and tanks on the roof, in other paints, a lamp or two.
        const int count = std::max(1, static_cast<int>(in.Width() * in.Height() / 70));
        for (int n = 0; n < count; ++n) {
            const double w = random.Range(2, std::min(7.0, in.Width())),
                         d = random.Range(2, std::min(7.0, in.Height()));
            const double x = random.Range(in.x0, in.x1 - w), y = random.Range(in.y0, in.y1 - d);
            const Rgb part = Scaled(kPalette[n % std::size(kPalette)], random.Range(0.8, 1.1));
            canvas.Flat(x, y, x + w, y + d, h + random.Range(0.02, 0.07), part);
        }
        if (random.Next() < 0.5) canvas.Light(in.x1 - 1, in.y0, in.x1, in.y0 + 1, kAmber, 0.9);
    } else if (!small) {
        // A dome, ringed by lamps.
        const double cx = (in.x0 + in.x1) / 2, cy = (in.y0 + in.y1) / 2;
        const double r = std::min(in.Width(), in.Height()) * 0.45;
        canvas.Paint(
            cx - r, cy - r, cx + r, cy + r,
            [&](double x, double y, std::size_t k) {
                const double d = std::hypot(x - cx, y - cy) / r;
                if (d < 1) canvas.Heights()[k] = static_cast<float>(h + 0.1 * std::sqrt(1 - d * d));
            },
            [&](double x, double y, std::size_t k) {
                const double d = std::hypot(x - cx, y - cy) / r;
                if (d < 1) canvas.Colours()[k] = Scaled(kBronze, d > 0.92 ? 0.55 : 1.0);
            });
        for (int n = 0; n < 8; ++n) {
            const double a = n * M_PI / 4, lx = cx + (r + 1.2) * std::cos(a),
                         ly = cy + (r + 1.2) * std::sin(a);
            canvas.Light(lx - 0.5, ly - 0.5, lx + 0.5, ly + 0.5, kAmber, 0.85);
        }
    } else {
        // A mast with a red beacon.
        const double cx = (in.x0 + in.x1) / 2, cy = (in.y0 + in.y1) / 2;
        canvas.Flat(cx - 1, cy - 1, cx + 1, cy + 1, h + 0.12, kDarkSteel);
        canvas.Light(cx - 0.5, cy - 0.5, cx + 0.5, cy + 0.5, kRed, 1.0);
    }
    if (random.Next() < 0.18)
        canvas.Light(b.x0 + 0.5, b.y1 - 1.5, b.x0 + 1.5, b.y1 - 0.5, kAmber, 0.8);
}

// Splits a district into plots, the longer side first, with alleys between some; each plot
// becomes a building.
void Subdivide(Canvas& canvas, const Box& box, int depth, Scatter& random) {
    const double longest = std::max(box.Width(), box.Height());
    const double limit = depth < 2 ? 0 : random.Range(14, 52);
    if (longest < 10 || (longest < limit)) {
        Building(canvas, box, random);
        return;
    }
    const bool vertical = box.Width() > box.Height();
    const double at = random.Range(0.3, 0.7);
    const double gap = random.Next() < 0.35 ? random.Range(2, 4) : 0;
    if (vertical) {
        const double x = box.x0 + box.Width() * at;
        if (gap > 0)
            canvas.Flat(x - gap / 2, box.y0, x + gap / 2, box.y1, kAlleyHeight,
                        Scaled(kFloor, 1.2));
        Subdivide(canvas, {box.x0, box.y0, x - gap / 2, box.y1}, depth + 1, random);
        Subdivide(canvas, {x + gap / 2, box.y0, box.x1, box.y1}, depth + 1, random);
    } else {
        const double y = box.y0 + box.Height() * at;
        if (gap > 0)
            canvas.Flat(box.x0, y - gap / 2, box.x1, y + gap / 2, kAlleyHeight,
                        Scaled(kFloor, 1.2));
        Subdivide(canvas, {box.x0, box.y0, box.x1, y - gap / 2}, depth + 1, random);
        Subdivide(canvas, {box.x0, y + gap / 2, box.x1, box.y1}, depth + 1, random);
    }
}

// A conduit down the whole period between x0 and x1: a deep floor with pipes along it and
// running lights between them, every 32 rows.
void Conduit(Canvas& canvas, double x0, double x1, Scatter& random) {
    canvas.Flat(x0, 0, x1, kGroundPeriod, kFloorHeight, kFloor);
    const int pipes = std::max(1, static_cast<int>((x1 - x0 - 2) / 4.5));
    const double pitch = (x1 - x0) / pipes;
    for (int p = 0; p < pipes; ++p) {
        const double cx = x0 + (p + 0.5) * pitch, r = std::min(1.8, pitch * 0.38);
        const Rgb metal = p % 2 == 0 ? kPipe : kPipeSteel;
        canvas.Paint(
            cx - r, 0, cx + r, kGroundPeriod,
            [&](double x, double, std::size_t k) {
                const double u = (x - cx) / r;
                if (std::fabs(u) < 1)
                    canvas.Heights()[k] =
                        static_cast<float>(kFloorHeight + 0.05 * std::sqrt(1 - u * u));
            },
            [&](double x, double y, std::size_t k) {
                // Clamps every 24 rows.
                const bool clamp = std::fmod(y, 24.0) < 1.5;
                if (std::fabs(x - cx) < r) canvas.Colours()[k] = Scaled(metal, clamp ? 0.6 : 1.0);
            });
    }
    const double offset = random.Range(0, 32);
    for (int n = 0; n < kGroundPeriod / 32; ++n) {
        const double y = offset + n * 32, x = x0 + pitch * (1 + n % std::max(1, pipes - 1));
        canvas.Light(x - 0.5, y, x + 0.5, y + 2, n % 3 == 0 ? kRed : kAmber, 0.9);
    }
}

// A street across a district: a floor a little higher than the conduits', a line of dim lamps.
void Street(Canvas& canvas, double x0, double x1, double y0, double y1) {
    canvas.Flat(x0, y0, x1, y1, kFloorHeight + 0.04, Scaled(kFloor, 1.1));
    const double y = (y0 + y1) / 2;
    for (double x = x0 + 4; x < x1 - 2; x += 10)
        canvas.Light(x, y - 0.5, x + 1, y + 0.5, kWarmWhite, 0.45);
}

Terrain MakeTerrain() {
    Canvas canvas;
    Scatter random(20261213u);
    // Conduits down the field, and the districts between them.
    constexpr double kConduits[][2] = {{0, 10}, {188, 210}, {394, 412}, {590, 600}};
    for (const auto& conduit : kConduits) Conduit(canvas, conduit[0], conduit[1], random);
    for (std::size_t d = 0; d + 1 < std::size(kConduits); ++d) {
        const double x0 = kConduits[d][1], x1 = kConduits[d + 1][0];
        // Three streets across each district a period, placed apart from the next district's.
        double streets[3];
        double widths[3];
        for (int k = 0; k < 3; ++k) {
            streets[k] = std::fmod(d * 97.0 + k * 256.0 + random.Range(-40, 40) + kGroundPeriod,
                                   kGroundPeriod);
            widths[k] = random.Range(6, 12);
        }
        std::sort(std::begin(streets), std::end(streets));
        for (int k = 0; k < 3; ++k) {
            const double top = streets[k] + widths[k] / 2;
            const double next = streets[(k + 1) % 3] + (k == 2 ? kGroundPeriod : 0.0);
            Street(canvas, x0, x1, streets[k] - widths[k] / 2, top);
            Subdivide(canvas, {x0, top, x1, next - widths[(k + 1) % 3] / 2}, 0, random);
        }
    }
    // Wear and the high clouds' shadows over the colours: grime in broad patches and fine
    // grain, so no two roofs are quite alike. Kept darker than the mid-tones.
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
                0.82 + 0.3 * grime.At(x, y, 96, 4) + 0.12 * (grain.At(x, y, 8, 3) - 0.5);
            const double cloud = SmoothStep(
                0.56, 0.7,
                clouds.At(x + 60, y - 50, 256, 4) * 0.7 + clouds.At(x + 971, y - 50, 64, 3) * 0.3);
            const double shade = kGroundTone * wear * (1.0 - 0.42 * cloud);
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

std::string TerrainObjects(const Terrain&) {
    char ground[2048];
    std::snprintf(ground, sizeof ground, R"POV(
#declare Ground = height_field {
  pgm "height.pgm"
  scale <%d, %.1f, %d>
  texture {
    pigment { image_map { ppm "colour.ppm" gamma srgb interpolate 2 } rotate x * 90 scale <%d, 1, %d> }
    finish { ambient 0.3 diffuse 0.62 specular 0.18 roughness 0.03 }
  }
  // Windows and lamps give their own light over it.
  texture {
    pigment { image_map { png "lights.png" gamma srgb interpolate 2 } rotate x * 90 scale <%d, 1, %d> }
    finish { emission 1.2 diffuse 0 ambient 0 specular 0 }
  }
}
object { Ground translate z * -%d } object { Ground } object { Ground translate z * %d }
)POV",
                  kGroundWidth, kRelief, kGroundPeriod, kGroundWidth, kGroundPeriod, kGroundWidth,
                  kGroundPeriod, kGroundPeriod, kGroundPeriod);
    return ground;
}
