// The number reader of the files against the C library on any bytes: what it takes is of the
// decimal form and has the bits strtod gives; what strtod reads whole in that form (and within
// the range of double) it takes; whole numbers as strtol; hexadecimal ones as strtoul of their
// digits; the stream reader on the same bytes.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "util/decimal_token.h"

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// The form, checked on its own: [+-]digits[.digits] with a digit on one side at least, and
// (e|E)[+-]digits where the form has a power of ten.
bool of_the_form(const std::string& t, bool exponent) {
    std::size_t i = t.size() > 0 && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    std::size_t digits = 0;
    while (i < t.size() && digit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && digit(t[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (exponent && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const std::size_t first = i;
        while (i < t.size() && digit(t[i])) ++i;
        if (i == first) return false;
    }
    return i == t.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string token(reinterpret_cast<const char*>(data), size);
    const bool text = std::strlen(token.c_str()) == token.size(); // no NUL inside
    for (const DecimalForm form : {DecimalForm::Fixed, DecimalForm::WithExponent}) {
        const bool exponent = form == DecimalForm::WithExponent;
        double got = 0;
        const DecimalRead read = read_decimal(token, form, &got);
        const bool form_ok = of_the_form(token, exponent);
        if (read != DecimalRead::NotDecimal && !form_ok) std::abort(); // not of the form
        if (form_ok && size <= 400 && read == DecimalRead::NotDecimal) std::abort();
        if (read == DecimalRead::Number) {
            if (!text || !std::isfinite(got)) std::abort();
            char* end = nullptr;
            const double expected = std::strtod(token.c_str(), &end);
            if (end != token.c_str() + token.size()) std::abort();
            if (std::memcmp(&got, &expected, sizeof got) != 0) std::abort();
        }
        if (read == DecimalRead::OutOfRange) {
            const double expected = std::strtod(token.c_str(), nullptr);
            // Beyond the range, or so small that strtod gives 0 or a subnormal number for digits
            // that are not all 0.
            if (std::isfinite(expected) && std::fpclassify(expected) == FP_NORMAL) std::abort();
        }
    }
    int whole = 0;
    const DecimalRead read = read_decimal_int(token, &whole);
    if (read == DecimalRead::Number) {
        if (!text || token.empty() || token[0] == ' ') std::abort();
        char* end = nullptr;
        errno = 0;
        const long expected = std::strtol(token.c_str(), &end, 10);
        if (end != token.c_str() + token.size() || errno == ERANGE || expected != whole)
            std::abort();
        for (char c : token)
            if (!digit(c) && c != '+' && c != '-') std::abort();
    }

    // The hexadecimal form of the fields written "0x%x": "0x" and 1 to 8 digits, the writer's
    // unsigned bits, nothing else.
    int hex = 0;
    if (hex_int_value(token, &hex)) {
        if (!text || size < 3 || size > 10 || token[0] != '0' ||
            (token[1] != 'x' && token[1] != 'X'))
            std::abort();
        for (std::size_t k = 2; k < size; ++k)
            if (!std::isxdigit(static_cast<unsigned char>(token[k]))) std::abort();
        if (static_cast<unsigned>(hex) != std::strtoul(token.c_str() + 2, nullptr, 16))
            std::abort();
    }
    if (quoted_token(token).size() > 27) std::abort();

    std::FILE* file = std::tmpfile();
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::rewind(file);
    for (int i = 0; i < 64 && !std::feof(file); ++i) {
        double v = 0;
        int n = 0;
        std::string seen;
        if (!scan_decimal(file, DecimalForm::WithExponent, &v, &seen) && seen.empty())
            if (std::fgetc(file) == EOF) break;
        if (seen.size() > 64) std::abort();
        if (!scan_decimal_int(file, &n, &seen) && seen.empty())
            if (std::fgetc(file) == EOF) break;
    }
    std::fclose(file);
    return 0;
}
