#include "platform/base/large_buffer.h"

#include <cstdlib>

#include <sys/mman.h>

namespace {
constexpr std::size_t LARGE = std::size_t{1} << 20;      // from here on: large pages asked for
constexpr std::size_t LARGE_PAGE = std::size_t{2} << 20; // the large page of x86-64 and arm64
} // namespace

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
