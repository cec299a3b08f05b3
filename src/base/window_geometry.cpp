/*
 * Computes outer window rectangles from the field size and the frame metrics. FitWindow uses
 * CentreWindow when the whole window fits; otherwise it shrinks the client area with the field's
 * shape kept. The density functions round the scaled field size.
 */
#include "base/window_geometry.h"

#include <algorithm>
#include <cmath>

WindowPlacement CentreWindow(int workAreaRight, int workAreaBottom, const FrameMetrics& frame) {
    WindowPlacement placement{};
    placement.width = kFieldWidth + 2 * frame.frameX;
    placement.height = kFieldHeight + 2 * frame.frameY + frame.caption;
    // Example: right edge 1920 and an outer width of 616 give x = 960 - 308 = 652.
    placement.x = workAreaRight / 2 - placement.width / 2;
    placement.y = workAreaBottom / 2 - placement.height / 2;
    return placement;
}

FittedWindow FitWindow(const WorkArea& work, const FrameMetrics& frame) {
    const int frameWidth = 2 * frame.frameX;
    const int frameHeight = 2 * frame.frameY + frame.caption;
    FittedWindow fitted{};
    if (kFieldWidth + frameWidth <= work.width && kFieldHeight + frameHeight <= work.height) {
        fitted.outer = CentreWindow(work.x + work.width, work.y + work.height, frame);
        fitted.clientWidth = kFieldWidth;
        fitted.clientHeight = kFieldHeight;
    } else {
        // Whole pixels of the field's shape that fit both ways, in integers.
        const int roomWidth = std::max(1, work.width - frameWidth);
        const int roomHeight = std::max(1, work.height - frameHeight);
        // Height is bounded by the room and by the height the room's width allows. Example: room
        // 500 x 800 gives 500 * 720 / 600 = 600.
        fitted.clientHeight =
            std::max(1, std::min(roomHeight, roomWidth * kFieldHeight / kFieldWidth));
        fitted.clientWidth = std::min(
            roomWidth, (fitted.clientHeight * kFieldWidth + kFieldHeight / 2) / kFieldHeight);
        fitted.outer.width = fitted.clientWidth + frameWidth;
        fitted.outer.height = fitted.clientHeight + frameHeight;
        fitted.outer.x = work.x + (work.width - fitted.outer.width) / 2;
        fitted.outer.y = work.y + (work.height - fitted.outer.height) / 2;
    }
    // If even the smallest window is larger than the work area, centring gives a negative offset,
    // and this clamp pins it to the work area's left and top.
    fitted.outer.x = std::max(fitted.outer.x, work.x);
    fitted.outer.y = std::max(fitted.outer.y, work.y);
    return fitted;
}

int FrameWidthAt(float density) {
    return static_cast<int>(std::lround(kFieldWidth * density));
}

int FrameHeightAt(float density) {
    return static_cast<int>(std::lround(kFieldHeight * density));
}
