/*
 * Builds the cover's POV-Ray scene as one text, in the order the renderer reads it. The house
 * style comes first, with the dusk colours inserted just after its #version line. Next come the
 * fighter, option pod and battleship models, declared under the names the staging uses, then the
 * terrain with its relief raised. The staging comes last: a low camera behind the fighter, a dusk
 * sky, the sun with two halo discs, a horizon-coloured fog, three fires with smoke and light, more
 * copies of Ground out into the haze, and the craft lit in their own light group.
 */
#include "assetgen/cover_scene.h"

#include <cstring>

#include "assetgen/house_style.h"
#include "assetgen/ships.h"
#include "assetgen/terrain.h"

namespace {

// Finds a ship's model text by walking ShipModels in order; the first match wins.
const char* ModelNamed(const char* name) {
    for (const ShipModel& ship : ShipModels()) {
        // strcmp compares whole names, so "option" does not match a longer name that merely begins
        // with it.
        if (std::strcmp(ship.name, name) == 0) return ship.model;
    }
    // When no name matches, the result is a plain unit sphere, so the #declare built from this
    // text still holds a valid object.
    return "sphere { 0, 1 }";
}

// The house sun at dusk: the same direction, a low warm light, the sky's fill violet.
constexpr const char* kDusk = R"POV(
#declare SunColour = <1.0, 0.70, 0.50> * 1.2;
#declare SkyColour = <0.30, 0.32, 0.56> * 0.65;
#declare Horizon = <0.90, 0.52, 0.32>;
)POV";

// The roofs seen this low would lie flat: raised, they stand up against the haze.
constexpr double kCoverRelief = 2.5;

// Low behind the fighter as it banks up the field, the city below at dusk; ahead, in the haze, a
// battleship coming down the field at it, seen from three quarters. The title stands in the
// calm sky of the top third.
constexpr const char* kStaging = R"POV(
#declare CameraAt = <300, 150, -360>;
camera { perspective location CameraAt look_at <300, 128, 300> angle 54
         right x * 600 / 768 up y }
// Dusk: a warm band along the horizon under rose, violet and a deep blue zenith. The title
// stands in the calm upper sky.
sky_sphere { pigment { gradient y color_map {
  [0.000 rgb Horizon] [0.025 rgb <0.96, 0.44, 0.28>] [0.07 rgb <0.74, 0.32, 0.38>]
  [0.16 rgb <0.36, 0.20, 0.40>] [0.30 rgb <0.14, 0.11, 0.30>] [0.55 rgb <0.05, 0.06, 0.18>]
  [1.00 rgb <0.02, 0.03, 0.10>] } } }
// The sun low in the upper left, and its glow: discs facing the camera, bright at the centre
// and fading to nothing over tens of pixels, a wider warm bloom around them.
#declare SunAt = <-1840, 560, 5640>;
#declare ToCamera = vnormalize(CameraAt - SunAt);
#macro Halo(R, Inner, Outer, Ahead)
  disc { 0, ToCamera, R
    texture { pigment { spherical color_map { [0 rgbt <Outer.x, Outer.y, Outer.z, 1>]
                                              [1 rgbt <Inner.x, Inner.y, Inner.z, 0>] }
                        poly_wave 2 scale R }
              finish { emission 1 diffuse 0 ambient 0 } }
    translate SunAt + ToCamera * Ahead no_shadow }
#end
sphere { SunAt + ToCamera * 400, 100 Glow(<1.5, 1.25, 0.9>) no_shadow }
// Each a little nearer than the last, so that none hides another.
Halo(800, <1.4, 0.95, 0.60>, <1.0, 0.45, 0.18>, 300)
Halo(2600, <0.7, 0.34, 0.14>, <0.5, 0.20, 0.20>, 200)
// A haze deep enough to swallow the far roofs and the sun's lowest glow alike, of the horizon's
// own colour, so that the city fades into the sky with no skyline shelf.
fog { fog_type 2 distance 2200 color rgb Horizon fog_offset 50 fog_alt 40 up y }
// Fires on the city below, where the battle has been: flames of glowing gas, their light on the
// roofs, and smoke leaning away on the wind, dark against the sunset.
// One billow of smoke at P, radius R, thinning as it rises.
#macro Puff(P, R, S, I)
  sphere { 0, 1 scale R hollow no_shadow
    texture { pigment { rgbt 1 } }
    interior { media {
      absorption <1.0, 1.0, 1.05> * 0.34 / S / (1 + I * 0.9)
      emission <0.30, 0.09, 0.02> * 0.03 / (1 + I * 4)
      intervals 1 samples 8 method 3
      density { spherical turbulence 0.6 octaves 4 omega 0.6 lambda 2.4 scale R
                color_map { [0 rgb 0] [0.3 rgb 0.4] [1 rgb 1] } }
    } }
    translate P
  }
