#include "assetgen/terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assetgen/noise.h"

namespace {

constexpr int kSamplesPerPixel = 2;
constexpr double kRelief = 70.0;      // scene units from the sea floor to the highest peak
constexpr double kSeaLevel = 0.30;    // of the relief
constexpr double kGroundTone = 0.62;  // the palette's brightness as laid

// The distance along the field between two rows, the shorter way round the period.
double WrappedDy(double y, double y0) {
    double dy = y - y0;
    dy -= kGroundPeriod * std::round(dy / kGroundPeriod);
    return dy;
}

struct Rgb {
    double r, g, b;
};
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scaled(Rgb c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}

// The ground's palette: earth, vegetation, stone and concrete, mid-toned and clear of the
// enemy fire's neon hues; the sea dark.
constexpr Rgb kDeepSea{14, 30, 40}, kShallows{30, 62, 66}, kSurf{86, 104, 98};
constexpr Rgb kSand{126, 110, 78}, kGrass{72, 88, 50}, kForest{38, 56, 33};
constexpr Rgb kScrub{92, 84, 60}, kRock{94, 86, 76}, kPeak{120, 114, 104};
constexpr Rgb kAsh{54, 49, 45}, kEjecta{118, 108, 92};
constexpr Rgb kConcrete{108, 108, 102}, kAsphalt{58, 56, 52}, kKerb{96, 92, 84};

struct Crater {
    double x, y, radius;
};
struct Base {
    double x, y, halfWidth, halfHeight;
};

// Landmarks, placed by hand on land: three bases, craters of old battles, and the roads
// between the bases that run on round the period.
constexpr Base kBases[] = {{170, 150, 62, 44}, {430, 420, 70, 52}, {200, 640, 56, 40}};
constexpr Crater kCraters[] = {{320, 90, 30},  {500, 250, 18}, {90, 360, 24},
                               {300, 560, 36}, {520, 700, 14}, {380, 300, 12}};
struct Point {
    double x, y;
};
// A road as waypoints; the last leads off the top of the period into the first of the next.
constexpr Point kRoad[] = {{200, -128}, {170, 40},  {170, 150}, {260, 230}, {360, 330},
                           {430, 420},  {380, 520}, {260, 590}, {200, 640}, {170, 768 + 40}};
constexpr Point kCoastRoad[] = {{470, -60}, {540, 120}, {560, 260}, {500, 360}, {430, 420}};

class GroundModel {
  public:
    GroundModel()
        : continent_(17, kGroundPeriod),
          ridges_(29, kGroundPeriod),
          detail_(23, kGroundPeriod),
          forest_(37, kGroundPeriod),
          clouds_(43, kGroundPeriod),
          grain_(59, kGroundPeriod) {}

    // The land's shape before landmarks: 0 sea floor, 1 the highest peaks.
    double Natural(double x, double y) const {
        const double e = continent_.At(x, y, 192, 5);
        const double ridge = 1.0 - std::fabs(2.0 * ridges_.At(x, y, 96, 4) - 1.0);
        const double mountains = SmoothStep(0.56, 0.74, e) * ridge * ridge * 0.55;
        return std::clamp(0.05 + e * 0.62 + mountains + 0.025 * detail_.At(x, y, 12, 3), 0.0, 1.0);
    }

    // The landmarks' change to the natural height at (x, y).
    double Landmarks(double x, double y, double natural) const {
        double h = natural;
        for (const Base& base : kBases) {
            // Each base stands on a levelled pad above the sea.
            const double pad = PadHeight(base);
            const double dx = std::max(0.0, std::fabs(x - base.x) - base.halfWidth);
            const double dy = std::max(0.0, std::fabs(WrappedDy(y, base.y)) - base.halfHeight);
            const double flat = 1.0 - SmoothStep(0.0, 24.0, std::hypot(dx, dy));
            h += (pad - h) * flat;
        }
        for (const Crater& crater : kCraters) {
            const double d = std::hypot(x - crater.x, WrappedDy(y, crater.y)) / crater.radius;
            if (d > 2.5) continue;
            const double bowl = d < 1 ? -0.09 * (1 - d * d) : 0.0;
            const double rim = 0.06 * std::exp(-std::pow((d - 1.0) / 0.28, 2.0));
            h += (bowl + rim) * std::min(1.0, crater.radius / 20.0) * OnLand(natural);
        }
        // Below the sea's surface only the water shows: it is flat.
        return std::clamp(std::max(h, kSeaLevel), 0.0, 1.0);
    }

    // 0 at sea to 1 a little way inland: craters are dug in land only.
    static double OnLand(double natural) {
        return SmoothStep(kSeaLevel + 0.01, kSeaLevel + 0.06, natural);
    }

