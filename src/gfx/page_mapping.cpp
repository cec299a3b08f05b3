#include "gfx/page_mapping.h"

#include <cstdint>
#include <cstdlib>

#ifdef __EMSCRIPTEN__

// The web page's memory is one heap that mappings would only be laid over: zeroed blocks from
// it, page sizes aside.
void* MapPages(std::size_t bytes, PageSize /*size*/) {
    if (bytes == 0) return nullptr;
    void* pages = std::calloc(1, bytes);
    if (pages == nullptr) throw std::bad_alloc();
    return pages;
}

void UnmapPages(void* pages, std::size_t /*bytes*/) {
    std::free(pages);
}

#else

#include <sys/mman.h>

namespace {

constexpr std::uintptr_t kSmallPage = 4096;

std::uintptr_t RoundUp(std::uintptr_t value, std::uintptr_t step) {
    return (value + step - 1) / step * step;
}

}  // namespace

void* MapPages(std::size_t bytes, PageSize size) {
    if (bytes == 0) return nullptr;
    const std::size_t used = RoundUp(bytes, kSmallPage);
    // Large pages need 2 MB boundaries, which the system does not promise for a plain mapping:
    // map a large page more than needed and give back the ends.
    const std::size_t mapped = size == PageSize::Large ? used + kLargePageBytes : used;
    void* pages = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    if (size == PageSize::Small) return pages;
    const auto base = reinterpret_cast<std::uintptr_t>(pages);
    const std::uintptr_t start = RoundUp(base, kLargePageBytes);
    if (start > base) munmap(pages, start - base);
    const std::uintptr_t end = start + used;
    if (base + mapped > end) munmap(reinterpret_cast<void*>(end), base + mapped - end);
    // Only a hint: without large pages the buffer works the same, only its first touch is slower.
    madvise(reinterpret_cast<void*>(start), used, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

void UnmapPages(void* pages, std::size_t bytes) {
    if (pages != nullptr) munmap(pages, RoundUp(bytes, kSmallPage));
}

#endif
