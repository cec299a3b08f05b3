#include "app/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "app/message_sink.h"

void ShowStartupMessage(const std::string& text) {
    if (SDL_ShowSimpleMessageBox(0, kMessageCaption, text.c_str(), nullptr) != 0) {
        // Say why the box is missing (no display, no X core fonts...), then give its text.
        std::fprintf(stderr, "gryvel: cannot show a message box: %s\n", SDL_GetError());
        std::fprintf(stderr, "%s: %s\n", kMessageCaption, text.c_str());
    }
}
