#pragma once
// The window as the window system really has it: SDL takes a fullscreen request as done even
// when nothing carries it out (an X server without a window manager).

#include <SDL.h>

// True when the window covers its whole screen. On X11 the X server is asked; elsewhere the
// compositor's own word, through SDL, is taken.
bool WindowCoversItsScreen(SDL_Window* window);
