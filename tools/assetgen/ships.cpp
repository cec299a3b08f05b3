#include "assetgen/ships.h"

#include "assetgen/house_style.h"

namespace {

// The player's fighter: a pale delta with canards, twin fins and two engines, a blue stripe.
// Modelled nose down, as the enemy's are, then turned to fly up the field.
constexpr const char* kFighterModel = R"POV(
union {
  sphere { 0, 1 scale <7.5, 6, 40> translate <0, 4, -2> Shell(Alloy, 9) }
  prism { linear_sweep linear_spline 2, 5, 6,
          <-23, 22>, <-4, -16>, <4, -16>, <23, 22>, <0, 14>, <-23, 22> Plating(Alloy, 8) }
  prism { linear_sweep linear_spline 3, 5.5, 4, <-9, -22>, <9, -22>, <0, -30>, <-9, -22> Paint(Alloy) }
  box { <-20, 5.05, 16>, <-13, 5.4, 20> Paint(PlayerBlue) }
  box { <13, 5.05, 16>, <20, 5.4, 20> Paint(PlayerBlue) }
  box { <-1.2, 9.8, -12>, <1.2, 10.3, 30> Paint(PlayerBlue) }
  box { <-6.7, 4, 18>, <-5.3, 13, 32> Paint(Alloy) }
  box { <5.3, 4, 18>, <6.7, 13, 32> Paint(Alloy) }
  sphere { 0, 1 scale <3.6, 3.2, 10> translate <0, 9, -16> texture { Glass } }
  Engine(<-5.5, 4, 38>, 3.6, 8)
  Engine(<5.5, 4, 38>, 3.6, 8)
  rotate y * 180
}
)POV";

// An option: a small pod in the fighter's paint, about half its width, a blue stripe down its
// back and a mint emitter lit at its nose (the one mint on screen: it tells the options from
// everything else); two stub fins with a red and a mint lamp, and one engine. Turned to fly up
// the field.
constexpr const char* kOptionModel = R"POV(
union {
  sphere { 0, 1 scale <6.2, 5, 12.5> translate <0, 5, 0> Shell(Alloy, 6) }
  box { <-1, 9.4, -8>, <1, 10, 9> Paint(PlayerBlue) }
  prism { linear_sweep linear_spline 3.5, 4.5, 4, <-13, 11>, <13, 11>, <0, 1>, <-13, 11>
          Plating(Alloy * 0.85, 4) }
  box { <-13, 4.6, 8>, <-10, 4.9, 11> Paint(PlayerBlue) }
  box { <10, 4.6, 8>, <13, 4.9, 11> Paint(PlayerBlue) }
  cylinder { <0, 5, -12>, <0, 5, -15.5>, 2.6 Paint(DarkSteel) }
  sphere { <0, 5, -15.8>, 3 Glow(<0.45, 1.0, 0.72>) }
  sphere { <0, 5.4, -16.6>, 1.1 Glow(<0.9, 1.0, 0.95>) }
  Lamp(<-12.5, 5, 10>, <0.45, 1.0, 0.72>)
  Lamp(<12.5, 5, 10>, <1.0, 0.2, 0.1>)
  Engine(<0, 5, 12>, 3, 5)
  rotate y * 180
}
)POV";

// The enemy fighter: forward-swept crimson wings with bone leading edges and a bone fuselage,
// an ivory stripe on each wing, dark pods, vents and engine can; nose down the field.
constexpr const char* kEnemyFighterModel = R"POV(
union {
  sphere { 0, 1 scale <7, 6, 24> translate <0, 5, 0> Trim(Ivory * 0.55) }
  prism { linear_sweep linear_spline 2, 5, 5, <-27, -4>, <-6, 14>, <6, 14>, <27, -4>, <-27, -4>
          Trim(Crimson * 1.1) }
  cylinder { <-25.5, 4.4, -3.2>, <25.5, 4.4, -3.2>, 1.1 Trim(Ivory * 0.62) }
  Stripe(<-20, -1>, <-16, 8>, 5, Ivory * 0.85) Stripe(<16, -1>, <20, 8>, 5, Ivory * 0.85)
  #for (S, -1, 1, 2)
    box { <S * 7, 4.9, 1>, <S * 14, 5.3, 1.8> Soot(Recess) }
    box { <S * 9, 4.9, 5>, <S * 12, 5.3, 9.5> Soot(Recess) }
  #end
  object { RBox(<-27, 2, -6>, <-22, 6, 4>, 1) Trim(DarkSteel) }
  object { RBox(<22, 2, -6>, <27, 6, 4>, 1) Trim(DarkSteel) }
  sphere { <-24.5, 4, -5>, 1.8 Trim(Ivory * 0.6) } sphere { <24.5, 4, -5>, 1.8 Trim(Ivory * 0.6) }
  sphere { 0, 1 scale <3.2, 3, 7> translate <0, 9.5, -10> texture { Glass } }
  Vent(<0, 10.2, 6>, 4, 7)
  EngineRing(<0, 4, 23>, 4.5, 6, EmberRed)
  Lamp(<-25, 6.5, -5>, RedLamp) Lamp(<25, 6.5, -5>, RedLamp)
}
)POV";

