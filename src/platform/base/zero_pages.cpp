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

namespace {

// visit(offset, length, touched in a, touched in b) for every page of the blocks a and b of bytes
// (both page-aligned; b may be a), until it returns false; whether it never did. Where the page
// map cannot be read, every page counts as touched.
template <class Visit>
bool each_page(const void* a, const void* b, std::size_t bytes, Visit visit) {
    const std::size_t page = page_size();
    const std::size_t pages = (bytes + page - 1) / page;
    constexpr std::size_t STEP = 64; // pages looked up at a time
    std::uint64_t a_map[STEP], b_map[STEP];
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (std::size_t first = 0; first < pages; first += STEP) {
        const std::size_t n = std::min(STEP, pages - first);
        const std::size_t at = first * page;
        const bool known =
            read_page_map(x + at, n, a_map) && (a == b || read_page_map(y + at, n, b_map));
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t offset = at + i * page;
            const bool in_a = !known || touched(a_map[i]);
            const bool in_b = !known || touched(a == b ? a_map[i] : b_map[i]);
            if (!visit(offset, std::min(page, bytes - offset), in_a, in_b)) return false;
        }
    }
    return true;
}

} // namespace

void zero_pages_copy(void* dst, const void* src, std::size_t bytes) noexcept {
    if (dst == src) return;
    auto* to = static_cast<unsigned char*>(dst);
    const auto* from = static_cast<const unsigned char*>(src);
    each_page(src, dst, bytes, [&](std::size_t offset, std::size_t len, bool in_src, bool in_dst) {
        unsigned char* d = to + offset;
        const unsigned char* s = from + offset;
        if (!in_src) {
            // Zeros in src: dst needs writing only where it holds something else.
            if (in_dst && !all_zero(d, len)) std::memset(d, 0, len);
        } else if (in_dst || !all_zero(s, len)) {
            std::memcpy(d, s, len);
        }
        return true;
    });
}

bool zero_pages_equal(const void* a, const void* b, std::size_t bytes) noexcept {
    if (a == b) return true;
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    return each_page(a, b, bytes, [&](std::size_t offset, std::size_t len, bool in_a, bool in_b) {
        return (!in_a && !in_b) || std::memcmp(x + offset, y + offset, len) == 0;
    });
}

void zero_pages_zero(void* p, std::size_t bytes) noexcept {
    auto* to = static_cast<unsigned char*>(p);
    each_page(p, p, bytes, [&](std::size_t offset, std::size_t len, bool in_p, bool) {
        if (in_p && !all_zero(to + offset, len)) std::memset(to + offset, 0, len);
        return true;
    });
}

void zero_pages_clear(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    // Private anonymous pages given back read as zeros again.
    if (madvise(p, whole_pages(bytes ? bytes : 1), MADV_DONTNEED) != 0) std::memset(p, 0, bytes);
}