#end
// One tongue of flame: glowing gas in a tall oval, its density torn by a warped noise into
// licks and holes, hottest low in the middle.
#macro Tongue(T, H, W, Seed)
  sphere { 0, 1 scale <W, H, W> translate y * H * 0.6 hollow no_shadow
    texture { pigment { rgbt 1 } }
    interior { media {
      emission 0.55
      intervals 1 samples 10 method 3
      density { spherical warp { turbulence <0.35, 0.6, 0.35> octaves 5 lambda 2.7 omega 0.55 }
                scale <W, H, W> translate y * H * 0.6
                color_map { [0 rgb 0] [0.25 rgb <0.5, 0.06, 0.01>] [0.55 rgb <1.2, 0.4, 0.05>]
                            [0.85 rgb <1.6, 1.0, 0.4>] [1 rgb <2, 1.7, 1.1>] } }
      density { granite scale <W, H * 2.2, W> * 1.6 translate <Seed, -Seed * 2, Seed>
                color_map { [0 rgb 0] [0.3 rgb 0.1] [0.5 rgb 1.4] [1 rgb 2.2] } }
    } }
    translate T
  }
#end
#macro Fire(P, S)
  union {
    Tongue(<0, 0, 0>, 20 * S, 7 * S, 0.3)
    Tongue(<-4 * S, 0, 1 * S>, 12 * S, 4.5 * S, 1.7)
    Tongue(<4.5 * S, 0, -1 * S>, 15 * S, 4 * S, 2.9)
    // Embers thrown up on the heat, dimming as they climb.
    #for (E, 0, 5)
      sphere { <sin(E * 2.4 + S) * (3 + E) * S, (22 + E * 6) * S, cos(E * 1.9) * 2 * S>,
               0.28 * S Glow(<1.4, 0.55, 0.12> * (1 - E * 0.13)) no_shadow }
    #end
    // Four billows, no higher than the roofs' haze: the sky above stays calm for the title.
    #for (I, 0, 3)
      Puff(<I * I * 2.5, 24 + I * 15, I * 3> * S, (9 + I * 4) * S, S, I)
    #end
    light_source { <0, 8 * S, 0> color rgb <1.0, 0.45, 0.12> * 0.7 fade_distance 30 fade_power 2 }
    translate P
  }
#end
Fire(<150, 60, 120>, 1.8)
Fire(<470, 62, 260>, 2.4)
Fire(<250, 58, 520>, 3.2)
// The city on to the haze, so that no edge of it shows on the horizon.
#for (X, -600, 600, 600)
  object { Ground translate <X, 0, 1536> } object { Ground translate <X, 0, 2304> }
#end
object { Ground translate <-600, 0, 768> } object { Ground translate <600, 0, 768> }
plane { y, 3 pigment { color rgb <0.05, 0.055, 0.065> }
        finish { ambient 0.1 diffuse 0.5 specular 0.3 roughness 0.02 reflection 0.05 } }
// The craft take a warm rim from the low sun ahead of them, a violet fill from the open sky
// behind the camera and, from below, the fires' glow: the battleship's deck, turned from the
// sun, still shows its guns.
light_group {
  light_source { SunAt color rgb <1.0, 0.52, 0.26> * 1.6 }
  light_source { <-300, 900, -700> color rgb <0.42, 0.38, 0.62> * 1.5 shadowless }
  light_source { <250, 70, 480> color rgb <1.0, 0.46, 0.14> * 1.8 fade_distance 160 fade_power 1
                 shadowless }
  object { PlayerFighter scale 1.5 rotate x * -10 rotate z * 26 translate <345, 104, -110> }
  object { OptionPod scale 0.6 rotate z * 26 translate <310, 96, -118> }
  object { OptionPod scale 0.6 rotate z * 26 translate <384, 118, -116> }
  object { OptionPod scale 0.6 rotate z * 26 translate <284, 86, -128> }
  object { OptionPod scale 0.6 rotate z * 26 translate <412, 132, -126> }
  object { EnemyShip scale 0.5 rotate y * -26 rotate z * -6 rotate x * -36 translate <215, 158, 430> }
  global_lights on
}
)POV";

}  // namespace

// POV-Ray reads the scene from the top, and a name must be declared before it is used. The pieces
// are therefore appended in a fixed order: colours, models, terrain, and then the staging that
// uses Horizon and the three model names.
std::string CoverScene() {
    // The dusk's lights go in before the house style, which keeps them, after its #version.
    std::string scene = HouseStyle();
    // Inserts at the start of the line after the one holding #version. If "#version" or a newline
    // after it is missing, find yields npos, npos + 1 wraps to 0, and the block goes at the very
    // start.
    scene.insert(scene.find('\n', scene.find("#version")) + 1, kDusk);
    // Each model is declared under the name that kStaging places with object { ... }, and each
    // declaration ends in a newline so the next one starts on its own line.
    scene += std::string("#declare PlayerFighter = ") + ModelNamed("fighter") + "\n";
    scene += std::string("#declare OptionPod = ") + ModelNamed("option") + "\n";
    scene += std::string("#declare EnemyShip = ") + ModelNamed("design-04-battleship") + "\n";
    // The terrain comes before the staging, whose copies of Ground at z 768 to 2304 carry the city
    // on into the fog.
    scene += TerrainObjects(GameTerrain(), kCoverRelief);
    // Appended last because it uses every name above. Its camera at z -360 looks towards z 300.
    // Each Fire call scales its flames, embers, smoke and light position by its second argument
    // (1.8, 2.4 and 3.2), and the largest fire, at z 520, is the one furthest away.
    scene += kStaging;
    return scene;
}
