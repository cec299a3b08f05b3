#include "gfx/stretch_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx/premultiply.h"

// A draw that is not kept holds a few rows at a time, made as they are asked for: whatever the
// order they are asked in, each comes out as the kept rows make it, with the same ink map.
TEST(StretchedRows, AWindowOfRowsGivesTheRowsAllKeptRowsGive) {
    constexpr int kWidth = 37, kHeight = 23, kColumns = 90;
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Rows with clear stretches, and a row wholly clear.
            const bool clear = y == 7 || (x / 9 + y) % 4 == 0;
            pixels[y * kWidth + x] = clear ? 0u : 0xFF000000u | (x * 7919u + y * 104729u);
        }
    }
    const PremultipliedImage image = Premultiply(pixels.data(), kWidth, kHeight);
    std::vector<StretchColumn> columns(kColumns);
    for (int x = 0; x < kColumns; ++x) {
        columns[x] =
            StretchColumn{x * kWidth / kColumns, std::min(kWidth - 1, x * kWidth / kColumns + 1),
                          (x * 97) % 256, 256};
    }
    StretchedRows kept, window;
    kept.Reset(image, columns, 2, 20);
    window.Reset(image, columns, 2, 20, 4);
    const int asked[] = {2, 3, 3, 4, 7, 8, 9, 20, 19, 5, 2, 11, 12, 12, 13};
    for (const int row : asked) {
        const std::uint32_t* expected = kept.Row(row);
        const std::uint32_t* got = window.Row(row);
        for (int x = 0; x < kColumns; ++x) ASSERT_EQ(got[x], expected[x]) << row << "," << x;
        EXPECT_EQ(window.InkedChunks(row), kept.InkedChunks(row)) << row;
    }
    // The two rows of one frame row are held together.
    const std::uint32_t* top = window.Row(15);
    const std::uint32_t* bottom = window.Row(16);
    for (int x = 0; x < kColumns; ++x) {
        ASSERT_EQ(top[x], kept.Row(15)[x]);
        ASSERT_EQ(bottom[x], kept.Row(16)[x]);
    }
}