// Design 1: a saucer gunship, six ball turrets round an oxblood dome, slate plate and spines.
constexpr const char* kSaucer = R"POV(
union {
  sphere { 0, 1 scale <130, 20, 130> Hide(Slate * 1.2, 20) }
  torus { 121, 8 scale <1, 0.9, 1> translate y * 5 Armor(Umber * 1.3, 12) }
  sphere { 0, 1 scale <54, 32, 54> translate y * 8 Hide(Oxblood, 14) }
  torus { 54, 3 translate y * 12 Trim(WarmGrey) }
  sphere { <0, 36, 0>, 13 scale <1, 0.55, 1> translate y * 4 texture { Glass } }
  #for (I, 0, 5)
    TurretBall(vrotate(<0, 16, -92>, y * (I * 60 + 30)), 12, vrotate(<0, 0, -1>, y * (I * 60 + 30)),
               WarmGrey * 0.9)
    object { RBox(<-4, 0, -112>, <4, 22, -60>, 2) Armor(Umber * 1.5, 10) rotate y * I * 60 }
    Vent(vrotate(<0, 19, -80>, y * (I * 60 + 30)), 12, 10)
    object { Hatch(<0, 17.5, -106>, 10, WarmGrey * 0.4) rotate y * (I * 60 + 30) }
  #end
  #for (I, 0, 17) Windows(vrotate(<0, 37, -34>, y * I * 20), x, 1, 1) #end
  #for (I, 0, 23) Lamp(vrotate(<0, 12, -126>, y * I * 15), RedLamp) #end
  EngineRing(<-40, 8, 108>, 10, 12, WhiteHot) EngineRing(<40, 8, 108>, 10, 12, WhiteHot)
}
)POV";

// Design 2: an X-shaped drone, four olive arms with rust engine pods round an armoured core.
constexpr const char* kCrossDrone = R"POV(
union {
  object { Round(52, 26) Armor(DarkOlive * 1.2, 14) }
  object { Round(36, 34) Armor(Rust * 0.55, 12) }
  Reactor(<0, 34, 0>, 18, 8, 0, ReactorGlow, EmberRed, Rust)
  #for (I, 0, 7) object { Vent(<0, 26.2, -44>, 10, 8) rotate y * I * 45 } #end
  #for (I, 0, 3)
    union {
      object { RBox(<-11, 6, 0>, <11, 20, 96>, 3) Armor(DarkOlive * 1.3, 12) }
      Stripe(<-8, 40>, <8, 46>, 20, Ivory * 0.6) Stripe(<-8, 52>, <8, 58>, 20, Oxblood)
      cylinder { <0, 14, 86>, <0, 14, 130>, 17 Hide(Rust * 0.6, 10) }
      EngineBell(<0, 14, 130>, 12, 4, EmberRed)
      Lamp(<0, 31, 100>, RedLamp)
      rotate y * (I * 90 + 45)
    }
  #end
  TurretPod(<0, 30, -40>, 13, <0, 0, -1>, WarmGrey * 0.8)
}
)POV";

// Design 3: a hexagonal fortress in umber and ochre, three heavy guns round a reactor.
constexpr const char* kHexFort = R"POV(
#macro HexPlate(R, Y0, Y1)
  intersection {
    #for (I, 0, 5) plane { vrotate(<0, 0.35, -1>, y * I * 60), R * 0.87 } #end
    plane { -y, -Y0 } plane { y, Y1 }
  }
#end
union {
  object { HexPlate(132, 0, 26) Armor(Umber * 1.1, 20) }
  object { HexPlate(96, 0, 40) Armor(Ochre * 0.3, 14) }
  object { Round(30, 44) Armor(Slate, 10) }
  Reactor(<0, 44, 0>, 21, 0, 4, <1.0, 0.5, 0.16>, <0.8, 0.12, 0.04>, Ochre * 0.8)
  #for (I, 0, 2)
    TurretHeavy(vrotate(<0, 38, -66>, y * I * 120), 14, vrotate(<0, 0, -1>, y * I * 120), WarmGrey)
    object { Vent(<0, 40.2, -40>, 14, 10) rotate y * (I * 120 + 60) }
  #end
  #for (I, 0, 5)
    Hangar(vrotate(<0, 26, -104>, y * (I * 60 + 30)), 30, 14)
    Lamp(vrotate(<0, 28, -122>, y * I * 60), RedLamp)
    object { Windows(<-12, 40.1, -80>, x, 7, 4) rotate y * I * 60 }
  #end
}
)POV";

// Design 4: a battleship, a long stepped hull in slate with four triple turrets and a bridge
// tower in oxblood, twin casemates along its sides.
constexpr const char* kBattleship = R"POV(
#declare BsHull = array[8] { <0, -388>, <-104, -210>, <-112, 250>, <-86, 380>, <86, 380>, <112, 250>,
                             <104, -210>, <0, -388> }
#declare BsDeck = array[8] { <0, -330>, <-72, -200>, <-78, 240>, <-60, 340>, <60, 340>, <78, 240>,
                             <72, -200>, <0, -330> }
