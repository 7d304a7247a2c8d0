#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/zaz_layout.h"

namespace {

std::string capture_directives(void (*write)(std::FILE*)) {
    std::FILE* f = std::tmpfile();
    write(f);
    std::rewind(f);
    std::string out;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        out += static_cast<char>(c);
    std::fclose(f);
    return out;
}

TEST(ZazLayout, DirectiveLines) {
    std::string out = capture_directives([](std::FILE* f) {
        ZAZ_setFlags(f, 896);
        ZAZ_setLayout(f, 4115);
        ZAZ_setMarginsCM(f, 1, 1.14f, 0.0f);
        ZAZ_setYPositionCM(f, 1, -0.38f);
        ZAZ_setYPositionCM(f, 4, 0.0f);
        ZAZ_reserveSpaceCM(f, 3 * 0.286f);
        ZAZ_storeYPosition(f, 4);
        ZAZ_restoreYPosition(f, 4);
        ZAZ_setBookmark(f, 16, "\xCE@1. Eingabe\ndaten");
        ZAZ_setBookmark(f, 17, "ignored");
        ZAZ_pushMargins(f);
        ZAZ_popMargins(f);
        ZAZ_setConvertionFlags(f, 1);
    });
    EXPECT_EQ(out, "#ZAZ_FLAGS 0x380\n#ZAZ_LAYOUT 0x1013\n#ZAZ_MARGINS 1 1.14 0\n"
                   "#ZAZ_YPOS 1 -0.38\n#ZAZ_YPOS 4 0\n#ZAZ_RESERVE 0.858\n#ZAZ_STORE_Y 4\n"
                   "#ZAZ_RESTORE_Y 4\n#ZAZ_BOOKMARK 16 \xCE@1. Eingabe daten\n#ZAZ_BOOKMARK 17\n"
                   "#ZAZ_PUSH_MARGINS\n#ZAZ_POP_MARGINS\n#ZAZ_CONVERSION 1\n");
    EXPECT_EQ(ZAZ_setFlags(nullptr, 1), -1);
    EXPECT_EQ(ZAZ_setBookmark(nullptr, 0, "x"), -1);
}

// The lengths of the margin, position and reserve lines are printf's "%.6g" of the float, also
// when the same lengths come back (the writer keeps the texts of the last ones) and when many
// different lengths share the kept places.
TEST(ZazLayout, LengthsOfTheDirectivesMatchPrintf) {
    std::vector<float> lengths = {0.254f, 3.0f, -0.19f, 0.1f, -0.38f, 0.76f, -0.6011f, 0.0f, -0.0f,
                                  1e-5f,  1e-4f, 123456.0f, 999999.5f, 1234567.0f, 3e38f, 1e-40f,
                                  std::numeric_limits<float>::quiet_NaN(),
                                  -std::numeric_limits<float>::infinity()};
    std::mt19937 random(26);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 300; ++i) {
        const std::uint32_t b = bits(random);
        float f;
        std::memcpy(&f, &b, sizeof f);
        lengths.push_back(f);
    }
    const std::size_t distinct = lengths.size();
    for (std::size_t i = 0; i < distinct; ++i) // each again, after the others pushed it out
        lengths.push_back(lengths[i]);
    for (int i = 0; i < 5; ++i) // and again at once
        lengths.push_back(0.254f);

    std::FILE* f = std::tmpfile();
    std::string expected;
    char line[128];
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const float a = lengths[i], b = lengths[(i * 7 + 3) % lengths.size()];
        const int mode = static_cast<int>(i % 3) == 0 ? 0x10001 : 1;
        ZAZ_setMarginsCM(f, mode, a, b);
        ZAZ_setYPositionCM(f, mode, a);
        ZAZ_reserveSpaceCM(f, b);
        std::snprintf(line, sizeof line, "#ZAZ_MARGINS %d %.6g %.6g\n#ZAZ_YPOS %d %.6g\n",
                      mode, static_cast<double>(a), static_cast<double>(b), mode,
                      static_cast<double>(a));
        expected += line;
        std::snprintf(line, sizeof line, "#ZAZ_RESERVE %.6g\n", static_cast<double>(b));
        expected += line;
    }
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;)
        out += static_cast<char>(c);
    std::fclose(f);
    EXPECT_EQ(out, expected);
}

