/*
 * Loads the game's pictures. LoadImages decodes both 1x images at start-up, side by side unless
 * GRYVEL_ONE_THREAD is defined, and on any failure clears both and reports once. LoadDenseImage
 * and LoadSingleAgain read one picture later, turning a failure, a stop or a wrong size into an
 * empty image instead of an exception. From the decoder, an empty pixel buffer means it was
 * stopped.
 */
#include "gfx/load_images.h"

#include <unistd.h>

#include <cstdio>
#include <future>

#include "base/debug_trace.h"

namespace {

// An ImageLoadFailure passes straight through to the caller; only a successful decode is traced.
PremultipliedImage DecodeImage(const char* path) {
    PremultipliedImage image = DecodePremultipliedPng(path);
    DebugTrace("image loaded %s %d x %d", path, image.width, image.height);
    return image;
}

// This is only a warning and the image is kept, e.g. a 600 x 400 background where 640 x 480 is
// read gets one line.
void WarnIfSmall(const char* path, const PremultipliedImage& image, ImageExtent read) {
    if (image.width < read.width || image.height < read.height) {
        std::fprintf(stderr,
                     "gryvel: warning: %s is %d x %d, but the game reads %d x %d from it; "
                     "the rest is drawn empty\n",
                     path, image.width, image.height, read.width, read.height);
    }
}

}  // namespace

int LoadImages(GameImages& images, const MessageSink& showMessage) {
    try {
#ifdef GRYVEL_ONE_THREAD
        images.background = DecodeImage(kBackgroundPath);
        images.spriteSheet = DecodeImage(kSpriteSheetPath);
#else
        // Both decoded at once, each on a core (they are most of the start's wait); a failure
        // is told in the files' order, the background's first, as one after the other would.
        std::future<PremultipliedImage> sprites =
            std::async(std::launch::async, DecodeImage, kSpriteSheetPath);
        try {
            images.background = DecodeImage(kBackgroundPath);
        } catch (const ImageLoadFailure&) {
            // The sprite decode is allowed to finish and its result or error is dropped, so the
            // background's reason is the one reported.
            sprites.wait();
            throw;
        }
        // get() rethrows the sprite sheet's own failure, and the handler below catches it the same
        // way.
        images.spriteSheet = sprites.get();
#endif
    } catch (const ImageLoadFailure& failure) {
        // No half load: a background that did decode is cleared too.
        images = GameImages{};
        std::fprintf(stderr, "gryvel: %s\n", failure.what());
        showMessage(kImageMessage);
        return 0;
    }
    // Size warnings come only once both images have decoded, and they never fail the load.
    WarnIfSmall(kBackgroundPath, images.background, kBackgroundExtent);
    WarnIfSmall(kSpriteSheetPath, images.spriteSheet, kSpriteSheetExtent);
    return 1;
}

PremultipliedImage LoadDenseImage(const char* path, int width, int height,
                                  const std::atomic<bool>* stop) {
    PremultipliedImage dense;
    try {
        dense = DecodePremultipliedPng(path, stop);
    } catch (const ImageLoadFailure& failure) {
        // A failed decode is split by whether the file exists: a missing 2x picture is expected
        // and only traced, while a present but broken one also warns.
        if (access(path, F_OK) != 0) {
            DebugTrace("dense image missing %s; drawing the 1x picture", path);
        } else {
            std::fprintf(stderr, "gryvel: warning: %s; drawing the 1x picture\n", failure.what());
            DebugTrace("dense image unreadable %s; drawing the 1x picture", path);
        }
        return {};
    }
    if (dense.pixels.empty()) return {};  // stopped
    // Both sides must be exactly double, e.g. 1280 x 960 for a 640 x 480 picture; anything else is
    // dropped so the 1x picture is drawn.
    if (dense.width != 2 * width || dense.height != 2 * height) {
        std::fprintf(stderr,
                     "gryvel: warning: %s is %d x %d, not twice its 1x picture (%d x %d); drawing "
                     "the 1x picture\n",
                     path, dense.width, dense.height, width, height);
        DebugTrace("dense image unfit %s; drawing the 1x picture", path);
        return {};
    }
    DebugTrace("dense image loaded %s %d x %d", path, dense.width, dense.height);
    return dense;
}

PremultipliedImage LoadSingleAgain(const char* path, int width, int height,
                                   const std::atomic<bool>* stop) {
    PremultipliedImage single;
    try {
        single = DecodePremultipliedPng(path, stop);
    } catch (const ImageLoadFailure& failure) {
        std::fprintf(stderr, "gryvel: warning: %s; drawing the pictures already loaded\n",
                     failure.what());
        return {};
    }
    if (single.pixels.empty()) return {};  // stopped
    // Any change of size, larger or smaller, is refused, and the empty result leaves the pictures
    // already loaded in use.
    if (single.width != width || single.height != height) {
        std::fprintf(stderr,
                     "gryvel: warning: %s is now %d x %d, not %d x %d as at the start; drawing the "
                     "pictures already loaded\n",
                     path, single.width, single.height, width, height);
        return {};
    }
    DebugTrace("image loaded again %s %d x %d", path, width, height);
    return single;
}