    double PadHeight(const Base& base) const {
        return std::max(Natural(base.x, base.y), kSeaLevel + 0.08);
    }

    // The ground's colour at (x, y), from its natural height, its slope and the landmarks;
    // `road` is the distance to the nearest road.
    Rgb Colour(double x, double y, double h, double slope, double road) const {
        // Down to half a 1x pixel, so that the 2x render has detail of its own.
        const double grain = grain_.At(x, y, 8, 4);
        Rgb c;
        if (h < kSeaLevel) {
            c = Mix(kDeepSea, kShallows, SmoothStep(kSeaLevel - 0.12, kSeaLevel, h));
            c = Scaled(c, 0.92 + 0.16 * detail_.At(x * 0.5, y, 24, 2));  // swell
            c = Mix(c, kSurf, SmoothStep(kSeaLevel - 0.012, kSeaLevel, h) * 0.6);
        } else {
            const double above = h - kSeaLevel;
            c = Mix(kSand, kGrass, SmoothStep(0.006, 0.03, above));
            const double woods = SmoothStep(0.5, 0.6, forest_.At(x, y, 48, 5));
            c = Mix(c, kForest, woods * (1.0 - SmoothStep(0.18, 0.3, above)));
            c = Mix(c, kScrub, SmoothStep(0.2, 0.32, above));
            c = Mix(c, kRock, std::max(SmoothStep(0.3, 0.45, above), SmoothStep(0.9, 1.8, slope)));
            c = Mix(c, kPeak, SmoothStep(0.5, 0.62, above));
            c = Scaled(c, 0.9 + 0.2 * grain);
        }
        const double land = OnLand(h);
        for (const Crater& crater : kCraters) {
            const double d = std::hypot(x - crater.x, WrappedDy(y, crater.y)) / crater.radius;
            if (d < 1.0) {
                c = Mix(c, kAsh, (0.85 - 0.3 * d) * land);
            } else if (d < 2.2) {
                c = Mix(c, kEjecta,
                        0.35 * (1.0 - SmoothStep(1.0, 2.2, d)) * (0.6 + 0.8 * grain) * land);
            }
        }
        bool onPad = false;
        for (std::size_t i = 0; i < std::size(kBases); ++i) {
            const Base& base = kBases[i];
            const double dx = std::fabs(x - base.x), dy = std::fabs(WrappedDy(y, base.y));
            if (dx < base.halfWidth && dy < base.halfHeight) {
                c = Scaled(kConcrete, 0.92 + 0.12 * grain);
                // Taxi lines.
                if (std::fabs(dx - base.halfWidth * 0.5) < 0.8 ||
                    std::fabs(dy - base.halfHeight * 0.3) < 0.8) {
                    c = Mix(c, Rgb{150, 146, 132}, 0.7);
                }
                onPad = true;
            }
        }
        if (onPad) return c;  // the roads end at a pad's edge
        if (h < kSeaLevel + 0.004) {
            // Over water the roads cross on bridges: a pale deck.
            if (road < 1.5) c = Scaled(kConcrete, 0.95);
        } else if (road < 2.0) {
            c = kAsphalt;
        } else if (road < 3.2) {
            c = Mix(c, kKerb, 0.7);
        }
        return c;
    }

    // 0 clear to 1 under the thickest of the high clouds whose shadows cross the ground.
    double Cloud(double x, double y) const {
        const double c = clouds_.At(x, y, 256, 4) * 0.7 + clouds_.At(x + 911, y, 64, 3) * 0.3;
        return SmoothStep(0.56, 0.7, c);
    }

