#include "game/enemies/bursts.h"

#include <cstdint>

#include "game/enemies/enemy_table.h"
#include "game/game.h"
#include "game/sprite_atlas.h"
#include "sound/sound_files.h"

// The pass's own access to the table's records and its bookkeeping of parked elements (the
// table names this as its friend).
struct BurstPass {
    static auto& Particles(BurstTable& table) { return table.records_; }
    static auto& Unparked(BurstTable& table) { return table.parked_; }
};

namespace {

constexpr int kLastSmallSpark = 160;  // particles 0..160 are small and age out
constexpr int kFirstYellowSpark = 81;
constexpr float kLastSeedCount = 220.0f;  // particle 220 is never seeded
constexpr float kAgeLimit = 100.0f;
constexpr float kSmallHalf = 8.0f;
constexpr float kPieceHalf = 15.0f;

// Where the particles start, from the enemy's position: sparks a little further in than pieces,
// both lifted by the same amount.
constexpr float kSparkOrigin = 22.0f;
constexpr float kPieceOrigin = 15.0f;
constexpr float kSeedLift = 25.0f;

// The particles' cull box, bounds included: the visible field and 100 around it (868 is the
// 768-high field drawn for the layers, plus 100).
constexpr float kCullLeft = -100.0f, kCullRight = 700.0f, kCullTop = -100.0f, kCullBottom = 868.0f;

// The box in which a particle touches the fighter: the fighter's sprite size to the right and
// below of its position, a small spark's size to the left and above.
constexpr float kTouchRight = 50.0f, kTouchBelow = 100.0f, kTouchSpark = 16.0f;

constexpr BurstParticle kParkedParticle{parkedX, parkedY, 0.0f, 0.0f, 0.0f, 0.0f};

void Park(BurstParticle& particle) {
    particle = kParkedParticle;
}

// Each draw in its own statement, in order: the two draws for vx (left one first), then vy.
void Seed(GameRandom& random, BurstParticle& particle, int j, const Enemy& enemy) {
    if (j <= kLastSmallSpark) {
        particle.x = enemy.x + kSparkOrigin;
        particle.y = (enemy.y + kSparkOrigin) - kSeedLift;
        const int r1 = random.Next();
        const int r2 = random.Next();
        particle.vx = static_cast<float>(r1 % 22 - r2 % 22 + 4);
        const int r3 = random.Next();
        const int r4 = random.Next();
        particle.vy = static_cast<float>(r3 % 22 - r4 % 22 - 14);
    } else {
        particle.x = enemy.x + kPieceOrigin;
        particle.y = (enemy.y + kPieceOrigin) - kSeedLift;
        const int r1 = random.Next();
        const int r2 = random.Next();
        particle.vx = static_cast<float>(r1 % 4 - r2 % 4);
        const int r3 = random.Next();
        particle.vy = static_cast<float>(r3 % 12 + 4);
    }
    particle.age = 0.0f;
    particle.active = 1.0f;
}

// The counter advances once per particle index, so the whole burst happens in one pass:
// "hit" at count 2, particles 0..219 seeded, the enemy removed at 221.
void SeedOrRemove(FrameContext& frame, Enemy& enemy, BurstParticle& particle, int j) {
    if (enemy.hit <= 0.0f) return;
    enemy.burstCounter = enemy.burstCounter + 1.0f;
    if (enemy.burstCounter >= 1.0f && enemy.burstCounter <= kLastSeedCount) {
        // Under the shot-hit rules the shot that hit has already played "hit".
        if (enemy.burstCounter == 2.0f && frame.rules == RuleSet::LockOn) {
            frame.sounds.PlayFromStart(kHitSound);
        }
        Seed(frame.game.random, particle, j, enemy);
    }
    if (enemy.burstCounter >= kLastSeedCount + 1.0f) ParkEnemy(enemy);
}

// A spark that ages out is still drawn in that frame.
void Fly(FrameContext& frame, BurstParticle& particle, int j) {
    if (particle.active != 1.0f) return;
    particle.x = particle.x + particle.vx;
    particle.y = particle.y + particle.vy;
    if (j <= kLastSmallSpark) {
        if (particle.age >= 0.0f && particle.age <= kAgeLimit) particle.age = particle.age + 1.0f;
        if (particle.age >= kAgeLimit) particle.active = 0.0f;
    }
    const RectF& sprite = j <= kLastSmallSpark ? (j < kFirstYellowSpark ? SpriteAtlas::kOrangeSpark
                                                                        : SpriteAtlas::kYellowSpark)
                                               : SpriteAtlas::kDebris;
    const float half = j <= kLastSmallSpark ? kSmallHalf : kPieceHalf;
    frame.surface.DrawBitmap(
        BitmapId::SpriteSheet,
        RectF{particle.x - half, particle.y - half, particle.x + half, particle.y + half}, 1.0f,
        sprite);
}

// Bounds included. Parked particles are re-parked here every frame.
void FieldCull(BurstParticle& particle) {
    if (particle.x <= kCullLeft || particle.x >= kCullRight || particle.y <= kCullTop ||
        particle.y >= kCullBottom) {
        Park(particle);
    }
}

// A particle touching the fighter simply vanishes; the fighter is not affected.
void FighterTouch(const GameWorld& world, BurstParticle& particle) {
    const float px = world.playerX, py = world.playerY;
    if (px + kTouchRight >= particle.x && particle.x + kTouchSpark >= px &&
        py + kTouchBelow >= particle.y && particle.y + kTouchSpark >= py) {
        Park(particle);
    }
}

bool IsParked(const BurstParticle& particle) {
    return particle.x == parkedX && particle.y == parkedY;
}

// One particle's turn after any seeding. True when it is still out of the parked position.
bool Visit(FrameContext& frame, BurstParticle& particle, int j) {
    // A parked particle stays parked: the culls would only park it again.
    if (IsParked(particle)) return false;
    Fly(frame, particle, j);
    FieldCull(particle);
    FighterTouch(frame.game.world, particle);
    return !IsParked(particle);
}

}  // namespace

