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

// The enemy fighter: forward-swept wings in crimson, nose down the field.
constexpr const char* kEnemyFighterModel = R"POV(
union {
  sphere { 0, 1 scale <7, 6, 24> translate <0, 5, 0> Shell(DarkSteel * 1.3, 7) }
  prism { linear_sweep linear_spline 2, 5, 5, <-27, -4>, <-6, 14>, <6, 14>, <27, -4>, <-27, -4>
          Plating(Crimson * 1.25, 7) }
  box { <-27, 2, -6>, <-22, 6, 4> Paint(DarkSteel) }
  box { <22, 2, -6>, <27, 6, 4> Paint(DarkSteel) }
  sphere { 0, 1 scale <3.2, 3, 7> translate <0, 9.5, -10> texture { Glass } }
  Engine(<0, 4, 23>, 4.5, 6)
  Lamp(<-25, 6.5, -5>, RedLamp) Lamp(<25, 6.5, -5>, RedLamp)
}
)POV";

// Design 1: a saucer gunship, six turrets round a crimson dome.
constexpr const char* kSaucer = R"POV(
union {
  sphere { 0, 1 scale <130, 20, 130> Shell(Gunmetal, 20) }
  torus { 121, 8 scale <1, 0.9, 1> translate y * 5 Plating(DarkSteel, 12) }
  sphere { 0, 1 scale <54, 32, 54> translate y * 8 Shell(Crimson, 14) }
  sphere { <0, 36, 0>, 13 scale <1, 0.55, 1> translate y * 4 texture { Glass } }
  #for (I, 0, 5)
    Turret(vrotate(<0, 14, -92>, y * (I * 60 + 30)), 12, vrotate(<0, 0, -1>, y * (I * 60 + 30)))
    box { <-4, 0, -60>, <4, 22, -112> Plating(DarkSteel, 10) rotate y * I * 60 }
  #end
  #for (I, 0, 23) Lamp(vrotate(<0, 12, -126>, y * I * 15), RedLamp) #end
  Engine(<-40, 8, 108>, 10, 12) Engine(<40, 8, 108>, 10, 12)
}
)POV";

// Design 2: an X-shaped drone, four arms with engine pods round an armoured core.
constexpr const char* kCrossDrone = R"POV(
union {
  cylinder { <0, 0, 0>, <0, 26, 0>, 52 Plating(DarkSteel, 14) }
  cylinder { <0, 20, 0>, <0, 34, 0>, 36 Plating(Crimson, 12) }
  sphere { 0, 18 scale <1, 0.6, 1> translate y * 34 Core(ReactorGlow) }
  #for (I, 0, 3)
    union {
      box { <-11, 6, 0>, <11, 20, 96> Plating(Gunmetal, 12) }
      cylinder { <0, 14, 86>, <0, 14, 130>, 17 Plating(Gunmetal, 10) }
      Engine(<0, 14, 130>, 12, 4)
      Lamp(<0, 31, 100>, RedLamp)
      rotate y * (I * 90 + 45)
    }
  #end
  Turret(<0, 30, -40>, 13, <0, 0, -1>)
}
)POV";

// Design 3: a hexagonal fortress, bevelled, three turrets round a reactor.
constexpr const char* kHexFort = R"POV(
#macro HexPlate(R, Y0, Y1)
  intersection {
    #for (I, 0, 5) plane { vrotate(<0, 0.35, -1>, y * I * 60), R * 0.87 } #end
    plane { -y, -Y0 } plane { y, Y1 }
  }
#end
union {
  object { HexPlate(132, 0, 26) Plating(Bronze * 0.9, 20) }
  object { HexPlate(96, 0, 40) Plating(Gunmetal, 14) }
  cylinder { <0, 30, 0>, <0, 44, 0>, 30 Paint(DarkSteel) }
  sphere { 0, 20 scale <1, 0.5, 1> translate y * 44 Core(ReactorGlow) }
  #for (I, 0, 2) Turret(vrotate(<0, 38, -66>, y * I * 120), 14, vrotate(<0, 0, -1>, y * I * 120)) #end
  #for (I, 0, 5)
    Hangar(vrotate(<0, 26, -104>, y * (I * 60 + 30)), 30, 14)
    Lamp(vrotate(<0, 28, -122>, y * I * 60), RedLamp)
  #end
}
)POV";

