// gryvel-web-texts FOLDER: writes FOLDER/texts/masks.bin, the game's texts rendered at every
// density the web page draws at, for the page, which has no font machinery.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/prepare_texts.h"
#include "gfx/text_format.h"
#include "web/page_densities.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gryvel-web-texts FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/texts";
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "gryvel-web-texts: cannot make %s: %s\n", folder.c_str(),
                     std::strerror(errno));
        return 1;
    }
    TextFormat text;
    if (!text.Create()) {
        std::fprintf(stderr, "gryvel-web-texts: cannot make the text format\n");
        return 1;
    }
    for (const float density : kPageDensities) PrepareEndingTexts(text, density);
    std::string why;
    if (!text.SaveRendered(folder + "/masks.bin", why)) {
        std::fprintf(stderr, "gryvel-web-texts: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
