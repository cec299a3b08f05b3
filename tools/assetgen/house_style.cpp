/*
 * Supplies the POV-Ray text that the craft's scenes are rendered with, and a camera looking
 * straight down on them. The text sets a parallel sun along the normalized house sun direction and
 * a shadowless sky fill. It then declares finishes, colours, deck plating and macros for hulls,
 * fittings, turrets and engines, which draw nothing until a scene invokes them. HouseStyle writes
 * kSunX, kSunY and kSunZ over the SUN_X, SUN_Y and SUN_Z markers; Grounded casts its shadows by
 * the same constants. SunColour and SkyColour are set only if undeclared, so a scene's own values
 * must come before this text.
 */
#include "assetgen/house_style.h"

#include <cstdio>

namespace {

// The lights and materials. Player craft are pale alloy with a blue stripe; the enemy's are
// dark painted plate in two-tone liveries, lit edges, red and orange lamps, white-hot and orange
// engines. No glow takes the colours of the enemy fire (cyan, magenta, violet, blue, yellow).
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
#macro Paint(C) texture { pigment { color rgb C } finish { Shiny } } #end
#macro Flat(C) texture { pigment { color rgb C } finish { Matte } } #end
#macro Glow(C) texture { pigment { color rgb C } finish { emission 1 diffuse 0 ambient 0 } } #end
#declare Glass = texture { pigment { color rgb <0.08, 0.16, 0.30> }
                           finish { ambient 0.05 diffuse 0.4 specular 0.9 roughness 0.004
                                    reflection 0.18 } }

#declare Alloy = <0.76, 0.78, 0.82>;
#declare PlayerBlue = <0.10, 0.30, 0.90>;
#declare Gunmetal = <0.33, 0.35, 0.39>;
#declare DarkSteel = <0.16, 0.17, 0.20>;
#declare Crimson = <0.50, 0.06, 0.05>;
#declare Bronze = <0.46, 0.33, 0.21>;
#declare EngineFire = <1.0, 0.52, 0.18>;
#declare HotCore = <1.0, 0.80, 0.45>;
#declare ReactorGlow = <1.0, 0.42, 0.10>;
#declare RedLamp = <1.0, 0.16, 0.08>;
// Sparks: a round ember of radius R, no direction, from its white-hot core through hot and warm to a
// cooler, clear rim (the colours are linear light: 0.36 comes out as 162 of 255). Hot white,
// gold and orange, apart from the city's cool lights and the enemy fire's neon.
#macro Ember(R, Core, Hot, Warm, Cool, Rim)
  disc { <0, 0, 0>, y, R
    texture {
      pigment { spherical color_map { [0.00 rgbt <Rim.x, Rim.y, Rim.z, 1.0>]
                                      [0.30 rgbt <Cool.x, Cool.y, Cool.z, 0.82>]
                                      [0.55 rgbt <Warm.x, Warm.y, Warm.z, 0.56>]
                                      [0.78 rgbt <Hot.x, Hot.y, Hot.z, 0.05>]
                                      [1.00 rgbt <Core.x, Core.y, Core.z, 0>] }
                scale R }
      finish { emission 1 diffuse 0 ambient 0 }
    }
  }
#end

// The enemy's large craft: dark decks, so that the fire reads over them, lit edges and small
// bright details, two-tone liveries in dusk-warm paint. Linear light: a deck of 0.035 in the
// sun comes out near 60 of 255.
#declare Deck = finish { ambient 0.03 diffuse 0.72 specular 0.5 roughness 0.006 metallic 0.2
                         brilliance 1.3 }
// Painted armour plate, laid in strakes along the craft: panels Pw across and Pl along, the butts
// staggered from strake to strake, each panel a shade apart. Seams dark, with a lit lip on the
// side facing the sun; rivets along every seam; here and there an access plate, a grille or a
// painted marking; soot and oil streaked along the hull. One pigment worked out by a function:
// far cheaper to trace than layered textures or objects.
#declare PlFr = function(A) { A - floor(A) }
#declare PlOff = function(X, P, L) { PlFr(floor(X / P) * 0.618) * L }
#declare PlU = function(X, P) { X - floor(X / P) * P }
#declare PlV = function(X, Z, P, L) { PlFr((Z + PlOff(X, P, L)) / L) * L }
#declare PlHash = function(X, Z, P, L) {
  PlFr(sin(floor(X / P) * 12.9898 + floor((Z + PlOff(X, P, L)) / L) * 78.233) * 43758.5453) }
