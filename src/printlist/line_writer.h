// One output line of the print list or a plot file put together without printf: texts, integers
// as "%d" and numbers as "%lf" (format_fixed gives printf's digits), each also in a field of a
// width as "%*d" and "%*.*f" fill it, then written at once. A line longer than the buffer is
// written in parts, with the same bytes. A writer without a file writes nothing.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/base/zaz_layout.h"

class LineWriter {
public:
    explicit LineWriter(std::FILE* file) : file_(file) {}
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;
    ~LineWriter() { flush(); }

    LineWriter& text(const char* t) {
        const std::size_t n = std::strlen(t);
        if (n > sizeof line_) {
            flush();
            if (file_) std::fwrite(t, 1, n, file_);
            return *this;
        }
        std::memcpy(room(n), t, n);
        used_ += n;
        return *this;
    }
    // "%*d"
    LineWriter& integer(int value, int width = 0) {
        char digits[16];
        const auto n =
            static_cast<std::size_t>(std::to_chars(digits, digits + 16, value).ptr - digits);
        return field(digits, n, width);
    }
    // "%lf"
    LineWriter& number(double value) {
        used_ += static_cast<std::size_t>(format_fixed(value, 6, room(FIXED_TEXT_SIZE)));
        return *this;
    }
    // "%*.*f" (decimals 0 to 15)
    LineWriter& fixed(double value, int decimals, int width = 0) {
        char digits[FIXED_TEXT_SIZE];
        const int n = format_fixed(value, decimals, digits);
        return field(digits, n > 0 ? static_cast<std::size_t>(n) : 0, width);
    }

private:
    // n characters right-aligned in a field of width (wider when they need more room).
    LineWriter& field(const char* digits, std::size_t n, int width) {
        const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > n
                                    ? static_cast<std::size_t>(width) - n
                                    : 0;
        if (pad + n > sizeof line_) {
            flush();
            for (std::size_t i = 0; i < pad && file_; ++i)
                std::fputc(' ', file_);
            if (file_) std::fwrite(digits, 1, n, file_);
            return *this;
        }
        char* at = room(pad + n);
        std::memset(at, ' ', pad);
        std::memcpy(at + pad, digits, n);
        used_ += pad + n;
        return *this;
    }
    // Room for n more bytes (n at most the buffer's size), writing out what the buffer holds
    // when it has less.
    char* room(std::size_t n) {
        if (used_ + n > sizeof line_) flush();
        return line_ + used_;
    }
    void flush() {
        if (used_ > 0 && file_) std::fwrite(line_, 1, used_, file_);
        used_ = 0;
    }
    std::FILE* file_;
    char line_[6 * FIXED_TEXT_SIZE];
    std::size_t used_ = 0;
};
