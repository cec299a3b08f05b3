#include "app/screenshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "gfx/png_image.h"

namespace {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string PicturesFolder() {
    std::string folder;
    if (FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
        char line[4096];
        if (std::fgets(line, sizeof line, pipe) != nullptr) folder = line;
        pclose(pipe);
    }
    while (!folder.empty() && (folder.back() == '\n' || folder.back() == '/')) folder.pop_back();
    if (IsFolder(folder)) return folder;
    const char* home = std::getenv("HOME");
    return home != nullptr && IsFolder(home) ? home : "";
}

bool SaveScreenshot(const FrameBuffer& frame, const std::string& folder, std::string& path,
                    std::string& why) {
    if (folder.empty()) {
        why = "no pictures folder and no home folder";
        return false;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    path = folder + "/gryvel-" + stamp + ".png";
    for (int n = 2; access(path.c_str(), F_OK) == 0 && n < 100; ++n) {
        path = folder + "/gryvel-" + stamp + "-" + std::to_string(n) + ".png";
    }
    // The frame's pixels are opaque with no alpha byte; the file gets a full one.
    std::vector<std::uint32_t> pixels(frame.pixels);
    for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    if (!WritePng(path, frame.width, frame.height, pixels.data(), &why)) {
        unlink(path.c_str());  // nothing half written is left behind
        return false;
    }
    return true;
}