  private:
    PeriodicNoise continent_, ridges_, detail_, forest_, clouds_, grain_;
};

// The distance from every sample to the nearest road, drawn segment by segment (each in three
// copies, a period apart) into a grid; far samples keep a large value.
std::vector<float> RoadDistances(int samplesX, int samplesZ, double step) {
    std::vector<float> distance(static_cast<std::size_t>(samplesX) * samplesZ, 1e6f);
    const auto draw = [&](const Point* road, std::size_t count) {
        for (std::size_t i = 0; i + 1 < count; ++i) {
            for (double shift : {-1.0, 0.0, 1.0}) {
                const Point a{road[i].x, road[i].y + shift * kGroundPeriod};
                const Point b{road[i + 1].x, road[i + 1].y + shift * kGroundPeriod};
                const double vx = b.x - a.x, vy = b.y - a.y, length2 = vx * vx + vy * vy;
                const int x0 = std::max(0, static_cast<int>((std::min(a.x, b.x) - 4) / step));
                const int x1 =
                    std::min(samplesX - 1, static_cast<int>((std::max(a.x, b.x) + 4) / step));
                const int y0 = std::max(0, static_cast<int>((std::min(a.y, b.y) - 4) / step));
                const int y1 =
                    std::min(samplesZ - 1, static_cast<int>((std::max(a.y, b.y) + 4) / step));
                for (int j = y0; j <= y1; ++j) {
                    for (int i2 = x0; i2 <= x1; ++i2) {
                        const double px = (i2 + 0.5) * step, py = (j + 0.5) * step;
                        const double t =
                            std::clamp(((px - a.x) * vx + (py - a.y) * vy) / length2, 0.0, 1.0);
                        const double d = std::hypot(px - (a.x + t * vx), py - (a.y + t * vy));
                        float& kept = distance[static_cast<std::size_t>(j) * samplesX + i2];
                        kept = std::min(kept, static_cast<float>(d));
                    }
                }
            }
        }
    };
    draw(kRoad, std::size(kRoad));
    draw(kCoastRoad, std::size(kCoastRoad));
    return distance;
}

// A base's buildings, as a POV-Ray macro: two hangars with curved roofs, a control tower, fuel
// tanks, a landing pad and a radar, lamps along the pad's edge. (BX, BZ) is the base's centre,
// HW and HH its half sizes, Top the height of its pad; V (0 to 2) varies the layout: how many
// hangars and tanks, mirrored or turned about.
constexpr const char* kBaseMacro = R"POV(
#macro Base(BX, BZ, HW, HH, Top, V)
  union {
    #for (I, 0, 1 + (V = 1))
      union {
        box { <-14, 0, -9>, <14, 5, 9> Flat(<0.40, 0.40, 0.38>) }
        cylinder { <-14, 5, 0>, <14, 5, 0>, 9 Plating(<0.42, 0.44, 0.42>, 6) }
        box { <-15, 0, -10>, <15, 14.5, -9.4> Flat(<0.12, 0.12, 0.13>) }
        translate <BX - HW + 20 + I * 34, 0, BZ + HH - 16>
      }
    #end
    union {
      cylinder { <0, 0, 0>, <0, 26, 0>, 4.5 Plating(<0.45, 0.45, 0.43>, 4) }
      box { <-7, 26, -7>, <7, 32, 7> Plating(<0.38, 0.38, 0.37>, 5) }
      box { <-7.2, 28, -7.2>, <7.2, 30, 7.2> texture { Glass } }
      translate <BX + HW - 14, 0, BZ + HH - 14>
    }
    #for (I, 0, 2 - V)
      cylinder { <I * 13, 0, 0>, <I * 13, 8, 0>, 5.5 Flat(<0.07, 0.068, 0.06>)
                 translate <BX - HW + 12, 0, BZ - HH + 12> }
      sphere { <I * 13, 0, 0>, 5.5 scale <1, 0.4, 1> translate <BX - HW + 12, 8, BZ - HH + 12>
               Flat(<0.07, 0.068, 0.06>) }
    #end
    union {
      cylinder { <0, 0, 0>, <0, 0.6, 0>, 13 Flat(<0.09, 0.09, 0.085>) }
      box { <-5, 0.6, -1>, <5, 0.8, 1> Flat(<0.2, 0.19, 0.16>) }
      box { <-5, 0.6, -6>, <-3, 0.8, 6> Flat(<0.2, 0.19, 0.16>) }
      box { <3, 0.6, -6>, <5, 0.8, 6> Flat(<0.2, 0.19, 0.16>) }
      translate <BX + 14, 0, BZ - 10>
    }
    union {
      cylinder { <0, 0, 0>, <0, 10, 0>, 1.2 Paint(DarkSteel) }
      disc { <0, 12, 0>, <0.4, 1, 0.3>, 7 Flat(<0.08, 0.08, 0.075>) }
      translate <BX + HW - 12, 0, BZ - HH + 12>
    }
    #for (I, 0, 7) box { <-1.6, 0.8, -0.4>, <1.6, 1.4, 0.4> Glow(<0.5, 0.3, 0.14>) translate <BX - HW + 4 + I * (2 * HW - 8) / 7, 0, BZ - HH + 2> } #end
    translate <-BX, 0, -BZ>
    #if (V = 1) scale <-1, 1, 1> #end
    #if (V = 2) rotate y * 180 #end
    translate <BX, Top, BZ>
  }
#end
)POV";

