#pragma once
// The game's one window: a fixed 600 x 720 client area, centred, with caption, close and
// minimise; scaled down, whole, where the screen's work area cannot hold it.

#include <SDL.h>

#include "game/rule_set.h"

inline constexpr const char* kWindowTitle = "KESTRIVAN MORVALENT";
// The shot-hit program says which rules it plays, so that a player can tell the two apart. In
// ASCII: a window manager that reads only the Latin-1 WM_NAME would garble a dash.
inline constexpr const char* kShotHitWindowTitle = "KESTRIVAN MORVALENT - shot-hit";
// The desktop file's name, gryvel.desktop: the X11 window class (its StartupWMClass) and the
// Wayland app id, so that docks group the window with its launcher.
inline constexpr const char* kWindowClass = "gryvel";
inline constexpr const char* kAppId = "gryvel";

constexpr const char* WindowTitle(RuleSet rules) {
    return rules == RuleSet::ShotHit ? kShotHitWindowTitle : kWindowTitle;
}

// Creates the window, fitted to the display's usable area; null on failure (with SDL's reason
// in SDL_GetError). The window is created hidden.
SDL_Window* CreateMainWindow(RuleSet rules);

// Fits the window to its screen's usable area with the frame it really has: 600 x 720 where
// that fits, the largest size of the field's shape that does otherwise, and the whole window
// (title bar and frame) on the area. Once shown (the frame's size is known only then) and back
// from fullscreen.
void FitMainWindow(SDL_Window* window);

// The frame the window was last fitted for. A window manager frames the window after it is
// mapped, and SDL learns the frame's size later still: the window is fitted again then.
struct SeenFrame {
    int top = -1, left = -1, bottom = -1, right = -1;
};
// Fits the window again when its frame is not the one in `seen` (and it is not fullscreen).
void RefitOnNewFrame(SDL_Window* window, SeenFrame& seen);

// Shows the window, waiting for it at most `waitMs`: SDL alone would wait for the window system
// to map it for as long as that takes, and a window manager that stops or dies while the game
// starts never does. True once the window is on the screen; false while it is not (ask again
// later: a map that a vanished window manager lost is asked for anew).
bool ShowMainWindow(SDL_Window* window, int waitMs);

// A renderer to present the frames: the accelerated one on a real GPU, SDL's own software
// renderer when there is no GPU or the accelerated one turns out to be software GL.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);
