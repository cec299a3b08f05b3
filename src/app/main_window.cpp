#include "app/main_window.h"

#include <SDL_syswm.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/x11_close_guard.h"
#include "base/debug_trace.h"
#include "base/window_geometry.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace {

// Mesa's software rasterisers are slower than SDL's own renderer for this game's drawing.
bool IsSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetStringFn = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    if (name == nullptr) return false;
    const char* text = reinterpret_cast<const char*>(name);
    return std::strstr(text, "llvmpipe") != nullptr || std::strstr(text, "softpipe") != nullptr ||
           std::strstr(text, "Software Rasterizer") != nullptr;
}

// A GPU shows up as a DRI render node. Without one, accelerated rendering can only be Mesa's
// software GL: skip it without loading it (it costs memory, threads and a slow shutdown).
bool HasGpuRenderNode() {
    for (int node = 128; node < 136; ++node) {
        if (access(("/dev/dri/renderD" + std::to_string(node)).c_str(), R_OK | W_OK) == 0) {
            return true;
        }
    }
    return false;
}

// With no display SDL falls back to drawing off screen, where the game would run unseen for
// ever. Only a player who asks for such a driver by name gets one.
bool OnARealScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const bool invisible =
        std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return !invisible || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

}  // namespace

namespace {

// Sizes and places the window on its display's usable area for the frame it has (none before a
// window manager frames it).
void PlaceOnUsableArea(SDL_Window* window) {
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    const FrameMetrics frame{left, bottom, top > bottom ? top - bottom : 0};
    const FittedWindow fitted = FitWindow({usable.x, usable.y, usable.w, usable.h}, frame);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width != fitted.clientWidth || height != fitted.clientHeight) {
        SDL_SetWindowSize(window, fitted.clientWidth, fitted.clientHeight);
    }
    // SDL places the client area; the formula places the outer window.
    SDL_SetWindowPosition(window, fitted.outer.x + frame.frameX,
                          fitted.outer.y + frame.frameY + frame.caption);
}

}  // namespace

SDL_Window* CreateMainWindow(RuleSet rules) {
    // The window class on X11 (the launcher's StartupWMClass names it, so docks group the
    // window with it); on Wayland the app id is the launcher's own name, so docks find its icon.
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
    InstallXErrorHandler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    if (!OnARealScreen()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("no display (neither DISPLAY nor WAYLAND_DISPLAY leads to a screen)");
        return nullptr;
    }

    SDL_Window* window =
        SDL_CreateWindow(WindowTitle(rules), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         kFieldWidth, kFieldHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window != nullptr) PlaceOnUsableArea(window);
    return window;
}

void FitMainWindow(SDL_Window* window) {
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return;
    const FittedWindow fitted =
        FitWindow({usable.x, usable.y, usable.w, usable.h},
                  FrameMetrics{left, bottom, top > bottom ? top - bottom : 0});
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    DebugTrace("window fit: %d x %d, frame %d %d %d %d, usable %d x %d at %d,%d: %d x %d", width,
               height, left, top, right, bottom, usable.w, usable.h, usable.x, usable.y,
               fitted.clientWidth, fitted.clientHeight);
    if (width != fitted.clientWidth || height != fitted.clientHeight) {
        SDL_SetWindowSize(window, fitted.clientWidth, fitted.clientHeight);
    }
    // A window whole on the area at its fitted size stays where it is (back from fullscreen,
    // where the player had it); one that is not is placed as at the start.
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    const bool whole = x - left >= usable.x && y - top >= usable.y &&
                       x + fitted.clientWidth + right <= usable.x + usable.w &&
                       y + fitted.clientHeight + bottom <= usable.y + usable.h;
    if (!whole) PlaceOnUsableArea(window);
}

void RefitOnNewFrame(SDL_Window* window, SeenFrame& seen) {
    SeenFrame now;
    SDL_GetWindowBordersSize(window, &now.top, &now.left, &now.bottom, &now.right);
    if (now.top == seen.top && now.left == seen.left && now.bottom == seen.bottom &&
        now.right == seen.right) {
        return;
    }
    seen = now;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) return;  // fitted when it leaves
    FitMainWindow(window);
}

bool ShowMainWindow(SDL_Window* window, int waitMs) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        // The map is asked for here, and SDL is called only once it is done, so that SDL finds
        // the window mapped and does not wait for it.
        Display* display = info.info.x11.display;
        const Window xWindow = info.info.x11.window;
        XWindowAttributes attributes{};
        const auto mapped = [&] {
            return XGetWindowAttributes(display, xWindow, &attributes) != 0 &&
                   attributes.map_state != IsUnmapped;
        };
        if (!mapped()) {
            XMapRaised(display, xWindow);
            XFlush(display);
        }
        for (int waited = 0; !mapped(); waited += 10) {
            if (waited >= waitMs) return false;
            SDL_Delay(10);
        }
    }
#else
    (void)waitMs;
#endif
    SDL_ShowWindow(window);
    return true;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    if (!HasGpuRenderNode()) {
        // The software renderer draws into the window's own framebuffer; SDL would otherwise
        // probe GL for one.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
            return renderer;
        }
        // Some window systems (Wayland) give windows no framebuffer of their own: there only
        // GL can present, in software if need be.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
        return SDL_CreateRenderer(window, -1, 0);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr && IsSoftwareGl(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}