#declare PlSoot = function { pattern { bozo turbulence <0.3, 0, 0.05> scale <2.2, 1, 30> } }
// The seams: dark grooves W wide with soft shoulders, and a lit lip on the sun's side (-x, +z).
#declare PlClip = function(A) { max(0, min(1, A)) }
#declare PlSeamF = function(U, V, P, L, W) {
  (0.5 + 0.5 * PlClip((min(min(U, P - U), min(V, L - V)) - 0.15) / 1.8))
  * (1 + 0.25 * PlClip(1 - abs(U - W * 1.05) / (W * 0.45)) * (V > W) * (V < L - W)
       + 0.25 * PlClip(1 - abs(L - V - W * 1.05) / (W * 0.45)) * (U > W) * (U < P - W)) }
// Rivet heads, soft domes of radius R in rows inset In from each seam, Pt apart.
#declare PlRivetF = function(U, V, P, L, In, Pt, R) {
  1 + 0.3 * max(PlClip(1 - sqrt(pow(min(abs(U - In), abs(U - P + In)), 2)
                               + pow((PlFr(V / Pt + 0.5) - 0.5) * Pt, 2)) / R) * (V > In) * (V < L - In),
                PlClip(1 - sqrt(pow(min(abs(V - In), abs(V - L + In)), 2)
                               + pow((PlFr(U / Pt + 0.5) - 0.5) * Pt, 2)) / R)
                * (U > In * 1.8) * (U < P - In * 1.8)) }
// How a panel's paint is lit, as a factor of the deck colour, by what it carries (its hash H):
// an access plate (a lid inside a thin seam), a grille (slats in a dark frame), a marking (two
// bars painted a lighter shade) or, on most, bare plate.
#declare PlFeat = function(U, V, P, L, H) {
  select(H - 0.16,
    select(min(U - 1.9, P - 1.9 - U, V - 2.2, L - 2.2 - V), 1,
           select(min(U - 2.35, P - 2.35 - U, V - 2.65, L - 2.65 - V), 0.45, 1.25)),
  select(H - 0.29,
    select(min(U - 2, P - 2 - U, V - 2.4, L - 2.4 - V), 1,
           0.55 + 0.45 * abs(2 * PlFr(V / 1.1) - 1)),
  select(H - 0.36,
    select(min(abs(U - P / 2) - 0.5, 1.6 - abs(U - P / 2), 2.6 - abs(V - L / 2)), 1, 1.9),
    1))) }
// The deck's light as a factor of the deck colour, / 4 for the colour map below: the panel's shade
// from its hash H, what it carries (F), the soot S, the seams and the rivets. The seams and the
// rivets are soft-shouldered: hard edges would cost antialiasing samples across the whole deck.
#declare PlShade = function(U, V, P, L, H, F, S) {
  min(1, F * (1.4 + 0.09 * floor(H * 4)) * (1.3 - 0.7 * PlClip(S))
         * PlSeamF(U, V, P, L, 0.85) * PlRivetF(U, V, P, L, 1.25, 2.1, 0.6) / 4) }
#macro Armor(C, Panel)
  #local Pw = min(max(Panel * 0.7, 12), 22);
  #local Pl = Pw * 1.5;
  texture {
    pigment { function { PlShade(PlU(x, Pw), PlV(x, z, Pw, Pl), Pw, Pl, PlHash(x, z, Pw, Pl),
                                 PlFeat(PlU(x, Pw), PlV(x, z, Pw, Pl), Pw, Pl,
                                        PlHash(x + 3.7 * Pw, z, Pw, Pl)),
                                 PlSoot(x, y, z)) }
              color_map { [0 rgb 0] [1 rgb C * 4] } }
    finish { Deck }
  }
