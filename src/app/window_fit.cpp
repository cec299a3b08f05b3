#include "app/window_fit.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

bool WindowCoversItsScreen(SDL_Window* window) {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
            return false;
        }
        return attributes.width >= screen.w && attributes.height >= screen.h;
    }
#endif
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return width >= screen.w && height >= screen.h;
}

void KeepTitleBarOnScreen(SDL_Window* window) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);  // the client area's corner
    const int keptX = x - left < usable.x ? usable.x + left : x;
    const int keptY = y - top < usable.y ? usable.y + top : y;
    if (keptX != x || keptY != y) SDL_SetWindowPosition(window, keptX, keptY);
}
