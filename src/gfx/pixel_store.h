#pragma once
// The pixels of a large picture, zero-filled pages straight from the system: a page nothing
// writes or reads (the transparent stretches of the sheets) takes no memory. Writers leave
// transparent pixels unwritten, and draws skip the stretches mapped clear, to keep it so.

#include <cstddef>
#include <cstdint>

#include "gfx/page_mapping.h"

class PixelStore {
  public:
    PixelStore() = default;
    // `count` pixels, every one zero. Throws std::bad_alloc when the system has no room. Large
    // pages suit only pixels that are all written (see page_mapping.h).
    explicit PixelStore(std::size_t count, PageSize pages = PageSize::Small);
    ~PixelStore();
    PixelStore(PixelStore&& other) noexcept;
    PixelStore& operator=(PixelStore&& other) noexcept;
    PixelStore(const PixelStore&) = delete;
    PixelStore& operator=(const PixelStore&) = delete;

    std::uint32_t* data() { return pixels_; }
    const std::uint32_t* data() const { return pixels_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::uint32_t& operator[](std::size_t i) { return pixels_[i]; }
    const std::uint32_t& operator[](std::size_t i) const { return pixels_[i]; }

  private:
    void Release();

    std::uint32_t* pixels_ = nullptr;
    std::size_t count_ = 0;
};
