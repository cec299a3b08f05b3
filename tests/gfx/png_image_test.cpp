/*
 * Covers PNG decoding and writing, image loading with its failure reporting, and the choice
 * between 1x and 2x sheets by display density. The ImageFolder fixture creates a temporary folder,
 * makes it the current directory with an "images" folder inside, and returns and deletes it
 * afterwards. Because of this, the relative paths the loader uses land in scratch space. Helpers
 * write small PNGs with WritePng, or assemble PNG bytes by hand with zlib, so tests can feed
 * decoded values, odd formats and broken headers. Decoded pixels are 32-bit values with alpha in
 * the top byte, then red, green and blue.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <filesystem>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/image_extents.h"
#include "gfx/load_images.h"
#include "gfx/png_image.h"
#include "gfx/sheet_store.h"

namespace {

// A scratch folder that is also the current directory while a test runs.
class ImageFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/gryvel-png-XXXXXX";
        // mkdtemp replaces the X's in pattern in place and creates the folder, and folder_ keeps a
        // copy of the resulting path.
        folder_ = mkdtemp(pattern);
        // The old directory is saved so TearDown can return to it. Otherwise later tests would run
        // inside a deleted folder.
        ASSERT_NE(getcwd(oldDir_, sizeof oldDir_), nullptr);
        ASSERT_EQ(chdir(folder_.c_str()), 0);
        mkdir("images", 0755);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(oldDir_), 0);
        std::filesystem::remove_all(folder_);
    }
    static void WriteSmallPng(const std::string& path) {
        const std::uint32_t pixels[4] = {0xFFFF0000u, 0x8000FF00u, 0x000000FFu, 0xFFFFFFFFu};
        // A 2x2 image with an opaque red, a half-transparent green, a fully transparent blue and
        // an opaque white pixel. The decode test reads these values back unchanged.
        ASSERT_TRUE(WritePng(path, 2, 2, pixels));
    }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteAll(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A PNG signature and an IHDR chunk claiming the given size, with a correct CRC.
    static std::string HeaderClaiming(std::uint32_t width, std::uint32_t height) {
        std::string chunk = "IHDR";
        // Width and then height are written big-endian, with shifts of 24, 16, 8 and 0 giving the
        // high byte first.
        for (std::uint32_t v : {width, height}) {
            for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>(v >> shift);
        }
        // Bit depth 8 and colour type 6 (RGBA), followed by zero compression, filter and interlace
        // methods. The header is 13 bytes, which matches the length written below.
        chunk += std::string("\x08\x06\x00\x00\x00", 5);
        // The PNG CRC covers the chunk tag and data but not the length field. That is why the CRC
        // is taken before the length is prepended.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size());
        std::string png = "\x89PNG\r\n\x1a\n";
        png += std::string("\x00\x00\x00\x0d", 4) + chunk;
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(crc >> shift);
        return png;
    }

    // A whole PNG of one row of pixels: `rowBytes` (filter byte included) under the given bit
    // depth and colour type, with any extra chunks (a gAMA, say) before the pixels.
    static std::string PngOf(std::uint32_t width, int depth, int colourType,
                             const std::string& rowBytes, const std::string& extraChunks = "") {
        std::string ihdr;
        for (std::uint32_t v : {width, 1u}) {
            for (int shift = 24; shift >= 0; shift -= 8) ihdr += static_cast<char>(v >> shift);
        }
        ihdr += static_cast<char>(depth);
        ihdr += static_cast<char>(colourType);
        ihdr += std::string(3, '\0');
        // compressBound gives the worst-case zlib output size. compress then overwrites packedSize
        // with the real length, and only that much is copied into IDAT.
        std::vector<Bytef> packed(compressBound(rowBytes.size()));
        uLongf packedSize = packed.size();
        compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(rowBytes.data()),
                 rowBytes.size());
        return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", ihdr) + extraChunks +
               Chunk("IDAT", std::string(packed.begin(), packed.begin() + packedSize)) +
               Chunk("IEND", "");
    }
    static std::string Chunk(const std::string& tag, const std::string& body) {
        std::string out;
        // The length counts only the body, in four big-endian bytes. The CRC that follows covers
        // the tag and the body together.
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(body.size() >> shift);
        const std::string tagged = tag + body;
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(tagged.data()), tagged.size());
        out += tagged;
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(crc >> shift);
        return out;
    }

    std::string folder_;
    char oldDir_[4096];
};

// The pixels drawn are the pixels stored: no gamma or colour-space conversion, whatever the
// file says of its gamma; 16-bit samples scaled to 8 bits.
TEST_F(ImageFolder, StoredValuesAreDrawnWhateverTheGammaChunkSays) {
    const std::string gammaOne = Chunk("gAMA", std::string("\x00\x01\x86\xa0", 4));  // 1.0
    const std::string srgb = Chunk("sRGB", std::string(1, '\0'));
    struct Case {
        const char* name;
        std::string png;
        std::uint32_t expected;
    } const cases[] = {
        {"16-bit grey, no gamma chunk", PngOf(1, 16, 0, std::string("\0\x3c\x00", 3)), 0xFF3C3C3Cu},
        {"8-bit RGB, gamma 1.0", PngOf(1, 8, 2, std::string("\0\x3d\x10\xf0", 4), gammaOne),
         0xFF3D10F0u},
        {"8-bit RGBA, sRGB", PngOf(1, 8, 6, std::string("\0\x3d\x10\xf0\x80", 5), srgb),
         0x803D10F0u},
        {"16-bit RGB, gamma 1.0",
         PngOf(1, 16, 2, std::string("\0\x3d\x3d\x10\x10\xf0\xf0", 7), gammaOne), 0xFF3D10F0u},
    };
    for (const Case& c : cases) {
        WriteAll("g.png", c.png);
        const DecodedImage image = DecodePng("g.png");
        ASSERT_EQ(image.pixels.size(), 1u) << c.name;
        EXPECT_EQ(image.pixels[0], c.expected) << c.name << ": got " << std::hex << image.pixels[0];
    }
}

TEST_F(ImageFolder, DecodesPixelsWithStraightAlpha) {
    WriteSmallPng("a.png");
    const DecodedImage image = DecodePng("a.png");
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(image.pixels[1], 0x8000FF00u);
    EXPECT_EQ(image.pixels[3], 0xFFFFFFFFu);
}

TEST_F(ImageFolder, BadFilesFailWithTheirPathAndReason) {
    WriteSmallPng("good.png");
    // header-only.png keeps 33 bytes: the 8-byte signature plus the 25-byte IHDR chunk (4 length,
    // 4 tag, 13 data, 4 CRC), with no pixel data after it.
    const std::string good = ReadAll("good.png");
    WriteAll("empty.png", "");
    WriteAll("truncated.png", good.substr(0, good.size() / 2));
    WriteAll("header-only.png", good.substr(0, 33));
    WriteAll("jpeg.png",
             std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + std::string(64, 'x'));
    // These headers have valid CRCs, so they fail on the sizes they claim and not on corrupt
    // bytes.
    WriteAll("huge.png", HeaderClaiming(60000, 60000));
    WriteAll("zero.png", HeaderClaiming(0, 10));
    mkdir("folder.png", 0755);
    mkfifo("pipe.png", 0644);  // with no writer: opening it to read would wait for ever
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"missing.png", "No such file"},
        {"empty.png", "is empty"},
        {"truncated.png", "cannot decode"},
        {"header-only.png", "cannot decode"},
        {"jpeg.png", "not a PNG file"},
        {"huge.png", "too large: 60000 x 60000 pixels"},
        {"zero.png", "cannot decode (Invalid IHDR data)"},
        {"folder.png", "is a directory"},
        {"pipe.png", "is a named pipe"},
    };
    for (const auto& c : cases) {
        try {
            DecodePng(c.path);
            // Reached only if DecodePng returns instead of throwing, which this test treats as a
            // failure.
            ADD_FAILURE() << c.path << " decoded";
        } catch (const ImageLoadFailure& failure) {
            const std::string what = failure.what();
            // Every failure message must start with the path followed by ": ", and must contain
            // the expected reason somewhere after it.
            EXPECT_EQ(what.rfind(std::string(c.path) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
}

TEST_F(ImageFolder, LoadImagesStopsAtTheFirstFailureWithOneMessage) {
    // Only the sprite sheet exists. The background is loaded first, so its failure stops loading
    // before jiki1 is ever opened.
    WriteSmallPng("images/jiki1.png");  // the background is missing
    std::vector<std::string> messages;
    GameImages images;
    ::testing::internal::CaptureStderr();
    // LoadImages returns 0 on failure and passes one user message to the callback, while the
    // failing path goes to stderr. The sprite sheet keeps width 0 because it was never read.
    EXPECT_EQ(LoadImages(images, [&](const std::string& text) { messages.push_back(text); }), 0);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages, std::vector<std::string>{"画像ファイルが開けません"});
    EXPECT_NE(errors.find("images/back01.png"), std::string::npos);
    EXPECT_EQ(errors.find("jiki1"), std::string::npos);  // the second image is not tried
    EXPECT_EQ(images.spriteSheet.width, 0);
}

TEST_F(ImageFolder, LoadImagesKeepsBothImages) {
    WriteSmallPng("images/back01.png");
    WriteSmallPng("images/jiki1.png");
    GameImages images;
    // The callback fails the test if it is called at all, so success must produce no user message.
    EXPECT_EQ(LoadImages(images, [](const std::string&) { FAIL(); }), 1);
    EXPECT_EQ(images.background.width, 2);
    EXPECT_EQ(images.spriteSheet.height, 2);
}

// The 2x sheets: the shipped ones are twice the 1x sheets and made into the sheets of dense
// frames; a missing, broken or unfit one falls back to its 1x picture (the other still used),
// and frames below density 1.5 never read them. Every density's sheets have its own size.
TEST_F(ImageFolder, DenseSheetsAreTwiceTheirPicturesAndFallBackOtherwise) {
    {  // the shipped ones
        const std::string assets = GRYVEL_ASSET_DIR;
        // GRYVEL_ASSET_DIR names the shipped assets, and the 2x files there must be exactly double
        // the 1x extents.
        const DecodedImage sheet = DecodePng(assets + "/" + kDenseSpriteSheetPath);
        const DecodedImage back = DecodePng(assets + "/" + kDenseBackgroundPath);
        EXPECT_EQ(sheet.width, 2 * kSpriteSheetExtent.width);
        EXPECT_EQ(sheet.height, 2 * kSpriteSheetExtent.height);
        EXPECT_EQ(back.width, 2 * kBackgroundExtent.width);
        EXPECT_EQ(back.height, 2 * kBackgroundExtent.height);
    }
    // The 1x pictures in one colour, the 2x in another: a sheet's colour says where it is from.
    constexpr std::uint32_t kSingle = 0xFF336699u, kDense = 0xFF996633u;
    const auto png = [&](const char* path, int width, int height, std::uint32_t colour) {
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, colour);
        ASSERT_TRUE(WritePng(path, width, height, pixels.data()));
    };
    struct Case {
        const char* name;
        const char* sheet2x;  // what jiki1@2x.png is: "fits", "small", "text" or "none"
        float density;
        int backgroundWidth, sheetWidth;
        std::uint32_t backgroundFrom, sheetFrom;
        bool warned;
    };
    // Each sheet's width is the 1x width times the density: 4 and 3 become 8 and 6 at density 2, 6
    // and 5 at density 1.5, 12 and 9 at density 3, and 5 and 4 at density 1.25. Below density 1.5
    // the colours come from the 1x pictures. A missing 2x sprite sheet falls back silently, while
    // a wrong-sized or unreadable one falls back with a warning. In both fallback cases the 2x
    // background is still used.
    const Case cases[] = {
        {"both 2x sheets, density 2", "fits", 2.0f, 8, 6, kDense, kDense, false},
        {"both 2x sheets, density 1.5", "fits", 1.5f, 6, 5, kDense, kDense, false},
        {"both 2x sheets, density 3", "fits", 3.0f, 12, 9, kDense, kDense, false},
        {"both 2x sheets, density 1.25", "fits", 1.25f, 5, 4, kSingle, kSingle, false},
        {"both 2x sheets, density 1", "fits", 1.0f, 4, 3, kSingle, kSingle, false},
        {"no 2x sprite sheet", "none", 2.0f, 8, 6, kDense, kSingle, false},
        {"a 2x sprite sheet of the wrong size", "small", 2.0f, 8, 6, kDense, kSingle, true},
        {"a 2x sprite sheet that is not a PNG", "text", 2.0f, 8, 6, kDense, kSingle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The images folder is rebuilt for every case, so a 2x sheet written for an earlier case
        // cannot leak into this one.
        std::filesystem::remove_all("images");
        mkdir("images", 0755);
        png(kBackgroundPath, 4, 3, kSingle);
        png(kSpriteSheetPath, 3, 4, kSingle);
        png(kDenseBackgroundPath, 8, 6, kDense);
        // The fitting 2x sheet, 6x8, is exactly twice the 3x4 1x sheet. The "small" one is one
        // pixel too narrow.
        if (std::string(c.sheet2x) == "fits") png(kDenseSpriteSheetPath, 6, 8, kDense);
        if (std::string(c.sheet2x) == "small") png(kDenseSpriteSheetPath, 5, 8, kDense);
        if (std::string(c.sheet2x) == "text") WriteAll(kDenseSpriteSheetPath, "not a picture");
        GameImages images;
        // LoadImages succeeds here because the 1x pictures exist. The 2x files are read later,
        // through the SheetStore.
        ASSERT_EQ(LoadImages(images, [](const std::string&) { FAIL(); }), 1);
        SheetStore store;
        store.Adopt(std::move(images));
        ::testing::internal::CaptureStderr();
        // stderr is captured only around Wait, so any 2x warning has to be printed by the time
        // Wait returns the sheets for this density.
        const std::shared_ptr<const SheetSet> sheets = store.Wait(c.density);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(sheets, nullptr);
        EXPECT_EQ(sheets->density, c.density);
        EXPECT_EQ(sheets->background->width, c.backgroundWidth);
        EXPECT_EQ(sheets->spriteSheet->width, c.sheetWidth);
        // Pixel (1, 1) exists in every sheet size used here, and its colour shows whether the
        // sheet came from the 1x or the 2x file.
        EXPECT_EQ(sheets->background->At(1, 1), c.backgroundFrom);
        EXPECT_EQ(sheets->spriteSheet->At(1, 1), c.sheetFrom);
        EXPECT_EQ(errors.find("jiki1@2x.png") != std::string::npos, c.warned) << errors;
    }
}

}  // namespace
