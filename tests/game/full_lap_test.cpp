// Whole laps in process. Lock-on rules, no keys: the lasers destroy every enemy that comes into
// range, one "hit" each. Shot-hit rules, sweeping and firing: shots destroy enemies. Both:
// nothing escapes the bounds its table culls it at, nothing goes NaN, the clock comes back to
// 0, and a second lap from a reset world is the same lap.

#include <cmath>
#include <functional>
#include <string>

#include "game/enemies/bursts.h"
#include "game/enemies/enemy_table.h"
#include "game/enemies/explosions.h"
#include "game/enemies/lock_on.h"
#include "game/shot_hit/option_lasers.h"
#include "game/weapons/bolt_fans.h"
#include "game/weapons/bolt_volleys.h"
#include "game/weapons/enemy_lasers.h"
#include "game/weapons/ring_volleys.h"
#include "game/weapons/sweep_streams.h"
#include "game_fixture.h"
#include "sim/busy_keys.h"
#include "sim/state_dump.h"

namespace {

// Below this height an enemy is within the lock-on lasers' reach.
constexpr float kInRangeY = -160.0f;

// Counts over one lap. spawned counts slots going from dead to alive. A removal counts as
// destroyedInRange if the enemy reached kInRangeY during that life, and as freedOutOfRange
// otherwise.
struct LapStory {
    int spawned = 0;
    int destroyedInRange = 0;
    int freedOutOfRange = 0;
    int hits = 0;
    std::size_t fingerprint = 0;  // of the dumped world every 100th step
};

class FullLapTest : public GameTest {
  protected:
    // The busy player: sweeping left and right, a volley every four steps.
    StepInput NextInput() override {
        if (sweepAndFire) ApplyBusyKeys(step, keys);
        return keys.Take();
    }

    // Where the step breaks a bound, or an empty string.
    std::string OutOfBounds() const {
        const auto finite = [](float x, float y) { return std::isfinite(x) && std::isfinite(y); };
        const float px = game->world.playerX, py = game->world.playerY;
        // These are the same limits the fighter clamp enforces in the movement tests.
        if (!(px >= 24 && px <= 576 && py >= 400 && py <= 696)) return "fighter";
        for (const ShotPool& pool : game->world.shotPools) {
            for (const PlayerShot& shot : pool.shots) {
                // The negated form also fails on NaN, because every comparison with NaN is false.
                // The same applies to the other negated bounds below.
                if (shot.active >= 1 && !(shot.y >= -32)) return "shot";
            }
        }
        for (const Enemy& e : game->enemies) {
            if (e.alive && !(e.y < 1168 && finite(e.x, e.y))) return "enemy";
        }
        for (const Explosion& e : game->explosions) {
            if (e.framesLeft > 6) return "explosion";
        }
        // Only points with state 1 are checked. Enemy lasers must stay within the play area's cull
        // box, while lock-on and option lasers get a wider box.
        const auto lasersInside = [](const CurvingLaser& laser, RectF box) {
            for (const LaserPoint& p : laser.points) {
                if (p.state == 1 &&
                    !(p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom)) {
                    return false;
                }
            }
            return true;
        };
        for (int slot = 0; slot < kEnemySlots; ++slot) {
            if (!lasersInside(game->enemyLasers[slot], {-100, -100, 700, 868}))
                return "enemy laser";
            if (!lasersInside(game->lockOnLasers[slot], {-800, -100, 1400, 1168}))
                return "lock-on laser";
        }
        for (const CurvingLaser& laser : game->optionLasers) {
            if (!lasersInside(laser, {-800, -100, 1400, 1168})) return "option laser";
        }
        const auto pelletInside = [](const EnemyShot& p) {
            return p.active == 0.0f || (p.x > -400 && p.x < 1000 && p.y > -400 && p.y < 1168);
        };
        for (int slot = 0; slot < kEnemySlots; ++slot) {
            for (const auto& ring : game->ringVolleys[slot]) {
                for (const EnemyShot& p : ring.pellets) {
                    if (!pelletInside(p)) return "ring pellet";
                }
            }
            const SweepStreams& streams = game->sweepStreams[slot];
            // emitIndex must stay in 0..35, and element 0 of each stream must never be active.
            if (streams.emitIndex < 0 || streams.emitIndex > 35) return "sweep emit index";
            for (const EnemyShot* stream : {streams.left, streams.right}) {
                if (stream[0].active != 0.0f) return "sweep element 0 emitted";
                for (int k = 0; k < kStreamElements; ++k) {
                    if (!pelletInside(stream[k])) return "sweep pellet";
                }
            }
            if (game->boltVolleys[slot].active != 0.0f && !(game->boltVolleys[slot].y < 1168))
                return "bolts";
            for (int member = 0; member < kFanMembers; ++member) {
                for (const EnemyShot& b : game->boltFans[slot][member].bolts) {
                    if (b.active == 0.0f) continue;
                    // Fan members 0 to 5 are bounded only below (y < 1168), and the later members
                    // only above (y > -400).
                    if (member < 6 ? !(b.y < 1168) : !(b.y > -400)) return "fan bolt";
                }
            }
            for (const BurstParticle& p : game->bursts[slot]) {
                if (p.active != 0.0f && !(p.x > -100 && p.x < 700 && p.y > -100 && p.y < 868)) {
                    return "burst particle";
                }
            }
        }
        return "";
    }

