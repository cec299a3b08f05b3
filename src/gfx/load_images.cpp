#include "gfx/load_images.h"

#include <unistd.h>

#include <cstdio>

#include "base/debug_trace.h"
#include "gfx/premultiply.h"

int LoadImages(GameImages& images, const MessageSink& showMessage) {
    try {
        const auto load = [](const char* path, ImageExtent read) {
            const DecodedImage decoded = DecodePng(path);
            DebugTrace("image loaded %s %d x %d", path, decoded.width, decoded.height);
            if (decoded.width < read.width || decoded.height < read.height) {
                std::fprintf(stderr,
                             "gryvel: warning: %s is %d x %d, but the game reads %d x %d from it; "
                             "the rest is drawn empty\n",
                             path, decoded.width, decoded.height, read.width, read.height);
            }
            return Premultiply(decoded.pixels.data(), decoded.width, decoded.height);
        };
        images.background = load(kBackgroundPath, kBackgroundExtent);
        images.spriteSheet = load(kSpriteSheetPath, kSpriteSheetExtent);
    } catch (const ImageLoadFailure& failure) {
        std::fprintf(stderr, "gryvel: %s\n", failure.what());
        showMessage(kImageMessage);
        return 0;
    }
    return 1;
}

namespace {

// The 2x picture at `path` when it fits `single` exactly doubled; otherwise empty.
PremultipliedImage LoadDense(const char* path, const PremultipliedImage& single) {
    DecodedImage decoded;
    try {
        decoded = DecodePng(path);
    } catch (const ImageLoadFailure& failure) {
        if (access(path, F_OK) != 0) {
            DebugTrace("dense image missing %s; drawing the 1x picture", path);
        } else {
            std::fprintf(stderr, "gryvel: warning: %s; drawing the 1x picture\n", failure.what());
            DebugTrace("dense image unreadable %s; drawing the 1x picture", path);
        }
        return {};
    }
    if (decoded.width != 2 * single.width || decoded.height != 2 * single.height) {
        std::fprintf(stderr,
                     "gryvel: warning: %s is %d x %d, not twice its 1x picture (%d x %d); drawing "
                     "the 1x picture\n",
                     path, decoded.width, decoded.height, single.width, single.height);
        DebugTrace("dense image unfit %s; drawing the 1x picture", path);
        return {};
    }
    DebugTrace("dense image loaded %s %d x %d", path, decoded.width, decoded.height);
    return Premultiply(decoded.pixels.data(), decoded.width, decoded.height);
}

}  // namespace

void LoadDenseImages(GameImages& images) {
    if (images.denseTried) return;
    images.denseTried = true;
    images.denseBackground = LoadDense(kDenseBackgroundPath, images.background);
    images.denseSpriteSheet = LoadDense(kDenseSpriteSheetPath, images.spriteSheet);
}

ChosenImage ImageForDensity(const GameImages& images, bool background, float density) {
    const PremultipliedImage& single = background ? images.background : images.spriteSheet;
    const PremultipliedImage& dense = background ? images.denseBackground : images.denseSpriteSheet;
    if (density >= kDenseImageDensity && !dense.pixels.empty()) return {&dense, 2.0f};
    return {&single, 1.0f};
}
