/*
 * Dispatches one SDL event at a time. Window events for other window ids are dropped, and keys
 * reach the play session as game keys and, when mapped, as session commands. The quit, paint and
 * device-loss outcomes are only ever set in the caller's WindowEvents and never cleared here, so
 * the caller resets them between passes.
 */
#include "app/window_proc.h"

#include "app/key_mapping.h"
#include "app/x11_close_guard.h"
#include "base/debug_trace.h"
#include "game/input/keyboard.h"

void WindowProc(const SDL_Event& event, Uint32 windowId, PlaySession& session, WindowEvents& out) {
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
                    session.SetFocused(false);
                    DebugTrace("focus lost");
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    session.SetFocused(true);
                    DebugTrace("focus gained");
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    out.paintRequested = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            // Auto-repeat presses the game key again, as the game has always had it; the
            // commands ignore it.
            session.KeyDown(InputSources::kKeyboard,
                            VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.mod));
            // Every press goes to the session as a game key first. Only keys mapped to a session
            // command also reach Command, with the repeat flag so that auto-repeat can be told
            // apart, and a command that asks to quit ends the loop.
            SessionCommand command{};
            if (SessionCommandOf(event.key.keysym.sym, command)) {
                session.Command(command, event.key.repeat != 0);
                if (session.QuitAsked()) out.quit = true;
            }
            break;
        }
        case SDL_KEYUP:
            session.KeyUp(InputSources::kKeyboard, VirtualKeyOfRelease(event.key.keysym.sym));
            break;
        case SDL_SYSWMEVENT:
            // An X window destroyed from outside, or reported gone by an X error, counts as a
            // close.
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
