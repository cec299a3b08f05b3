#pragma once
// The device side of a paint: render target, bitmaps and brush, made lazily.

#include "gfx/drawing_surface.h"

enum class EndDrawResult { Ok, RecreateTarget, Failed };

class PaintDevice {
  public:
    virtual ~PaintDevice() = default;
    // Makes whatever is missing. False leaves nothing half made: the next call retries all.
    virtual bool CreateDeviceResources() = 0;
    // Opens the frame and returns the surface to draw on.
    virtual DrawingSurface& BeginDraw() = 0;
    virtual void Clear(const ColorF& color) = 0;
    virtual EndDrawResult EndDraw() = 0;
    virtual void DiscardDeviceResources() = 0;
};
