#pragma once
// The window procedure: turns SDL events into the keyboard's keys, the inactive flag, paint
// requests, device-loss notices and the end of the loop.

#include <SDL.h>

#include "app/input_sources.h"

struct WindowEvents {
    bool quit = false;            // the window was closed
    bool paintRequested = false;  // the window was exposed
    bool deviceLost = false;      // the renderer lost its device or targets
    bool inactive = false;        // the window lost the focus (until it gains it again)
};

// Handles one event for the window with the given id; keys go to the keyboard's source.
void WindowProc(const SDL_Event& event, Uint32 windowId, InputSources& keys, WindowEvents& out);
