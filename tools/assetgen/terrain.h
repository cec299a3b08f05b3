#pragma once
// The ground the fighter flies over, as a 3D scene for POV-Ray: a city far below, read at speed.
// Districts of one kind each (dark water and parks, shadowed blocks, works, sunlit roofs, a pale
// plaza) between avenues, so that big masses of value carry the picture; inside them calm roofs
// and a few cool lights along the avenues and skylights, lit by the house sun. Everything repeats
// every 768 rows up the field, so a render of one period wraps without a seam.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/field_size.h"
#include "game/background_atlas.h"

inline constexpr int kGroundWidth = kFieldWidth;  // in 1x pixels
inline constexpr int kGroundPeriod =              // rows before the ground repeats
    static_cast<int>(BackgroundAtlas::kLayerPeriod);

struct Terrain {
    int samplesX = 0, samplesZ = 0;     // one period at two samples a pixel
    std::vector<float> height;          // 0 (below the water) to 1, row 0 at the top of the field
    std::vector<std::uint32_t> colour;  // 0xRRGGBB albedo with the clouds' shadows, the same grid
    std::vector<std::uint32_t> lights;  // 0xAARRGGBB light given off (windows, lamps), same grid
};

// The one ground of the game, the same on every run.
const Terrain& GameTerrain();

// The files a terrain scene reads (a height map, a colour map and a light map), by name.
std::vector<std::pair<std::string, std::string>> TerrainFiles(const Terrain& terrain);

// The terrain, three periods of it (so that shadows and views cross the seams); the caller adds
// the house style and a camera. A low view takes its heights raised by `reliefScale`, so that the
// blocks stand up from the plain as they do seen from above by their shadows.
std::string TerrainObjects(const Terrain& terrain, double reliefScale = 1.0);
