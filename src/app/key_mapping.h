#pragma once
// SDL key events to the virtual-key codes the key tables are indexed by, and to the player's
// commands around the game.

#include <SDL.h>

#include "session/play_session.h"

// The virtual-key code of a key-down, or -1 for keys that never reach the tables: keys pressed
// with Alt and F10 are system keys, and keys without a code are dropped.
int VirtualKeyFromSdl(SDL_Keycode key, Uint16 modifiers);
// The code a key-up releases: the key's own, whatever modifiers are held by then, so that an
// arrow let go while Alt is down does not stay held in the tables. -1 for F10 and keys
// without a code.
int VirtualKeyOfRelease(SDL_Keycode key);

// The player's command a key-down gives around the game (pause, help, quit, mute, volume); false
// for a key that gives none. The same key may also reach the tables (Escape does).
bool SessionCommandOf(SDL_Keycode key, SessionCommand& command);
