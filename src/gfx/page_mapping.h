#pragma once
// Zeroed memory straight from the system, for the big pixel buffers. A buffer drawn over whole
// every frame (a frame, a stretched layer) asks for large pages: the system then sets up one
// mapping per 2 MB where small pages need one per 4 kB, and each of those costs enough (tens of
// microseconds under some virtual machines) that a new dense frame's first touch took longer
// than drawing it. Sparse pictures keep small pages, so the stretches nothing writes take no
// memory.

#include <cstddef>
#include <new>

enum class PageSize { Small, Large };

// One large page: the alignment of large-page buffers, and the size from which they pay.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// `bytes` of zeroed pages (large ones where the system has them). Throws std::bad_alloc.
void* MapPages(std::size_t bytes, PageSize size);
// Gives back what MapPages(bytes, ...) returned.
void UnmapPages(void* pages, std::size_t bytes);

// A vector's allocator for buffers drawn over whole: large pages from 2 MB up, the ordinary
// heap below (small frames in tests, text rows).
template <typename T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kLargePageBytes) return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(MapPages(bytes, PageSize::Large));
    }
    void deallocate(T* pointer, std::size_t count) noexcept {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kLargePageBytes) {
            ::operator delete(pointer);
        } else {
            UnmapPages(pointer, bytes);
        }
    }
    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
    template <typename U>
    bool operator!=(const LargePageAllocator<U>&) const noexcept {
        return false;
    }
};
