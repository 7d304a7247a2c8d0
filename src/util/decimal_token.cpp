// Decimal numbers of the files, read to the bits strtod gives without strtod.
#include "util/decimal_token.h"

#include "util/codepage.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

namespace {

bool decimal_digit(char c) {
    return c >= '0' && c <= '9';
}

// 10^0 to 10^22: every one exactly a double.
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int EXACT_DIGITS = 15; // any integer of 15 digits is exactly a double

// Longest token a stream reader gathers: far beyond any number a file of the program holds.
constexpr std::size_t SCAN_LIMIT = 64;
// Longest number of any file: "%f" writes the largest double with 317 characters.
constexpr std::size_t TOKEN_LIMIT = 400;

} // namespace

DecimalRead read_decimal(std::string_view token, DecimalForm form, double* value) {
    if (token.size() > TOKEN_LIMIT) return DecimalRead::NotDecimal;
    const char* const begin = token.data();
    const char* const end = begin + token.size();
    const char* p = begin;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    // The digits as an integer m (while it has at most 15 digits from its first that is not 0)
    // and the power of ten e they stand for: the text is m x 10^e.
    std::uint64_t m = 0;
    int significant = 0;
    int e = 0;
    bool digits = false;
    const auto take = [&](char c) {
        digits = true;
        if (significant == 0 && c == '0') return;
        if (++significant <= EXACT_DIGITS) m = m * 10 + static_cast<std::uint64_t>(c - '0');
    };
    for (; p < end && decimal_digit(*p); ++p) {
        take(*p);
        if (significant > EXACT_DIGITS) ++e;
    }
    if (p < end && *p == '.')
        for (++p; p < end && decimal_digit(*p); ++p) {
            take(*p);
            if (significant <= EXACT_DIGITS) --e;
        }
    if (!digits) return DecimalRead::NotDecimal;
    if (p < end && (*p == 'e' || *p == 'E') && form == DecimalForm::WithExponent) {
        ++p;
        const bool down = p < end && *p == '-';
        if (p < end && (*p == '+' || *p == '-')) ++p;
        const char* exponent = p;
        int written = 0;
        for (; p < end && decimal_digit(*p); ++p)
            written = std::min(written * 10 + (*p - '0'), 100000);
        if (p == exponent) return DecimalRead::NotDecimal;
        e += down ? -written : written;
    }
    if (p != end) return DecimalRead::NotDecimal;
    // m and 10^|e| exactly doubles: one multiplication or division rounds the exact value to the
    // nearest double, as strtod does.
    if (significant <= EXACT_DIGITS && (m == 0 || (e >= -22 && e <= 22))) {
        const double v = m == 0   ? 0.0
                         : e >= 0 ? static_cast<double>(m) * EXACT_POWERS_OF_TEN[e]
                                  : static_cast<double>(m) / EXACT_POWERS_OF_TEN[-e];
        *value = negative ? -v : v;
        return DecimalRead::Number;
    }
    // Else from_chars on the text, now known to be of the form: it rounds as strtod does and reads
    // a '-' but no '+'. A value beyond the range of double (or so small that it would be taken
    // for 0) is no number of a file.
    double v = 0;
    const auto r = std::from_chars(*begin == '+' ? begin + 1 : begin, end, v,
                                   form == DecimalForm::WithExponent ? std::chars_format::general
                                                                     : std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range) return DecimalRead::OutOfRange;
    if (r.ec != std::errc{} || r.ptr != end) return DecimalRead::NotDecimal;
    *value = v;
    return DecimalRead::Number;
}

DecimalRead read_decimal_int(std::string_view token, int* value) {
    if (token.size() > TOKEN_LIMIT) return DecimalRead::NotDecimal;
    std::size_t i = !token.empty() && (token[0] == '+' || token[0] == '-') ? 1 : 0;
    const bool negative = i == 1 && token[0] == '-';
    if (i == token.size()) return DecimalRead::NotDecimal;
    // Up to the limit of int and one digit beyond it; more digits (after leading zeros) are out
    // of range whatever they are.
    long long v = 0;
    bool beyond = false;
    for (; i < token.size(); ++i) {
        if (!decimal_digit(token[i])) return DecimalRead::NotDecimal;
        if (!beyond) {
            v = v * 10 + (token[i] - '0');
            beyond = v > static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) v = -v;
    if (beyond || v < INT_MIN || v > INT_MAX) return DecimalRead::OutOfRange;
    *value = static_cast<int>(v);
    return DecimalRead::Number;
}

bool hex_int_value(std::string_view token, int* value) {
    if (token.size() < 3 || token.size() > 10 || token[0] != '0' ||
        (token[1] != 'x' && token[1] != 'X'))
        return false;
    std::uint32_t v = 0;
    for (const char c : token.substr(2)) {
        const int digit = decimal_digit(c)         ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
        if (digit < 0) return false;
        v = v * 16 + static_cast<std::uint32_t>(digit);
    }
    *value = static_cast<int>(v);
    return true;
}

std::string decimal_refusal(DecimalRead result, bool whole_number) {
    switch (result) {
    case DecimalRead::Number:
        return {};
    case DecimalRead::OutOfRange:
        return " liegt außerhalb des Zahlbereichs"_cp437.c_str();
    default:
        return whole_number ? " ist keine ganze Zahl" : " ist keine Dezimalzahl";
    }
}

std::string quoted_token(std::string_view token) {
    std::string out(token.substr(0, 24));
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == '\x7F') ch = '?';
    if (token.size() > 24) out += "...";
    return out;
}

namespace {

// What fscanf would take as part of a number, and the letters and commas of the forms that are
// refused, so that they are refused whole.
bool token_byte(int ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
           ch == '+' || ch == '-' || ch == '.' || ch == ',';
}

bool scan_token(std::FILE* file, std::string& token) {
    token.clear();
    int ch;
    do {
        ch = std::fgetc(file);
    } while (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f');
    while (ch != EOF && token_byte(ch)) {
        if (token.size() == SCAN_LIMIT) return false;
        token.push_back(static_cast<char>(ch));
        ch = std::fgetc(file);
    }
    if (ch != EOF) std::ungetc(ch, file);
    return !token.empty();
}

} // namespace

bool scan_decimal(std::FILE* file, DecimalForm form, double* value, std::string* token) {
    std::string own;
    std::string& text = token ? *token : own;
    return file && scan_token(file, text) && decimal_value(text, form, value);
}

bool scan_decimal_int(std::FILE* file, int* value, std::string* token) {
    std::string own;
    std::string& text = token ? *token : own;
    return file && scan_token(file, text) && decimal_int_value(text, value);
}