// Design 4: a battleship, a long stepped hull with four main turrets and a bridge tower.
constexpr const char* kBattleship = R"POV(
union {
  prism { linear_sweep linear_spline 0, 22, 8,
          <0, -388>, <-104, -210>, <-112, 250>, <-86, 380>, <86, 380>, <112, 250>, <104, -210>,
          <0, -388> Plating(Gunmetal, 26) }
  prism { linear_sweep linear_spline 22, 36, 8,
          <0, -330>, <-72, -200>, <-78, 240>, <-60, 340>, <60, 340>, <78, 240>, <72, -200>,
          <0, -330> Plating(DarkSteel, 22) }
  box { <-40, 36, 20>, <40, 62, 120> Plating(Gunmetal, 14) }
  box { <-28, 62, 40>, <28, 82, 100> Plating(Crimson, 12) }
  box { <-24, 70, 36>, <24, 76, 41> texture { Glass } }
  cylinder { <0, 82, 70>, <0, 104, 70>, 3 Paint(DarkSteel) }
  Turret(<0, 40, -250>, 28, <0, 0, -1>) Turret(<0, 40, -160>, 28, <0, 0, -1>)
  Turret(<0, 40, 190>, 26, <0, 0, -1>) Turret(<0, 40, 270>, 26, <0, 0, -1>)
  #for (I, 0, 2)
    Turret(<-88, 24, -120 + I * 150>, 12, <-0.4, 0, -1>)
    Turret(<88, 24, -120 + I * 150>, 12, <0.4, 0, -1>)
  #end
  Engine(<-55, 16, 384>, 22, 20) Engine(<0, 16, 384>, 24, 20) Engine(<55, 16, 384>, 22, 20)
  #for (I, 0, 9) Lamp(<-108, 23, -180 + I * 45>, RedLamp) Lamp(<108, 23, -180 + I * 45>, RedLamp) #end
}
)POV";

// Design 5: a catamaran carrier, two hulls under a flight deck with hangars at its bow.
constexpr const char* kCarrier = R"POV(
#macro Hull(X)
  union {
    prism { linear_sweep linear_spline 0, 30, 6,
            <X, -380>, <X - 48, -300>, <X - 52, 360>, <X + 52, 360>, <X + 48, -300>, <X, -380>
            Plating(Bronze, 24) }
    box { <X - 20, 30, 200>, <X + 20, 70, 300> Plating(Gunmetal, 14) }
    box { <X - 16, 56, 206>, <X + 16, 62, 211> texture { Glass } }
    Engine(<X - 24, 16, 366>, 18, 14) Engine(<X + 24, 16, 366>, 18, 14)
    Turret(<X, 34, -300>, 14, <0, 0, -1>)
  }
#end
union {
  Hull(-140) Hull(140)
  box { <-150, 26, -250>, <150, 40, 330> Plating(DarkSteel, 30) }
  #for (I, 0, 3) Hangar(<-105 + I * 70, 40, -236>, 54, 20) #end
  #for (I, 0, 8) box { <-3, 40, -180 + I * 55>, <3, 40.6, -150 + I * 55> Glow(<0.9, 0.6, 0.2>) } #end
  box { <-90, 40, -200>, <-86, 40.6, 320> Flat(<0.85, 0.82, 0.7>) }
  box { <86, 40, -200>, <90, 40.6, 320> Flat(<0.85, 0.82, 0.7>) }
  #for (I, 0, 11) Lamp(<-150, 41, -240 + I * 50>, RedLamp) Lamp(<150, 41, -240 + I * 50>, RedLamp) #end
}
)POV";

