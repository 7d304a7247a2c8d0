// The short copy of the list's lines: every length from 0 to 64 writes exactly the characters
// asked for, and nothing before or after them.
#include "printlist/exact_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExactCopy, EveryLengthCopiesItsCharactersAndNoMore) {
    std::string source(64, ' ');
    for (std::size_t k = 0; k < source.size(); ++k)
        source[k] = static_cast<char>('A' + k % 26);
    for (std::size_t n = 0; n <= 64; ++n) {
        std::string out(80, '#');
        put_exact(out.data() + 8, source.data(), n);
        EXPECT_EQ(out, std::string(8, '#') + source.substr(0, n) + std::string(72 - n, '#'))
            << n << " characters";
    }
}

} // namespace
