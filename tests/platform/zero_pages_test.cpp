#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/base/zero_pages.h"

namespace {

const std::size_t PAGE = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

// What a page of a block holds before the copy.
enum class Page { UNTOUCHED, ZEROS_WRITTEN, DATA, READ_ONLY };

void prepare(unsigned char* block, std::size_t bytes, std::size_t i, Page what, int seed) {
    unsigned char* p = block + i * PAGE;
    const std::size_t len = std::min(PAGE, bytes - i * PAGE);
    volatile unsigned char sink = 0;
    switch (what) {
    case Page::UNTOUCHED:
        break;
    case Page::ZEROS_WRITTEN:
        std::memset(p, 0, len);
        break;
    case Page::DATA:
        for (std::size_t k = 0; k < len; k += 97)
            p[k] = static_cast<unsigned char>(seed + k / 97 + 1);
        p[len - 1] = static_cast<unsigned char>(seed | 1);
        break;
    case Page::READ_ONLY:
        sink = p[len / 2];
        break;
    }
    (void)sink;
}

// Which pages of the block the kernel has made (present in memory), by mincore.
std::vector<bool> made_pages(const void* block, std::size_t bytes) {
    const std::size_t pages = (bytes + PAGE - 1) / PAGE;
    std::vector<unsigned char> in(pages);
    EXPECT_EQ(mincore(const_cast<void*>(block), pages * PAGE, in.data()), 0);
    std::vector<bool> made(pages);
    for (std::size_t i = 0; i < pages; ++i)
        made[i] = (in[i] & 1) != 0;
    return made;
}

const Page KINDS[] = {Page::UNTOUCHED, Page::ZEROS_WRITTEN, Page::DATA, Page::READ_ONLY};

// Two blocks of zero_pages_alloc of one size, freed at the end of the test.
struct TwoBlocks {
    explicit TwoBlocks(std::size_t n)
        : bytes(n), first(static_cast<unsigned char*>(zero_pages_alloc(n))),
          second(static_cast<unsigned char*>(zero_pages_alloc(n))) {}
    ~TwoBlocks() {
        zero_pages_free(first, bytes);
        zero_pages_free(second, bytes);
    }
    TwoBlocks(const TwoBlocks&) = delete;
    TwoBlocks& operator=(const TwoBlocks&) = delete;
    bool made() const { return first && second; }
    std::size_t bytes;
    unsigned char* first;
    unsigned char* second;
};

bool page_map_readable() {
    const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// Every combination of what a page holds in the source and in the target, the last page cut
// short: the target holds the source's bytes afterwards, whatever it held before.
TEST(ZeroPages, CopyGivesTheSourcesBytesWhateverTheTargetHeld) {
    const std::size_t pages = 4 * 4;
    const std::size_t bytes = pages * PAGE - PAGE / 2 - 8;
    const TwoBlocks blocks(bytes);
    ASSERT_TRUE(blocks.made());
    unsigned char* const s = blocks.first;
    unsigned char* const d = blocks.second;
    for (std::size_t i = 0; i < pages; ++i) {
        prepare(s, bytes, i, KINDS[i / 4], 3);
        prepare(d, bytes, i, KINDS[i % 4], 101);
    }
    zero_pages_copy(d, s, bytes);
    for (std::size_t i = 0; i < pages; ++i) {
        const std::size_t len = std::min(PAGE, bytes - i * PAGE);
        EXPECT_EQ(std::memcmp(d + i * PAGE, s + i * PAGE, len), 0)
            << "page " << i << ": source kind " << i / 4 << ", target kind " << i % 4;
    }
}

// Two blocks are equal where every byte is, whatever each page's state: never touched, zeros
// written, read, or data; a single byte apart on any page makes them differ.
TEST(ZeroPages, EqualWhereEveryByteIs) {
    const std::size_t pages = 4 * 4;
    const std::size_t bytes = pages * PAGE - 24;
    const TwoBlocks blocks(bytes);
    ASSERT_TRUE(blocks.made());
    unsigned char* const x = blocks.first;
    unsigned char* const y = blocks.second;
    for (std::size_t i = 0; i < pages; ++i) {
        // The same data on both sides where either has data: equal everywhere.
        const Page first = KINDS[i / 4], second = KINDS[i % 4];
        const bool data = first == Page::DATA || second == Page::DATA;
        prepare(x, bytes, i, data ? Page::DATA : first, 5);
        prepare(y, bytes, i, data ? Page::DATA : second, 5);
    }
    EXPECT_TRUE(zero_pages_equal(x, y, bytes));
    for (const std::size_t at : {std::size_t{0}, 3 * PAGE + 17, 7 * PAGE + 5, bytes - 1}) {
        y[at] ^= 1;
        EXPECT_FALSE(zero_pages_equal(x, y, bytes)) << at;
        EXPECT_FALSE(zero_pages_equal(y, x, bytes)) << at;
        y[at] ^= 1;
    }
    EXPECT_TRUE(zero_pages_equal(x, y, bytes));
}

// A copy makes only the target pages that hold something, and reads no source page never
// touched; a block made zero keeps only the pages it had; a cleared block reads as zeros and
// gives its pages back.
TEST(ZeroPages, CopyAndClearTouchOnlyPagesThatHoldSomething) {
    if (!page_map_readable()) GTEST_SKIP() << "no page map: every page is copied";
    const std::size_t bytes = 12 * PAGE;
    const TwoBlocks blocks(bytes);
    ASSERT_TRUE(blocks.made());
    unsigned char* const src = blocks.first;
    unsigned char* const dst = blocks.second;
    prepare(src, bytes, 2, Page::DATA, 7);
    prepare(src, bytes, 5, Page::ZEROS_WRITTEN, 0);
    prepare(src, bytes, 11, Page::DATA, 9);
    zero_pages_copy(dst, src, bytes);
    const std::vector<bool> target = made_pages(dst, bytes);
    const std::vector<bool> source = made_pages(src, bytes);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(target[i], i == 2 || i == 11) << "target page " << i;
        EXPECT_EQ(source[i], i == 2 || i == 5 || i == 11) << "source page " << i;
    }

    // Made zero in the pages it has: the others stay untouched.
    zero_pages_zero(dst, bytes);
    const std::vector<bool> after = made_pages(dst, bytes);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(after[i], i == 2 || i == 11) << "page " << i;
    const std::vector<unsigned char> zeros(bytes);
    EXPECT_EQ(std::memcmp(dst, zeros.data(), bytes), 0);
    // Copied again over memory that holds pages: the source's bytes.
    zero_pages_copy(dst, src, bytes);
    EXPECT_EQ(std::memcmp(dst, src, bytes), 0);

    zero_pages_clear(dst, bytes);
    for (const bool made : made_pages(dst, bytes))
        EXPECT_FALSE(made);
    EXPECT_EQ(std::memcmp(dst, zeros.data(), bytes), 0);
}

} // namespace