// The moves and reservations keep the texts of the values they have written: values that come
// again, values that share a slot and odd values must still print as "%.6g" does.
TEST(ZazLayout, MovesAndReservationsPrintLikePrintf) {
    std::vector<float> values = {0.1f,  -0.4f, 0.286f * 3, -0.114f, 0.228f, 0.0f, -0.0f, 1e-40f,
                                 3e38f, 123456789.0f, -0.19f, std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 random(6);
    for (int i = 0; i < 300; ++i) {
        std::uint32_t bits = random();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
        values.push_back(static_cast<float>(i % 40) * 0.286f);
    }
    std::FILE* f = std::tmpfile();
    std::string expected;
    char line[128];
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < values.size(); ++i) {
            const float v = values[i];
            const int mode = i % 3 == 0 ? 4 : i % 3 == 1 ? 1 : std::numeric_limits<int>::min();
            EXPECT_EQ(ZAZ_setYPositionCM(f, mode, v), 0);
            EXPECT_EQ(ZAZ_reserveSpaceCM(f, v), 0);
            std::snprintf(line, sizeof line, "#ZAZ_YPOS %d %.6g\n#ZAZ_RESERVE %.6g\n", mode,
                          static_cast<double>(v), static_cast<double>(v));
            expected += line;
        }
    std::rewind(f);
    std::string out;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        out += static_cast<char>(c);
    std::fclose(f);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(ZAZ_setYPositionCM(nullptr, 1, 0.1f), -1);
    EXPECT_EQ(ZAZ_reserveSpaceCM(nullptr, 0.1f), -1);
}

TEST(ZazLayout, VisibleLengthLeavesOutMarkup) {
    EXPECT_EQ(MT_String_Length("cm\xCE/2\xCEr"), 3);
    EXPECT_EQ(MT_String_Length(" \xCE{\xCEL 0 -1 -1 1 1 }ab"), 3);
    EXPECT_EQ(MT_String_Length("a\xCE"), 1);
    EXPECT_EQ(MT_String_Length("\xCE{ unclosed"), 0);
    EXPECT_EQ(MT_String_Length(nullptr), 0);
}

TEST(ZazLayout, NumberFormatter) {
    char out[64];
    struct Case {
        double value;
        int style, width, decimals;
        const char* text;
    } cases[] = {
        {1.5, 0, 8, 2, "    1.50"}, {-4.25, 0, 6, 2, " -4.25"},      {-0.001, 0, 6, 2, "  0.00"},
        {2.6, 16, 4, 0, "   3"},    {123456.0, 0, 3, 1, "123456.0"}, {0.5, 16, 2, 3, " 0"},
        {-0.4, 16, 3, 0, "  0"},
    };
    for (const Case& c : cases) {
        formatNumber(c.value, c.style, c.width, 0, c.decimals, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.value;
    }
    char small[5];
    EXPECT_EQ(formatNumber(1e6, 16, 0, 0, 0, small, sizeof small), 4);
    EXPECT_STREQ(small, "1000");
    char big[300];
    formatNumber(1e100, 0, 2, 0, 2, big, sizeof big); // never beyond the buffer
    EXPECT_EQ(std::string(big).size(), 104u);
}

// The digits are written without the C library; they must be the library's own, byte for byte,
// for every value and number of decimals the tables can ask for.
TEST(ZazLayout, FixedDigitsMatchPrintf) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  -2.5,
                                  0.125,
                                  0.375,
                                  2.675,
                                  1.005,
                                  1.0049999999999999,
                                  -0.0004,
                                  -0.0005,
                                  -0.004,
                                  -0.005,
                                  1e-7,
                                  -1e-7,
                                  0.0005,
                                  0.00050000000000000001,
                                  9.9995,
                                  99.5,
                                  999999.5,
                                  1e15,
                                  1e15 + 0.5,
                                  -1e15,
                                  4503599627370495.5,
                                  9007199254740993.0,
                                  1e16,
                                  1e17,
                                  1e21,
                                  1e22,
                                  7.5e22,
                                  7.6e22,
                                  1e23,
                                  1e100,
                                  -1e300,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::epsilon(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN(),
                                  2e100,
                                  -2e100,
                                  3e100};
    // Exact halves at every number of decimals, and their neighbours one ulp away.
    for (int d = 0; d <= 16; ++d)
        for (int k = -40; k <= 40; ++k) {
            const double half = (k + 0.5) / std::pow(10.0, d);
            values.insert(values.end(),
                          {half, std::nextafter(half, 1e300), std::nextafter(half, -1e300)});
        }
    // Products that land on or next to a half: table-sized halves a few ulps apart, and the
    // largest values whose scaled product still has a fraction (2^52 / 10^d) and their neighbours.
    std::mt19937_64 halves(52);
    for (int d = 0; d <= 15; ++d) {
        for (int i = 0; i < 60; ++i) {
            const double k = static_cast<double>(halves() % 2000000) - 1000000.0;
            double v = (k + 0.5) / std::pow(10.0, d);
            for (int step = 0; step < 3; ++step)
                v = std::nextafter(v, -1e300);
            for (int step = 0; step < 7; ++step) {
                values.push_back(v);
                v = std::nextafter(v, 1e300);
            }
        }
        for (double edge : {0x1p52, 0x1p53}) {
            double v = edge / std::pow(10.0, d);
            for (int step = 0; step < 4; ++step)
                v = std::nextafter(v, 0.0);
            for (int step = 0; step < 9; ++step) {
                values.insert(values.end(), {v, -v});
                v = std::nextafter(v, 1e300);
            }
        }
    }
    // Powers of two over the whole range the exact path covers, and beyond it.
    for (int e = -80; e <= 90; ++e)
        values.insert(values.end(), {std::ldexp(1.0, e), -std::ldexp(3.0, e),
                                     std::nextafter(std::ldexp(1.0, e), 0.0)});
    // Random bit patterns and engineering-sized random values.
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> magnitude(-12.0, 24.0);
    for (int i = 0; i < 20000; ++i) {
        if (i % 8 == 0) {
            std::uint64_t bits = random();
            double raw;
            std::memcpy(&raw, &bits, sizeof raw);
            values.push_back(raw);
        }
        const double v = std::pow(10.0, magnitude(random)) * ((i & 1) ? -1 : 1);
        values.insert(values.end(), {v, std::round(v * 1000.0) / 1000.0 + 0.0005});
    }
    char ours[FIXED_TEXT_SIZE], theirs[FIXED_TEXT_SIZE];
    char field[FIXED_FIELD_SIZE];
    int mismatches = 0;
    int width = 0;
    for (double v : values)
        for (int d = 0; d <= 15; ++d) {
            const int n = format_fixed(v, d, ours);
            std::snprintf(theirs, sizeof theirs, "%.*f", d, v);
            if (std::strcmp(ours, theirs) != 0 || n != static_cast<int>(std::strlen(theirs))) {
                ADD_FAILURE() << "decimals " << d << ": " << ours << " != " << theirs;
                if (++mismatches > 20) return;
            }
            // The table field: printf's text without the sign of a zero, right-aligned; the
            // widths run through narrow, exact and wide fields.
            width = (width + 7) % 41;
            std::string expected = theirs;
            if (expected[0] == '-' && expected.find_first_not_of("0.", 1) == std::string::npos)
                expected.erase(0, 1);
            if (static_cast<int>(expected.size()) < width)
                expected.insert(0, static_cast<std::size_t>(width) - expected.size(), ' ');
            const int length = format_fixed_field(v, d, width, field);
            if (std::string(field, static_cast<std::size_t>(length)) != expected) {
                ADD_FAILURE() << "field of width " << width << ", decimals " << d << ": \""
                              << std::string(field, static_cast<std::size_t>(length))
                              << "\" != \"" << expected << '"';
                if (++mismatches > 20) return;
            }
        }
    format_fixed(1.0, 40, ours); // decimals beyond 15 are cut to 15
    EXPECT_STREQ(ours, "1.000000000000000");
    format_fixed(1.25, -3, ours);
    EXPECT_STREQ(ours, "1");
    // Fields wider than 255 characters are cut to 255.
    EXPECT_EQ(format_fixed_field(-0.25, 1, 400, field), 255);
    EXPECT_EQ(std::string(field + 251, 4), "-0.2");
}

