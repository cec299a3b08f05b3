#include "assetgen/house_style.h"

#include <cstdio>

namespace {

// The lights and materials. Player craft are pale alloy with a blue stripe; the enemy's are
// gunmetal and dark steel with a crimson livery and orange engine light. No glow takes the
// colours of the enemy fire (cyan, magenta, violet, blue, yellow).
constexpr const char* kStyle = R"POV(
#version 3.7;
global_settings { assumed_gamma 1.0 max_trace_level 5 ambient_light rgb 0.35 }

#declare Sun = vnormalize(<SUN_X, SUN_Y, SUN_Z>);
// Daylight, unless a scene (the cover, at dusk) has declared its own.
#ifndef (SunColour) #declare SunColour = <1.0, 0.95, 0.86> * 1.55; #end
#ifndef (SkyColour) #declare SkyColour = <0.30, 0.38, 0.52> * 0.55; #end
light_source { Sun * 100000 color rgb SunColour parallel point_at <0, 0, 0> }
// The sky's fill from the lower right, without shadows.
light_source { <0.7, 0.55, -0.55> * 100000 color rgb SkyColour
               parallel point_at <0, 0, 0> shadowless }

#declare Shiny = finish { ambient 0.04 diffuse 0.7 specular 0.6 roughness 0.01
                          metallic 0.5 brilliance 1.5 }
#declare Matte = finish { ambient 0.04 diffuse 0.8 specular 0.12 roughness 0.05 }

// Hull plating: panels laid like bricks, each a shade apart, thin dark seams between them, and
// fine grime. For flat and boxy parts: the seams are laid flat, so curved parts take Shell.
#macro Plating(C, Panel)
  texture {
    pigment { cells color_map { [0 rgb C * 0.88] [0.5 rgb C * 0.96] [1 rgb C * 1.05] }
              scale <Panel * 1.6, Panel, Panel * 0.8> }
    finish { Shiny } normal { bumps 0.04 scale 1.2 }
  }
  Grime(Panel)
  texture {
    pigment { brick color rgbt <0.03, 0.03, 0.04, 0.5>, color rgbt <0, 0, 0, 1>
              brick_size <Panel * 1.6, Panel * 0.8, Panel> mortar Panel * 0.035 }
  }
#end
// Curved hulls, domes and pods: smooth paint, softly mottled, with fine grime and no seams.
#macro Shell(C, Panel)
  texture {
    pigment { bozo color_map { [0 rgb C * 0.9] [1 rgb C * 1.04] } scale Panel * 0.6 }
    finish { Shiny } normal { bumps 0.03 scale 0.8 }
  }
  Grime(Panel)
#end
// Streaks of grime, fine and faint, longer along the craft.
#macro Grime(Panel)
  texture {
    pigment { granite color_map { [0 rgbt <0.08, 0.07, 0.06, 1>] [0.55 rgbt <0.08, 0.07, 0.06, 1>]
                                  [1 rgbt <0.08, 0.07, 0.06, 0.7>] }
              scale <Panel * 0.9, Panel * 0.9, Panel * 2.5> }
  }
#end
// A reactor or lit core: glowing from within, yet round, with the sun's highlight on it.
#macro Core(C)
  texture { pigment { color rgb C } finish { emission 0.6 diffuse 0.5 specular 1.0
                                               roughness 0.004 reflection 0.08 } }
#end
#macro Paint(C) texture { pigment { color rgb C } finish { Shiny } } #end
#macro Flat(C) texture { pigment { color rgb C } finish { Matte } } #end
#macro Glow(C) texture { pigment { color rgb C } finish { emission 1 diffuse 0 ambient 0 } } #end
#declare Glass = texture { pigment { color rgb <0.08, 0.16, 0.30> }
                           finish { ambient 0.05 diffuse 0.4 specular 0.9 roughness 0.004
                                    reflection 0.18 } }