union {
  object { Slab(BsHull, 0, 21) Armor(WarmGrey * 0.3, 18) }
  object { Rail(BsHull, 21, 1.5) Trim(WarmGrey * 0.8) }
  object { Slab(BsDeck, 21, 34) Armor(Slate, 22) }
  object { Rail(BsDeck, 34, 2.2) Trim(WarmGrey) }
  // Walkways along the hull's side, between the deck and the rail.
  #for (S, -1, 1, 2)
    #for (I, 0, 10) Vent(<S * 92, 21, -170 + I * 38>, 8, 14) #end
    Stripe(<S * 66 - 2, -190>, <S * 66 + 2, 230>, 34, Oxblood)
  #end
  // Bow chevrons and a hatch row.
  #for (I, 0, 2)
    prism { linear_sweep linear_spline 34, 34.6, 5, <0, -300 + I * 18>, <-30, -250 + I * 18>,
            <-30, -242 + I * 18>, <0, -292 + I * 18>, <0, -300 + I * 18> Trim(Ivory * 0.6) }
    prism { linear_sweep linear_spline 34, 34.6, 5, <0, -300 + I * 18>, <30, -250 + I * 18>,
            <30, -242 + I * 18>, <0, -292 + I * 18>, <0, -300 + I * 18> Trim(Ivory * 0.6) }
  #end
  #for (I, 0, 5) Hatch(<-40, 34, -100 + I * 22>, 12, WarmGrey * 0.45) Hatch(<40, 34, -100 + I * 22>, 12, WarmGrey * 0.45) #end
  #for (I, 0, 3) Vent(<0, 34, 140 + I * 10>, 40, 8) #end
  // The bridge: two rounded decks, lit windows, a mast.
  box { <-43, 33.5, 17>, <43, 34.6, 123> Soot(Recess) }
  object { RBox(<-40, 33, 20>, <40, 62, 120>, 4) Armor(Slate * 1.5, 14) }
  object { RBox(<-28, 60, 40>, <28, 82, 100>, 3.5) Armor(Oxblood, 12) }
  Windows(<-22, 76, 38.5>, x, 12, 4)
  Windows(<-36, 56, 18.5>, x, 19, 4)
  box { <-24, 70, 36>, <24, 76, 41> texture { Glass } }
  Vent(<0, 82, 62>, 30, 14)
  cylinder { <0, 82, 80>, <0, 104, 80>, 3 Trim(WarmGrey) }
  Lamp(<0, 105, 80>, RedLamp)
  TurretTriple(<0, 34, -250>, 28, <0, 0, -1>, WarmGrey * 0.8) TurretTriple(<0, 34, -160>, 28, <0, 0, -1>, WarmGrey * 0.8)
  TurretTriple(<0, 34, 190>, 26, <0, 0, -1>, WarmGrey * 0.8) TurretTriple(<0, 34, 270>, 26, <0, 0, -1>, WarmGrey * 0.8)
  #for (I, 0, 2)
    TurretTwin(<-88, 21, -120 + I * 150>, 11, <-0.4, 0, -1>, Oxblood * 1.3)
    TurretTwin(<88, 21, -120 + I * 150>, 11, <0.4, 0, -1>, Oxblood * 1.3)
  #end
  EngineBell(<-55, 16, 384>, 22, 20, EngineFire) EngineBell(<0, 16, 384>, 24, 20, EngineFire)
  EngineBell(<55, 16, 384>, 22, 20, EngineFire)
  #for (I, 0, 9) Lamp(<-108, 23, -180 + I * 45>, RedLamp) Lamp(<108, 23, -180 + I * 45>, RedLamp) #end
}
)POV";

// Design 5: a catamaran carrier, two sand hulls under an asphalt flight deck with hangars at its
// bow, slot engines.
constexpr const char* kCarrier = R"POV(
#macro Hull(X)
  union {
    prism { linear_sweep linear_spline 0, 30, 6,
            <X, -380>, <X - 48, -300>, <X - 52, 360>, <X + 52, 360>, <X + 48, -300>, <X, -380>
            Armor(Sand * 0.3, 24) }
    #for (I, 0, 7) Vent(<X + 36, 30, -200 + I * 50>, 10, 16) Vent(<X - 36, 30, -200 + I * 50>, 10, 16) #end
    object { RBox(<X - 20, 29, 200>, <X + 20, 70, 300>, 3) Armor(WarmGrey * 0.35, 14) }
    box { <X - 16, 56, 206>, <X + 16, 62, 211> texture { Glass } }
    Windows(<X - 14, 66, 198.6>, x, 8, 4)
    Vent(<X, 70, 250>, 26, 30)
    EngineSlot(<X - 24, 16, 366>, 34, 16, 14, WhiteHot) EngineSlot(<X + 24, 16, 366>, 34, 16, 14, WhiteHot)
    TurretTwin(<X, 30, -300>, 14, <0, 0, -1>, Sand * 0.6)
  }
