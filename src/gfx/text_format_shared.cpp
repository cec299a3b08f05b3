/*
 * Holds the parts both text-format builds share: the key a mask is stored under, filling the store
 * ahead of time, and writing the store to a file and reading it back. KeyOf turns the float
 * density into whole hundredths so that a float and its rounding find the same mask. Prepare only
 * calls Render, so each build fills rendered_ its own way. SaveRendered writes rendered_ in the
 * map's key order, and LoadRendered merges what it reads into rendered_ without clearing it first.
 */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "gfx/text_format.h"

// What the native text format (Pango) and the web page's (masks from a file) share: the key a
// mask is kept under, the preparing of texts, and the file of rendered masks.

TextFormat::Key TextFormat::KeyOf(std::string_view text, int layoutWidth, float density) {
    // Rounds the density to hundredths: 1.5f gives 150, and 1.499f (149.9) also gives 150, so
    // densities within half a hundredth share one mask.
    return Key(std::string(text), layoutWidth, static_cast<int>(std::lround(density * 100.0f)));
}

// Each of the first `count` pointers must point to a NUL-terminated string; a count of zero or
// less renders nothing.
void TextFormat::Prepare(const char* const* texts, int count, int layoutWidth, float density) {
    for (int i = 0; i < count; ++i) Render(texts[i], layoutWidth, density);
}

// The rendered masks as one file: "GRYVELMASKS1", a count, then per mask its text (length and
// bytes), layout width, density x 100, width, height and margin, and its coverage bytes, all
// integers 32-bit little-endian.

namespace {

// Closes the file on every early return; SaveRendered releases the pointer to close the file
// itself and check the result.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

constexpr char kMagic[12] = {'G', 'R', 'Y', 'V', 'E', 'L', 'M', 'A', 'S', 'K', 'S', '1'};
// More would be a broken file: the game draws a handful of texts at a few densities.
constexpr std::uint32_t kMaxMasks = 4096;
// 64 << 20 = 67108864 bytes caps both a text's length and a mask's width × height, so a broken
// count cannot trigger a huge allocation.
constexpr std::uint32_t kMaxMaskBytes = 64u << 20;

// Least significant byte first: 0x00000102 is written as 02 01 00 00.
bool Put(std::FILE* file, std::uint32_t value) {
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return std::fwrite(bytes, 1, 4, file) == 4;
}

// On a short read `value` is left as it was and false is returned.
bool Get(std::FILE* file, std::uint32_t& value) {
    std::uint8_t bytes[4];
    if (std::fread(bytes, 1, 4, file) != 4) return false;
    value = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
            std::uint32_t{bytes[3]} << 24;
    return true;
}

}  // namespace

// Each write is chained with &&, so after the first failure nothing more is written, although the
// loop still runs to its end.
bool TextFormat::SaveRendered(const std::string& path, std::string& why) const {
    FilePtr file(std::fopen(path.c_str(), "wb"));
    bool good = file != nullptr &&
                std::fwrite(kMagic, 1, sizeof kMagic, file.get()) == sizeof kMagic &&
                Put(file.get(), static_cast<std::uint32_t>(rendered_.size()));
    for (const auto& [key, mask] : rendered_) {
        const auto& [text, layoutWidth, density100] = key;
        good =
            good && Put(file.get(), static_cast<std::uint32_t>(text.size())) &&
            std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
            Put(file.get(), static_cast<std::uint32_t>(layoutWidth)) &&
            Put(file.get(), static_cast<std::uint32_t>(density100)) &&
            Put(file.get(), static_cast<std::uint32_t>(mask.width)) &&
            Put(file.get(), static_cast<std::uint32_t>(mask.height)) &&
            Put(file.get(), static_cast<std::uint32_t>(mask.margin)) &&
            std::fwrite(mask.alpha.data(), 1, mask.alpha.size(), file.get()) == mask.alpha.size();
    }
    // The file is closed here so that a failed final flush counts as a failure; the unique_ptr's
    // destructor would drop that result.
    if (file != nullptr && std::fclose(file.release()) != 0) good = false;
    if (!good) why = "cannot write " + path;
    return good;
}

// Masks read before a broken entry stay in rendered_, and a loaded key replaces any mask already
// stored under it.
bool TextFormat::LoadRendered(const std::string& path, std::string& why) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (file == nullptr) {
        why = path + ": cannot be opened";
        return false;
    }
    char magic[sizeof kMagic];
    std::uint32_t count = 0;
    if (std::fread(magic, 1, sizeof magic, file.get()) != sizeof magic ||
        std::string(magic, sizeof magic) != std::string(kMagic, sizeof kMagic) ||
        !Get(file.get(), count) || count > kMaxMasks) {
        why = path + ": not a file of rendered texts";
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0, layoutWidth = 0, density100 = 0, width = 0, height = 0,
                      margin = 0;
        std::string text;
        // The text length is checked before resize, so a bad length fails here without allocating.
        bool good = Get(file.get(), length) && length < kMaxMaskBytes;
        if (good) {
            text.resize(length);
            good = std::fread(text.data(), 1, length, file.get()) == length;
        }
        // Width and height are each bounded before they are multiplied in 64 bits, so the product
        // cannot overflow: 8192 × 8192 = 67108864 passes, and 8193 × 8192 fails.
        good = good && Get(file.get(), layoutWidth) && Get(file.get(), density100) &&
               Get(file.get(), width) && Get(file.get(), height) && Get(file.get(), margin) &&
               width <= kMaxMaskBytes && height <= kMaxMaskBytes &&
               std::uint64_t{width} * height <= kMaxMaskBytes;
        TextMask mask;
        if (good) {
            mask.width = static_cast<int>(width);
            mask.height = static_cast<int>(height);
            mask.margin = static_cast<int>(margin);
            mask.alpha.resize(std::size_t{width} * height);
            good = std::fread(mask.alpha.data(), 1, mask.alpha.size(), file.get()) ==
                   mask.alpha.size();
        }
        if (!good) {
            // Entries are counted from one here, so the first broken entry is reported as text 1.
            why = path + ": cut short or broken at text " + std::to_string(i + 1);
            return false;
        }
        rendered_[Key(std::move(text), static_cast<int>(layoutWidth),
                      static_cast<int>(density100))] = std::move(mask);
    }
    return true;
}