// Numbers that just fill their field, one character more, a sign that needs the last place, and
// numbers that round up into one more digit: the field is printf's text right-aligned, whatever
// the width, also where the number is wider than the field.
TEST(ZazLayout, FieldsAtTheEdgeOfTheirWidth) {
    char field[FIXED_FIELD_SIZE];
    char text[FIXED_TEXT_SIZE];
    int checked = 0;
    for (int d = 0; d <= 6; ++d)
        for (int width = -2; width <= 19; ++width)
            for (int k = 0; k <= 9; ++k) {
                const double unit = std::pow(10.0, -d);
                const double top = std::pow(10.0, k);
                // 10^k - one last-decimal unit (k digits), 10^k (k + 1 digits), a value that
                // rounds up to 10^k, zeros and a number that rounds to zero (no sign).
                for (double v : {top - unit, top, top - 0.4 * unit, top - 0.6 * unit, 0.0, -0.0,
                                 -0.4 * unit, 0.6 * unit}) {
                    for (double value : {v, -v}) {
                        std::snprintf(text, sizeof text, "%.*f", d, value);
                        std::string expected = text;
                        if (expected[0] == '-' &&
                            expected.find_first_not_of("0.", 1) == std::string::npos)
                            expected.erase(0, 1);
                        const auto w = static_cast<std::size_t>(std::max(width, 0));
                        if (expected.size() < w) expected.insert(0, w - expected.size(), ' ');
                        const int n = format_fixed_field(value, d, width, field);
                        ASSERT_EQ(std::string(field, static_cast<std::size_t>(n)), expected)
                            << "value " << value << ", decimals " << d << ", width " << width;
                        ++checked;
                    }
                }
            }
    EXPECT_EQ(checked, 7 * 22 * 10 * 16);
}

} // namespace
