/*
 * Builds the in-memory drawing set in order: images into the sheet store, then the text format
 * with the ending texts prepared, then a software device over both.
 */
#include "frame/headless_drawing.h"

#include "frame/prepare_texts.h"
#include "gfx/load_images.h"

bool HeadlessDrawing::Open(float density, int bands, std::string& error) {
    GameImages images;
    std::string message;
    if (!LoadImages(images, [&message](const std::string& text) { message = text; })) {
        error = "cannot load the pictures in images/ (" + message + ")";
        return false;
    }
    sheets.Adopt(std::move(images), true);
    if (!textFormat.Create()) {
        error = "cannot make the text format";
        return false;
    }
    PrepareEndingTexts(textFormat, density);
    device = std::make_unique<SoftwareDevice>(sheets, textFormat);
    device->SetDensity(density);
    device->SetBands(bands);
    return true;
}
