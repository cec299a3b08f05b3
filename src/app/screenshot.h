#pragma once
// F12: the frame as the window shows it, at its density, saved as a PNG.

#include <string>

#include "gfx/frame_buffer.h"

// Where screenshots go: the folder `xdg-user-dir PICTURES` names, else $HOME; empty when
// neither exists.
std::string PicturesFolder();

// Writes the frame to FOLDER/gryvel-YYYYMMDD-HHMMSS.png (a -2, -3... is added when that name
// is taken). True with the path; false with the reason.
bool SaveScreenshot(const FrameBuffer& frame, const std::string& folder, std::string& path,
                    std::string& why);