#end
union {
  Hull(-140) Hull(140)
  object { RBox(<-150, 26, -250>, <150, 40, 330>, 3) Armor(Asphalt, 30) }
  #for (I, 0, 3) Hangar(<-105 + I * 70, 40, -236>, 54, 20) #end
  #for (I, 0, 8) box { <-3, 40, -180 + I * 55>, <3, 40.6, -150 + I * 55> Glow(EmberRed) } #end
  Stripe(<-90, -200>, <-86, 320>, 40, Ivory * 0.7) Stripe(<86, -200>, <90, 320>, 40, Ivory * 0.7)
  #for (I, 0, 5) Stripe(<-60, 200 + I * 12>, <-20, 205 + I * 12>, 40, Ochre * 0.8)
                 Stripe(<20, 200 + I * 12>, <60, 205 + I * 12>, 40, Ochre * 0.8) #end
  #for (I, 0, 4) Hatch(<-60, 40, -120 + I * 60>, 18, WarmGrey * 0.3) Hatch(<60, 40, -120 + I * 60>, 18, WarmGrey * 0.3) #end
  #for (I, 0, 11) Lamp(<-150, 41, -240 + I * 50>, RedLamp) Lamp(<150, 41, -240 + I * 50>, RedLamp) #end
}
)POV";

// Design 6: a flying-wing bomber in dark olive and umber, wide and short, four slot engines on
// its trailing edge.
constexpr const char* kWing = R"POV(
#declare WingOutline = array[8] { <0, -260>, <-192, 110>, <-150, 150>, <-60, 100>, <60, 100>,
                                  <150, 150>, <192, 110>, <0, -260> }
union {
  object { Slab(WingOutline, 0, 17) Armor(DarkOlive * 1.2, 26) }
  object { Rail(WingOutline, 17, 1.5) Trim(WarmGrey * 0.7) }
  sphere { 0, 1 scale <46, 22, 170> translate <0, 14, -40> Hide(Umber * 1.3, 18) }
  sphere { 0, 1 scale <14, 8, 30> translate <0, 32, -150> texture { Glass } }
  box { <-30, 17, -80>, <30, 18.5, 40> Soot(Recess) }
  #for (I, 0, 9) box { <-28, 17, -78 + I * 12>, <28, 19, -72 + I * 12> Trim(WarmGrey * 0.4) } #end
  #for (S, -1, 1, 2)
    #for (I, 0, 3) Hatch(<S * (60 + I * 22), 17.5, 20 - I * 30>, 12, DarkOlive * 2) #end
    Stripe(<S * 40, 44>, <S * 150, 50>, 17, Ochre * 0.5)
  #end
  EngineSlot(<-110, 10, 112>, 30, 12, 22, EngineFire) EngineSlot(<-50, 10, 100>, 30, 12, 22, EngineFire)
  EngineSlot(<50, 10, 100>, 30, 12, 22, EngineFire) EngineSlot(<110, 10, 112>, 30, 12, 22, EngineFire)
  TurretBall(<-70, 17, -20>, 13, <0, 0, -1>, Sand * 0.5) TurretBall(<70, 17, -20>, 13, <0, 0, -1>, Sand * 0.5)
  object { RBox(<-160, 17, 70>, <-120, 23, 100>, 2) Armor(Oxblood, 9) }
  object { RBox(<120, 17, 70>, <160, 23, 100>, 2) Armor(Oxblood, 9) }
  Lamp(<-190, 20, 108>, RedLamp) Lamp(<190, 20, 108>, RedLamp)
}
)POV";

// Design 7: a centipede cruiser, six umber segments with spines, an oxblood head with ivory
// mandibles, heavy guns on every other segment.
constexpr const char* kCentipede = R"POV(
union {
  #for (I, 0, 5)
    #local Z = -300 + I * 118;
    #local S = 1 - I * 0.08;
    #if (I = 0) #local Hue = Oxblood; #else #local Hue = Umber * 1.4; #end
    sphere { 0, 1 scale <92 * S, 34 * S, 62> translate <0, 0, Z> Hide(Hue, 20) }
    torus { 60, 2.5 scale <92 * S / 60, 1, 1> translate <0, 8 * S, Z> Trim(WarmGrey * 0.5) }
    #if (I < 5) cylinder { <0, 0, Z>, <0, 0, Z + 118>, 30 * S Armor(Slate, 8) } #end
    cylinder { <-80 * S, 0, Z>, <-150 * S, -6, Z + 30>, 7 Trim(WarmGrey * 0.5) }
    cylinder { <80 * S, 0, Z>, <150 * S, -6, Z + 30>, 7 Trim(WarmGrey * 0.5) }
    #if (mod(I, 2) = 1) TurretHeavy(<0, 30 * S, Z>, 16, <0, 0, -1>, Sand * 0.5)
    #else Lamp(<0, 34 * S, Z>, RedLamp) Vent(<0, 33 * S, Z + 24>, 20, 9) #end
  #end
  cone { <-30, 0, -340>, 14, <-12, 0, -392>, 2 Trim(Ivory * 0.6) }
  cone { <30, 0, -340>, 14, <12, 0, -392>, 2 Trim(Ivory * 0.6) }
  Lamp(<-26, 24, -330>, WhiteHot) Lamp(<26, 24, -330>, WhiteHot)
  EngineRing(<0, 0, 338>, 18, 30, EmberRed)
}
)POV";

