#include "gfx/load_images.h"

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
