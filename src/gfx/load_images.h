#pragma once
// The image half of the start-up load: the background and the sprite sheet, and their 2x
// pictures, read later and off the frame by the sheet store.

#include <atomic>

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

// Both 1x images, decoded once and converted to the premultiplied pixels the surface blends.
struct GameImages {
    PremultipliedImage background;
    PremultipliedImage spriteSheet;
};

// Decodes both images, side by side where there are threads. On a failure (the background's,
// when both fail) the image message goes to showMessage, the reason to standard error, and the
// result is 0. An image smaller than its extent gets one warning line on standard error.
int LoadImages(GameImages& images, const MessageSink& showMessage);

// The 2x picture at `path` when it is exactly twice `width` x `height` (the 1x picture's size,
// so that a player's own 1x art of another size is not hidden by the shipped 2x art); empty
// otherwise. A missing one is a trace line; a broken or unfit one also a warning on standard
// error. Empty, silently, once `stop` is set.
PremultipliedImage LoadDenseImage(const char* path, int width, int height,
                                  const std::atomic<bool>* stop);

// A 1x picture read again (its sheets were let go at another density): empty, with a warning,
// when it no longer reads as a width x height picture.
PremultipliedImage LoadSingleAgain(const char* path, int width, int height,
                                   const std::atomic<bool>* stop);