Terrain MakeTerrain() {
    const GroundModel ground;
    Terrain t;
    t.samplesX = kGroundWidth * kSamplesPerPixel;
    t.samplesZ = kGroundPeriod * kSamplesPerPixel;
    const double step = 1.0 / kSamplesPerPixel;
    // Heights at the grid's corners (one column more, for the height field's right edge),
    // natural heights at its centres for the colours.
    const int columns = t.samplesX + 1;
    t.height.resize(static_cast<std::size_t>(columns) * t.samplesZ);
    for (int j = 0; j < t.samplesZ; ++j) {
        for (int i = 0; i < columns; ++i) {
            const double x = i * step, y = j * step;
            t.height[static_cast<std::size_t>(j) * columns + i] =
                static_cast<float>(ground.Landmarks(x, y, ground.Natural(x, y)));
        }
    }
    const std::vector<float> roads = RoadDistances(t.samplesX, t.samplesZ, step);
    t.colour.resize(static_cast<std::size_t>(t.samplesX) * t.samplesZ);
    for (int j = 0; j < t.samplesZ; ++j) {
        for (int i = 0; i < t.samplesX; ++i) {
            const double x = (i + 0.5) * step, y = (j + 0.5) * step;
            // The slope from the heights round the sample (the period wraps up and down).
            const auto at = [&](int ii, int jj) {
                ii = std::clamp(ii, 0, columns - 1);
                jj = ((jj % t.samplesZ) + t.samplesZ) % t.samplesZ;
                return t.height[static_cast<std::size_t>(jj) * columns + ii];
            };
            const double hx = at(i + 2, j) - at(i - 1, j), hy = at(i, j + 2) - at(i, j - 1);
            const double slope = std::hypot(hx, hy) * kRelief / (3 * step) / 2.0;
            const std::size_t k = static_cast<std::size_t>(j) * t.samplesX + i;
            const Rgb c = ground.Colour(x, y, ground.Natural(x, y), slope, roads[k]);
            // Kept darker than the mid-tones, so that the fire is bright against it; the clouds
            // high above shade what lies under them.
            const double shade = kGroundTone * (1.0 - 0.42 * ground.Cloud(x + 60, y - 50));
            const auto byte = [&](double v) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(v * shade, 0.0, 255.0)));
            };
            t.colour[k] = (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
        }
    }
    // Each base in three copies, one a period below and one above, as the ground is.
    t.objects = kBaseMacro;
    for (std::size_t b = 0; b < std::size(kBases); ++b) {
        const Base& base = kBases[b];
        const double top = ground.PadHeight(base) * kRelief;
        for (int copy = -1; copy <= 1; ++copy) {
            char line[160];
            std::snprintf(line, sizeof line, "object { Base(%.1f, %.1f, %.1f, %.1f, %.2f, %zu) }\n",
                          base.x, kGroundPeriod - base.y + copy * kGroundPeriod, base.halfWidth,
                          base.halfHeight, top, b);
            t.objects += line;
        }
    }
    return t;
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
                t.height[static_cast<std::size_t>(row) * (t.samplesX + 1) + i] * 65535.0));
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
    return {{"height.pgm", height}, {"colour.ppm", colour}};
}

std::string TerrainObjects(const Terrain& t) {
    char ground[2048];
    std::snprintf(ground, sizeof ground, R"POV(
#declare Ground = height_field {
  pgm "height.pgm" smooth
  scale <%d, %.1f, %d>
  pigment { image_map { ppm "colour.ppm" gamma srgb interpolate 2 } rotate x * 90 scale <%d, 1, %d> }
  finish { ambient 0.16 diffuse 0.62 specular 0.04 roughness 0.1 }
}
object { Ground translate z * -%d } object { Ground } object { Ground translate z * %d }
// The sea's surface over the coloured sea floor: mostly clear, rippled by waves whose counts
// per period are whole, so that the ripples wrap with the ground, catching the sun in glints.
plane { y, %.3f
  texture {
    pigment { rgbt <0.02, 0.05, 0.07, 0.8> }
    normal { function { 0.5 + 0.2 * sin(2 * pi * 61 * z / %d + 0.31 * x)
                        + 0.15 * sin(2 * pi * 37 * z / %d - 0.47 * x + 1.3)
                        + 0.15 * sin(2 * pi * 97 * z / %d + 0.13 * x + 0.4) } 0.12 }
    finish { ambient 0 diffuse 0.1 specular 0.4 roughness 0.006 }
  }
}
)POV",
                  kGroundWidth, kRelief, kGroundPeriod, kGroundWidth, kGroundPeriod, kGroundPeriod,
                  kGroundPeriod, kSeaLevel * kRelief + 0.05, kGroundPeriod, kGroundPeriod,
                  kGroundPeriod);
    return ground + t.objects;
}
