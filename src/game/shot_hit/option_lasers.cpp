#include "game/shot_hit/option_lasers.h"

#include "game/fire_palette.h"
#include "game/game.h"
#include "game/laser_ribbon.h"

namespace {

// Above the field: the points first dive, swing out and then climb out of the top.
constexpr PointF kAimPoint{300.0f, -411.0f};
// Options 1 and 3 bend one way, options 2 and 4 the other.
constexpr RibbonStyle kFirstAndThird{+1.0f, 14.0f, 20.0f, FirePalette::kHomingGreen,
                                     kHomingLaserBounds};
constexpr RibbonStyle kSecondAndFourth{-1.0f, 14.0f, 20.0f, FirePalette::kHomingGreen,
                                       kHomingLaserBounds};

PointF OptionAt(const GameWorld& world, int i) {
    return PointF{world.options[i].x, world.options[i].y};
}

}  // namespace

// From the first frame on, whatever the clock says; the option lasers hit nothing.
void UpdateOptionLasers(FrameContext& frame) {
    OptionLaser(&lasers)[kOptionCount] = frame.game.optionLasers;
    const GameWorld& world = frame.game.world;
    for (int i = 0; i < kOptionCount; ++i) {
        if (lasers[i].active == 0.0f) ArmLaser(lasers[i], OptionAt(world, i));
    }
    for (int i = 0; i < kOptionCount; ++i) {
        OptionLaser& laser = lasers[i];
        if (laser.active == 1.0f) AdvanceLaunch(laser, OptionAt(world, i));
        UpdateRibbonPoints(frame, laser, i, i % 2 == 0 ? kFirstAndThird : kSecondAndFourth,
                           kAimPoint, OptionAt(world, i), nullptr);
    }
}
