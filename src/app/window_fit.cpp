/*
 * Decides whether a window fills its display by comparing its size with the display's bounds,
 * taking the size from the X server itself when SDL runs on X11.
 */
#include "app/window_fit.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

bool WindowCoversItsScreen(SDL_Window* window) {
    SDL_Rect screen;
    // With no bounds to compare against, the window is taken as covering its screen.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        // A failed X query reads as not covering.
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
