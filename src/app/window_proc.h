#pragma once
// The window procedure: turns SDL events into calls of the play session (the keyboard's keys,
// the player's commands, the focus), paint requests, device-loss notices and the end of the
// loop.

#include <SDL.h>

#include "session/play_session.h"

struct WindowEvents {
    bool quit = false;            // the window was closed
    bool paintRequested = false;  // the window was exposed
    bool deviceLost = false;      // the renderer lost its device or targets
};

// Handles one event for the window with the given id; keys go to the keyboard's source.
void WindowProc(const SDL_Event& event, Uint32 windowId, PlaySession& session, WindowEvents& out);