// Design 8: a trident, three slate prongs with muzzles at their tips, an oxblood engine block.
constexpr const char* kTrident = R"POV(
#macro Prong(X, Tip, W)
  union {
    prism { linear_sweep linear_spline 0, 24, 5, <X - W, 150>, <X + W, 150>, <X + W * 0.4, Tip>,
            <X - W * 0.4, Tip>, <X - W, 150> Armor(Slate * 1.2, 22) }
    cylinder { <X, 14, Tip + 40>, <X, 14, Tip - 4>, W * 0.35 Trim(WarmGrey * 0.6) }
    disc { <X, 14, Tip - 4.2>, <0, 0, -1>, W * 0.25 Glow(EngineFire) }
    #for (I, 0, 5) Vent(<X, 24, Tip + 80 + I * (110 - Tip) / 7>, W * 0.5, 8) #end
    Stripe(<X - W * 0.3, 100>, <X + W * 0.3, 108>, 24, Ochre * 0.7)
  }
#end
union {
  Prong(0, -392, 40) Prong(-130, -300, 32) Prong(130, -300, 32)
  object { RBox(<-170, 0, 100>, <170, 34, 170>, 3) Armor(Asphalt, 22) }
  prism { linear_sweep linear_spline 0, 48, 6, <-130, 140>, <130, 140>, <150, 300>, <0, 380>,
          <-150, 300>, <-130, 140> Armor(Oxblood * 0.75, 24) }
  object { RBox(<-40, 47, 200>, <40, 66, 270>, 3) Armor(WarmGrey * 0.35, 12) }
  box { <-30, 58, 196>, <30, 62, 200> texture { Glass } }
  Windows(<-26, 64, 198.6>, x, 14, 4)
  #for (I, 0, 2) Hatch(<-100 + I * 100, 48, 300>, 16, WarmGrey * 0.3) #end
  TurretTriple(<-80, 48, 190>, 16, <0, 0, -1>, WarmGrey * 0.8)
  TurretTriple(<80, 48, 190>, 16, <0, 0, -1>, WarmGrey * 0.8)
  EngineBell(<-90, 24, 330>, 20, 20, WhiteHot) EngineBell(<0, 24, 384>, 20, 20, WhiteHot)
  EngineBell(<90, 24, 330>, 20, 20, WhiteHot)
  #for (I, 0, 5) Lamp(<-166, 35, 104 + I * 12>, RedLamp) Lamp(<166, 35, 104 + I * 12>, RedLamp) #end
}
)POV";

// Design 9: a ring station on a spine, slate with an oxblood band, spokes to a hub, a gun at
// the spine's end, twin casemates round the ring.
constexpr const char* kRing = R"POV(
union {
  torus { 150, 26 scale <1, 0.7, 1> Armor(Slate * 1.3, 22) }
  torus { 150, 10 translate y * 14 Armor(Oxblood * 0.75, 12) }
  #for (I, 0, 3) object { RBox(<-8, -6, 0>, <8, 10, 136>, 2.5) Armor(Umber * 1.2, 12) rotate y * (I * 90 + 45) } #end
  sphere { 0, 1 scale <50, 30, 50> Hide(Umber * 1.3, 14) }
  Reactor(<0, 30, 0>, 23, 4, 0, <1.0, 0.62, 0.3>, ReactorGlow, Oxblood * 1.4)
  cylinder { <0, 0, -380>, <0, 0, 360>, 18 Armor(Asphalt * 1.2, 16) }
  #for (I, 0, 11) torus { 18, 1.5 rotate x * 90 translate z * (-360 + I * 60) Trim(WarmGrey * 0.6) } #end
  cone { <0, 0, -300>, 30, <0, 0, -390>, 12 Armor(Slate, 12) }
  disc { <0, 0, -390.2>, <0, 0, -1>, 8 Glow(EngineFire) }
  object { RBox(<-34, -10, 240>, <34, 22, 330>, 3) Armor(Oxblood * 0.8, 14) }
  Vent(<0, 22, 285>, 40, 40)
  EngineRing(<-22, 4, 360>, 14, 30, EngineFire) EngineRing(<22, 4, 360>, 14, 30, EngineFire)
  #for (I, 0, 3) TurretTwin(vrotate(<0, 18, -150>, y * (I * 90)), 14, vrotate(<0, 0, -1>, y * I * 90), WarmGrey * 0.8) #end
  #for (I, 0, 15) Lamp(vrotate(<0, 19, -174>, y * (I * 22.5 + 11.25)), RedLamp) #end
}
)POV";