// Design 6: a flying-wing bomber, wide and short, four engines on its trailing edge.
constexpr const char* kWing = R"POV(
union {
  prism { linear_sweep linear_spline 0, 18, 8,
          <0, -260>, <-192, 110>, <-150, 150>, <-60, 100>, <60, 100>, <150, 150>, <192, 110>,
          <0, -260> Plating(Olive, 26) }
  sphere { 0, 1 scale <46, 22, 170> translate <0, 14, -40> Shell(Gunmetal, 18) }
  sphere { 0, 1 scale <14, 8, 30> translate <0, 32, -150> texture { Glass } }
  box { <-30, 17, -80>, <30, 18.5, 40> Flat(<0.12, 0.12, 0.13>) }
  box { <-1, 18.4, -80>, <1, 18.8, 40> Paint(DarkSteel) }
  Engine(<-110, 10, 112>, 15, 22) Engine(<-50, 10, 100>, 15, 22)
  Engine(<50, 10, 100>, 15, 22) Engine(<110, 10, 112>, 15, 22)
  Turret(<-70, 20, -20>, 13, <0, 0, -1>) Turret(<70, 20, -20>, 13, <0, 0, -1>)
  box { <-160, 18, 70>, <-120, 23, 100> Plating(Crimson, 9) } box { <120, 18, 70>, <160, 23, 100> Plating(Crimson, 9) }
  Lamp(<-190, 20, 108>, RedLamp) Lamp(<190, 20, 108>, RedLamp)
}
)POV";

// Design 7: a centipede cruiser, six armoured segments with spines, mandibles at its head.
constexpr const char* kCentipede = R"POV(
union {
  #for (I, 0, 5)
    #local Z = -300 + I * 118;
    #local S = 1 - I * 0.08;
    #if (I = 0) #local Hue = Crimson; #else #local Hue = Bronze * 0.95; #end
    sphere { 0, 1 scale <92 * S, 34 * S, 62> translate <0, 0, Z> Shell(Hue, 20) }
    #if (I < 5) cylinder { <0, 0, Z>, <0, 0, Z + 118>, 30 * S Paint(DarkSteel) } #end
    cylinder { <-80 * S, 0, Z>, <-150 * S, -6, Z + 30>, 7 Paint(DarkSteel) }
    cylinder { <80 * S, 0, Z>, <150 * S, -6, Z + 30>, 7 Paint(DarkSteel) }
    #if (mod(I, 2) = 1) Turret(<0, 28 * S, Z>, 16, <0, 0, -1>) #else Lamp(<0, 34 * S, Z>, RedLamp) #end
  #end
  cone { <-30, 0, -340>, 14, <-12, 0, -392>, 2 Paint(Bone) }
  cone { <30, 0, -340>, 14, <12, 0, -392>, 2 Paint(Bone) }
  Lamp(<-26, 24, -330>, HotCore) Lamp(<26, 24, -330>, HotCore)
  Engine(<0, 0, 380>, 18, 30)
}
)POV";

// Design 8: a trident, three long prongs with muzzles at their tips, an engine block behind.
constexpr const char* kTrident = R"POV(
#macro Prong(X, Tip, W)
  union {
    prism { linear_sweep linear_spline 0, 24, 5, <X - W, 150>, <X + W, 150>, <X + W * 0.4, Tip>,
            <X - W * 0.4, Tip>, <X - W, 150> Plating(Gunmetal, 22) }
    cylinder { <X, 14, Tip + 40>, <X, 14, Tip - 4>, W * 0.35 Paint(DarkSteel) }
    disc { <X, 14, Tip - 4.2>, <0, 0, -1>, W * 0.25 Glow(EngineFire) }
  }
