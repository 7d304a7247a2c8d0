// Free-format number scanning, section search and guarded writing for the annex texts.
//
// The annex blocks are read like formatted input: blanks and line breaks are interchangeable, and
// a number that is missing or malformed stops the reader. Unlike the C library, these scanners
// never store an out-of-range integer or a non-finite double: such a number counts as missing. A
// number must end at white space or at the end of the file: "1.=3" is malformed, not 1.
#pragma once

#include <cstdio>

namespace nadio {

// Skips white space and reads a whole number ("%d": sign and decimal digits; util/decimal_token.h);
// 1 when one was read (stored), else 0. "1.5", "1e3" or "0x10" is malformed, never 1 or 0.
int scan_int(std::FILE* file, int* out);
// Skips white space and reads a decimal number as the annexes are written ("%lf": sign, digits, one
// point; util/decimal_token.h); 1 when one was read, else 0.
int scan_double(std::FILE* file, double* out);
// Reads n doubles into out; stops at the first that is missing. 1 when all n were read.
int scan_doubles(std::FILE* file, double* out, int n);
// Skips white space and reads one word ("%s") of at most size - 1 bytes into buffer (the rest of
// a longer word is skipped); 1 when a word was read, else 0.
int scan_word(std::FILE* file, char* buffer, int size);

// Formatted output that remembers the first failure and writes nothing after it.
class Writer {
public:
    explicit Writer(std::FILE* file) : file_(file), ok_(file != nullptr) {}
    bool print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool ok() const { return ok_; }

private:
    std::FILE* file_;
    bool ok_;
};

// Copies text into a field of size bytes, cut to size - 1 characters.
void copy_bounded(char* field, const char* text, int size);

} // namespace nadio

// From the current position: finds the next line that begins with key (1; the file then stands
// behind that line and *number, when given, receives the whole number behind the key on the same
// line when there is one). A line beginning with stop_key first gives 2, the end of the file (or
// the key followed by a damaged number, which would read the block as another version) 0; in
// these cases the file is set back to where the search began.
int nad_find_section(std::FILE* file, const char* key, const char* stop_key, int* number);