#end
// Smooth painted plate, as on the ring engines' cans: panels laid like bricks, each a shade
// apart, faint brushed streaks along the can, fine lines between sub-panels, crisp seams.
#macro Plate(C, Panel)
  texture {
    pigment { cells color_map { [0 rgb C * 1.25] [0.5 rgb C * 1.5] [1 rgb C * 1.8] }
              scale <Panel * 1.6, Panel, Panel * 0.8> }
    finish { Deck }
    normal { bumps 0.05 scale <Panel * 0.7, Panel * 0.7, Panel * 1.8> }
  }
  texture {
    pigment { bozo color_map { [0 rgbt <0.02, 0.018, 0.015, 1>] [0.35 rgbt <0.02, 0.018, 0.015, 0.85>]
                               [1 rgbt <0.02, 0.018, 0.015, 0.38>] }
              scale <1, 1, 10> }
  }
  Seams(Panel * 0.25, 0.32, 0.55)
  Seams(Panel * 0.5, 0.3, 0.45)
  Seams(Panel, Panel * 0.1, 0.8)
  Seams(Panel, Panel * 0.035, 0.04)
#end
// Dark seams of width W between panels of size Panel; Clear says how much shows through.
#macro Seams(Panel, W, Clear)
  texture {
    pigment { brick color rgbt <0.008, 0.007, 0.008, Clear>, color rgbt <0, 0, 0, 1>
              brick_size <Panel * 1.6, Panel * 0.8, Panel> mortar W }
  }
#end
// Curved armour: the same painted plate as the decks, laid in strakes seen from above, so that
// its seams, rivets and hatches wrap the curve as the sun shades it; a little brighter, since a
// curve turns part of it away from the sun.
#macro Hide(C, Panel) Armor(C * 1.1, Panel) #end

// Lit trim and fittings: a satin paint that catches the sun on its rounded edges.
#macro Trim(C)
  texture { pigment { color rgb C } finish { ambient 0.03 diffuse 0.75 specular 0.7
                                               roughness 0.006 metallic 0.2 } }
#end
#macro Soot(C) texture { pigment { color rgb C } finish { ambient 0.02 diffuse 0.6 } } #end

// Liveries of the large craft: the deck colour first, the trim second.
#declare Slate = <0.026, 0.029, 0.035>;
#declare Umber = <0.039, 0.030, 0.022>;
#declare DarkOlive = <0.029, 0.032, 0.021>;
#declare Asphalt = <0.030, 0.029, 0.027>;
#declare Oxblood = <0.17, 0.032, 0.026>;
#declare Rust = <0.21, 0.085, 0.032>;
#declare Sand = <0.27, 0.21, 0.14>;
#declare Ochre = <0.25, 0.15, 0.05>;
#declare Ivory = <0.50, 0.46, 0.38>;
#declare WarmGrey = <0.16, 0.15, 0.14>;
#declare Recess = <0.022, 0.02, 0.02>;
#declare WhiteHot = <1.0, 0.86, 0.70>;
#declare EmberRed = <1.0, 0.24, 0.07>;
#declare Window = <1.0, 0.62, 0.32>;

// A box with rounded edges of radius R, so that its upper-left edges catch the sun.
#macro RBox(A, B, R)
  #local Lo = A + R; #local Hi = B - R;
  #local X = array[2] { Lo.x, Hi.x } #local Y = array[2] { Lo.y, Hi.y }
  #local Z = array[2] { Lo.z, Hi.z }
  union {
    box { <A.x, Lo.y, Lo.z>, <B.x, Hi.y, Hi.z> }
    box { <Lo.x, A.y, Lo.z>, <Hi.x, B.y, Hi.z> }
    box { <Lo.x, Lo.y, A.z>, <Hi.x, Hi.y, B.z> }
    #for (I, 0, 1) #for (J, 0, 1)
      cylinder { <Lo.x, Y[I], Z[J]>, <Hi.x, Y[I], Z[J]>, R }
      cylinder { <X[I], Lo.y, Z[J]>, <X[I], Hi.y, Z[J]>, R }
      cylinder { <X[I], Y[J], Lo.z>, <X[I], Y[J], Hi.z>, R }
      #for (K, 0, 1) sphere { <X[I], Y[J], Z[K]>, R } #end
    #end #end
  }
