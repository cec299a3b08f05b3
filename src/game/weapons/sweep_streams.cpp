#include "game/weapons/sweep_streams.h"

#include "game/enemies/enemy_groups.h"
#include "game/enemies/enemy_table.h"
#include "game/fire_palette.h"
#include "game/game.h"
#include "game/weapons/pellet_motion.h"

// The pass's own access to the table's records and its bookkeeping of parked elements (the
// table names this as its friend).
struct SweepStreamPass {
    static auto& Streams(SweepStreamTable& table) { return table.records_; }
    static auto& SlotParked(SweepStreamTable& table) { return table.parked_; }
};

namespace {

constexpr float kBandTop = 150.0f;
constexpr float kBandBottom = 800.0f;
constexpr std::uint32_t kLastElement = 35;  // element 0 is never emitted
constexpr float kMuzzleOffset = 20.0f;
constexpr double kSpeed = 16.0;

// Element k heads at 0.2 x (18 - k) radians with 18 - k taken unsigned: past k = 18 the angle
// jumps to about 0.2 x 2^32 and the sweep does not simply run on.
double DirectionOf(int k) {
    const std::uint32_t turns = 18u - static_cast<std::uint32_t>(k);
    return 0.2 * static_cast<double>(turns);
}

// The left stream's step of element k, the same every frame.
struct SweepSteps {
    FixedStep step[kStreamElements];
    SweepSteps() {
        for (int k = 0; k < kStreamElements; ++k) {
            step[k] = FixedStep{StepAlong(std::cos, DirectionOf(k), kSpeed),
                                StepAlong(std::sin, DirectionOf(k), kSpeed)};
        }
    }
};

const SweepSteps sweepSteps;

void Emit(SweepStreams& streams, const Enemy& enemy) {
    streams.emitIndex =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(streams.emitIndex) + 1u);
    const std::uint32_t index = static_cast<std::uint32_t>(streams.emitIndex);
    if (index <= kLastElement) {
        // An element still in flight is taken over and restarts from the enemy.
        streams.left[index] = EnemyShot{enemy.x - kMuzzleOffset, enemy.y, 1.0f};
        streams.right[index] = EnemyShot{enemy.x + kMuzzleOffset, enemy.y, 1.0f};
    }
    if (index >= kLastElement) streams.emitIndex = 0;
}

}  // namespace

void ParkSweepStreams(Game& game, int slot) {
    SweepStreamTable& table = game.sweepStreams;
    SweepStreams& streams = SweepStreamPass::Streams(table)[slot];
    for (EnemyShot& pellet : streams.left) ParkShot(pellet);
    for (EnemyShot& pellet : streams.right) ParkShot(pellet);
    streams.emitIndex = 0;
    SweepStreamPass::SlotParked(table)[slot] = true;
}

void SweepStreamsChanged(Game& game) {
    for (bool& parked : SweepStreamPass::SlotParked(game.sweepStreams)) parked = false;
}

// Outside the band the counter keeps its value for the next time.
void EmitSweepStreams(FrameContext& frame) {
    SweepStreamTable& table = frame.game.sweepStreams;
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        const Enemy& enemy = frame.game.enemies[slot];
        if (EnemyFlyingBetween(kBandTop, kBandBottom, enemy.alive, enemy.y)) {
            Emit(SweepStreamPass::Streams(table)[slot], enemy);
            SweepStreamPass::SlotParked(table)[slot] = false;
        }
    }
}

// The right stream is the left one mirrored in x.
void UpdateSweepStreams(FrameContext& frame) {
    SweepStreamTable& table = frame.game.sweepStreams;
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        SweepStreams& streams = SweepStreamPass::Streams(table)[slot];
        if (SweepStreamPass::SlotParked(table)[slot]) continue;
        bool allParked = true;
        const std::uint32_t colour =
            slot < kFirstLargeSlot ? FirePalette::kGold : FirePalette::kCyan;
        for (int k = 0; k < kStreamElements; ++k) {
            const FixedStep& step = sweepSteps.step[k];
            for (EnemyShot* pellet : {&streams.left[k], &streams.right[k]}) {
                if (AtRest(*pellet)) continue;
                if (pellet->active == 1.0f) {
                    DrawPellet(frame, colour, *pellet);
                    pellet->x =
                        pellet == &streams.left[k] ? pellet->x + step.x : pellet->x - step.x;
                    pellet->y = pellet->y + step.y;
                }
                if (OutsidePelletBox(*pellet)) ParkShot(*pellet);
                allParked = allParked && AtRest(*pellet);
            }
        }
        SweepStreamPass::SlotParked(table)[slot] = allParked;
    }
}

SweepStreams& EditSweepStreams(Game& game, int slot) {
    SweepStreamPass::SlotParked(game.sweepStreams)[slot] = false;
    return SweepStreamPass::Streams(game.sweepStreams)[slot];
}