void ParkBursts(Game& game, int slot) {
    BurstTable& table = game.bursts;
    for (BurstParticle& particle : BurstPass::Particles(table)[slot]) Park(particle);
    BurstPass::Unparked(table)[slot].known = true;
    BurstPass::Unparked(table)[slot].count = 0;
}

void BurstTableChanged(Game& game) {
    for (auto& unparked : BurstPass::Unparked(game.bursts)) unparked.known = false;
}

void UpdateBurst(FrameContext& frame, int slot) {
    BurstTable& table = frame.game.bursts;
    Enemy& enemy = frame.game.enemies[slot];
    // Nothing in this pass sets hit, so a slot that is not bursting now will not start to.
    const bool bursting = enemy.hit > 0.0f;
    auto& unparked = BurstPass::Unparked(table)[slot];
    if (!bursting && unparked.known) {
        // Only seeding unparks a particle, so the others would all be skipped below.
        int kept = 0;
        for (int n = 0; n < unparked.count; ++n) {
            const int j = unparked.index[n];
            if (Visit(frame, BurstPass::Particles(table)[slot][j], j))
                unparked.index[kept++] = static_cast<std::uint8_t>(j);
        }
        unparked.count = kept;
        return;
    }
    unparked.count = 0;
    for (int j = 0; j < kBurstParticles; ++j) {
        BurstParticle& particle = BurstPass::Particles(table)[slot][j];
        if (bursting) SeedOrRemove(frame, enemy, particle, j);
        if (Visit(frame, particle, j))
            unparked.index[unparked.count++] = static_cast<std::uint8_t>(j);
    }
    unparked.known = true;
}

BurstParticle& EditBurstParticle(Game& game, int slot, int j) {
    BurstPass::Unparked(game.bursts)[slot].known = false;
    return BurstPass::Particles(game.bursts)[slot][j];
}
