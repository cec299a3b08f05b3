#include "gfx/png_image.h"

#include <png.h>

#include "base/file_probe.h"
#include "gfx/png_rows.h"

#include <utility>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw ImageLoadFailure(path + ": " + why);
}

// libpng's read structures, freed on every way out. Errors land in `message` and jump back to
// the setjmp in DecodePng; warnings are dropped.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[200] = "";

    PngReader() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        if (png != nullptr) info = png_create_info_struct(png);
    }
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }

    static void OnError(png_structp png, png_const_charp text) {
        auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
        std::snprintf(reader->message, sizeof reader->message, "%s", text);
        png_longjmp(png, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}
};

// Decodes `path` row by row: `begin(width, height)` once the size is known, then
// `row(y, rgba)` with each row as 8-bit RGBA, top to bottom. Pixels are taken as stored: no
// gamma or colour-space conversion, whatever gAMA, sRGB or iCCP say, and 16-bit samples scaled
// to 8 bits. A plain PNG is read one row at a time; an interlaced one needs its whole image.
template <typename Begin, typename Row>
void DecodePngRows(const std::string& path, Begin begin, Row row) {
    std::string why;
    long long fileSize = 0;
    FilePtr file(OpenRegularStream(path, why, &fileSize));
    if (!file) Fail(path, why);
    png_byte signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        Fail(path, "not a PNG file (Not a PNG file)");
    }
    // The size first, as the header gives it: a picture larger than the game can hold is
    // named as such (libpng would only call its header invalid).
    png_byte header[16] = {};
    if (std::fread(header, 1, sizeof header, file.get()) == sizeof header &&
        std::memcmp(header + 4, "IHDR", 4) == 0) {
        const png_uint_32 claimedWidth = png_get_uint_32(header + 8);
        const png_uint_32 claimedHeight = png_get_uint_32(header + 12);
        if (claimedWidth > kMaxImageSide || claimedHeight > kMaxImageSide) {
            Fail(path, "too large: " + std::to_string(claimedWidth) + " x " +
                           std::to_string(claimedHeight) +
                           " pixels, where the game takes at most " +
                           std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide));
        }
    }
    std::fseek(file.get(), sizeof signature, SEEK_SET);

    PngReader reader;
    if (reader.info == nullptr) Fail(path, "cannot decode (out of memory)");
    std::vector<std::uint8_t> rgba;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int passes = 1;
    // Objects above live across the jump; nothing with a destructor is made below it (the
    // callers' begin and row only fill what they made before). The signature said PNG: whatever
    // fails from here is a PNG that cannot be decoded.
    if (setjmp(png_jmpbuf(reader.png))) {
        Fail(path, std::string("cannot decode (") + reader.message + ")");
    }
    png_set_user_limits(reader.png, kMaxImageSide, kMaxImageSide);
    png_init_io(reader.png, file.get());
    png_set_sig_bytes(reader.png, sizeof signature);
    png_read_info(reader.png, reader.info);
    width = png_get_image_width(reader.png, reader.info);
    height = png_get_image_height(reader.png, reader.info);
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide ||
        static_cast<std::uint64_t>(width) * height > kMaxImagePixels) {
        Fail(path,
             "unsupported image size " + std::to_string(width) + " x " + std::to_string(height));
    }

    // Deflate packs at most about 1032 bytes into one, and the smallest rows are one filter byte
    // plus a bit a pixel: a header claiming more than the file could hold is refused before the
    // pixels are allocated.
    const std::uint64_t smallestRows = static_cast<std::uint64_t>(height) * (1 + (width + 7) / 8);
    if (smallestRows > 1032 * static_cast<std::uint64_t>(fileSize) + 4096) {
        Fail(path, "too short for its claimed size " + std::to_string(width) + " x " +
                       std::to_string(height));
    }

    // Every layout becomes 8-bit RGBA: palettes and small greys expanded, transparency keys
    // made alpha, 16 bits scaled down, grey copied to the three colours, opaque alpha added.
    png_set_expand(reader.png);
    png_set_scale_16(reader.png);
    png_set_gray_to_rgb(reader.png);
    png_set_add_alpha(reader.png, 0xFF, PNG_FILLER_AFTER);
    passes = png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.info);
    if (png_get_rowbytes(reader.png, reader.info) != static_cast<std::size_t>(width) * 4) {
        Fail(path, "cannot decode (unexpected row layout)");
    }
    begin(static_cast<int>(width), static_cast<int>(height));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (passes == 1) {
        rgba.resize(rowBytes);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(reader.png, rgba.data(), nullptr);
            row(static_cast<int>(y), rgba.data());
        }
    } else {
        rgba.resize(rowBytes * height);
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = &rgba[y * rowBytes];
        png_read_image(reader.png, rows.data());
        for (png_uint_32 y = 0; y < height; ++y) row(static_cast<int>(y), rows[y]);
    }
    png_read_end(reader.png, nullptr);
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

namespace {

std::vector<std::uint8_t> ToRgba(int width, int height, const std::uint32_t* pixels) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        const std::uint32_t px = pixels[i];
        rgba[i * 4 + 0] = static_cast<std::uint8_t>(px >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(px >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(px);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(px >> 24);
    }
    return rgba;
}

png_image RgbaImage(int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return image;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels,
              std::string* why) {
    const std::vector<std::uint8_t> rgba = ToRgba(width, height, pixels);
    png_image image = RgbaImage(width, height);
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr);
    if (!ok && why != nullptr) *why = image.message[0] ? image.message : "write failed";
    png_image_free(&image);
    return ok != 0;
}

bool WritePngStream(std::FILE* file, int width, int height, const std::uint32_t* pixels,
                    std::string* why) {
    const std::vector<std::uint8_t> rgba = ToRgba(width, height, pixels);
    png_image image = RgbaImage(width, height);
    errno = 0;
    const int ok = png_image_write_to_stdio(&image, file, 0, rgba.data(), 0, nullptr);
    const bool flushed = ok != 0 && std::fflush(file) == 0;
    if (!flushed && why != nullptr) {
        // The system's words when it gave any (a full disk), libpng's otherwise.
        *why =
            errno != 0 ? std::strerror(errno) : (image.message[0] ? image.message : "write failed");
    }
    png_image_free(&image);
    return flushed;
}
