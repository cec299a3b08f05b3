#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "gfx/frame_buffer.h"
#include "gfx/load_images.h"
#include "gfx/page_mapping.h"
#include "gfx/pixel_store.h"
#include "gfx/premultiply.h"
#include "gfx/sheet_resample.h"
#include "gfx/sheet_store.h"
#include "gfx/software_device.h"

namespace {

constexpr std::uint32_t kSingle = 0xFF336699u, kDense = 0xFF996633u;

// The process's mapped and resident sizes, in pages (0 when they cannot be read).
struct PageCounts {
    long mapped = 0, resident = 0;
};
PageCounts ProcessPages() {
    PageCounts pages;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return pages;
    if (std::fscanf(statm, "%ld %ld", &pages.mapped, &pages.resident) != 2) pages = PageCounts{};
    std::fclose(statm);
    return pages;
}

double ResidentMb() {
    return static_cast<double>(ProcessPages().resident) *
           static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// A scratch folder, the current directory while a test runs, holding 1x pictures of 40 x 30
// and 20 x 40 in one colour and their 2x pictures in another.
class SheetFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/gryvel-sheets-XXXXXX";
        folder_ = mkdtemp(pattern);
        ASSERT_NE(getcwd(oldDir_, sizeof oldDir_), nullptr);
        ASSERT_EQ(chdir(folder_.c_str()), 0);
        mkdir("images", 0755);
        Png(kBackgroundPath, 40, 30, kSingle);
        Png(kSpriteSheetPath, 20, 40, kSingle);
        Png(kDenseBackgroundPath, 80, 60, kDense);
        Png(kDenseSpriteSheetPath, 40, 80, kDense);
        GameImages images;
        ASSERT_EQ(LoadImages(images, [](const std::string&) { FAIL(); }), 1);
        store_.Adopt(std::move(images), true);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(oldDir_), 0);
        std::filesystem::remove_all(folder_);
    }
    static void Png(const char* path, int width, int height, std::uint32_t colour) {
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, colour);
        ASSERT_TRUE(WritePng(path, width, height, pixels.data()));
    }
    // Waits (a few seconds at most) for the store's thread to make a density's sheets.
    bool BecomesReady(float density) {
        for (int i = 0; i < 500 && !store_.Ready(density); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return store_.Ready(density);
    }

    std::string folder_;
    char oldDir_[4096] = {};
    SheetStore store_;
};

// A density's sheets are made off the caller's thread: until they are, the nearest ready ones
// come back at once, and a device built meanwhile draws from them, scaled, then takes up its
// own between frames.
TEST_F(SheetFolder, ANewDensityDrawsFromTheNearestSheetsUntilItsOwnAreMade) {
    store_.HoldWork(true);
    const auto meanwhile = store_.For(2.0f);
    ASSERT_NE(meanwhile, nullptr);
    EXPECT_EQ(meanwhile->density, 1.0f);
    EXPECT_FALSE(store_.Ready(2.0f));

    TextFormat text;
    ASSERT_TRUE(text.Create());
    SoftwareDevice device(store_, text);
    device.SetWaitForSheets(false);
    device.SetDensity(2.0f);
    ASSERT_TRUE(device.CreateDeviceResources());
    EXPECT_EQ(device.SheetDensity(), 1.0f);
    const auto frame = [&device] {
        device.BeginDraw().DrawBitmap(BitmapId::SpriteSheet, {0, 0, 20, 40}, 1.0f, {0, 0, 20, 40});
        device.Render();
        return device.Frame().At(10, 10);
    };
    EXPECT_EQ(frame(), kSingle & 0xFFFFFFu);

    store_.HoldWork(false);
    ASSERT_TRUE(BecomesReady(2.0f));
    EXPECT_EQ(frame(), kDense & 0xFFFFFFu);
    EXPECT_EQ(device.SheetDensity(), 2.0f);
}

// Only the sheets drawn from and those of a density expected next are kept.
TEST_F(SheetFolder, OnlyTheSheetsInUseAndTheExpectedOnesAreKept) {
    ASSERT_EQ(store_.Wait(2.0f)->density, 2.0f);
    EXPECT_FALSE(store_.Ready(1.0f));
    store_.Expect(1.5f);
    ASSERT_TRUE(BecomesReady(1.5f));
    EXPECT_EQ(store_.For(2.0f)->density, 2.0f);
    EXPECT_TRUE(store_.Ready(1.5f));
    store_.Expect(0);
    EXPECT_FALSE(store_.Ready(1.5f));
    EXPECT_TRUE(store_.Ready(2.0f));
}