#end
union {
  Prong(0, -392, 40) Prong(-130, -300, 32) Prong(130, -300, 32)
  box { <-170, 0, 100>, <170, 34, 170> Plating(DarkSteel, 22) }
  prism { linear_sweep linear_spline 0, 48, 6, <-130, 140>, <130, 140>, <150, 300>, <0, 380>,
          <-150, 300>, <-130, 140> Plating(Crimson, 24) }
  box { <-40, 48, 200>, <40, 66, 270> Plating(Gunmetal, 12) }
  box { <-30, 58, 196>, <30, 62, 200> texture { Glass } }
  Turret(<-80, 50, 190>, 16, <0, 0, -1>) Turret(<80, 50, 190>, 16, <0, 0, -1>)
  Engine(<-90, 24, 330>, 20, 20) Engine(<0, 24, 384>, 20, 20) Engine(<90, 24, 330>, 20, 20)
  #for (I, 0, 5) Lamp(<-166, 35, 104 + I * 12>, RedLamp) Lamp(<166, 35, 104 + I * 12>, RedLamp) #end
}
)POV";

// Design 9: a ring station on a spine, spokes to a hub, a gun at the spine's end.
constexpr const char* kRing = R"POV(
union {
  torus { 150, 26 scale <1, 0.7, 1> Plating(Gunmetal, 22) }
  torus { 150, 10 translate y * 14 Paint(Crimson) }
  #for (I, 0, 3) box { <-8, -6, 0>, <8, 10, 136> Plating(DarkSteel, 12) rotate y * (I * 90 + 45) } #end
  sphere { 0, 1 scale <50, 30, 50> Shell(DarkSteel, 14) }
  sphere { 0, 22 scale <1, 0.6, 1> translate y * 30 Core(ReactorGlow) }
  cylinder { <0, 0, -380>, <0, 0, 360>, 18 Plating(Gunmetal, 16) }
  cone { <0, 0, -300>, 30, <0, 0, -390>, 12 Plating(DarkSteel, 12) }
  disc { <0, 0, -390.2>, <0, 0, -1>, 8 Glow(EngineFire) }
  box { <-34, -10, 240>, <34, 22, 330> Plating(Crimson, 14) }
  Engine(<-22, 4, 360>, 14, 30) Engine(<22, 4, 360>, 14, 30)
  #for (I, 0, 3) Turret(vrotate(<0, 16, -150>, y * (I * 90)), 14, vrotate(<0, 0, -1>, y * I * 90)) #end
  #for (I, 0, 15) Lamp(vrotate(<0, 19, -174>, y * (I * 22.5 + 11.25)), RedLamp) #end
}
)POV";

// Design 10: a dreadnought arrowhead, three stepped decks and a spinal cannon.
constexpr const char* kArrowhead = R"POV(
union {
  prism { linear_sweep linear_spline 0, 20, 6, <0, -392>, <-192, 330>, <-40, 250>, <40, 250>,
          <192, 330>, <0, -392> Plating(DarkSteel, 28) }
  prism { linear_sweep linear_spline 20, 36, 6, <0, -300>, <-138, 290>, <-30, 220>, <30, 220>,
          <138, 290>, <0, -300> Plating(Crimson, 24) }
  prism { linear_sweep linear_spline 36, 52, 6, <0, -180>, <-84, 250>, <-24, 200>, <24, 200>,
          <84, 250>, <0, -180> Plating(Gunmetal, 18) }
  cylinder { <0, 56, 200>, <0, 56, -370>, 11 Paint(DarkSteel) }
  cylinder { <0, 56, -360>, <0, 56, -378>, 14 Paint(Gunmetal) }
  disc { <0, 56, -378.2>, <0, 0, -1>, 9 Glow(HotCore) }
  #for (I, 0, 3)
    Turret(<-40 - I * 26, 38, -60 + I * 80>, 13, <0, 0, -1>)
    Turret(<40 + I * 26, 38, -60 + I * 80>, 13, <0, 0, -1>)
  #end
  #for (I, 0, 4) Engine(<-120 + I * 60, 10, 300 - abs(I - 2) * 12>, 14, 16) #end
  #for (I, 0, 7) Lamp(<-24 - I * 20, 21, -300 + I * 80>, RedLamp) Lamp(<24 + I * 20, 21, -300 + I * 80>, RedLamp) #end
}
)POV";

