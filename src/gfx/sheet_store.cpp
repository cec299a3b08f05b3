/*
 * Keeps background and sprite-sheet bitmaps per density behind one mutex, and makes missing
 * densities on a worker thread, or inline in Wait when there is none. For, Wait and Expect record
 * the asked, in-use and expected densities and queue work through QueueLocked. MakeNextLocked
 * snapshots the sources under the lock, runs Make unlocked, and stores the result only if no Adopt
 * or Clear changed the generation meanwhile. PruneLocked drops ready sets neither in use nor
 * expected and queued densities no one wants. wake_ rouses the worker for new work; made_ rouses
 * waiters when a making ends.
 */
#include "gfx/sheet_store.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/debug_trace.h"
#include "gfx/sheet_resample.h"

namespace {

// Indexed by `which`: 0 is the background, 1 the sprite sheet, as in SheetOf and the per-sheet
// arrays.
constexpr const char* kSinglePaths[2] = {kBackgroundPath, kSpriteSheetPath};
constexpr const char* kDensePaths[2] = {kDenseBackgroundPath, kDenseSpriteSheetPath};

std::shared_ptr<const PremultipliedImage> SheetOf(const SheetSet& set, int which) {
    return which == 0 ? set.background : set.spriteSheet;
}

// The sheets nearest in density among `sets`; on a tie the denser ones (shrinking loses less
// than growing). Null when there are none.
std::shared_ptr<const SheetSet> Nearest(
    const std::map<float, std::shared_ptr<const SheetSet>>& sets, float density) {
    std::shared_ptr<const SheetSet> nearest;
    float best = 0;
    for (const auto& [setDensity, set] : sets) {
        const float distance = std::abs(setDensity - density);
        // The first entry is always taken; `<=` then lets a later, denser key win a tie because
        // the map is ordered by density: sets at 1 and 2, asked for 1.5, give the 2 set.
        if (nearest == nullptr || distance <= best) {
            nearest = set;
            best = distance;
        }
    }
    return nearest;
}

}  // namespace

// What a density's sheets are made from, taken under the lock when the work starts.
struct SheetStore::Sources {
    // Copied from the store when a making starts, so Make reads no guarded member while unlocked;
    // denseUnfit carries back anything Make learned.
    long generation;
    std::map<float, std::shared_ptr<const SheetSet>> ready;
    int width[2], height[2];
    bool denseUnfit[2];
};

#ifdef GRYVEL_ONE_THREAD
SheetStore::SheetStore() = default;
#else
// The thread starts in the initializer list; worker_ is the last member declared, so every other
// member is initialised before it runs.
SheetStore::SheetStore() : worker_([this] { WorkerLoop(); }) {}
#endif

SheetStore::~SheetStore() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Set under the lock so no waiter misses it between checking its predicate and sleeping.
        stopping_ = true;
    }
    // Both waits are woken: the worker leaves its loop and Wait callers return; a making under way
    // sees stopping_ through the loaders and the resampler.
    wake_.notify_all();
    made_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SheetStore::Adopt(GameImages images, bool fromFiles) {
    // The sizes are read before the images are moved into shared pointers.
    auto set = std::make_shared<SheetSet>();
    set->density = 1.0f;
    const int widths[2] = {images.background.width, images.spriteSheet.width};
    const int heights[2] = {images.background.height, images.spriteSheet.height};
    set->background = std::make_shared<const PremultipliedImage>(std::move(images.background));
    set->spriteSheet = std::make_shared<const PremultipliedImage>(std::move(images.spriteSheet));
    std::lock_guard<std::mutex> hold(lock_);
    // A new generation makes any making in flight discard its result.
    ++generation_;
    ready_.clear();
    queued_.clear();
    failed_.clear();
    ready_[1.0f] = std::move(set);
    for (int which = 0; which < 2; ++which) {
        singleWidth_[which] = widths[which];
        singleHeight_[which] = heights[which];
        // Fitness of the 2x pictures is judged afresh against the new sizes.
        denseUnfit_[which] = false;
    }
    // Zero stands for no density: nothing is asked, in use or expected after this.
    inUse_ = expected_ = asked_ = 0;
    picturesFromFiles_ = fromFiles;
}

void SheetStore::Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    ++generation_;
    ready_.clear();
    queued_.clear();
    failed_.clear();
    inUse_ = expected_ = asked_ = 0;
    // Wakes Wait callers, whose predicate sees the changed generation and gives up.
    made_.notify_all();
}

bool SheetStore::Empty() const {
    std::lock_guard<std::mutex> hold(lock_);
    return ready_.empty();
}

bool SheetStore::Ready(float density) const {
    std::lock_guard<std::mutex> hold(lock_);
    return ready_.count(density) != 0;
}

