#pragma once
// The two bitmaps (the background and the sprite sheet) made for each density a frame is drawn
// at, so that every draw the game makes unscaled is a plain copy at any density. The 1x
// pictures come from start-up; every other density is made on the store's own thread, from the
// 2x pictures for densities of 1.5 and above (decoded there, never in a frame), and resampled
// once when the density is neither 1 nor 2. Until a density's sheets are ready the nearest
// ready ones are drawn from (scaled, a little softer), so no frame waits for them. Only the
// sheets in use, and those of a density about to be used, are kept.

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "gfx/frame_buffer.h"
#include "gfx/load_images.h"

// Both bitmaps at one density: `density` pixels of each per pixel of the 1x pictures.
struct SheetSet {
    float density = 1.0f;
    std::shared_ptr<const PremultipliedImage> background;
    std::shared_ptr<const PremultipliedImage> spriteSheet;
};

class SheetStore {
  public:
    SheetStore();
    ~SheetStore();
    SheetStore(const SheetStore&) = delete;
    SheetStore& operator=(const SheetStore&) = delete;

    // Takes the 1x pictures loaded at start-up as the sheets of density 1; their sizes are the
    // sizes every other density's sheets are made from (a 2x picture must double them). Drops
    // every other density. Pictures read from the image files (LoadImages) may be let go and
    // read again; others (a test's own) are kept until another density's sheets are made.
    void Adopt(GameImages images, bool fromFiles = false);
    // Drops everything and stops the work under way; the store is empty again.
    void Clear();
    bool Empty() const;

    // The sheets for `density` when ready: the caller draws from them from now on, and the
    // store lets go of all others but the expected ones. Otherwise their making is queued on
    // the store's thread and the ready sheets nearest in density come back, to draw from
    // scaled meanwhile. Null only when the store is empty.
    std::shared_ptr<const SheetSet> For(float density);
    // The same, waiting until the sheets for `density` are made (the headless runner, the
    // benchmark and the tests draw exactly, however long it takes); null if they cannot be
    // (every picture gone). The store lets go of the other sheets meanwhile.
    std::shared_ptr<const SheetSet> Wait(float density);
    // Makes the sheets for `density` ahead of their use and keeps them (0: none expected).
    void Expect(float density);
    // Whether the sheets for `density` are ready.
    bool Ready(float density) const;
    // Holds the store's thread before its next piece of work, or lets it go on (tests).
    void HoldWork(bool hold);

  private:
    struct Sources;
    void WorkerLoop();
    void MakeNextLocked(std::unique_lock<std::mutex>& hold);
    std::shared_ptr<const SheetSet> Make(float density, Sources& sources);
    std::shared_ptr<const SheetSet> NearestLocked(float density) const;
    void QueueLocked(float density);
    void PruneLocked();
    bool WantedLocked(float density) const;

    mutable std::mutex lock_;
    std::condition_variable wake_, made_;
    std::map<float, std::shared_ptr<const SheetSet>> ready_;
    int singleWidth_[2] = {0, 0}, singleHeight_[2] = {0, 0};  // background, sprite sheet
    bool denseUnfit_[2] = {false, false};  // a 2x picture found missing or unfit: not tried again
    float inUse_ = 0, expected_ = 0, asked_ = 0;
    std::map<float, bool> queued_;  // densities waiting for the thread
    std::map<float, bool> failed_;  // densities with nothing left to make them from
    float making_ = 0;              // the density the thread is making, 0 when idle
    long generation_ = 0;           // grows with each Adopt and Clear: older work is dropped
    bool held_ = false;
    bool picturesFromFiles_ = false;
    std::atomic<bool> stopping_{false};
    // None in a build without threads (the web page): there Wait makes the queued sheets
    // itself, on the caller's thread.
    std::thread worker_;
};
