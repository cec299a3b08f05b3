#pragma once
// Rows of a bitmap stretched across for a draw at a density above 1. A stretched draw blends
// two such rows per frame row; the big draws that repeat with the same columns (the scrolled
// layers, the cover picture) keep their rows, so a frame costs one blend of two kept rows per
// pixel, what a plain scaled copy costs. Kept rows are shared by the bands of a frame: each
// row is made once, by whichever band needs it first.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "gfx/drawing_surface.h"
#include "gfx/frame_buffer.h"
#include "gfx/pixel_store.h"

// A frame column of a stretched draw: its two source columns, the weight of the second, and
// how much of the pixel the destination covers (both out of 256).
struct StretchColumn {
    int first, second;
    int weight;
    int cover;
};

// Two premultiplied pixels mixed, the second weighing `weight` of 256, lane by lane.
inline std::uint32_t MixTwo(std::uint32_t p0, std::uint32_t p1, std::uint32_t weight) {
    constexpr std::uint32_t kRedBlue = 0x00FF00FFu;
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t rb = (((p0 & kRedBlue) * keep + (p1 & kRedBlue) * weight) >> 8) & kRedBlue;
    const std::uint32_t ag =
        ((((p0 >> 8) & kRedBlue) * keep + ((p1 >> 8) & kRedBlue) * weight) >> 8) & kRedBlue;
    return rb | (ag << 8);
}

// One source row mixed across: each output pixel from its column's two source pixels.
void StretchRow(std::uint32_t* out, const std::uint32_t* source, const StretchColumn* columns,
                int count);

class StretchedRows {
  public:
    StretchedRows() = default;
    StretchedRows(const StretchedRows&) = delete;
    StretchedRows& operator=(const StretchedRows&) = delete;

    // Starts over for source rows first..last of the image, forgetting every row made.
    void Reset(const PremultipliedImage& image, std::vector<StretchColumn> columns, int firstRow,
               int lastRow);
    // The source row stretched, made on first use. Safe to call from several threads at once.
    const std::uint32_t* Row(int sourceRow);
    const std::vector<StretchColumn>& Columns() const { return columns_; }
    // Which stretches of ChunkWidth() columns of a made row hold any ink: bit c for columns
    // c * ChunkWidth() onwards. A clear stretch leaves the frame as it is.
    std::uint64_t InkedChunks(int sourceRow) const { return inked_[Slot(sourceRow)]; }
    int ChunkWidth() const { return chunkWidth_; }

  private:
    enum : std::uint8_t { kNotMade, kMaking, kMade };
    std::size_t Slot(int sourceRow) const {
        return static_cast<std::size_t>(sourceRow - firstRow_);
    }
    // Stretches a source row into `row`; returns its inked chunks.
    std::uint64_t Make(std::uint32_t* row, int sourceRow) const;
    const PremultipliedImage* image_ = nullptr;
    std::vector<StretchColumn> columns_;
    int firstRow_ = 0, rows_ = 0, width_ = 0, chunkWidth_ = 1;
    // Rows are written as they are made: never cleared first, so a large draw's first frame
    // neither clears nor touches the pages of rows it does not show. Every row shown is
    // written whole, on large pages.
    PixelStore pixels_;
    std::vector<std::uint64_t> inked_;
    std::unique_ptr<std::atomic<std::uint8_t>[]> states_;
    int stateCapacity_ = 0;
};

// What makes a big stretched draw repeat: the same image, source, and columns of the frame.
struct StretchKey {
    const PremultipliedImage* image;
    RectF source;
    float left, right;  // the destination's columns
    int x0, x1;         // the frame columns drawn
    bool operator==(const StretchKey& other) const;
};

// The kept rows of the last few big stretched draws.
class StretchCache {
  public:
    // The kept rows for a draw, started empty when the draw is new. `columns` is only read then.
    template <typename MakeColumns>
    std::shared_ptr<StretchedRows> RowsFor(const StretchKey& key, int firstRow, int lastRow,
                                           MakeColumns makeColumns) {
        std::lock_guard<std::mutex> hold(lock_);
        ++uses_;
        for (Entry& entry : entries_) {
            if (entry.key == key) {
                entry.lastUse = uses_;
                return entry.rows;
            }
        }
        auto rows = std::make_shared<StretchedRows>();
        rows->Reset(*key.image, makeColumns(), firstRow, lastRow);
        Keep(key, rows);
        return rows;
    }

    // Forgets every kept draw (the frame's size changed).
    void Clear() {
        std::lock_guard<std::mutex> hold(lock_);
        entries_.clear();
    }

  private:
    void Keep(const StretchKey& key, std::shared_ptr<StretchedRows> rows);

    struct Entry {
        StretchKey key;
        std::shared_ptr<StretchedRows> rows;  // a band still drawing with evicted rows holds them
        long lastUse;
    };
    static constexpr std::size_t kEntries = 4;  // two layers, the cover, one more
    std::mutex lock_;
    std::vector<Entry> entries_;
    long uses_ = 0;
};
