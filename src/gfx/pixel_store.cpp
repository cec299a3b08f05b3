/*
 * Owns one block of pixels from MapPages. The constructor maps it, a move hands the block over and
 * leaves the source empty, and Release unmaps it with the byte count it was mapped with.
 */
#include "gfx/pixel_store.h"

#include <utility>

PixelStore::PixelStore(std::size_t count, PageSize pages) {
    if (count == 0) return;
    const std::size_t bytes = count * sizeof(std::uint32_t);
    // Large pages only pay from one large page up.
    const bool large = pages == PageSize::Large && bytes >= kLargePageBytes;
    pixels_ =
        static_cast<std::uint32_t*>(MapPages(bytes, large ? PageSize::Large : PageSize::Small));
    count_ = count;
}

PixelStore::~PixelStore() {
    Release();
}

PixelStore::PixelStore(PixelStore&& other) noexcept
    : pixels_(std::exchange(other.pixels_, nullptr)), count_(std::exchange(other.count_, 0)) {}

PixelStore& PixelStore::operator=(PixelStore&& other) noexcept {
    if (this != &other) {
        Release();
        pixels_ = std::exchange(other.pixels_, nullptr);
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

void PixelStore::Release() {
    // An empty store passes null, which UnmapPages ignores.
    UnmapPages(pixels_, count_ * sizeof(std::uint32_t));
    pixels_ = nullptr;
    count_ = 0;
}
