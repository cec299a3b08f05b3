// gryvel-assets: draws the game's pictures and synthesises its sounds, deterministically.
// Usage: gryvel-assets OUTPUT_FOLDER (writes OUTPUT_FOLDER/images, sound and icons)
//        gryvel-assets --music-plan (prints each track's bar length and melody bars, for
//                                    scripts/measure-audio.sh)

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "assetgen/assets.h"
#include "assetgen/music.h"

namespace {

bool MakeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// One line a track: "bgm01 BAR_SECONDS FIRST_MELODY_BAR ...".
void PrintMusicPlan() {
    for (int track = 1; track <= 3; ++track) {
        const TrackLayout layout = LayoutOf(track);
        std::printf("bgm0%d %.9f", track, layout.barSeconds);
        for (int bar : layout.melodyBars) std::printf(" %d", bar);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gryvel-assets OUTPUT_FOLDER | --music-plan\n");
        return 2;
    }
    try {
        if (std::strcmp(argv[1], "--music-plan") == 0) {
            PrintMusicPlan();
            return 0;
        }
        const std::string root = argv[1];
        if (!MakeFolder(root) || !MakeFolder(root + "/images") || !MakeFolder(root + "/sound")) {
            std::fprintf(stderr, "gryvel-assets: cannot make the folders under %s\n", root.c_str());
            return 1;
        }
        bool ok = WriteSpriteSheet(root + "/images/jiki1.png");
        ok = WriteBackground(root + "/images/back01.png") && ok;
        ok = WriteSounds(root + "/sound") && ok;
        ok = ok && MakeFolder(root + "/icons") &&
             WriteIcons(root + "/images/jiki1.png", root + "/icons");
        return ok ? 0 : 1;
    } catch (const std::invalid_argument& error) {  // a fault in a score
        std::fprintf(stderr, "gryvel-assets: %s\n", error.what());
        return 1;
    }
}
