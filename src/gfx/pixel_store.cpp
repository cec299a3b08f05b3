#include "gfx/pixel_store.h"

#include <sys/mman.h>

#include <new>
#include <utility>

PixelStore::PixelStore(std::size_t count) {
    if (count == 0) return;
    // Anonymous pages are zero and cost nothing until written.
    void* pages = mmap(nullptr, count * sizeof(std::uint32_t), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    pixels_ = static_cast<std::uint32_t*>(pages);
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
    if (pixels_ != nullptr) munmap(pixels_, count_ * sizeof(std::uint32_t));
    pixels_ = nullptr;
    count_ = 0;
}
