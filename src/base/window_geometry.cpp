#include "base/window_geometry.h"

#include <cmath>

WindowPlacement CentreWindow(int workAreaRight, int workAreaBottom, const FrameMetrics& frame) {
    WindowPlacement placement{};
    placement.width = kFieldWidth + 2 * frame.frameX;
    placement.height = kFieldHeight + 2 * frame.frameY + frame.caption;
    placement.x = workAreaRight / 2 - placement.width / 2;
    placement.y = workAreaBottom / 2 - placement.height / 2;
    return placement;
}

int FrameWidthAt(float density) {
    return static_cast<int>(std::lround(kFieldWidth * density));
}

int FrameHeightAt(float density) {
    return static_cast<int>(std::lround(kFieldHeight * density));
}
