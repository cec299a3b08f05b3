#pragma once
// What draws steps in memory with nothing to show them on: the pictures' sheets, the text
// format with the ending texts rendered, and a device. The headless runner's and the page's
// test mode's.

#include <memory>
#include <string>

#include "gfx/sheet_store.h"
#include "gfx/software_device.h"
#include "gfx/text_format.h"

struct HeadlessDrawing {
    SheetStore sheets;
    TextFormat textFormat;
    std::unique_ptr<SoftwareDevice> device;

    // Loads images/ from the current folder and makes the text format and a device at
    // `density` in `bands`; false with the reason in `error` (with the image loader's message;
    // the file and why are on standard error).
    bool Open(float density, int bands, std::string& error);
};