// Design 10: a dreadnought arrowhead, three stepped decks (asphalt, oxblood, slate) with rounded
// edges, a spinal cannon and slot engines.
constexpr const char* kArrowhead = R"POV(
#declare Lower = array[6] { <0, -392>, <-192, 330>, <-40, 250>, <40, 250>, <192, 330>, <0, -392> }
#declare Middle = array[6] { <0, -300>, <-138, 290>, <-30, 220>, <30, 220>, <138, 290>, <0, -300> }
#declare Upper = array[6] { <0, -180>, <-84, 250>, <-24, 200>, <24, 200>, <84, 250>, <0, -180> }
union {
  object { Slab(Lower, 0, 20) Armor(Asphalt, 28) }
  object { Rail(Lower, 20, 1.2) Trim(WarmGrey * 0.6) }
  object { Slab(Middle, 20, 35) Armor(Oxblood * 0.7, 24) }
  object { Rail(Middle, 35, 1.8) Trim(Oxblood * 1.6) }
  object { Slab(Upper, 35, 50) Armor(Slate * 1.2, 18) }
  object { Rail(Upper, 50, 2) Trim(WarmGrey) }
  #for (I, 0, 6) Vent(<0, 50, -120 + I * 40>, 36, 12) #end
  #for (S, -1, 1, 2) #for (I, 0, 4)
    Hatch(<S * (22 + I * 17), 35, 60 + I * 40>, 10, WarmGrey * 0.3)
    Windows(<S * (20 + I * 22), 20.2, 120 + I * 38>, x, 3, 3)
  #end #end
  cylinder { <0, 56, 200>, <0, 56, -370>, 11 Trim(WarmGrey * 0.55) }
  #for (I, 0, 9) torus { 11, 1.4 rotate x * 90 translate <0, 56, -340 + I * 55> Trim(WarmGrey) } #end
  cylinder { <0, 56, -360>, <0, 56, -378>, 14 Trim(WarmGrey * 0.8) }
  disc { <0, 56, -378.2>, <0, 0, -1>, 9 Glow(WhiteHot) }
  #for (I, 0, 3)
    TurretTwin(<-40 - I * 26, 35, -60 + I * 80>, 13, <0, 0, -1>, Ochre * 0.6)
    TurretTwin(<40 + I * 26, 35, -60 + I * 80>, 13, <0, 0, -1>, Ochre * 0.6)
  #end
  #for (I, 0, 4) EngineSlot(<-120 + I * 60, 10, 300 - abs(I - 2) * 12>, 30, 14, 16, EmberRed) #end
  #for (I, 0, 7) Lamp(<-24 - I * 20, 21, -300 + I * 80>, RedLamp) Lamp(<24 + I * 20, 21, -300 + I * 80>, RedLamp) #end
}
)POV";

// Design 11: a crab fortress, an umber body with an oxblood carapace, two rust claws reaching
// down the field, a missile box on its back.
constexpr const char* kCrab = R"POV(
#macro Claw(S)
  union {
    cylinder { <S * 90, 10, -20>, <S * 150, 10, -160>, 20 Armor(Rust * 0.45, 16) }
    sphere { <S * 150, 10, -160>, 24 Hide(Slate * 1.3, 12) }
    cylinder { <S * 150, 10, -160>, <S * 110, 10, -300>, 17 Armor(Rust * 0.45, 16) }
    cone { <S * 110, 10, -300>, 22, <S * 70, 8, -385>, 3 Trim(Ivory * 0.45) }
    cone { <S * 118, 10, -300>, 16, <S * 150, 8, -370>, 2 Trim(Ivory * 0.45) }
  }
#end
union {
  sphere { 0, 1 scale <130, 46, 190> translate <0, 0, 80> Hide(Umber * 1.3, 26) }
  sphere { 0, 1 scale <80, 30, 120> translate <0, 26, 100> Hide(Oxblood * 0.85, 18) }
  Claw(-1) Claw(1)
  #for (I, 0, 1)
    cylinder { <-110, 0, 40 + I * 120>, <-180, -4, 80 + I * 120>, 9 Trim(WarmGrey * 0.5) }
    cylinder { <110, 0, 40 + I * 120>, <180, -4, 80 + I * 120>, 9 Trim(WarmGrey * 0.5) }
    EngineBell(<-180, 0, 110 + I * 120>, 12, 30, EngineFire) EngineBell(<180, 0, 110 + I * 120>, 12, 30, EngineFire)
  #end
  #for (I, 0, 3) Vent(<-40 + I * 27, 55, 150>, 14, 22) #end
  TurretPod(<0, 53, 60>, 22, <0, 0, -1>, WarmGrey * 0.7)
  Lamp(<-30, 40, -90>, WhiteHot) Lamp(<30, 40, -90>, WhiteHot)
  EngineBell(<0, 10, 275>, 20, 10, EngineFire)
}
)POV";

