#pragma once
// The game's one window: fixed 600 x 720 client area, centred, with caption, close and minimise.

#include <SDL.h>

inline constexpr const char* kWindowTitle = "KESTRIVAN MORVALENT";
inline constexpr const char* kWindowClass = "__QZ_DX2DDEMO_WINDOW";
// The desktop file's name, gryvel.desktop: the Wayland app id.
inline constexpr const char* kAppId = "gryvel";

// Creates the window centred on the display's usable area; null on failure (with SDL's reason
// in SDL_GetError). The window is created hidden.
SDL_Window* CreateMainWindow();

// Shows the window, waiting for it at most `waitMs`: SDL alone would wait for the window system
// to map it for as long as that takes, and a window manager that stops or dies while the game
// starts never does. True once the window is on the screen; false while it is not (ask again
// later: a map that a vanished window manager lost is asked for anew).
bool ShowMainWindow(SDL_Window* window, int waitMs);

// A renderer to present the frames: the accelerated one on a real GPU, SDL's own software
// renderer when there is no GPU or the accelerated one turns out to be software GL.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);
