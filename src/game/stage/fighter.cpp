#include "game/stage/fighter.h"

#include "game/game.h"
#include "game/input/keyboard.h"
#include "game/sprite_atlas.h"
#include "game/world.h"

namespace {

// Option places relative to the fighter's centre: a V opening downward.
constexpr Option kOptionOffsets[kOptionCount] = {{-50, 50}, {50, 50}, {-100, 100}, {100, 100}};

constexpr float kFighterSpeed = 8.0f;

// Draws a sprite unscaled, centred on (x, y).
void DrawCentred(DrawingSurface& surface, const RectF& sprite, float x, float y) {
    const float halfWidth = (sprite.right - sprite.left) / 2.0f;
    const float halfHeight = (sprite.bottom - sprite.top) / 2.0f;
    surface.DrawBitmap(BitmapId::SpriteSheet,
                       RectF{x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight}, 1.0f,
                       sprite);
}

}  // namespace

void PlaceOptions(GameWorld& world) {
    for (int i = 0; i < kOptionCount; ++i) {
        world.options[i].x = world.playerX + kOptionOffsets[i].x;
        world.options[i].y = world.playerY + kOptionOffsets[i].y;
    }
}

// Opposite keys cancel; a diagonal moves 8 on each axis, not normalised.
void MoveFighter(FrameContext& frame) {
    GameWorld& world = frame.game.world;
    if (frame.input.Held(kVkLeft)) world.playerX = world.playerX - kFighterSpeed;
    if (frame.input.Held(kVkRight)) world.playerX = world.playerX + kFighterSpeed;
    if (frame.input.Held(kVkUp)) world.playerY = world.playerY - kFighterSpeed;
    if (frame.input.Held(kVkDown)) world.playerY = world.playerY + kFighterSpeed;
    if (world.playerX < kFighterMinX) world.playerX = kFighterMinX;
    if (world.playerX > kFighterMaxX) world.playerX = kFighterMaxX;
    if (world.playerY < kFighterMinY) world.playerY = kFighterMinY;
    if (world.playerY > kFighterMaxY) world.playerY = kFighterMaxY;
}

void PlaceOptionsSection(FrameContext& frame) {
    PlaceOptions(frame.game.world);
}

// Options outside the field are still drawn (and still fire).
void DrawOptionsAndFighter(FrameContext& frame) {
    const GameWorld& world = frame.game.world;
    for (const Option& option : world.options) {
        DrawCentred(frame.surface, SpriteAtlas::kOption, option.x, option.y);
    }
    DrawCentred(frame.surface, SpriteAtlas::kFighter, world.playerX, world.playerY);
}