#declare Alloy = <0.76, 0.78, 0.82>;
#declare PlayerBlue = <0.10, 0.30, 0.90>;
#declare Mint = <0.30, 0.86, 0.58>;
#declare Gunmetal = <0.33, 0.35, 0.39>;
#declare DarkSteel = <0.16, 0.17, 0.20>;
#declare Crimson = <0.50, 0.06, 0.05>;
#declare Bronze = <0.46, 0.33, 0.21>;
#declare Olive = <0.30, 0.33, 0.23>;
#declare Bone = <0.62, 0.58, 0.50>;
#declare EngineFire = <1.0, 0.52, 0.18>;
#declare HotCore = <1.0, 0.80, 0.45>;
#declare ReactorGlow = <1.0, 0.42, 0.10>;
#declare RedLamp = <1.0, 0.16, 0.08>;
// Sparks: a round ember, no direction, from its white-hot core through hot and warm to a
// cooler, clear rim (the colours are linear light: 0.36 comes out as 162 of 255). Hot white,
// gold and orange, apart from the city's cool lights and the enemy fire's neon.
#macro Ember(Core, Hot, Warm, Cool, Rim)
  disc { <0, 0, 0>, y, 5.8
    texture {
      pigment { spherical color_map { [0.00 rgbt <Rim.x, Rim.y, Rim.z, 1.0>]
                                      [0.30 rgbt <Cool.x, Cool.y, Cool.z, 0.82>]
                                      [0.55 rgbt <Warm.x, Warm.y, Warm.z, 0.56>]
                                      [0.78 rgbt <Hot.x, Hot.y, Hot.z, 0.05>]
                                      [1.00 rgbt <Core.x, Core.y, Core.z, 0>] }
                scale 5.8 }
      finish { emission 1 diffuse 0 ambient 0 }
    }
  }
#end

// A gun turret at P, radius R, its barrels pointing along the x-z direction D.
#macro Turret(P, R, D)
  union {
    cylinder { <0, 0, 0>, <0, R * 0.35, 0>, R Paint(DarkSteel) }
    sphere { <0, R * 0.3, 0>, R * 0.8 scale <1, 0.55, 1> Shell(Gunmetal, R) }
    cylinder { <-R * 0.28, R * 0.45, 0>, <-R * 0.28, R * 0.45, R * 1.9>, R * 0.16 Paint(DarkSteel) }
    cylinder { <R * 0.28, R * 0.45, 0>, <R * 0.28, R * 0.45, R * 1.9>, R * 0.16 Paint(DarkSteel) }
    Point_At_Trans(<D.x, 0, D.z>)
    translate P
  }
#end
#macro Point_At_Trans(D)
  rotate y * degrees(atan2(D.x, D.z))
#end

// An engine at P pointing its exhaust up the field (+z), radius R and length L: a nozzle, a
// white-hot throat and a plume that cools to orange and fades.
#macro Engine(P, R, L)
  union {
    cylinder { <0, 0, -L>, <0, 0, 0>, R Plating(DarkSteel, R * 1.5) }
    torus { R * 0.95, R * 0.18 rotate x * 90 Paint(Gunmetal) }
    disc { <0, 0, 0.2>, <0, 0, 1>, R * 0.8 Glow(EngineFire) }
    sphere { <0, 0, 0.3>, R * 0.32 Glow(HotCore) }
    cone { <0, 0, 0.3>, R * 0.72, <0, 0, R * 2.0>, R * 0.08
      texture {
        pigment { gradient z color_map { [0 rgbt <1.0, 0.62, 0.22, 0.05>]
                                         [0.5 rgbt <1.0, 0.34, 0.06, 0.55>]
                                         [1 rgbt <1.0, 0.2, 0.02, 1>] }
                  scale R * 2.0 }
        finish { emission 1 diffuse 0 ambient 0 }
      }
      hollow
    }
    translate P
  }
#end

// A small light at P.
#macro Lamp(P, C) sphere { P, 1.4 Glow(C) } #end

// A hangar door at P, W wide and H deep, lit inside.
#macro Hangar(P, W, H)
  union {
    box { <-W / 2, -0.5, -H / 2>, <W / 2, 0.6, H / 2> Flat(<0.05, 0.05, 0.06>) }
    #for (I, 0, 2)
      box { <-W / 2 + 1.5, 0.4, -H / 2 + 1.5 + I * (H - 3) / 3>,
            <W / 2 - 1.5, 0.7, -H / 2 + 1.5 + I * (H - 3) / 3 + 0.8> Glow(<0.9, 0.55, 0.25>) }
    #end
    translate P
  }
#end
)POV";

}  // namespace

std::string HouseStyle() {
    std::string style = kStyle;
    const auto put = [&](const char* key, double value) {
        char number[32];
        std::snprintf(number, sizeof number, "%.3f", value);
        for (std::size_t at = style.find(key); at != std::string::npos; at = style.find(key)) {
            style.replace(at, std::char_traits<char>::length(key), number);
        }
    };
    put("SUN_X", kSunX);
    put("SUN_Y", kSunY);
    put("SUN_Z", kSunZ);
    return style;
}

std::string TopDownCamera(double left, double right, double bottom, double top) {
    char camera[256];
    std::snprintf(camera, sizeof camera,
                  "camera { orthographic location <%.3f, 5000, %.3f> direction <0, -1, 0> "
                  "right <%.3f, 0, 0> up <0, 0, %.3f> }\n",
                  (left + right) / 2, (bottom + top) / 2, right - left, top - bottom);
    return camera;
}
