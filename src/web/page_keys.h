#pragma once
// The page's keys, by the names the browser gives them (KeyboardEvent.key): the game's five,
// and the player's commands around the game.

#include <string_view>

#include "session/play_session.h"

struct PageKey {
    int code = -1;         // the game key's virtual-key code, or -1
    bool command = false;  // a command of the session's, below
    SessionCommand what{};
    bool fullscreen = false;  // the page's own: fullscreen and back
};

// What the key named `key` does in the page; neither a game key nor a command for any other.
PageKey PageKeyNamed(std::string_view key);
