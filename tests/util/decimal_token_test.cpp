// The one reader of the numbers in the program's files: the decimal forms the files are written
// in, to the bits strtod gives, and nothing else.
#include "util/decimal_token.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>

namespace {

// The value of every decimal text, bit for bit the one strtod gives: numbers of the position
// files, halfway cases between two doubles, long mantissas, the smallest and largest exponents
// and random texts of every shape of the form.
TEST(DecimalToken, GivesStrtodsValueBitForBit) {
    const auto check = [](const std::string& text, bool must_take) {
        char* end = nullptr;
        const double expected = std::strtod(text.c_str(), &end);
        double got = 0;
        const bool taken = decimal_value(text, DecimalForm::WithExponent, &got);
        if (must_take) {
            EXPECT_TRUE(taken) << text;
        }
        if (!taken) return;
        EXPECT_EQ(end, text.c_str() + text.size()) << text;
        EXPECT_EQ(0, std::memcmp(&got, &expected, sizeof got))
            << text << ": " << got << " vs " << expected;
        // The same text without a power of ten reads the same in the fixed form.
        if (text.find_first_of("eE") == std::string::npos) {
            double fixed = 0;
            EXPECT_TRUE(decimal_value(text, DecimalForm::Fixed, &fixed)) << text;
            EXPECT_EQ(0, std::memcmp(&fixed, &expected, sizeof fixed)) << text;
        }
    };
    for (const char* text : {"0",
                             "-0",
                             "+0",
                             "10.00",
                             "22.00",
                             "6.00",
                             "0.000000",
                             "-1.5",
                             "+2.25",
                             ".5",
                             "5.",
                             "-.125",
                             "1e5",
                             "1E-5",
                             "2.5e+3",
                             "0.1",
                             "0.3",
                             "1.7976931348623157e308",
                             "2.2250738585072014e-308",
                             "9007199254740993",
                             "9007199254740992.5",
                             "0.30000000000000004",
                             "123456789012345678901234567890",
                             "1.00000000000000011102230246251565404236316680908203125",
                             "7.0000000000000000000000000000000000000000000000000000000001",
                             "1e22",
                             "1e23",
                             "1e-22",
                             "1e-23",
                             "123456789012345",
                             "1234567890123456",
                             "999999999999999e22",
                             "999999999999999e-22",
                             "0.000000000000000000000001",
                             "4.35",
                             "0.1e-21",
                             "-0e500",
                             "000000000000000000001.5",
                             "0.0000000000000000000000000000000123",
                             "1e0000000000005",
                             "010",
                             "-007.50"})
        check(text, true);
    // Subnormal and at the edges: taken as strtod takes them, or refused, never another value.
    for (const char* text : {"4.9406564584124654e-324", "2.4703282292062328e-324", "1e-320",
                             "1.7976931348623158e308", "1e-400"})
        check(text, false);

    std::mt19937_64 random(20261217);
    const auto digits = [&](int n) {
        std::string d;
        for (int i = 0; i < n; ++i)
            d += static_cast<char>('0' + random() % 10);
        return d;
    };
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const int sign = static_cast<int>(random() % 3);
        if (sign == 1) text += '-';
        if (sign == 2) text += '+';
        const int before = static_cast<int>(random() % 20);
        const int after = static_cast<int>(random() % 20);
        text += digits(before == 0 && after == 0 ? 1 : before);
        if (after > 0 || random() % 4 == 0) text += '.' + digits(after);
        if (random() % 2) {
            text += random() % 2 ? 'e' : 'E';
            const int e = static_cast<int>(random() % 660) - 330;
            text += (e < 0 ? "-" : random() % 2 ? "+" : "") + std::to_string(std::abs(e));
        }
        check(text, false);
    }
}

// Every form strtod would also read but no file of the program writes is refused, and the value
// stays as it was: hexadecimal (one damaged byte of "0.10" is "0x10", 16 to strtod), inf, nan, a
// decimal comma, blanks, anything after the number; in the fixed form also a power of ten.
TEST(DecimalToken, RefusesEveryOtherForm) {
    struct Case {
        const char* text;
        DecimalRead fixed, with_exponent;
    };
    constexpr DecimalRead N = DecimalRead::NotDecimal, R = DecimalRead::OutOfRange,
                          OK = DecimalRead::Number;
    const Case cases[] = {
        {"", N, N},
        {"+", N, N},
        {"-", N, N},
        {".", N, N},
        {"+.", N, N},
        {"e5", N, N},
        {".e5", N, N},
        {"1e", N, N},
        {"1e+", N, N},
        {"1E-", N, N},
        {"0x10", N, N},
        {"0X1P4", N, N},
        {"0x1p-2", N, N},
        {"inf", N, N},
        {"-inf", N, N},
        {"nan", N, N},
        {"NAN", N, N},
        {"infinity", N, N},
        {" 1", N, N},
        {"1 ", N, N},
        {"1..2", N, N},
        {"+-1", N, N},
        {"--1", N, N},
        {"1e5.5", N, N},
        {"12,57", N, N},
        {"1.5x", N, N},
        {"1e5e5", N, N},
        {"1d5", N, N},
        {"1.1e1", N, OK},
        {"1E3", N, OK},
        {"1e400", N, R},
        {"-1e400", N, R},
        {"1\xFF", N, N},
        {"\xB1"
         "1",
         N, N},
        {"1"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000",
         R, R},
    };
    for (const Case& c : cases) {
        for (const DecimalForm form : {DecimalForm::Fixed, DecimalForm::WithExponent}) {
            double v = 42;
            const DecimalRead expected = form == DecimalForm::Fixed ? c.fixed : c.with_exponent;
            EXPECT_EQ(read_decimal(c.text, form, &v), expected) << c.text;
            if (expected != OK) {
                EXPECT_EQ(v, 42) << c.text;
            }
        }
    }
}

