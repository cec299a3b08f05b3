#include "assetgen/cover_scene.h"

#include <cstring>

#include "assetgen/house_style.h"
#include "assetgen/ships.h"
#include "assetgen/terrain.h"

namespace {

const char* ModelNamed(const char* name) {
    for (const ShipModel& ship : ShipModels()) {
        if (std::strcmp(ship.name, name) == 0) return ship.model;
    }
    return "sphere { 0, 1 }";
}

// Seen from behind and above the fighter, looking up the field to the enemy over the coast.
constexpr const char* kStaging = R"POV(
camera { perspective location <300, 260, -520> look_at <300, 170, 300> angle 46
         right x * 600 / 768 up y }
sky_sphere { pigment { gradient y color_map {
  [0.00 rgb <0.62, 0.44, 0.32>] [0.05 rgb <0.46, 0.36, 0.40>] [0.18 rgb <0.16, 0.17, 0.32>]
  [0.45 rgb <0.05, 0.06, 0.16>] [1.00 rgb <0.01, 0.01, 0.05>] } } }
// Haze over the ground only: the far coast fades, the sky stays clear.
fog { fog_type 2 distance 900 color rgb <0.42, 0.38, 0.42> fog_offset 40 fog_alt 60 up y }
// The sea beyond the land, to the horizon.
plane { y, 20.9 pigment { color rgb <0.03, 0.07, 0.09> }
        finish { ambient 0.1 diffuse 0.5 specular 0.4 roughness 0.02 reflection 0.08 } }
object { PlayerFighter scale 1.25 rotate x * -16 rotate z * 18 translate <280, 150, -230> }
object { EnemyShip scale 0.62 rotate x * -28 translate <330, 225, 520> }
)POV";

}  // namespace

std::string CoverScene() {
    std::string scene = HouseStyle();
    scene += std::string("#declare PlayerFighter = ") + ModelNamed("fighter") + "\n";
    scene += std::string("#declare EnemyShip = ") + ModelNamed("design-10-arrowhead") + "\n";
    scene += TerrainObjects(GameTerrain());
    scene += kStaging;
    return scene;
}
