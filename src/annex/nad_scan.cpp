// Free-format number scanning and guarded writing for the annex texts.
#include "annex/nad_scan.h"

#include <cctype>
#include <cstdarg>
#include <cstring>
#include <string_view>

#include "util/decimal_token.h"
#include "util/textfile.h"

namespace nadio {

namespace {
// One byte of the file; the program reads a file from one thread only, so the stream's lock is
// left out (a number is read byte by byte, and the lock would cost more than the byte).
int next_byte(std::FILE* file) {
    return getc_unlocked(file);
}

int skip_blanks(std::FILE* file) {
    int c;
    do {
        c = next_byte(file);
    } while (c != EOF && std::isspace(c));
    return c;
}

bool is_number_char(int c) {
    return std::isdigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// A number ends at white space or at the end of the file; anything else glued to it (a damaged
// byte such as "1.=3") makes the whole word malformed.
bool ends_number(std::FILE* file) {
    const int c = next_byte(file);
    if (c == EOF) return true;
    std::ungetc(c, file);
    return std::isspace(c) != 0;
}
} // namespace

namespace {
// The next number of the file, read whole by take: white space is passed over, then the run of
// bytes a number may hold is taken (a number of another form, an exponent among them, or a run cut
// at the buffer is malformed). A malformed run is given back whole (after a run cut at the buffer,
// nothing is given back: reading stops anyway); a number must end at white space or at the end of
// the file. 1 when take accepted the run, else 0.
template <typename Take> int scan_number(std::FILE* file, Take take) {
    if (!file) return 0;
    int c = skip_blanks(file);
    if (c == EOF) return 0;
    if (!is_number_char(c)) {
        std::ungetc(c, file);
        return 0;
    }
    char run[80];
    int length = 0;
    while (c != EOF && is_number_char(c) && length < static_cast<int>(sizeof run) - 1) {
        run[length++] = static_cast<char>(c);
        c = next_byte(file);
    }
    const bool too_long = c != EOF && is_number_char(c);
    const bool number = !too_long && take(std::string_view(run, static_cast<std::size_t>(length)));
    // Only a malformed run makes the file seek.
    const long here = !number && !too_long ? std::ftell(file) : -1;
    if (here >= 0) {
        std::fseek(file, here - (c != EOF ? 1 : 0) - length, SEEK_SET);
    } else if (c != EOF) {
        std::ungetc(c, file);
    }
    return number && ends_number(file) ? 1 : 0;
}
} // namespace

int scan_int(std::FILE* file, int* out) {
    int value = 0;
    if (!scan_number(file, [&](std::string_view run) { return decimal_int_value(run, &value); }))
        return 0;
    if (out) *out = value;
    return 1;
}

int scan_double(std::FILE* file, double* out) {
    // The annexes are written with "%lf": sign, digits, one point.
    double value = 0;
    if (!scan_number(file, [&](std::string_view run) {
            return decimal_value(run, DecimalForm::Fixed, &value);
        }))
        return 0;
    if (out) *out = value;
    return 1;
}

int scan_doubles(std::FILE* file, double* out, int n) {
    for (int i = 0; i < n; ++i)
        if (!scan_double(file, &out[i])) return 0;
    return 1;
}

int scan_word(std::FILE* file, char* buffer, int size) {
    if (!file || !buffer || size < 1) return 0;
    buffer[0] = '\0';
    int c = skip_blanks(file);
    if (c == EOF) return 0;
    int length = 0;
    while (c != EOF && !std::isspace(c)) {
        if (length < size - 1) buffer[length++] = static_cast<char>(c);
        c = next_byte(file);
    }
    if (c != EOF) std::ungetc(c, file);
    buffer[length] = '\0';
    return 1;
}

bool Writer::print(const char* format, ...) {
    if (!ok_) return false;
    va_list args;
    va_start(args, format);
    int written = std::vfprintf(file_, format, args);
    va_end(args);
    if (written < 0) ok_ = false;
    return ok_;
}

void copy_bounded(char* field, const char* text, int size) {
    if (!field || size < 1) return;
    if (!text) text = "";
    std::size_t n = std::strlen(text);
    if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
    std::memcpy(field, text, n);
    field[n] = '\0';
}

} // namespace nadio

namespace {
constexpr int SEARCH_LINE_SIZE = 300; // lines of up to 299 characters

// The number behind a section's key (after blanks, up to the line's end or the next blank): -1
// for a malformed one, 0 when there is none, 1 when *out received it.
int int_in_text(const char* text, int* out) {
    while (*text == ' ' || *text == '\t')
        ++text;
    std::size_t n = 0;
    while (text[n] && !std::isspace(static_cast<unsigned char>(text[n])))
        ++n;
    if (n == 0) return 0;
    return decimal_int_value(std::string_view(text, n), out) ? 1 : -1;
}
} // namespace

int nad_find_section(std::FILE* file, const char* key, const char* stop_key, int* number) {
    if (!file || !key) return 0;
    long start = std::ftell(file);
    std::size_t key_length = std::strlen(key);
    std::size_t stop_length = stop_key ? std::strlen(stop_key) : 0;
    char line[SEARCH_LINE_SIZE];
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, key, key_length) == 0) {
            std::size_t n = std::strlen(line);
            if (n && line[n - 1] != '\n') skip_line(file);
            int value = 0;
            const int read = int_in_text(line + key_length, &value);
            // A damaged number would read the block as another version.
            if (read < 0) break;
            if (number && read > 0) *number = value;
            return 1;
        }
        if (stop_length && std::strncmp(line, stop_key, stop_length) == 0) {
            std::fseek(file, start, SEEK_SET);
            return 2;
        }
    }
    std::clearerr(file);
    std::fseek(file, start, SEEK_SET);
    return 0;
}