// Design 12: a hammerhead, an olive gun bar with four heavy guns on a thin spine, a radar dish
// and an umber engine block.
constexpr const char* kHammerhead = R"POV(
union {
  object { RBox(<-190, 0, -370>, <190, 34, -290>, 3) Armor(DarkOlive * 1.2, 24) }
  object { RBox(<-170, 33, -360>, <170, 44, -300>, 2.5) Armor(Ochre * 0.35, 20) }
  #for (I, 0, 3) TurretHeavy(<-135 + I * 90, 44, -330>, 17, <0, 0, -1>, WarmGrey) #end
  #for (I, 0, 4) Vent(<-180 + I * 90, 44, -306>, 20, 9) #end
  object { RBox(<-26, 0, -300>, <26, 30, 240>, 2.5) Armor(Asphalt, 20) }
  #for (I, 0, 4) object { RBox(<-40, 4, -240 + I * 100>, <40, 24, -210 + I * 100>, 2) Armor(DarkOlive * 1.6, 12) } #end
  #for (I, 0, 9) Hatch(<0, 30, -280 + I * 52>, 12, WarmGrey * 0.3) #end
  cylinder { <0, 30, 40>, <0, 44, 40>, 4 Trim(WarmGrey * 0.5) }
  difference {  // a radar dish, tilted to the sky
    sphere { 0, 1 scale <34, 12, 34> }
    sphere { 0, 1 scale <31, 10, 31> translate y * 5 }
    plane { -y, -2 }
    rotate <-14, 0, 10> translate <0, 40, 40> Hide(Ivory * 0.45, 10)
  }
  cylinder { <0, 40, 40>, <0, 60, 40>, 2 Trim(WarmGrey * 0.5) }
  object { RBox(<-100, 0, 220>, <100, 40, 340>, 3) Armor(Umber * 1.3, 22) }
  #for (I, 0, 3) Vent(<-60 + I * 40, 40, 280>, 24, 40) #end
  EngineRing(<-60, 20, 356>, 24, 16, WhiteHot) EngineRing(<0, 20, 372>, 26, 32, WhiteHot)
  EngineRing(<60, 20, 356>, 24, 16, WhiteHot)
  #for (I, 0, 9) Lamp(<-186 + I * 41.3, 35, -292>, RedLamp) #end
}
)POV";

// Design 13: a mothership, a great umber oval ringed with hangars round a glowing core, slate
// and oxblood rings, triple turrets at its bow.
constexpr const char* kMothership = R"POV(
union {
  sphere { 0, 1 scale <188, 34, 382> Armor(Umber * 1.2, 30) }
  sphere { 0, 1 scale <150, 50, 320> Armor(Slate * 1.3, 26) }
  sphere { 0, 1 scale <82, 62, 170> Hide(Oxblood * 0.8, 20) }
  Reactor(<0, 61, -40>, 36, 0, 0, <1.0, 0.45, 0.12>, <0.7, 0.08, 0.03>, WarmGrey * 0.8)
  object { RBox(<-24, 60, 90>, <24, 104, 140>, 3) Armor(WarmGrey * 0.35, 12) }
  box { <-20, 92, 86>, <20, 96, 90> texture { Glass } }
  Windows(<-18, 100, 88.6>, x, 10, 4)
  #for (I, 0, 11)
    object { Vent(<0, 50.5, -130>, 14, 12) rotate y * (I * 30 + 15) }
    Windows(vrotate(<0, 61, -100>, y * I * 30), x, 1, 1)
  #end
  #for (I, 0, 5)
    Hangar(<-128, 54, -220 + I * 88>, 22, 44) Hangar(<128, 54, -220 + I * 88>, 22, 44)
    Stripe(<-150, -196 + I * 88>, <-106, -190 + I * 88>, 52, Ochre * 0.6)
    Stripe(<106, -196 + I * 88>, <150, -190 + I * 88>, 52, Ochre * 0.6)
  #end
  TurretTriple(<-70, 52, -250>, 15, <0, 0, -1>, WarmGrey * 0.8)
  TurretTriple(<70, 52, -250>, 15, <0, 0, -1>, WarmGrey * 0.8)
  TurretTriple(<0, 58, -290>, 18, <0, 0, -1>, WarmGrey * 0.8)
  // The engine block across the stern, braced to the hull by a pylon at each end.
  object { RBox(<-128, 8, 318>, <128, 30, 352>, 3) Armor(Slate * 1.3, 16) }
  #for (S, -1, 1, 2)
    cylinder { <S * 118, 18, 330>, <S * 92, 14, 270>, 6 Trim(WarmGrey * 0.6) }
    Vent(<S * 70, 30, 335>, 30, 10)
  #end
  #for (I, 0, 3) EngineSlot(<-105 + I * 70, 20, 372>, 40, 16, 24, EngineFire) #end
  #for (I, 0, 17) Lamp(<-180 * sin(radians(I * 20)), 31, -372 * cos(radians(I * 20))>, RedLamp) #end
}
)POV";

// Debris: a lump of charred hull, roughly round so that its copies, all at one angle, never
// line up into hatching: charcoal lit by the sun, thin cracks still glowing, a dull red glow at its
// torn underside, over a skirt of smoke.
constexpr const char* kDebrisModel = R"POV(
#declare Char = <0.045, 0.036, 0.032>;
// A skirt of smoke under it, so that pieces thrown close together blur into one pall.
disc { <0, -3, 0>, y, 14
  texture { pigment { spherical color_map { [0 rgbt <0.02, 0.018, 0.017, 1>]
                                            [0.25 rgbt <0.022, 0.02, 0.018, 0.8>]
                                            [0.5 rgbt <0.025, 0.022, 0.02, 0.52>]
                                            [1 rgbt <0.03, 0.025, 0.022, 0.4>] } scale 14 }
            finish { ambient 0 diffuse 0.3 } } }
// Torn plates sticking out of it at odd angles.
#for (I, 0, 2)
  box { <-1.2, -0.6, 0>, <1.2, 0.6, 6.5 - I> rotate <10, 47 + I * 131, 0> translate <0, 0.5, 0>
        texture { pigment { color rgb Char } finish { ambient 0.03 diffuse 0.6 specular 0.15 roughness 0.05 } } }