    LapStory Lap() {
        // Lap runs SetUp again and restarts step at 0, so a second Lap in the same test starts
        // from a new game with the same busy-key schedule. This is what makes the two fingerprints
        // comparable.
        SetUp();
        step = 0;
        LapStory story;
        bool alive[kEnemySlots] = {};
        bool inRange[kEnemySlots] = {};
        for (; step < kLapSteps; ++step) {
            Step();
            for (const std::string& name : sounds.Played()) story.hits += name == "hit";
            for (int slot = 0; slot < kEnemySlots; ++slot) {
                const bool now = game->enemies[slot].alive != 0;
                if (now && !alive[slot]) {
                    ++story.spawned;
                    inRange[slot] = false;
                }
                // inRange is latched once the enemy reaches y -160 in any step of its life. It is
                // cleared only when the slot spawns again.
                if (now && game->enemies[slot].y >= kInRangeY) inRange[slot] = true;
                if (alive[slot] && !now)
                    ++(inRange[slot] ? story.destroyedInRange : story.freedOutOfRange);
                alive[slot] = now;
            }
            const std::string broken = OutOfBounds();
            EXPECT_EQ(broken, "") << "step " << step;
            // Stops at the first broken bound so that one fault gives one failure rather than one
            // per remaining step.
            if (!broken.empty()) break;
            if (step % 100 == 0) {
                const std::string dump =
                    DumpState(*game, step, rules, sounds.Played(), surface.Counts());
                // Multiplying by 1000003 before the xor makes the fingerprint depend on the order
                // of the dumps. Dumps are taken at step 0, 100, 200 and so on.
                story.fingerprint = story.fingerprint * 1000003u ^ std::hash<std::string>{}(dump);
            }
        }
        // After kLapSteps steps the stage clock must have wrapped back to 0.
        EXPECT_EQ(game->world.stageClock, 0.0f);
        return story;
    }

    bool sweepAndFire = false;
    long step = 0;
};

TEST_F(FullLapTest, LockOnLasersDestroyEveryEnemyInRangeWithOneHitEach) {
    const LapStory story = Lap();
    EXPECT_GT(story.spawned, 100);
    // Each in-range removal must match exactly one "hit" sound. A freedOutOfRange of 0 means no
    // enemy left the field without being destroyed.
    EXPECT_EQ(story.destroyedInRange, story.hits);
    EXPECT_EQ(story.freedOutOfRange, 0);
    EXPECT_EQ(Lap().fingerprint, story.fingerprint);  // the same lap again
}

TEST_F(FullLapTest, ShotsDestroyEnemiesUnderTheShotHitRules) {
    // Under the shot-hit rules, with the busy player, only lower bounds are checked, because
    // whether a shot hits depends on the sweep.
    rules = RuleSet::ShotHit;
    sweepAndFire = true;
    const LapStory story = Lap();
    EXPECT_GT(story.spawned, 100);
    EXPECT_GT(story.hits, 50);
    EXPECT_EQ(Lap().fingerprint, story.fingerprint);
}

}  // namespace