std::shared_ptr<const SheetSet> SheetStore::For(float density) {
    std::lock_guard<std::mutex> hold(lock_);
    if (ready_.empty()) return nullptr;
    // Recorded so the density stays wanted and, once queued, is made before the others.
    asked_ = density;
    const auto found = ready_.find(density);
    if (found != ready_.end()) {
        inUse_ = density;
        // Switching to a ready density lets go of the previous in-use set unless it is expected.
        PruneLocked();
        return found->second;
    }
    // Not ready: inUse_ is left alone and nothing is pruned; the making is queued and the nearest
    // ready set returned.
    QueueLocked(density);
    return NearestLocked(density);
}

std::shared_ptr<const SheetSet> SheetStore::Wait(float density) {
    std::unique_lock<std::mutex> hold(lock_);
    if (ready_.empty()) return nullptr;
    asked_ = density;
    // The caller draws nothing until they are made: the other sheets need not wait with it
    // when they can be read again from their files (if their density comes back).
    if (picturesFromFiles_ && ready_.count(density) == 0 && failed_.count(density) == 0) {
        inUse_ = density;
        PruneLocked();
    }
    QueueLocked(density);
    // The generation is captured so that an Adopt or Clear during the wait ends it.
    const long generation = generation_;
    const auto done = [&] {
        return ready_.count(density) != 0 || failed_.count(density) != 0 || stopping_ ||
               generation != generation_;
    };
    // With a worker, sleep until made_ signals; without one, make queued densities here, this one
    // first since it is asked_, until it is done or the queue runs dry.
    if (worker_.joinable()) {
        made_.wait(hold, done);
    } else {
        while (!done() && !queued_.empty()) MakeNextLocked(hold);
    }
    const auto found = ready_.find(density);
    // Null when the making failed, the store stopped, or a new generation replaced the queue.
    if (found == ready_.end()) return nullptr;
    inUse_ = density;
    PruneLocked();
    return found->second;
}

void SheetStore::Expect(float density) {
    std::lock_guard<std::mutex> hold(lock_);
    // Repeating the same expectation does nothing; 0 clears it.
    if (density == expected_) return;
    expected_ = density;
    // No making is queued for 0 or while the store is empty.
    if (density > 0 && !ready_.empty()) QueueLocked(density);
    // Prunes only once some density is in use; before that nothing is dropped.
    if (inUse_ != 0) PruneLocked();
}

void SheetStore::HoldWork(bool hold) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        held_ = hold;
    }
    // Notified after the lock is released, so a held worker sees the change at once.
    wake_.notify_all();
}

void SheetStore::QueueLocked(float density) {
    // Skips densities already ready, queued, being made or known to fail, so each has at most one
    // pending making.
    if (ready_.count(density) != 0 || queued_.count(density) != 0 || making_ == density ||
        failed_.count(density) != 0) {
        return;
    }
    queued_[density] = true;
    // Only the worker waits on wake_, so one notification suffices.
    wake_.notify_one();
}

bool SheetStore::WantedLocked(float density) const {
    return density == asked_ || density == expected_ || density == inUse_;
}

// Only the sheets drawn from and the expected ones stay; a queued density no one asks for any
// more is not made.
void SheetStore::PruneLocked() {
    for (auto it = ready_.begin(); it != ready_.end();) {
        // Example: in use 1.5, expected 2, asked 1.5: a ready 1 set is dropped, and so is a queued
        // 1.25.
        it = it->first == inUse_ || it->first == expected_ ? std::next(it) : ready_.erase(it);
    }
    for (auto it = queued_.begin(); it != queued_.end();) {
        it = WantedLocked(it->first) ? std::next(it) : queued_.erase(it);
    }
}

std::shared_ptr<const SheetSet> SheetStore::NearestLocked(float density) const {
    return Nearest(ready_, density);
}

void SheetStore::WorkerLoop() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        // Holding stops the worker only between makings; one under way runs to its end.
        wake_.wait(hold, [this] { return stopping_ || (!queued_.empty() && !held_); });
        if (stopping_) return;
        MakeNextLocked(hold);
    }
}

