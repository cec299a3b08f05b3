#include "app/window_proc.h"

#include "app/key_mapping.h"
#include "app/x11_close_guard.h"
#include "base/debug_trace.h"
#include "game/input/keyboard.h"

void WindowProc(const SDL_Event& event, Uint32 windowId, InputSources& keys, WindowEvents& out) {
    switch (event.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != windowId) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    out.quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.inactive = true;
                    DebugTrace("focus lost");
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.inactive = false;
                    DebugTrace("focus gained");
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    out.paintRequested = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            keys.Press(InputSources::kKeyboard,
                       VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.mod));
            break;
        case SDL_KEYUP:
            keys.Release(InputSources::kKeyboard, VirtualKeyOfRelease(event.key.keysym.sym));
            break;
        case SDL_SYSWMEVENT:
            if (IsWindowDestroyedEvent(event)) out.quit = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            out.deviceLost = true;
            break;
        default:
            break;
    }
}
