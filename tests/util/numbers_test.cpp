#include "util/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

TEST(RoundDecimals, HalfGoesUp) {
    struct Case {
        double x;
        int n;
        double expected;
    } cases[] = {
        {2.5, 0, 3.0},      {-2.5, 0, -2.0},   {1.005, 2, 1.0}, // 1.005 is 1.00499... in binary
        {1.2345, 3, 1.235}, {-0.0001, 2, 0.0}, {123.456, 1, 123.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(round_decimals(c.x, c.n), c.expected) << c.x;
    EXPECT_NEAR(round_decimals(0.123456789012346, 14), 0.12345678901235, 1e-16);
    EXPECT_NEAR(round_decimals(0.123456789012344, 14), 0.12345678901234, 1e-16);
}

TEST(Flags, TestAndSet) {
    int word = 0;
    EXPECT_EQ(flag_set(1, &word, 31), static_cast<int>(0x80000000u));
    EXPECT_EQ(flag_test(word, 31), 1);
    EXPECT_EQ(flag_set(1, &word, 3), static_cast<int>(0x80000008u));
    EXPECT_EQ(flag_set(0, &word, 31), 8);
    EXPECT_EQ(flag_test(word, 2), 0);
    EXPECT_EQ(flag_test(30, 1) + flag_test(30, 4) + flag_test(30, 0), 2);
}

TEST(IndexOfExtreme, FirstIndexWinsTies) {
    const double v[] = {3, 7, 7, -1, -1};
    EXPECT_EQ(index_of_extreme(5, v, 1), 1);
    EXPECT_EQ(index_of_extreme(5, v, 0), 3);
    EXPECT_EQ(index_of_extreme(1, v, 1), 0);
}

TEST(LineAngle, Quadrants) {
    EXPECT_DOUBLE_EQ(line_angle(0, 0, 0, 1), M_PI / 2);
    EXPECT_DOUBLE_EQ(line_angle(0, 0, 0, -1), 3 * M_PI / 2);
    EXPECT_DOUBLE_EQ(line_angle(0, 0, -1, 0), M_PI);
    EXPECT_DOUBLE_EQ(line_angle(0, 0, 1, 1), M_PI / 4);
}

TEST(TransformPoints, RoundTrip) {
    double x[] = {1, 5, -3}, y[] = {2, 0, 4};
    transform_points(x, y, 3, 1, 1, 0.3, 2.0);
    // First point: dx 0, dy 1 -> x' = 2 sin 0.3, y' = 2 cos 0.3
    EXPECT_NEAR(x[0], 2 * std::sin(0.3), 1e-12);
    EXPECT_NEAR(y[0], 2 * std::cos(0.3), 1e-12);
    untransform_points(x, y, 3, 1, 1, 0.3, 2.0);
    EXPECT_NEAR(x[1], 5, 1e-12);
    EXPECT_NEAR(y[2], 4, 1e-12);
}

TEST(LinearDistribution, EndValues) {
    double first = -1, second = -1;
    // Centric resultant: uniform a/c at both ends.
    linear_distribution_ends(10, 0.5 * 4, 4, &first, &second);
    // second = 2*10/4 * (3*2/4 - 1) = 5 * 0.5 = 2.5; first = 5 - 2.5 = 2.5
    EXPECT_DOUBLE_EQ(second, 2.5);
    EXPECT_DOUBLE_EQ(first, 2.5);
    linear_distribution_ends(10, 1, 0, &first, &second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
}

TEST(Angles, Normalisation) {
    EXPECT_DOUBLE_EQ(angle_to_0_360(-30), 330);
    EXPECT_DOUBLE_EQ(angle_to_0_360(720), 0);
    EXPECT_DOUBLE_EQ(angle_to_pm180(190), -170);
    EXPECT_DOUBLE_EQ(angle_to_pm180(-180), -180);
}

// The value of every plain decimal text, bit for bit the one strtod gives: numbers of the
// position files, halfway cases between two doubles, long mantissas, the smallest and largest
// exponents and random texts of every shape of the form.
TEST(PlainDecimalValue, GivesStrtodsValueBitForBit) {
    const auto check = [](const std::string& text, bool must_take) {
        char* end = nullptr;
        const double expected = std::strtod(text.c_str(), &end);
        double got = 0;
        const bool taken = plain_decimal_value(text.data(), text.data() + text.size(), &got);
        if (must_take) {
            EXPECT_TRUE(taken) << text;
        }
        if (!taken) return;
        EXPECT_EQ(end, text.c_str() + text.size()) << text;
        EXPECT_EQ(0, std::memcmp(&got, &expected, sizeof got))
            << text << ": " << got << " vs " << expected;
    };
    for (const char* text :
         {"0", "-0", "+0", "10.00", "22.00", "6.00", "0.000000", "-1.5", "+2.25", ".5", "5.",
          "-.125", "1e5", "1E-5", "2.5e+3", "0.1", "0.3", "1.7976931348623157e308",
          "2.2250738585072014e-308", "9007199254740993", "9007199254740992.5",
          "0.30000000000000004", "123456789012345678901234567890",
          "1.00000000000000011102230246251565404236316680908203125",
          "7.0000000000000000000000000000000000000000000000000000000001", "1e22", "1e23",
          "1e-22", "1e-23", "123456789012345", "1234567890123456", "999999999999999e22",
          "999999999999999e-22", "0.000000000000000000000001", "4.35", "0.1e-21", "-0e500",
          "000000000000000000001.5", "0.0000000000000000000000000000000123", "1e0000000000005"})
        check(text, true);
    // Subnormal and at the edges: taken or left to strtod, never another value.
    for (const char* text : {"4.9406564584124654e-324", "2.4703282292062328e-324", "1e-320",
                             "1.7976931348623158e308", "1e-400", "1e400", "-1e400"})
        check(text, false);

    std::mt19937_64 random(20261217);
    const auto digits = [&](int n) {
        std::string d;
        for (int i = 0; i < n; ++i) d += static_cast<char>('0' + random() % 10);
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

// Every other form is left to strtod: blanks, hexadecimal, inf, nan, a sign or point alone, an
// exponent without digits, anything after the number.
TEST(PlainDecimalValue, RefusesEveryOtherForm) {
    for (const char* text : {"", "+", "-", ".", "+.", "e5", ".e5", "1e", "1e+", "1E-", "0x10",
                             "0X1p3", "inf", "-inf", "nan", "infinity", " 1", "1 ", "1..2",
                             "+-1", "--1", "1e5.5", "1,5", "1.5x", "1e5e5", "1d5"}) {
        double v = 42;
        EXPECT_FALSE(plain_decimal_value(text, text + std::strlen(text), &v)) << text;
        EXPECT_EQ(42, v) << text;
    }
}

} // namespace

