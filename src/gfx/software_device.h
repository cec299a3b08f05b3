#pragma once
// Drawing in memory: the frame, the two bitmaps made for the frame's density (by the sheet
// store), and the brush (held by the surfaces). Made lazily by the first frame, thrown away
// when the window's device is lost or the size changes.
//
// The game always draws into the frame's draw list; rendering lays the list down in horizontal
// bands, side by side on a fixed pool of threads (one band is the same route on one thread).
// The pixels are the same in any number of bands.

#include <chrono>
#include <memory>
#include <vector>

#include "gfx/band_pool.h"
#include "gfx/draw_list.h"
#include "gfx/frame_buffer.h"
#include "gfx/sheet_store.h"
#include "gfx/software_surface.h"
#include "gfx/stretch_cache.h"
#include "gfx/text_format.h"

class SoftwareDevice {
  public:
    // The sheets stay the store's, which makes them for each density the device is built at.
    SoftwareDevice(SheetStore& sheets, TextFormat& textFormat);
    ~SoftwareDevice();
    SoftwareDevice(const SoftwareDevice&) = delete;
    SoftwareDevice& operator=(const SoftwareDevice&) = delete;

    // Makes whatever is missing. False leaves nothing half made: the next call retries all.
    bool CreateDeviceResources();
    // Opens a frame, cleared to black, and returns its draw list to draw on.
    DrawingSurface& BeginDraw();
    // Lays the frame's list down in its bands; the frame becomes the one shown.
    void Render();
    void DiscardDeviceResources();

    bool HasResources() const { return !surfaces_.empty(); }
    // Whether a build waits for the sheets of its density (exact frames, however long they take
    // to make: the default) or draws from the nearest ready ones, scaled, until they are made
    // (the window: no frame waits).
    void SetWaitForSheets(bool wait) { waitForSheets_ = wait; }
    // The density of the sheets drawn from (the frame's own once they are made).
    float SheetDensity() const { return sheets_ != nullptr ? sheets_->density : 0.0f; }
    // Device pixels per game pixel: the frame is 600 x 720 times this (rounded), the game's
    // coordinates are scaled to it; 1.5 and other fractions are fine. Takes effect at the next
    // build of the resources.
    void SetDensity(float density) { density_ = density; }
    float Density() const { return density_; }
    // How many bands a frame is drawn in (1 to 8; more than the machine's cores gains nothing).
    // Takes effect at the next build of the resources.
    void SetBands(int bands);
    int Bands() const { return bands_; }
    // The last frame finished, at the density it was drawn at. It outlives the device
    // resources, so a held frame can be shown again (and saved) after a rebuild at another size.
    const FrameBuffer& Frame() const { return shown_; }
    // The last frame's drawing, as data: its operations and counts.
    const DrawList& List() const { return drawList_; }
    // How long the last frame took to draw, from BeginDraw until its pixels were done (the
    // game's step included, showing it on screen not).
    double LastDrawMs() const { return lastDrawMs_; }

  private:
    FrameBuffer frame_;  // the frame being drawn
    FrameBuffer shown_;  // the last one finished: swapped with frame_ at the end of each frame
    // The buffer the second frame draws into, made with the device: a new buffer's pages
    // cost more to touch first than a frame takes to draw, so the first frame does not pay.
    FrameBuffer spare_;
    void UseSheets(std::shared_ptr<const SheetSet> sheets);

    SheetStore& store_;
    std::shared_ptr<const SheetSet> sheets_;  // drawn from: the density's own, or the nearest
    bool waitForSheets_ = true;
    TextFormat& textFormat_;
    float density_ = 1.0f;
    int bands_ = DefaultBandCount();
    StretchCache stretchCache_;
    std::vector<std::unique_ptr<SoftwareSurface>> surfaces_;  // one per band
    DrawList drawList_;               // the frame being drawn: made anew, empty, by each build
    std::unique_ptr<BandPool> pool_;  // the bands past the first
    std::chrono::steady_clock::time_point drawStart_;
    double lastDrawMs_ = 0;
};
