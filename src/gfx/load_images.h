#pragma once
// The image half of the start-up load: the background and the sprite sheet.

#include "base/image_extents.h"
#include "base/message_sink.h"
#include "gfx/frame_buffer.h"
#include "gfx/png_image.h"

inline constexpr const char* kBackgroundPath = "images/back01.png";
inline constexpr const char* kSpriteSheetPath = "images/jiki1.png";
inline constexpr const char* kImageMessage = "画像ファイルが開けません";
// The same pictures drawn at twice the size, for dense frames. Optional: where one is missing
// or does not fit its 1x picture, the 1x picture is drawn instead.
inline constexpr const char* kDenseBackgroundPath = "images/back01@2x.png";
inline constexpr const char* kDenseSpriteSheetPath = "images/jiki1@2x.png";
// Frames this dense or denser draw from the 2x pictures.
inline constexpr float kDenseImageDensity = 1.5f;

// Both images, decoded once and converted once to the premultiplied pixels the surface blends;
// kept for the whole run, so that a rebuilt device finds them ready.
struct GameImages {
    PremultipliedImage background;
    PremultipliedImage spriteSheet;
    // The 2x pictures: loaded on the first dense frame (they take four times the memory), empty
    // where missing or unfit.
    PremultipliedImage denseBackground;
    PremultipliedImage denseSpriteSheet;
    bool denseTried = false;
};

// Decodes both images, background first. On the first failure the second is not tried, the
// image message goes to showMessage, the reason to standard error, and the result is 0. An
// image smaller than its extent gets one warning line on standard error.
int LoadImages(GameImages& images, const MessageSink& showMessage);

// Loads the 2x pictures, once (later calls return at once). Each must be exactly twice the size
// of its 1x picture, so that a player's own 1x art of another size is not hidden by the shipped
// 2x art. A missing one is a trace line; a broken or unfit one also a warning on standard error.
void LoadDenseImages(GameImages& images);

// The picture a frame at `density` draws a bitmap from, and its pixels per game pixel (1 or 2).
struct ChosenImage {
    const PremultipliedImage* image;
    float scale;
};
ChosenImage ImageForDensity(const GameImages& images, bool background, float density);