#end
// A slab of the outline Pts (x-z points, closed) from Y0 to Y1.
#macro Slab(Pts, Y0, Y1)
  #local N = dimension_size(Pts, 1);
  prism { linear_sweep linear_spline Y0, Y1, N #for (I, 0, N - 1) Pts[I] #if (I < N - 1) , #end #end }
#end
// A rounded rail of radius R along the outline Pts at height Y: a slab's edge catching the sun.
#macro Rail(Pts, Y, R)
  union {
    #for (I, 0, dimension_size(Pts, 1) - 2)
      cylinder { <Pts[I].u, Y, Pts[I].v>, <Pts[I + 1].u, Y, Pts[I + 1].v>, R }
      sphere { <Pts[I].u, Y, Pts[I].v>, R }
    #end
  }
#end
// A dark shadow gap under a fitting at P, of radius R: the contact darkness a recess would have.
#macro Well(P, R) cylinder { P - y * 0.5, P + y * 0.6, R Soot(Recess) } #end

// A vent at P, W across the craft and L along it: dark slats in a recessed frame.
#macro Vent(P, W, L)
  union {
    box { <-W / 2, -0.5, -L / 2>, <W / 2, 0.4, L / 2> Soot(Recess) }
    #for (I, 0, floor(L / 3) - 1)
      box { <-W / 2 + 1, 0.2, -L / 2 + 1 + I * 3>, <W / 2 - 1, 0.9, -L / 2 + 2.2 + I * 3>
            Trim(WarmGrey * 0.7) }
    #end
    translate P
  }
#end
// A square hatch at P, S across: a lid a shade lighter than the deck inside a dark seam.
#macro Hatch(P, S, C)
  union {
    box { <-S / 2, -0.5, -S / 2>, <S / 2, 0.5, S / 2> Soot(Recess) }
    object { RBox(<-S / 2 + 1, 0, -S / 2 + 1>, <S / 2 - 1, 1.2, S / 2 - 1>, 0.5) Trim(C) }
    translate P
  }
#end
// A reactor at P, R across, sunk in its housing: a glowing core, white-hot at its heart and
// cooling through Hot to Rim at its edge, seen past N dark vanes (N = 0: none) and, if Bars, a
// grille of bars across it; the housing a rounded collar of colour C.
#macro Reactor(P, R, N, Bars, Hot, Rim, C)
  union {
    cylinder { <0, -3, 0>, <0, -0.1, 0>, R * 1.08 Soot(Recess) }
    disc { <0, 0, 0>, y, R
      texture { pigment { cylindrical color_map { [0 rgb Rim * 0.5] [0.35 rgb Rim] [0.7 rgb Hot]
                                                  [0.9 rgb WhiteHot] [1 rgb WhiteHot * 1.15] }
                          scale R }
                finish { emission 1 diffuse 0 ambient 0 } } }
    torus { R * 1.1, R * 0.16 translate y * R * 0.08 Trim(C) }
    #if (N > 0)
      #for (I, 0, N - 1)
        box { <-R * 0.05, 0, R * 0.3>, <R * 0.05, R * 0.14, R * 1.02> rotate y * (I * 360 / N)
              Trim(WarmGrey * 0.35) }
      #end
      cylinder { <0, 0, 0>, <0, R * 0.16, 0>, R * 0.14 Trim(C * 0.8) }
    #end
    #if (Bars > 0)
      #for (I, 1, Bars)
        #local Zb = -R + I * 2 * R / (Bars + 1);
        box { <-sqrt(R * R - Zb * Zb), 0, Zb - R * 0.035>, <sqrt(R * R - Zb * Zb), R * 0.12, Zb + R * 0.035>
              Trim(WarmGrey * 0.35) }
      #end
    #end
    translate P
  }
#end
// A row of N lit windows from P, Step apart along D.
#macro Windows(P, D, N, Step)
  union {
    #for (I, 0, N - 1) box { P + D * I * Step - <0.8, 0, 0.8>, P + D * I * Step + <0.8, 0.6, 0.8> } #end
    Glow(Window)
  }
#end
// A painted stripe from A to B (x-z corners) at height Y: the livery's markings.
#macro Stripe(A, B, Y, C)
  box { <A.u, Y - 0.4, A.v>, <B.u, Y + 0.25, B.v> Trim(C) }
#end

// Turrets, one kind to a design or two. Each stands on a dark well at P and turns to the x-z
// direction D, as Mount places it.
#macro Mount(P, D) rotate y * degrees(atan2(D.x, D.z)) translate P #end
// A twin casemate: a rounded box, two barrels with muzzle brakes.
#macro TurretTwin(P, R, D, C)
  union {
    Well(<0, 0, 0>, R * 1.15)
    object { RBox(<-R, 0, -R * 0.8>, <R, R * 0.55, R>, R * 0.18) Trim(C) }
    box { <-R * 0.6, R * 0.55, R * 0.1>, <R * 0.6, R * 0.62, R * 0.7> Soot(Recess) }
    #for (S, -1, 1, 2)
      cylinder { <S * R * 0.35, R * 0.3, 0>, <S * R * 0.35, R * 0.3, R * 2.1>, R * 0.13 Trim(C * 0.45) }
      cylinder { <S * R * 0.35, R * 0.3, R * 1.85>, <S * R * 0.35, R * 0.3, R * 2.2>, R * 0.19 Trim(C * 0.6) }
    #end
    Mount(P, D)
  }
#end
// A triple mount: a flat rounded drum, three barrels and a sighting hood.
#macro TurretTriple(P, R, D, C)
  union {
    Well(<0, 0, 0>, R * 1.1)
    cylinder { <0, 0, 0>, <0, R * 0.4, 0>, R Trim(C) }
    torus { R * 0.92, R * 0.09 translate y * R * 0.4 Trim(C * 1.3) }
    object { RBox(<-R * 0.25, R * 0.4, -R * 0.7>, <R * 0.25, R * 0.62, -R * 0.25>, R * 0.08) Trim(C * 0.7) }
    #for (S, -1, 1)
      cylinder { <S * R * 0.34, R * 0.28, R * 0.3>, <S * R * 0.34, R * 0.28, R * 1.9>, R * 0.11
                 Trim(C * 0.45) }
    #end
    Mount(P, D)
  }
#end
// A ball mount: a sphere in a collar, one long barrel.
#macro TurretBall(P, R, D, C)
  union {
    Well(<0, 0, 0>, R * 1.05)
    torus { R * 0.8, R * 0.2 Trim(C * 0.6) }
    sphere { <0, R * 0.2, 0>, R * 0.75 Trim(C) }
    cylinder { <0, R * 0.4, R * 0.4>, <0, R * 0.4, R * 2.2>, R * 0.15 Trim(C * 0.45) }
    torus { R * 0.18, R * 0.06 rotate x * 90 translate <0, R * 0.4, R * 2.1> Trim(C * 0.7) }
    Mount(P, D)
  }
#end
// A missile box: a rounded launcher with a grid of tube mouths, a red lamp in each corner.
#macro TurretPod(P, R, D, C)
  union {
    Well(<0, 0, 0>, R * 1.2)
    object { RBox(<-R, 0, -R>, <R, R * 0.5, R>, R * 0.15) Trim(C) }
    #for (I, 0, 2) #for (J, 0, 2)
      cylinder { <(I - 1) * R * 0.55, R * 0.3, (J - 1) * R * 0.55>,
                 <(I - 1) * R * 0.55, R * 0.52, (J - 1) * R * 0.55>, R * 0.18 Soot(Recess) }
    #end #end
    sphere { <-R * 0.8, R * 0.5, -R * 0.8>, R * 0.09 Glow(RedLamp) }
    Mount(P, D)
  }
#end
// A heavy gun: a tall armoured drum with one long jacketed barrel and a white-hot muzzle.
#macro TurretHeavy(P, R, D, C)
  union {
    Well(<0, 0, 0>, R * 1.15)
    object { Round(R, R * 0.6) Trim(C) }
    sphere { <0, R * 0.6, -R * 0.3>, R * 0.35 scale <1, 0.4, 1> Trim(C * 1.3) }
    cylinder { <0, R * 0.35, 0>, <0, R * 0.35, R * 2.4>, R * 0.2 Trim(C * 0.5) }
    cylinder { <0, R * 0.35, R * 0.6>, <0, R * 0.35, R * 1.2>, R * 0.28 Trim(C * 0.65) }
    disc { <0, R * 0.35, R * 2.41>, z, R * 0.12 Glow(WhiteHot) }
    Mount(P, D)
  }
#end
// A drum of radius R and height H with a rounded top edge.
#macro Round(R, H)
  union {
    cylinder { <0, 0, 0>, <0, H - R * 0.15, 0>, R }
    cylinder { <0, 0, 0>, <0, H, 0>, R * 0.85 }
    torus { R * 0.85, R * 0.15 translate y * (H - R * 0.15) }
  }
#end

// Engines, each design its own. All point their exhaust up the field (+z) from P.
// A bell: a flared nozzle ringed with cooling bands, a throat of colour C and a short plume.
#macro EngineBell(P, R, L, C)
  union {
    cone { <0, 0, -L>, R * 0.8, <0, 0, 0>, R Armor(Slate, R) }
    #for (I, 1, 3) torus { R * (0.8 + 0.2 * I / 4), R * 0.08 rotate x * 90 translate z * (-L + I * L / 4)
                           Trim(WarmGrey) } #end
    torus { R * 0.95, R * 0.14 rotate x * 90 Trim(WarmGrey * 1.4) }
    disc { <0, 0, 0.2>, <0, 0, 1>, R * 0.82 Glow(C) }
    sphere { <0, 0, 0.3>, R * 0.3 Glow(WhiteHot) }
    Plume(R * 0.7, R * 1.6, C)
    translate P
  }
