/*
 * Runs the pool of explosion flashes. SpawnExplosion takes the first free record and sets its
 * start and target values for alpha and scale. PrepareExplosionSteps turns those into per-frame
 * increments spread over the six frames. Each frame, DrawExplosions steps every live record and
 * draws it, and the record is free again once framesLeft reaches 0.
 */
#include "game/enemies/explosions.h"

#include "game/game.h"

namespace {

constexpr std::uint32_t kFlashFrames = 6;
constexpr float kStartAlpha = 0.6f;
constexpr float kEndAlpha = 0.1f;
constexpr float kBaseSize = 32.0f;
constexpr float kStartScale = 0.5f;
constexpr float kEndScale = 4.0f;
// Written with its top byte set and cut to 24 bits by the step preparation: a pale cream.
constexpr std::uint32_t kFlashColour = 0xFFFFFFF0u;
constexpr float kSideDiscOffset = 30.0f;

}  // namespace

void ClearExplosions(Game& game) {
    for (Explosion& explosion : game.explosions) explosion = Explosion{};
}

int FindFreeExplosion(const Explosion* records, int count) {
    for (int i = 0; i < count; ++i) {
        if (records[i].framesLeft == 0) return i;
    }
    return -1;
}

void SpawnExplosion(Game& game, float x, float y) {
    const int i = FindFreeExplosion(game.explosions, kExplosionSlots);
    // All records are live, so this flash is dropped and no older one is replaced.
    if (i < 0) return;
    Explosion& record = game.explosions[i];
    record.framesLeft = kFlashFrames;
    record.x = x;
    record.y = y;
    record.targetX = x;
    record.targetY = y;
    record.alpha = kStartAlpha;
    record.targetAlpha = kEndAlpha;
    record.baseSize = kBaseSize;
    record.scale = kStartScale;
    record.targetScale = kEndScale;
    record.colour = kFlashColour;
    PrepareExplosionSteps(record);
}

void PrepareExplosionSteps(Explosion& record) {
    // framesLeft must be nonzero here, and SpawnExplosion sets it to 6 first. Example: the scale
    // step is (4 - 0.5) / 6 ≈ 0.583 and the alpha step is (0.1 - 0.6) / 6 ≈ -0.083.
    const float frames = static_cast<float>(record.framesLeft);
    record.alphaStep = (record.targetAlpha - record.alpha) / frames;
    record.scaleStep = (record.targetScale - record.scale) / frames;
    // The targets equal the start, so a spawned flash stays in place.
    record.stepX = (record.targetX - record.x) / frames;
    record.stepY = (record.targetY - record.y) / frames;
    record.colour = record.colour & 0xFFFFFFu;
}

void StepExplosion(Explosion& record) {
    record.alpha = record.alpha + record.alphaStep;
    record.scale = record.scale + record.scaleStep;
    record.x = record.x + record.stepX;
    record.y = record.y + record.stepY;
    // Reaching 0 frees the record for FindFreeExplosion, and DrawExplosions skips it, so the
    // unsigned count never wraps.
    record.framesLeft = record.framesLeft - 1;
}

// A record is advanced before it is drawn, so the first frame already shows the first step.
void DrawExplosions(FrameContext& frame) {
    for (Explosion& record : frame.game.explosions) {
        if (record.framesLeft == 0) continue;
        StepExplosion(record);
        frame.surface.SetColor(ColorFromRgb(record.colour, record.alpha));
        // After six steps the scale is 4, so the radius is 32 * 4 / 2 = 64.
        const float radius = (record.baseSize * record.scale) / 2.0f;
        frame.surface.FillEllipse(PointF{record.x, record.y}, radius, radius);
        frame.surface.FillEllipse(PointF{record.x - kSideDiscOffset, record.y - kSideDiscOffset},
                                  radius, radius);
        frame.surface.FillEllipse(PointF{record.x + kSideDiscOffset, record.y - kSideDiscOffset},
                                  radius, radius);
    }
}
