/*
 * Runs one game step as a fixed chain of sections, each updating and drawing its own part. The
 * call order decides what state each section sees from the others this step and what is painted
 * over what. Every section before AdvanceClock reads the clock as it was when the step began; only
 * DrawStartOfLapCover and WrapLap see the advanced value. GameFrame applies key releases first and
 * draws the explosions over the whole stage.
 */
#include "game/stage/stage_frame.h"

#include "game/enemies/enemy_table.h"
#include "game/enemies/explosions.h"
#include "game/enemies/lock_on.h"
#include "game/game.h"
#include "game/shot_hit/option_lasers.h"
#include "game/stage/background.h"
#include "game/stage/fighter.h"
#include "game/stage/shots.h"
#include "game/stage/staging.h"
#include "game/weapons/bolt_fans.h"
#include "game/weapons/bolt_volleys.h"
#include "game/weapons/enemy_lasers.h"
#include "game/weapons/ring_volleys.h"
#include "game/weapons/sweep_streams.h"

namespace {

constexpr float kLockOnLasersFrom = 60.0f;

// The clock goes up by exactly one; every section before this one read the old value.
void AdvanceClock(GameWorld& world) {
    world.stageClock = world.stageClock + 1.0f;
}

void WrapLap(GameWorld& world) {
    if (world.stageClock >= static_cast<float>(kLapSteps)) world.stageClock = 0.0f;
}

}  // namespace

// The order of the sections is both the logic order and the painting order.
void StageFrame(FrameContext& frame) {
    ScrollAndDrawBackground(frame);
    MoveFighter(frame);
    FireShots(frame);
    UpdateShotPools(frame);
    PlaceOptionsSection(frame);
    DrawOptionsAndFighter(frame);
    if (frame.rules == RuleSet::ShotHit) UpdateOptionLasers(frame);
    ArmEnemyLasers(frame);
    UpdateEnemyLasers(frame);
    UpdateRingVolleys(frame);
    EmitSweepStreams(frame);
    UpdateSweepStreams(frame);
    UpdateBoltVolleys(frame);
    UpdateFallingFans(frame);
    UpdateRisingFans(frame);
    UpdateEnemies(frame);
    UpdateLockOnSight(frame);
    if (frame.rules == RuleSet::LockOn && frame.game.world.stageClock >= kLockOnLasersFrom) {
        UpdateLockOnLasers(frame);
    }
    DrawIdleSight(frame);
    PlayMusicSchedule(frame);
    DrawEndingTexts(frame);
    DrawEndOfLapCover(frame);
    AdvanceClock(frame.game.world);
    DrawStartOfLapCover(frame);
    // A step that advances the clock to kLapSteps sets it back to 0 here, after
    // DrawStartOfLapCover has tested the unwrapped value, so the next step starts the lap at 0.
    WrapLap(frame.game.world);
}

void GameFrame(FrameContext& frame) {
    ApplyKeyReleases(frame.game.keys, frame.input);
    StageFrame(frame);
    DrawExplosions(frame);
}
