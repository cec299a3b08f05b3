#pragma once
// The ground the fighter flies over, as a 3D scene for POV-Ray: a height field over periodic
// noise with a coast, craters, bases joined by roads and clouds' shadows, coloured by its own
// map, lit by the house sun. Everything repeats every 768 rows up the field, so a render of
// one period wraps without a seam.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/background_atlas.h"

inline constexpr int kGroundWidth = 600;  // the field's width, in 1x pixels
inline constexpr int kGroundPeriod =      // rows before the ground repeats
    static_cast<int>(BackgroundAtlas::kLayerPeriod);

struct Terrain {
    int samplesX = 0, samplesZ = 0;     // one period at two samples a pixel
    std::vector<float> height;          // 0 (sea floor) to 1 (peaks), row 0 at the top of the field
    std::vector<std::uint32_t> colour;  // 0xRRGGBB albedo with the clouds' shadows, the same grid
    std::string objects;                // the bases' buildings, in POV-Ray's language
};

// The one ground of the game, the same on every run.
const Terrain& GameTerrain();

// The files a terrain scene reads (a height map and a colour map), by name.
std::vector<std::pair<std::string, std::string>> TerrainFiles(const Terrain& terrain);

// The terrain, three periods of it (so that shadows and views cross the seams), and its bases;
// the caller adds the house style and a camera.
std::string TerrainObjects(const Terrain& terrain);
