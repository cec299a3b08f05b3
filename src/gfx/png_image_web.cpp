/*
 * Decodes PNGs in the web build from two files: the PNG itself, for its header only, and the
 * `.rows` file beside it, holding the already inflated scanlines. Each row is unfiltered against
 * the one above, widened to 8-bit RGBA and handed to DecodeRowsToImage or DecodeRowsPremultiplied.
 * Both writers fail with a reason.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/file_probe.h"
#include "gfx/png_image.h"
#include "gfx/png_rows.h"

#include <utility>

// PNG decoding in the web page, which has no libpng. The page inflates each picture's image
// data with the browser's own decompressor (exact, as any inflate is) and leaves it beside the
// file as `path.rows`; what is left is the PNG's filters, undone here as libpng undoes them.
// The game's pictures are 8-bit RGBA (or RGB), not interlaced: other layouts are refused by
// name.

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw ImageLoadFailure(path + ": " + why);
}

// Reads a whole regular file, sized by OpenRegularStream; a short read fails naming the path, and
// a zero-byte file gives an empty vector.
std::vector<std::uint8_t> ReadWhole(const std::string& path) {
    std::string why;
    long long size = 0;
    FilePtr file(OpenRegularStream(path, why, &size));
    if (!file) Fail(path, why);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        Fail(path, "cannot be read");
    }
    return bytes;
}

// PNG stores its integers most significant byte first.
std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Returns whichever of left (a), up (b) or upper-left (c) lies nearest to a + b - c, ties going to
// a, then b. E.g. a=10, b=20, c=15 gives p=15 and distances 5, 5, 0, so c wins.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Calls `begin(width, height)`, then `row(y, rgba)` for each row as 8-bit RGBA.
template <typename Begin, typename Row>
void DecodePngRows(const std::string& path, Begin begin, Row row) {
    const std::vector<std::uint8_t> png = ReadWhole(path);
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the 8-byte signature plus an IHDR chunk (length, type, 13 data bytes, CRC), and
    // IHDR must come first. No CRC is checked.
    if (png.size() < 33 || std::memcmp(png.data(), kSignature, 8) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0) {
        Fail(path, "not a PNG file (Not a PNG file)");
    }
    // IHDR's data starts at byte 16: width, height, then bit depth at 24, colour type at 25 and
    // interlace method at 28.
    const std::uint32_t width = BigEndian(&png[16]), height = BigEndian(&png[20]);
    const int depth = png[24], colour = png[25], interlace = png[28];
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide ||
        static_cast<std::uint64_t>(width) * height > kMaxImagePixels) {
        Fail(path,
             "unsupported image size " + std::to_string(width) + " x " + std::to_string(height));
    }
    // Colour type 6 is RGBA and 2 is RGB; palette, grey and 16-bit images are refused.
    if (depth != 8 || (colour != 6 && colour != 2) || interlace != 0) {
        Fail(path, "cannot decode in the page (only 8-bit RGB or RGBA, not interlaced)");
    }
    const std::size_t channels = colour == 6 ? 4 : 3;
    const std::size_t stride = width * channels;
    const std::vector<std::uint8_t> data = ReadWhole(path + ".rows");
    // Each inflated row is one filter byte plus stride bytes, e.g. 1921 bytes for a 640-wide RGB
    // image.
    if (data.size() != (stride + 1) * height) {
        Fail(path, "cannot decode (its image data holds " + std::to_string(data.size()) +
                       " bytes, not the " + std::to_string((stride + 1) * height) +
                       " of its rows)");
    }
    begin(static_cast<int>(width), static_cast<int>(height));
    // previous starts as zeros, so the first row's Up, Average and Paeth filters see an all-zero
    // row above, as PNG requires.
    std::vector<std::uint8_t> previous(stride, 0), current(stride), rgba(width * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* in = &data[y * (stride + 1)];
        const int filter = in[0];
        ++in;
        for (std::size_t i = 0; i < stride; ++i) {
            // a is the same channel one pixel to the left, 0 at the row's start; b is directly
            // above, and c is above-left.
            const int a = i >= channels ? current[i - channels] : 0;
            const int b = previous[i];
            const int c = i >= channels ? previous[i - channels] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    // Average rounds down, e.g. a=5, b=8 predicts 6.
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = Paeth(a, b, c);
                    break;
                default:
                    Fail(path, "cannot decode (bad adaptive filter value)");
            }
            // The cast wraps the sum modulo 256, as PNG filtering is defined.
            current[i] = static_cast<std::uint8_t>(in[i] + predicted);
        }
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t* p = &current[x * channels];
            rgba[x * 4 + 0] = p[0];
            rgba[x * 4 + 1] = p[1];
            rgba[x * 4 + 2] = p[2];
            // RGB rows get an opaque alpha of 0xFF.
            rgba[x * 4 + 3] = channels == 4 ? p[3] : 0xFF;
        }
        row(static_cast<int>(y), rgba.data());
        // The swap makes this row the next one's row above without copying; current is overwritten
        // in full on the next row.
        previous.swap(current);
    }
}

}  // namespace

DecodedImage DecodePng(const std::string& path) {
    return DecodeRowsToImage(
        [&path](auto begin, auto row) { DecodePngRows(path, std::move(begin), std::move(row)); });
}

PremultipliedImage DecodePremultipliedPng(const std::string& path, const std::atomic<bool>* stop) {
    return DecodeRowsPremultiplied(
        [&path](auto begin, auto row) { DecodePngRows(path, std::move(begin), std::move(row)); },
        stop);
}

// The web build writes no files, so both writers return false with this reason.
bool WritePng(const std::string& /*path*/, int, int, const std::uint32_t*, std::string* why) {
    if (why != nullptr) *why = "the page writes no files";
    return false;
}

bool WritePngStream(std::FILE* /*file*/, int, int, const std::uint32_t*, std::string* why) {
    return WritePng("", 0, 0, nullptr, why);
}