// Design 11: a crab fortress, an oval body with two great claws reaching down the field.
constexpr const char* kCrab = R"POV(
#macro Claw(S)
  union {
    cylinder { <S * 90, 10, -20>, <S * 150, 10, -160>, 20 Plating(Bronze, 16) }
    sphere { <S * 150, 10, -160>, 24 Shell(DarkSteel, 12) }
    cylinder { <S * 150, 10, -160>, <S * 110, 10, -300>, 17 Plating(Bronze, 16) }
    cone { <S * 110, 10, -300>, 22, <S * 70, 8, -385>, 3 Plating(Crimson, 12) }
    cone { <S * 118, 10, -300>, 16, <S * 150, 8, -370>, 2 Plating(Crimson, 12) }
  }
#end
union {
  sphere { 0, 1 scale <130, 46, 190> translate <0, 0, 80> Shell(Bronze, 26) }
  sphere { 0, 1 scale <80, 30, 120> translate <0, 26, 100> Shell(Crimson, 18) }
  Claw(-1) Claw(1)
  #for (I, 0, 1)
    cylinder { <-110, 0, 40 + I * 120>, <-180, -4, 80 + I * 120>, 9 Paint(DarkSteel) }
    cylinder { <110, 0, 40 + I * 120>, <180, -4, 80 + I * 120>, 9 Paint(DarkSteel) }
    Engine(<-180, 0, 110 + I * 120>, 12, 30) Engine(<180, 0, 110 + I * 120>, 12, 30)
  #end
  Turret(<0, 50, 60>, 22, <0, 0, -1>)
  Lamp(<-30, 40, -90>, HotCore) Lamp(<30, 40, -90>, HotCore)
  Engine(<0, 10, 275>, 20, 10)
}
)POV";

// Design 12: a hammerhead, a wide gun bar on a thin spine, an engine cluster behind.
constexpr const char* kHammerhead = R"POV(
union {
  box { <-190, 0, -370>, <190, 34, -290> Plating(Gunmetal, 24) }
  box { <-170, 34, -360>, <170, 44, -300> Plating(Crimson, 20) }
  #for (I, 0, 3) Turret(<-135 + I * 90, 44, -330>, 17, <0, 0, -1>) #end
  box { <-26, 0, -300>, <26, 30, 240> Plating(DarkSteel, 20) }
  #for (I, 0, 4) box { <-40, 4, -240 + I * 100>, <40, 24, -210 + I * 100> Plating(Gunmetal, 12) } #end
  cylinder { <0, 30, 40>, <0, 44, 40>, 4 Paint(DarkSteel) }
  difference {  // a radar dish, tilted to the sky
    sphere { 0, 1 scale <34, 12, 34> }
    sphere { 0, 1 scale <31, 10, 31> translate y * 5 }
    plane { -y, -2 }
    rotate <-14, 0, 10> translate <0, 40, 40> Shell(Bone, 10)
  }
  cylinder { <0, 40, 40>, <0, 60, 40>, 2 Paint(DarkSteel) }
  box { <-100, 0, 220>, <100, 40, 340> Plating(Bronze, 22) }
  Engine(<-60, 20, 356>, 24, 16) Engine(<0, 20, 372>, 26, 32) Engine(<60, 20, 356>, 24, 16)
  #for (I, 0, 9) Lamp(<-186 + I * 41.3, 35, -292>, RedLamp) #end
}
)POV";

// Design 13: a mothership, a great oval ringed with hangars round a glowing core.
constexpr const char* kMothership = R"POV(
union {
  sphere { 0, 1 scale <188, 34, 382> Shell(DarkSteel, 30) }
  sphere { 0, 1 scale <150, 50, 320> Shell(Gunmetal, 26) }
  sphere { 0, 1 scale <82, 62, 170> Shell(Crimson, 20) }
  sphere { 0, 38 scale <1, 0.45, 1> translate <0, 62, -40> Core(ReactorGlow) }
  box { <-24, 60, 90>, <24, 104, 140> Plating(Gunmetal, 12) }
  box { <-20, 92, 86>, <20, 96, 90> texture { Glass } }
  #for (I, 0, 5)
    Hangar(<-128, 54, -220 + I * 88>, 22, 44) Hangar(<128, 54, -220 + I * 88>, 22, 44)
  #end
  Turret(<-70, 52, -250>, 15, <0, 0, -1>) Turret(<70, 52, -250>, 15, <0, 0, -1>)
  Turret(<0, 60, -290>, 18, <0, 0, -1>)
  #for (I, 0, 3) Engine(<-105 + I * 70, 20, 372>, 18, 24) #end
  #for (I, 0, 17) Lamp(<-180 * sin(radians(I * 20)), 31, -372 * cos(radians(I * 20))>, RedLamp) #end
}
)POV";