// A whole number is a sign and decimal digits within the range of int: strtol's value where
// strtol reads the whole token as such; a leading 0 is no octal, and blanks, points, powers of
// ten and hexadecimal are refused.
TEST(DecimalToken, WholeNumbers) {
    const auto strtol_reads = [](const std::string& text, int* value) {
        char* end = nullptr;
        errno = 0;
        const long v = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || v < INT_MIN ||
            v > INT_MAX)
            return false;
        *value = static_cast<int>(v);
        return true;
    };
    for (const char* text : {"0",
                             "-0",
                             "+0",
                             "+7",
                             "-7",
                             "007",
                             "010",
                             "123456789",
                             "-123456789",
                             "+999999999",
                             "1234567890",
                             "2147483647",
                             "-2147483648",
                             "2147483648",
                             "-2147483649",
                             "99999999999999999999",
                             "00000000000000000000042",
                             "",
                             "+",
                             "-",
                             "1a",
                             "a1",
                             "1.0",
                             "1e3",
                             "--1",
                             "+-1",
                             "0x10",
                             "\xFF"
                             "1"}) {
        int expected = 42, got = 42;
        const bool reads = strtol_reads(text, &expected);
        EXPECT_EQ(reads, decimal_int_value(text, &got)) << '"' << text << '"';
        EXPECT_EQ(expected, got) << '"' << text << '"';
    }
    // White space strtol would pass over is no part of a whole number.
    for (const char* text : {" 1", "1 ", "\f5", "\v5", "\t5"}) {
        int got = 42;
        EXPECT_EQ(read_decimal_int(text, &got), DecimalRead::NotDecimal) << '"' << text << '"';
        EXPECT_EQ(got, 42);
    }
    int got = 0;
    EXPECT_EQ(read_decimal_int("2147483648", &got), DecimalRead::OutOfRange);
}

// The hexadecimal form of the fields written with "0x%x": the writer's int back through its
// unsigned bits, and nothing strtol's base 16 would take besides.
TEST(DecimalToken, HexadecimalWholeNumbersOfTheFieldsWrittenSo) {
    const std::pair<const char*, int> taken[] = {{"0x0", 0},
                                                 {"0x3", 3},
                                                 {"0X1F", 31},
                                                 {"0x380", 0x380},
                                                 {"0x7fffffff", INT_MAX},
                                                 {"0xffffffff", -1},
                                                 {"0x80000000", INT_MIN}};
    for (const auto& [text, value] : taken) {
        int got = 42;
        EXPECT_TRUE(hex_int_value(text, &got)) << text;
        EXPECT_EQ(got, value) << text;
    }
    for (const char* text : {"0x100000000", "0x", "3", "010", "-0x3", "+0x3", "0x3g", "0x 3",
                             "0x1.8", "x3", "00x3", ""}) {
        int got = 42;
        EXPECT_FALSE(hex_int_value(text, &got)) << text;
        EXPECT_EQ(got, 42) << text;
    }
    // As "0x%x" writes every int.
    for (const int v : {0, 1, 255, INT_MAX, -1, INT_MIN, -4}) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(v));
        int got = 42;
        EXPECT_TRUE(hex_int_value(text, &got)) << text;
        EXPECT_EQ(got, v) << text;
    }
}

// From a stream, a number is the whole run of number-like bytes: "0x10" and "12,57" are refused
// whole (fscanf would read 0 and 12), the byte after the number stays for the next reader.
TEST(DecimalToken, StreamsReadWholeTokens) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs(" 12\n-3.5e1\xAE"
               "a\xAF 0x10 7 12,57 8|9",
               f);
    std::rewind(f);
    int i = 0;
    double d = 0;
    std::string token;
    EXPECT_TRUE(scan_decimal_int(f, &i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(scan_decimal(f, DecimalForm::WithExponent, &d));
    EXPECT_EQ(d, -35.0);
    EXPECT_EQ(std::fgetc(f), 0xAE);
    EXPECT_EQ(std::fgetc(f), 'a');
    EXPECT_EQ(std::fgetc(f), 0xAF);
    EXPECT_FALSE(scan_decimal(f, DecimalForm::WithExponent, &d, &token));
    EXPECT_EQ(token, "0x10");
    EXPECT_TRUE(scan_decimal(f, DecimalForm::Fixed, &d));
    EXPECT_EQ(d, 7.0);
    EXPECT_FALSE(scan_decimal(f, DecimalForm::Fixed, &d, &token));
    EXPECT_EQ(token, "12,57");
    EXPECT_TRUE(scan_decimal_int(f, &i));
    EXPECT_EQ(i, 8);
    EXPECT_EQ(std::fgetc(f), '|');
    EXPECT_TRUE(scan_decimal_int(f, &i));
    EXPECT_EQ(i, 9);
    EXPECT_FALSE(scan_decimal_int(f, &i)); // the end
    std::fclose(f);
}

} // namespace
