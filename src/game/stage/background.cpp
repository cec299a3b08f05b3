#include "game/stage/background.h"

#include "base/field_size.h"
#include "game/game.h"

namespace {

struct Layer {
    float* scroll;
    double speedPerClock;  // the offset grows by clock x this every frame
    const RectF& source;
};

// A layer's two periods, drawn from one period above the field down to its scroll.
void DrawLayer(DrawingSurface& surface, float scroll, const RectF& source) {
    surface.DrawBitmap(
        BitmapId::Background,
        RectF{0.0f, scroll - kLayerHeight, static_cast<float>(kFieldWidth), scroll + kLayerHeight},
        1.0f, source);
}

}  // namespace

void ScrollAndDrawBackground(FrameContext& frame) {
    GameWorld& world = frame.game.world;
    const Layer layers[] = {{&world.backLayerScroll, 0.002, BackgroundAtlas::kBackLayer},
                            {&world.frontLayerScroll, 0.004, BackgroundAtlas::kFrontLayer}};
    const float clock = world.stageClock;
    // The speed product is formed in double and rounded to float before the float addition.
    for (const Layer& layer : layers) {
        *layer.scroll = *layer.scroll + static_cast<float>(clock * layer.speedPerClock);
    }
    for (const Layer& layer : layers) DrawLayer(frame.surface, *layer.scroll, layer.source);
    // The wrap sets the offset to exactly 0; it does not subtract the layer height.
    for (const Layer& layer : layers) {
        if (*layer.scroll >= kLayerHeight) *layer.scroll = 0.0f;
    }
}