#end
// A slot: a flat rectangular exhaust W wide and H high, a glowing slit behind vanes.
#macro EngineSlot(P, W, H, L, C)
  union {
    object { RBox(<-W / 2, -H / 2, -L>, <W / 2, H / 2, 0>, H * 0.2) Armor(Slate, W * 0.5) }
    box { <-W / 2 + H * 0.2, -H * 0.3, -0.6>, <W / 2 - H * 0.2, H * 0.3, 0.2> Glow(C) }
    #for (I, 1, 3) box { <-W / 2 + I * W / 4 - 0.5, -H / 2, -0.4>, <-W / 2 + I * W / 4 + 0.5, H / 2, 0.4>
                         Soot(Recess) } #end
    box { <-W / 2 + H * 0.2, -H * 0.3, 0>, <W / 2 - H * 0.2, H * 0.3, H * 1.2>
      texture { pigment { gradient z color_map { [0 rgbt <C.x, C.y, C.z, 0.2>]
                                                 [1 rgbt <C.x, C.y * 0.5, C.z * 0.3, 1>] }
                          scale H * 1.2 }
                finish { emission 1 diffuse 0 ambient 0 } }
      hollow }
    translate P
  }
#end
// A ring: a short armoured can round a dark centre plug, the glow an annulus.
#macro EngineRing(P, R, L, C)
  union {
    object { Round(R, L) rotate x * 90 Plate(Slate, R) }
    disc { <0, 0, 0.2>, <0, 0, 1>, R * 0.85, R * 0.45 Glow(C) }
    cone { <0, 0, -1>, R * 0.45, <0, 0, R * 0.5>, R * 0.1 Trim(WarmGrey * 0.8) }
    Plume(R * 0.8, R * 1.1, C)
    translate P
  }
