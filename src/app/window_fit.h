#pragma once
// The window as the window system really has it: SDL takes a fullscreen request as done even
// when nothing carries it out (an X server without a window manager), and puts a window back
// where it was even when that is off a screen smaller than the window.

#include <SDL.h>

// True when the window covers its whole screen. On X11 the X server is asked; elsewhere the
// compositor's own word, through SDL, is taken.
bool WindowCoversItsScreen(SDL_Window* window);

// Moves the window down or right until its title bar and top edge are inside the screen's
// usable area; a window already there stays.
void KeepTitleBarOnScreen(SDL_Window* window);