// The 1x pictures are read again when their density comes back; one that is gone (or another
// size) meanwhile gives way to the sheets held, with a warning naming it. With nothing held
// and every picture gone, waiting for a density ends with nothing rather than for ever.
TEST_F(SheetFolder, APictureGoneMeanwhileIsMadeFromTheSheetsHeld) {
    ASSERT_EQ(store_.Wait(2.0f)->density, 2.0f);
    ASSERT_EQ(std::remove(kBackgroundPath), 0);
    Png(kSpriteSheetPath, 21, 40, kSingle);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(store_.For(1.0f)->density, 2.0f);  // drawn from meanwhile
    const bool ready = BecomesReady(1.0f);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ready);
    const auto again = store_.For(1.0f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->background->width, 40);
    EXPECT_EQ(again->background->At(5, 5), kDense);
    EXPECT_EQ(again->spriteSheet->width, 20);
    EXPECT_EQ(again->spriteSheet->At(5, 5), kDense);
    EXPECT_NE(errors.find("images/back01.png"), std::string::npos) << errors;
    EXPECT_NE(errors.find("images/jiki1.png is now 21 x 40"), std::string::npos) << errors;

    ASSERT_EQ(std::remove(kSpriteSheetPath), 0);
    ASSERT_EQ(std::remove(kDenseBackgroundPath), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(store_.Wait(1.5f), nullptr);
    ::testing::internal::GetCapturedStderr();
}

// At a density with its own sheets, a bitmap the game draws at its own size is a plain copy of
// the sheet's pixels, at 1.5 as at 1.
TEST_F(SheetFolder, UnscaledDrawsAreCopiesOfTheDensitysOwnSheet) {
    std::vector<std::uint32_t> pattern(20 * 40);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        pattern[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    }
    GameImages images;
    ASSERT_EQ(LoadImages(images, [](const std::string&) { FAIL(); }), 1);
    images.spriteSheet = Premultiply(pattern.data(), 20, 40);
    ASSERT_EQ(std::remove(kDenseSpriteSheetPath), 0);  // made from the pattern
    store_.Adopt(std::move(images));
    TextFormat text;
    ASSERT_TRUE(text.Create());
    SoftwareDevice device(store_, text);
    device.SetDensity(1.5f);
    ASSERT_TRUE(device.CreateDeviceResources());
    const auto sheet = store_.For(1.5f)->spriteSheet;
    ASSERT_EQ(sheet->width, 30);
    // At 10 x 20 game pixels: 15 x 30 device pixels, each the sheet's own.
    device.BeginDraw().DrawBitmap(BitmapId::SpriteSheet, {10, 20, 30, 60}, 1.0f, {0, 0, 20, 40});
    device.Render();
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 30; ++x) {
            ASSERT_EQ(device.Frame().At(15 + x, 30 + y), sheet->At(x, y) & 0xFFFFFFu)
                << x << "," << y;
        }
    }
    // Where the game's sums place a sprite a float's rounding off its own size, it is drawn
    // as the copy it all but is: the same pixels as at its own size, between whole pixels too.
    const auto frameOf = [&](float left, float top, float width, float height) {
        device.BeginDraw().DrawBitmap(
            BitmapId::SpriteSheet, {left, top, left + width, top + height}, 1.0f, {0, 0, 20, 40});
        device.Render();
        return std::vector<std::uint32_t>(device.Frame().pixels.begin(),
                                          device.Frame().pixels.end());
    };
    for (const PointF at : {PointF{10, 20}, PointF{10.3f, 20.6f}, PointF{61.77f, 103.1f}}) {
        const std::vector<std::uint32_t> own = frameOf(at.x, at.y, 20, 40);
        EXPECT_EQ(frameOf(at.x, at.y, 20.00002f, 40), own) << at.x << "," << at.y << " wider";
        EXPECT_EQ(frameOf(at.x, at.y, 20, 39.99997f), own) << at.x << "," << at.y << " shorter";
    }
}

