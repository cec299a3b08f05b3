#pragma once
// Where the window goes: centred on the work area's right and bottom edges.

#include "base/field_size.h"

struct FrameMetrics {
    int frameX;   // width of the left (and right) window frame
    int frameY;   // height of the top (and bottom) window frame
    int caption;  // height of the caption bar
};

struct WindowPlacement {
    int x, y, width, height;
};

// The frame's size in device pixels at a density (device pixels per game pixel), rounded.
int FrameWidthAt(float density);
int FrameHeightAt(float density);

// The outer window for a 600 x 720 client area. The work area's left and top are not used, and
// the halves are integer divisions truncating toward zero, exactly as the game has always done.
WindowPlacement CentreWindow(int workAreaRight, int workAreaBottom, const FrameMetrics& frame);

// The screen's area the window may use (without panels), in screen pixels.
struct WorkArea {
    int x, y, width, height;
};

// The outer window on `work`: the centred 600 x 720 client area where the work area holds it
// with its frame; otherwise a window taller or wider than the screen would be, so the client
// area is scaled down, its shape kept, until the whole window (frame and title bar with it)
// fits, and is centred on the work area. `clientWidth` and `clientHeight` are the client
// area's size. The window never starts above or left of the work area.
struct FittedWindow {
    WindowPlacement outer;
    int clientWidth, clientHeight;
};
FittedWindow FitWindow(const WorkArea& work, const FrameMetrics& frame);
