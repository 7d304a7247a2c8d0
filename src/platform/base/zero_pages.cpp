#include "platform/base/zero_pages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::size_t page_size() {
    static const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

std::size_t whole_pages(std::size_t bytes) {
    const std::size_t page = page_size();
    return (bytes + page - 1) / page * page;
}

// The kernel's page map of this process: one entry of 64 bits per page of the address space.
// Bit 63: the page is present in memory; bit 62: it is swapped out. A page of private anonymous
// memory that is neither has never been touched (or was given back) and reads as zeros.
constexpr std::uint64_t PAGE_PRESENT = std::uint64_t{1} << 63;
constexpr std::uint64_t PAGE_SWAPPED = std::uint64_t{1} << 62;

int page_map() {
    static const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    return fd;
}

// The page map's entries of the n pages from the page-aligned p; false where it cannot be read
// whole.
bool read_page_map(const void* p, std::size_t n, std::uint64_t* entries) {
    const int fd = page_map();
    if (fd < 0) return false;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(p) / page_size();
    auto* to = reinterpret_cast<char*>(entries);
    std::size_t left = n * sizeof *entries;
    off_t at = static_cast<off_t>(first * sizeof *entries);
    while (left > 0) {
        const ssize_t got = pread(fd, to, left, at);
        if (got <= 0) return false;
        to += got;
        at += got;
        left -= static_cast<std::size_t>(got);
    }
    return true;
}

bool touched(std::uint64_t entry) {
    return (entry & (PAGE_PRESENT | PAGE_SWAPPED)) != 0;
}

bool all_zero(const unsigned char* p, std::size_t n) {
    return n == 0 || (p[0] == 0 && std::memcmp(p, p + 1, n - 1) == 0);
}

} // namespace

void* zero_pages_alloc(std::size_t bytes) noexcept {
    if (bytes > static_cast<std::size_t>(-1) - page_size()) return nullptr;
    void* p = mmap(nullptr, whole_pages(bytes ? bytes : 1), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void zero_pages_free(void* p, std::size_t bytes) noexcept {
    if (p) munmap(p, whole_pages(bytes ? bytes : 1));
}

void zero_pages_copy(void* dst, const void* src, std::size_t bytes) noexcept {
    if (dst == src) return;
    const std::size_t page = page_size();
    const std::size_t pages = (bytes + page - 1) / page;
    constexpr std::size_t STEP = 64; // pages looked up at a time
    std::uint64_t from_map[STEP], to_map[STEP];
    auto* to = static_cast<unsigned char*>(dst);
    const auto* from = static_cast<const unsigned char*>(src);
    for (std::size_t first = 0; first < pages; first += STEP) {
        const std::size_t n = std::min(STEP, pages - first);
        const std::size_t at = first * page;
        const bool known =
            read_page_map(from + at, n, from_map) && read_page_map(to + at, n, to_map);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t offset = at + i * page;
            const std::size_t len = std::min(page, bytes - offset);
            unsigned char* d = to + offset;
            const unsigned char* s = from + offset;
            if (!known) {
                std::memcpy(d, s, len);
                continue;
            }
            if (!touched(from_map[i])) {
                // Zeros in src: dst needs writing only where it holds something else.
                if (touched(to_map[i]) && !all_zero(d, len)) std::memset(d, 0, len);
                continue;
            }
            if (!touched(to_map[i]) && all_zero(s, len)) continue;
            std::memcpy(d, s, len);
        }
    }
}

bool zero_pages_equal(const void* a, const void* b, std::size_t bytes) noexcept {
    if (a == b) return true;
    const std::size_t page = page_size();
    const std::size_t pages = (bytes + page - 1) / page;
    constexpr std::size_t STEP = 64; // pages looked up at a time
    std::uint64_t a_map[STEP], b_map[STEP];
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (std::size_t first = 0; first < pages; first += STEP) {
        const std::size_t n = std::min(STEP, pages - first);
        const std::size_t at = first * page;
        const bool known = read_page_map(x + at, n, a_map) && read_page_map(y + at, n, b_map);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t offset = at + i * page;
            if (known && !touched(a_map[i]) && !touched(b_map[i])) continue;
            if (std::memcmp(x + offset, y + offset, std::min(page, bytes - offset)) != 0)
                return false;
        }
    }
    return true;
}

void zero_pages_zero(void* p, std::size_t bytes) noexcept {
    const std::size_t page = page_size();
    const std::size_t pages = (bytes + page - 1) / page;
    constexpr std::size_t STEP = 64; // pages looked up at a time
    std::uint64_t map[STEP];
    auto* to = static_cast<unsigned char*>(p);
    for (std::size_t first = 0; first < pages; first += STEP) {
        const std::size_t n = std::min(STEP, pages - first);
        const std::size_t at = first * page;
        const bool known = read_page_map(to + at, n, map);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t offset = at + i * page;
            const std::size_t len = std::min(page, bytes - offset);
            if (known && !touched(map[i])) continue;
            if (!all_zero(to + offset, len)) std::memset(to + offset, 0, len);
        }
    }
}

void zero_pages_clear(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    // Private anonymous pages given back read as zeros again.
    if (madvise(p, whole_pages(bytes ? bytes : 1), MADV_DONTNEED) != 0) std::memset(p, 0, bytes);
}