// The filter: a solid colour stays that colour growing and shrinking, colours never exceed
// their alpha, clear stretches stay clear, and growing by whole steps is linear between pixels.
TEST(SheetResample, SolidsStaySolidEdgesStayPremultipliedAndClearStaysClear) {
    std::vector<std::uint32_t> straight(16 * 16, 0u);
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x) straight[y * 16 + x] = 0xFFCC8844u;
    }
    const PremultipliedImage source = Premultiply(straight.data(), 16, 16);
    for (const int size : {8, 12, 24, 48}) {
        SCOPED_TRACE(size);
        const PremultipliedImage made = ResampleImage(source, size, size);
        ASSERT_EQ(made.width, size);
        const int centre = size / 2;
        EXPECT_EQ(made.At(centre, centre), 0xFFCC8844u);
        EXPECT_EQ(made.At(0, 0), 0u);
        EXPECT_EQ(made.At(size - 1, size - 1), 0u);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint32_t p = made.At(x, y), a = p >> 24;
                ASSERT_LE((p >> 16) & 0xFF, a);
                ASSERT_LE((p >> 8) & 0xFF, a);
                ASSERT_LE(p & 0xFF, a);
            }
        }
    }
    // Twice the size: each new pixel a quarter and three quarters of its two neighbours.
    const std::uint32_t ramp[2] = {0xFF000000u, 0xFF0000FFu};
    const PremultipliedImage two = ResampleImage(Premultiply(ramp, 2, 1), 4, 1);
    EXPECT_EQ(two.At(0, 0), 0xFF000000u);
    EXPECT_EQ(two.At(1, 0), 0xFF000040u);
    EXPECT_EQ(two.At(2, 0), 0xFF0000BFu);
    EXPECT_EQ(two.At(3, 0), 0xFF0000FFu);
}

// Pages only transparent pixels fill take no memory: a 64 MB picture with one inked pixel, and
// a large PNG that is clear but for a small square (its rows mapped, its clear stretches never
// touched), each cost well under a few megabytes.
TEST(PixelStore, PagesNeverTouchedTakeNoMemory) {
    const double before = ResidentMb();
    PixelStore pixels(16u << 20);
    pixels[12345] = 0xFFFFFFFFu;
    EXPECT_LT(ResidentMb() - before, 1.0);

    char pattern[] = "/tmp/gryvel-clear-XXXXXX.png";
    const int fd = mkstemps(pattern, 4);
    ASSERT_GE(fd, 0);
    close(fd);
    std::vector<std::uint32_t> clear(2048 * 2048, 0u);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) clear[y * 2048 + x] = 0xFF102030u;
    }
    ASSERT_TRUE(WritePng(pattern, 2048, 2048, clear.data()));
    clear = {};
    const double beforeDecode = ResidentMb();
    const PremultipliedImage image = DecodePremultipliedPng(pattern);
    EXPECT_EQ(image.At(10, 10), 0xFF102030u);
    EXPECT_EQ(image.inkedChunks[10], 0x3u);  // chunks of 32 columns: the square fills two
    EXPECT_EQ(image.inkedChunks[100], 0u);
    EXPECT_LT(ResidentMb() - beforeDecode, 4.0);  // 16 MB if every page were touched
    std::remove(pattern);
}

// Buffers drawn whole ask for large pages: each starts on a 2 MB boundary, is zero and writable
// to its last byte, and is given back whole (the ends mapped around it for the alignment too),
// whatever its size; the vectors of frames take them from 2 MB up, the heap below.
TEST(PixelStore, LargePagesAreAlignedZeroAndGivenBackWhole) {
    const std::size_t sizes[] = {1, 4096, (2u << 20) - 1, 2u << 20, (2u << 20) + 4097, 7u << 20};
    const long before = ProcessPages().mapped;  // a mapping given back wrongly stays in it
    for (int round = 0; round < 50; ++round) {
        for (const std::size_t bytes : sizes) {
            auto* pages = static_cast<unsigned char*>(MapPages(bytes, PageSize::Large));
            ASSERT_NE(pages, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pages) % (2u << 20), 0u) << bytes;
            EXPECT_EQ(pages[0] | pages[bytes - 1], 0) << bytes;
            pages[bytes - 1] = 1;
            UnmapPages(pages, bytes);
        }
    }
    EXPECT_LT(ProcessPages().mapped - before, 16) << "mappings left behind";

    PixelStore store(3u << 20, PageSize::Large);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(store.data()) % (2u << 20), 0u);
    EXPECT_EQ(store[store.size() - 1], 0u);

    FrameBuffer frame;
    frame.Resize(1200, 1440);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(frame.pixels.data()) % (2u << 20), 0u);
    EXPECT_EQ(frame.At(1199, 1439), 0u);
    frame.Resize(16, 16);  // below 2 MB: the heap
    frame.pixels.shrink_to_fit();
    EXPECT_EQ(frame.pixels.size(), 256u);
}

}  // namespace
