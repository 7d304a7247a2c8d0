#pragma once

#include <cstddef>
#include <cstring>

// n characters (at most 64) from s at o, and no more: a few overlapping copies of fixed size
// instead of a call, for the short texts and cells a line is made of.
[[gnu::always_inline]] inline void put_exact(char* o, const char* s, std::size_t n) {
    if (n >= 16) {
        for (std::size_t k = 0; k + 16 < n; k += 16)
            std::memcpy(o + k, s + k, 16);
        std::memcpy(o + n - 16, s + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(o, s, 8);
        std::memcpy(o + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(o, s, 4);
        std::memcpy(o + n - 4, s + n - 4, 4);
    } else {
        for (std::size_t k = 0; k < n; ++k)
            o[k] = s[k];
    }
}
