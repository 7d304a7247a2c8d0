#include "platform/base/large_buffer.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr std::size_t LARGE = std::size_t{1} << 20;      // from here on: large pages asked for
constexpr std::size_t LARGE_PAGE = std::size_t{2} << 20; // the large page of x86-64 and arm64
} // namespace

void prepare_pages_for_writing(void* p, std::size_t bytes) noexcept {
#ifdef MADV_POPULATE_WRITE
    const long size = sysconf(_SC_PAGESIZE);
    if (!p || size <= 0) return;
    const std::uintptr_t page = static_cast<std::uintptr_t>(size);
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
    if (bytes > UINTPTR_MAX - start) return;
    const std::uintptr_t from = (start + page - 1) / page * page;
    const std::uintptr_t to = (start + bytes) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)bytes;
#endif
}

void* large_buffer_alloc(std::size_t bytes) {
    if (bytes < LARGE) return std::malloc(bytes ? bytes : 1);
    if (bytes > static_cast<std::size_t>(-1) - LARGE_PAGE) return nullptr;
    const std::size_t rounded = (bytes + LARGE_PAGE - 1) / LARGE_PAGE * LARGE_PAGE;
    void* p = std::aligned_alloc(LARGE_PAGE, rounded);
    if (!p) return nullptr;
#ifdef MADV_HUGEPAGE
    // Only advice: a kernel without large pages leaves the memory as it is.
    madvise(p, rounded, MADV_HUGEPAGE);
#endif
    return p;
}

void large_buffer_free(void* p) noexcept {
    std::free(p);
}