// Debris: a lump of charred hull, roughly round so that its copies, all at one angle, never
// line up into hatching; lit by the sun, its cracks still glowing and its torn rim orange-hot.
constexpr const char* kDebrisModel = R"POV(
#declare Char = <0.045, 0.036, 0.032>;
blob { threshold 0.55
  sphere { <0, 0, 0>, 8.6, 1 }
  sphere { <4.2, 0.5, 2.6>, 5.4, 0.9 }
  sphere { <-4.0, 0.3, -2.4>, 5.6, 0.9 }
  sphere { <1.8, -0.4, -4.6>, 4.8, 0.8 }
  sphere { <-3.2, 0.6, 4.0>, 4.6, 0.8 }
  sphere { <5.0, 0.2, -2.0>, 3.8, 0.7 }
  scale <0.8, 0.44, 0.8>
  texture {
    pigment { granite color_map { [0 rgb Char * 0.6] [0.5 rgb Char * 1.4] [1 rgb Bronze * 0.22] }
              scale 6 }
    normal { crackle 1.2 scale 3 }
    finish { ambient 0.04 diffuse 0.6 specular 0.5 roughness 0.03 }
  }
  texture {  // the cracks, white-hot where they are narrowest
    pigment { crackle color_map { [0 rgbt <1.0, 0.55, 0.12, 0>] [0.04 rgbt <1.0, 0.28, 0.03, 0.3>]
                                  [0.08 rgbt <1, 0.2, 0, 1>] [1 rgbt <1, 0.2, 0, 1>] }
              scale 6.5 translate <1.3, 0, 0.7> }
    finish { emission 1.1 diffuse 0 ambient 0 }
  }
  texture {  // the torn rim, low on the lump, where it was ripped from the hull
    pigment { gradient y color_map { [0 rgbt <1.0, 0.40, 0.05, 0>] [0.35 rgbt <1.0, 0.30, 0.04, 0.5>]
                                     [0.6 rgbt <1, 0.2, 0, 1>] [1 rgbt <1, 0.2, 0, 1>] }
              scale 6 translate y * -2.6 }
    finish { emission 0.9 diffuse 0 ambient 0 }
  }
}
)POV";

// Sparks: a round ember with no direction, a white-hot core cooling through gold (or orange) to
// a clear rim. The lattice the game throws them on never shows as streaks, and the enemies'
// pellets stay readable through a burst.
constexpr const char* kYellowSparkModel = R"POV(
Ember(<1.0, 1.0, 0.96>, <1.0, 0.88, 0.50>, <1.0, 0.62, 0.14>, <1.0, 0.40, 0.05>, <1.0, 0.30, 0.03>)
)POV";
constexpr const char* kOrangeSparkModel = R"POV(
Ember(<1.0, 0.90, 0.70>, <1.0, 0.58, 0.18>, <1.0, 0.26, 0.02>, <1.0, 0.12, 0.01>, <0.8, 0.06, 0.01>)
)POV";

}  // namespace

const std::vector<ShipModel>& ShipModels() {
    using namespace SpriteAtlas;
    constexpr double kLargeAltitude = 22;
    static const std::vector<ShipModel> kModels = {
        {"fighter", kFighter, kFighterModel, 8, true},
        {"option", kOption, kOptionModel, 7, true},
        {"enemy-fighter", kEnemyFighter, kEnemyFighterModel, 7},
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
