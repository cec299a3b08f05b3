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

// Low behind the fighter as it banks up the field, the coast below; ahead, in the haze, a
// battleship coming down the field at it, seen from three quarters. The title stands in the
// sunlit sky of the top third.
constexpr const char* kStaging = R"POV(
camera { perspective location <300, 150, -360> look_at <300, 128, 300> angle 54
         right x * 600 / 768 up y }
sky_sphere { pigment { gradient y color_map {
  [0.00 rgb <0.86, 0.76, 0.60>] [0.04 rgb <0.70, 0.70, 0.70>] [0.14 rgb <0.42, 0.56, 0.78>]
  [0.40 rgb <0.18, 0.32, 0.62>] [1.00 rgb <0.06, 0.12, 0.34>] } } }
// Haze over the ground only: the far coast fades, the sky stays clear.
fog { fog_type 2 distance 1900 color rgb <0.66, 0.66, 0.68> fog_offset 40 fog_alt 70 up y }
// The sea beyond the land, to the horizon.
plane { y, 20.9 pigment { color rgb <0.04, 0.09, 0.12> }
        finish { ambient 0.1 diffuse 0.5 specular 0.4 roughness 0.02 reflection 0.1 } }
object { PlayerFighter scale 1.5 rotate x * -10 rotate z * 26 translate <345, 104, -110> }
// The four options trailing the fighter, as in play.
object { OptionPod scale 0.6 rotate z * 26 translate <310, 96, -118> }
object { OptionPod scale 0.6 rotate z * 26 translate <384, 118, -116> }
object { OptionPod scale 0.6 rotate z * 26 translate <284, 86, -128> }
object { OptionPod scale 0.6 rotate z * 26 translate <412, 132, -126> }
object { EnemyShip scale 0.5 rotate y * -26 rotate z * -6 rotate x * -36 translate <215, 158, 430> }
)POV";

}  // namespace

std::string CoverScene() {
    std::string scene = HouseStyle();
    scene += std::string("#declare PlayerFighter = ") + ModelNamed("fighter") + "\n";
    scene += std::string("#declare OptionPod = ") + ModelNamed("option") + "\n";
    scene += std::string("#declare EnemyShip = ") + ModelNamed("design-04-battleship") + "\n";
    scene += TerrainObjects(GameTerrain());
    scene += kStaging;
    return scene;
}
