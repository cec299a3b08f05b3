#pragma once
// Small captions the window lays over the presented frame (the pause screen, the volume level):
// a plain sans-serif, centred lines, rendered to an alpha mask at the screen's density.

#include <string>

#include "gfx/text_format.h"

TextMask RenderCaption(const std::string& text, double sizePx, float density);
