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

// Low behind the fighter as it banks up the field, the machine-city below; ahead, in the haze, a
// battleship coming down the field at it, seen from three quarters. The title stands in the
// sunlit sky of the top third.
constexpr const char* kStaging = R"POV(
camera { perspective location <300, 150, -360> look_at <300, 128, 300> angle 54
         right x * 600 / 768 up y }
sky_sphere { pigment { gradient y color_map {
  [0.00 rgb <0.86, 0.76, 0.60>] [0.04 rgb <0.70, 0.70, 0.70>] [0.14 rgb <0.42, 0.56, 0.78>]
  [0.40 rgb <0.18, 0.32, 0.62>] [1.00 rgb <0.06, 0.12, 0.34>] } } }
// A low warm sun in the upper left, the light every sprite is lit by, and a warm haze over the
// ground only: the far city fades into the sunset, the sky stays clear.
sphere { <-1840, 810, 5640>, 150 Glow(<1.0, 0.93, 0.78>) no_shadow }
sphere { <-1840, 810, 5640>, 420
         texture { pigment { spherical color_map { [0 rgbt <1, 0.7, 0.4, 1>] [1 rgbt <1, 0.8, 0.55, 0.2>] }
                             scale 420 translate <-1840, 810, 5640> }
                   finish { emission 1 diffuse 0 ambient 0 } } hollow no_shadow }
fog { fog_type 2 distance 2600 color rgb <0.74, 0.62, 0.50> fog_offset 40 fog_alt 70 up y }
// Fires on the city below, where the battle has been: hot flames and their light.
#macro Fire(P, S)
  union {
    cone { <0, 0, 0>, 6 * S, <0, 26 * S, 0>, 0.5 * S
      texture { pigment { gradient y color_map { [0 rgbt <1.0, 0.9, 0.6, 0>] [0.35 rgbt <1.0, 0.5, 0.1, 0.2>]
                                                 [1 rgbt <0.9, 0.2, 0.02, 1>] } scale 26 * S }
                finish { emission 1.4 diffuse 0 ambient 0 } } hollow no_shadow }
    light_source { <0, 6 * S, 0> color rgb <1.0, 0.5, 0.15> * 0.5 fade_distance 40 fade_power 2 }
    translate P
  }
#end
Fire(<150, 33, 120>, 1.8)
Fire(<470, 40, 260>, 2.4)
Fire(<250, 30, 520>, 3.2)
// The machine's floor beyond its edges, to the horizon.
plane { y, 3 pigment { color rgb <0.05, 0.055, 0.065> }
        finish { ambient 0.1 diffuse 0.5 specular 0.3 roughness 0.02 reflection 0.05 } }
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