#end
// The plume behind an engine: radius R at the throat, length L, fading from the colour C.
#macro Plume(R, L, C)
  cone { <0, 0, 0.3>, R, <0, 0, L>, R * 0.12
    texture {
      pigment { gradient z color_map { [0 rgbt <C.x, C.y, C.z, 0.1>]
                                       [0.5 rgbt <C.x, C.y * 0.6, C.z * 0.4, 0.6>]
                                       [1 rgbt <C.x, C.y * 0.4, C.z * 0.2, 1>] }
                scale L }
      finish { emission 1 diffuse 0 ambient 0 }
    }
    hollow
  }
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

// In the text's Armor, panels are Panel * 0.7 across, clamped to 12..22, and 1.5 times that along:
// Panel 20 gives 14 by 21, and Panel 40 gives 22 by 33. PlShade's factor is already divided by 4
// and capped at 1, against a colour map that runs up to C * 4. Take bare plate mid-panel, clear of
// seams and rivets, with a hash below 0.25 and no soot: 1.4 * 1.3 / 4 = 0.455, or C * 1.82. Full
// soot turns the 1.3 into 0.6.
std::string HouseStyle() {
    // What a panel carries comes from PlFeat, keyed by the hash of the point 3.7 panel widths
    // along x. POV-Ray's select(A, B, C) gives B when A is negative and C otherwise. A hash below
    // 0.16 makes an access plate: 1 within 1.9 of the edge, 0.45 over the next 0.45 inward, and
    // 1.25 on the lid. Below 0.29 makes a grille: 1 in a frame 2 across and 2.4 along, with slats
    // inside swinging from 0.55 to 1 every 1.1. Below 0.36 makes two bars at 1.9, lying 0.5 to 1.6
    // off the middle and 5.2 long. Anything above is 1.
    std::string style = kStyle;
    // Each marker occurs once, inside the declaration of Sun, which vnormalizes the vector; only
    // the direction of kSunX, kSunY, kSunZ reaches the light, not its length.
    const auto put = [&](const char* key, double value) {
        char number[32];
        // Three decimals, so a component of -0.4567 is written as -0.457.
        std::snprintf(number, sizeof number, "%.3f", value);
        // Each search starts again from the beginning of the text. The loop ends because the
        // written number, digits with a sign and a point, never contains the marker.
        for (std::size_t at = style.find(key); at != std::string::npos; at = style.find(key)) {
            style.replace(at, std::char_traits<char>::length(key), number);
        }
    };
    // The sun in the text is a parallel light placed 100000 units out along Sun and aimed at the
    // origin, so every object is lit and shadowed from one direction. The sky fill comes from the
    // lower right and casts no shadows.
    put("SUN_X", kSunX);
    put("SUN_Y", kSunY);
    put("SUN_Z", kSunZ);
    // Scenes then invoke the returned macros in their own coordinates. Mount turns a part built
    // along +z towards the x-z direction D by rotating about y through atan2(D.x, D.z); D = <1, 0,
    // 0> gives 90 degrees and sends barrels along +x. RBox needs B - A above 2R on every axis and
    // unions three inset boxes, twelve edge cylinders and eight corner spheres. Vent lays floor(L
    // / 3) slats 3 apart, so L 10 gets three. Reactor's bars sit at even steps across the disc,
    // each cut to the circle's chord: Bars 3 with R 8 puts them at z -4, 0 and 4.
    return style;
}

// Builds an orthographic camera 5000 units up, looking down -y. The lengths of the right and up
// vectors are the rectangle's width and height, so the picture covers left..right in x and
// bottom..top in z, with +x to the right and +z up.
std::string TopDownCamera(double left, double right, double bottom, double top) {
    char camera[256];
    // For example, left -300, right 300, bottom 0 and top 768 give location <0.000, 5000,
    // 384.000>, right <600.000, 0, 0> and up <0, 0, 768.000>.
    std::snprintf(camera, sizeof camera,
                  "camera { orthographic location <%.3f, 5000, %.3f> direction <0, -1, 0> "
                  "right <%.3f, 0, 0> up <0, 0, %.3f> }\n",
                  (left + right) / 2, (bottom + top) / 2, right - left, top - bottom);
    return camera;
}