// Makes the next queued density, the lock let go meanwhile.
void SheetStore::MakeNextLocked(std::unique_lock<std::mutex>& hold) {
    // The density asked for last goes first.
    auto next = queued_.find(asked_);
    // Otherwise the smallest queued density, as the map is ordered.
    if (next == queued_.end()) next = queued_.begin();
    const float density = next->first;
    queued_.erase(next);
    // A density that stopped being wanted while queued is dropped here instead of made.
    if (!WantedLocked(density)) return;
    // making_ keeps QueueLocked from queueing this density again while it is made unlocked.
    making_ = density;
    // ready_ is copied as shared pointers, so sets pruned meanwhile stay alive for Make.
    Sources sources{generation_, ready_, {}, {}, {}};
    for (int which = 0; which < 2; ++which) {
        sources.width[which] = singleWidth_[which];
        sources.height[which] = singleHeight_[which];
        sources.denseUnfit[which] = denseUnfit_[which];
    }
    // Unlocked for the long work, so For, Wait and the others go on meanwhile.
    hold.unlock();
    const auto start = std::chrono::steady_clock::now();
    std::shared_ptr<const SheetSet> set = Make(density, sources);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    hold.lock();
    making_ = 0;
    // A result from an older generation or a stopping store is thrown away; made_ is still
    // notified so waiters re-check.
    if (sources.generation == generation_ && !stopping_) {
        for (int which = 0; which < 2; ++which) {
            // Unfit findings only accumulate; a 2x picture is not tried again until the next
            // Adopt.
            denseUnfit_[which] = denseUnfit_[which] || sources.denseUnfit[which];
        }
        // A failure is remembered, so QueueLocked does not queue it again and Wait stops waiting
        // for it.
        if (set == nullptr) {
            // Nothing left to make them from: the density draws from the nearest sheets.
            failed_[density] = true;
            DebugTrace("sheets for density %.2g cannot be made", density);
        } else if (WantedLocked(density)) {
            ready_[density] = std::move(set);
            DebugTrace("sheets for density %.2g made in %.0f ms", density, ms);
        }
    }
    made_.notify_all();
}

// Each sheet from the 2x picture (at 1.5 and above, while it is fit) or the 1x one, taken from
// ready sheets where they hold it, else read again from its file; a file that no longer reads
// as it did gives way to the ready sheets nearest in density. Resampled unless already at the
// density. Null when the store stops meanwhile.
std::shared_ptr<const SheetSet> SheetStore::Make(float density, Sources& sources) {
    auto set = std::make_shared<SheetSet>();
    set->density = density;
    for (int which = 0; which < 2; ++which) {
        std::shared_ptr<const PremultipliedImage> source;
        float sourceDensity = 0;
        // Looks up a set at exactly `at` in the snapshot and, if found, takes this pass's sheet
        // from it.
        const auto held = [&](float at) {
            const auto found = sources.ready.find(at);
            if (found == sources.ready.end()) return false;
            source = SheetOf(*found->second, which);
            sourceDensity = at;
            return true;
        };
        const int width = sources.width[which], height = sources.height[which];
        // The 2x picture is read only at kDenseImageDensity and above, when not marked unfit and
        // not already held ready at 2.
        if (density >= kDenseImageDensity && !sources.denseUnfit[which] && !held(2.0f)) {
            PremultipliedImage dense =
                LoadDenseImage(kDensePaths[which], width, height, &stopping_);
            // Checked right after each load, since a stopped load's result must not be used.
            if (stopping_) return nullptr;
            // An empty result marks only this sheet's 2x picture unfit; the 1x path below is tried
            // next.
            if (dense.pixels.empty()) {
                sources.denseUnfit[which] = true;
            } else {
                source = std::make_shared<const PremultipliedImage>(std::move(dense));
                sourceDensity = 2.0f;
            }
        }
        // Reached with no source either below the dense threshold or after the 2x path gave
        // nothing.
        if (source == nullptr && !held(1.0f)) {
            PremultipliedImage single =
                LoadSingleAgain(kSinglePaths[which], width, height, &stopping_);
            if (stopping_) return nullptr;
            if (!single.pixels.empty()) {
                source = std::make_shared<const PremultipliedImage>(std::move(single));
                sourceDensity = 1.0f;
            } else if (const auto nearest = Nearest(sources.ready, density)) {
                source = SheetOf(*nearest, which);
                sourceDensity = nearest->density;
            }
        }
        // With nothing to start from the whole set fails, even if the other sheet was found.
        if (source == nullptr) return nullptr;
        if (sourceDensity != density) {
            // Sizes come from the 1x sizes, not the source's: a 300 x 200 sheet at 1.5 becomes 450
            // x 300 whether resampled from the 2x or the 1x picture.
            const int madeWidth = static_cast<int>(std::lround(width * density));
            const int madeHeight = static_cast<int>(std::lround(height * density));
            PremultipliedImage made = ResampleImage(*source, madeWidth, madeHeight, &stopping_);
            // An empty result means the resampler stopped or a size was not positive, so the set
            // is abandoned.
            if (made.pixels.empty()) return nullptr;
            source = std::make_shared<const PremultipliedImage>(std::move(made));
        }
        (which == 0 ? set->background : set->spriteSheet) = std::move(source);
    }
    return set;
}