#end
blob { threshold 0.55
  sphere { <0, 0, 0>, 8.6, 1 }
  sphere { <4.2, 0.5, 2.6>, 5.4, 0.9 }
  sphere { <-4.0, 0.3, -2.4>, 5.6, 0.9 }
  sphere { <1.8, -0.4, -4.6>, 4.8, 0.8 }
  sphere { <-3.2, 0.6, 4.0>, 4.6, 0.8 }
  sphere { <5.0, 0.2, -2.0>, 3.8, 0.7 }
  scale <0.7, 0.39, 0.7>
  texture {
    pigment { granite color_map { [0 rgb Char * 0.35] [0.6 rgb Char * 0.7] [1 rgb Char * 1.1] }
              scale 6 }
    normal { crackle 0.8 scale 3 }
    finish { ambient 0.03 diffuse 0.45 specular 0.08 roughness 0.08 }
  }
  texture {  // the cracks, white-hot where they are narrowest
    pigment { crackle color_map { [0 rgbt <1.0, 0.55, 0.16, 0>] [0.018 rgbt <0.9, 0.2, 0.03, 0.35>]
                                  [0.035 rgbt <1, 0.2, 0, 1>] [1 rgbt <1, 0.2, 0, 1>] }
              scale 6.5 translate <1.3, 0, 0.7> }
    finish { emission 0.9 diffuse 0 ambient 0 }
  }
  texture {  // the torn rim, low on the lump, where it was ripped from the hull
    pigment { gradient y color_map { [0 rgbt <0.85, 0.18, 0.03, 0.5>] [0.25 rgbt <0.7, 0.1, 0.02, 0.85>]
                                     [0.6 rgbt <1, 0.2, 0, 1>] [1 rgbt <1, 0.2, 0, 1>] }
              scale 6 translate y * -2.6 }
    finish { emission 0.9 diffuse 0 ambient 0 }
  }
}
)POV";

// Sparks: a round ember with no direction, a white-hot core cooling to a clear rim; the small
// ones white through peach and orange, the wide ones deep orange to red, so a burst has two
// sizes and neither has the pellets' pure yellow.
// The lattice the game throws them on never shows as streaks, and the enemies' pellets stay
// readable through a burst.
constexpr const char* kYellowSparkModel = R"POV(
Ember(4.4, <1.0, 1.0, 1.0>, <1.0, 0.80, 0.66>, <1.0, 0.46, 0.22>, <0.95, 0.24, 0.07>, <0.8, 0.12, 0.03>)
)POV";
constexpr const char* kOrangeSparkModel = R"POV(
Ember(5.9, <1.0, 0.86, 0.74>, <1.0, 0.42, 0.14>, <0.95, 0.18, 0.03>, <0.75, 0.07, 0.01>, <0.45, 0.03, 0.01>)
)POV";

}  // namespace

const std::vector<ShipModel>& ShipModels() {
    using namespace SpriteAtlas;
    constexpr double kLargeAltitude = 22;
    static const std::vector<ShipModel> kModels = {
        {"fighter", kFighter, kFighterModel, 8, true},
        {"option", kOption, kOptionModel, 7, true},
        {"enemy-fighter", kEnemyFighter, kEnemyFighterModel, 7, true},
        {"design-01-saucer", LargeEnemyCell(1), kSaucer, kLargeAltitude},
        {"design-02-cross-drone", LargeEnemyCell(2), kCrossDrone, kLargeAltitude},
        {"design-03-hex-fort", LargeEnemyCell(3), kHexFort, kLargeAltitude},
        {"design-04-battleship", LargeEnemyCell(4), kBattleship, kLargeAltitude},
        {"design-05-carrier", LargeEnemyCell(5), kCarrier, kLargeAltitude},
        {"design-06-wing", LargeEnemyCell(6), kWing, kLargeAltitude},
        {"design-07-centipede", LargeEnemyCell(7), kCentipede, kLargeAltitude},
        {"design-08-trident", LargeEnemyCell(8), kTrident, kLargeAltitude},
        {"design-09-ring", LargeEnemyCell(9), kRing, kLargeAltitude},
        {"design-10-arrowhead", LargeEnemyCell(10), kArrowhead, kLargeAltitude},
        {"design-11-crab", LargeEnemyCell(11), kCrab, kLargeAltitude},
        {"design-12-hammerhead", LargeEnemyCell(12), kHammerhead, kLargeAltitude},
        {"design-13-mothership", LargeEnemyCell(13), kMothership, kLargeAltitude},
        {"debris", kDebris, kDebrisModel},
        {"yellow-spark", kYellowSpark, kYellowSparkModel},
        {"orange-spark", kOrangeSpark, kOrangeSparkModel},
    };
    return kModels;
}

std::string ShipScene(const ShipModel& ship) {
    const double halfWidth = (ship.cell.right - ship.cell.left) / 2;
    const double halfHeight = (ship.cell.bottom - ship.cell.top) / 2;
    return HouseStyle() + TopDownCamera(-halfWidth, halfWidth, -halfHeight, halfHeight) +
           ship.model;
}
