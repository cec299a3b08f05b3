/*
 * Makes and keeps the stretched rows of bitmap draws at dense frames. StretchRow mixes one source
 * row across its columns; StretchedRows::Reset sizes the storage and marks every row unmade, after
 * which Row makes each row on first use, exactly once, however many band threads ask for it.
 * StretchCache::Keep holds at most four entries and, when full, overwrites the one whose lastUse
 * is lowest.
 */
#include "gfx/stretch_cache.h"

#include <algorithm>
#include <thread>

void StretchRow(std::uint32_t* out, const std::uint32_t* source, const StretchColumn* columns,
                int count) {
    for (int i = 0; i < count; ++i) {
        out[i] = MixTwo(source[columns[i].first], source[columns[i].second],
                        static_cast<std::uint32_t>(columns[i].weight));
    }
}

void StretchedRows::Reset(const PremultipliedImage& image, std::vector<StretchColumn> columns,
                          int firstRow, int lastRow) {
    image_ = &image;
    columns_ = std::move(columns);
    firstRow_ = firstRow;
    // A last row before the first gives zero rows; rows 10..19 give 10.
    rows_ = std::max(0, lastRow - firstRow + 1);
    width_ = static_cast<int>(columns_.size());
    chunkWidth_ = ChunkWidthFor(width_);
    const std::size_t pixels = static_cast<std::size_t>(rows_) * width_;
    // Storage only grows: a smaller draw reuses the larger store, its old pixels left in place
    // until each row is made.
    if (pixels > pixels_.size()) pixels_ = PixelStore(pixels, PageSize::Large);
    inked_.resize(static_cast<std::size_t>(rows_));
    if (rows_ > stateCapacity_) {
        states_ = std::make_unique<std::atomic<std::uint8_t>[]>(static_cast<std::size_t>(rows_));
        stateCapacity_ = rows_;
    }
    // Every slot must read kNotMade, or Row would hand out rows of the previous draw.
    for (int i = 0; i < rows_; ++i) states_[i].store(kNotMade, std::memory_order_relaxed);
}

std::uint64_t StretchedRows::Make(std::uint32_t* row, int sourceRow) const {
    StretchRow(row, &image_->pixels[static_cast<std::size_t>(sourceRow) * image_->width],
               columns_.data(), width_);
    std::uint64_t inked = 0;
    for (int x = 0; x < width_; ++x) {
        // Bit x / chunkWidth_ marks the column's stretch: with chunkWidth_ 16, column 40 sets bit
        // 2.
        if (row[x] != 0) inked |= std::uint64_t{1} << (x / chunkWidth_);
    }
    return inked;
}

const std::uint32_t* StretchedRows::Row(int sourceRow) {
    const std::size_t slot = Slot(sourceRow);
    std::uint32_t* row = &pixels_[slot * width_];
    std::atomic<std::uint8_t>& state = states_[slot];
    // The acquire load pairs with the release store below, so a made row's pixels and inked bits
    // are visible.
    if (state.load(std::memory_order_acquire) == kMade) return row;
    std::uint8_t expected = kNotMade;
    // Only the thread that moves the state from kNotMade to kMaking writes the row; the others
    // wait for kMade.
    if (state.compare_exchange_strong(expected, kMaking, std::memory_order_acquire)) {
        inked_[slot] = Make(row, sourceRow);
        state.store(kMade, std::memory_order_release);
        return row;
    }
    // Another band is making it: a row is a few microseconds of work.
    while (state.load(std::memory_order_acquire) != kMade) std::this_thread::yield();
    return row;
}

bool StretchKey::operator==(const StretchKey& other) const {
    return image == other.image && source.left == other.source.left &&
           source.top == other.source.top && source.right == other.source.right &&
           source.bottom == other.source.bottom && left == other.left && right == other.right &&
           x0 == other.x0 && x1 == other.x1;
}

void StretchCache::Keep(const StretchKey& key, std::shared_ptr<StretchedRows> rows) {
    if (entries_.size() < kEntries) {
        entries_.push_back(Entry{key, std::move(rows), uses_});
        return;
    }
    Entry& oldest =
        *std::min_element(entries_.begin(), entries_.end(),
                          [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    oldest = Entry{key, std::move(rows), uses_};
}
