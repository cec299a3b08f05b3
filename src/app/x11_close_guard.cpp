#include "app/x11_close_guard.h"

#include <SDL_syswm.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace {

std::atomic<bool> destroyed{false};

#if defined(SDL_VIDEO_DRIVER_X11)
SDL_Window* guarded = nullptr;
// SDL replaces the X window when a renderer needs another visual, so the id is read afresh.
std::atomic<Window> guardedWindow{0};

Window CurrentXWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (guarded == nullptr || !SDL_GetWindowWMInfo(guarded, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    return info.info.x11.window;
}

// The X server went away (it died, or the connection broke): say so plainly and end. Xlib
// would otherwise print its own line and exit with 1; nothing can be drawn or read any more,
// so the game ends at once, with the game's one exit code.
int OnDisplayLost(Display* display) {
    const char* name = display != nullptr ? DisplayString(display) : "";
    std::fprintf(stderr, "gryvel: lost the display %s (the X server closed the connection)\n",
                 name != nullptr ? name : "");
    std::fflush(stderr);
    _exit(0);
}

// Errors about the window that vanished are expected; others are not fatal to a game either.
int IgnoreWindowErrors(Display* /*display*/, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->resourceid == guardedWindow) destroyed.store(true);
    return 0;
}
#endif

}  // namespace

void GuardWindowAgainstDestruction(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    guarded = window;
    RefreshWindowGuard();
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
    (void)window;
#endif
}

void InstallXErrorHandler() {
#if defined(SDL_VIDEO_DRIVER_X11)
    XSetErrorHandler(IgnoreWindowErrors);
    XSetIOErrorHandler(OnDisplayLost);
#endif
}

void RefreshWindowGuard() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const Window current = CurrentXWindow();
    if (current == 0) return;
    guardedWindow.store(current);
    XSetErrorHandler(IgnoreWindowErrors);
#endif
}

bool IsWindowDestroyedEvent(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    guardedWindow.store(CurrentXWindow());
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == guardedWindow) destroyed.store(true);
#else
    (void)event;
#endif
    return destroyed.load();
}

bool WindowWasDestroyed() {
    return destroyed.load();
}
