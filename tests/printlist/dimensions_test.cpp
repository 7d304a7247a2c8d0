// Dimension lines and chains, the section line and the label box.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "printlist/dimensions.h"
#include "printlist/graphic_state.h"
#include "printlist/graphics.h"

using printlist_test::capture;
using printlist_test::lines_of;
using test_support::texts_of;

namespace {

// Point of the first text command with the given text.
bool text_point(const std::string& out, const std::string& text, double* x, double* y) {
    for (const std::string& line : lines_of(out)) {
        if (line.find("\xAE" + text + "\xAF") == std::string::npos) continue;
        int code;
        if (std::sscanf(line.c_str(), " %d %lf %lf", &code, x, y) == 3) return true;
    }
    return false;
}

class DimensionTest : public printlist_test::WriterTest {
protected:
    // A block at scale 0.1 (1 cm on paper per 10 cm), y upwards.
    std::string draw(const std::function<void()>& body) {
        return capture([&](std::FILE* f) {
            plot_begin_uniform(f, 0, 0, 400, 100, 0.1, 0, nullptr);
            body();
        });
    }
};

} // namespace

TEST_F(DimensionTest, CentimetreTextsWithRaisedHalf) {
    struct Case {
        double length;
        std::vector<std::string> texts;
    } cases[] = {
        {12.5, {"12", "5"}}, {12.8, {"13"}},    {12.2, {"12"}},
        {250, {"2.50"}},     {99.76, {"1.00"}}, // rounds up to 100 units, which switches to
                                                // hundreds
    };
    for (const Case& c : cases) {
        std::string out = draw([&] { plot_dimension_nonzero(0, 0, c.length, 0, 0.1, 1.0, 0); });
        EXPECT_EQ(texts_of(out), c.texts) << c.length;
    }
    std::string none =
        draw([&] { EXPECT_EQ(plot_dimension_nonzero(0, 0, 20, 0, 0.1, 1e-6, 0), 0); });
    EXPECT_EQ(none.find(" 30"), std::string::npos);
}

TEST_F(DimensionTest, DecimalDigitFormAndUnitSwitchOption) {
    std::string out = draw([&] { plot_dimension_cm(0, 0, 0, 12.34, 0, 0.1, -1.0); });
    EXPECT_EQ(texts_of(out), (std::vector<std::string>{"12", "3"}));
    plot_set_dimension_options(DIM_NO_UNIT_SWITCH);
    out = draw([&] { plot_dimension_cm(0, 0, 0, 250, 0, 0.1, 1.0); });
    EXPECT_EQ(texts_of(out), (std::vector<std::string>{"250"}));
}

TEST_F(DimensionTest, GroupStructureAndCommands) {
    std::string out = draw([&] { plot_dimension_nonzero(0, 0, 20, 0, 0.1, 1.0, 0); });
    auto lines = lines_of(out);
    // header (5 lines), group start, pen, solid, dimension line, 2 extension lines, 2 ticks,
    // text height, text mode, angle, text, group end
    ASSERT_EQ(lines.size(), 5u + 15u) << out;
    EXPECT_EQ(lines[5], " 30");
    EXPECT_EQ(lines[6], " 52");
    EXPECT_EQ(lines[7], " 4 1");
    EXPECT_EQ(lines[8], " 38 0   0");
    // overshoot h / scale = 1 world unit each side
    EXPECT_EQ(lines[9], " 1  -0.100000 0.000000 2.100000 0.000000");
    // extension line from 4h left (y + 4) to 2h right (y - 2)
    EXPECT_EQ(lines[10], " 1  0.000000 0.400000 0.000000 -0.200000");
    EXPECT_EQ(lines[14], " 13 0.210000");
    EXPECT_EQ(lines[15], " 8 6");
    EXPECT_EQ(lines[16], " 14 0.000000 0");
    // text at the middle, 2h * 0.8 above the line: y = 1.6 world
    EXPECT_EQ(lines[17], " 10 1.000000 0.160000 1.000000 0.160000 210 \xAE"
                         "20\xAF");
    EXPECT_EQ(lines[18], " 31");
    EXPECT_EQ(lines[19], " 53");
}

TEST_F(DimensionTest, ShortDimensionsAlternateTheirRaise) {
    std::vector<double> raises;
    draw([&] {
        for (int i = 0; i < 3; ++i)
            raises.push_back(plot_dimension(0, 0, 1, 0, 0.1, "1", "", 5.0, 0));
    });
    EXPECT_EQ(raises, (std::vector<double>{2.0, 3.2, 2.0}));
    // a long one resets the alternation
    raises.clear();
    draw([&] {
        raises.push_back(plot_dimension(0, 0, 1, 0, 0.1, "1", "", 5.0, 0));
        raises.push_back(plot_dimension(0, 0, 100, 0, 0.1, "100", "", 5.0, 0));
        raises.push_back(plot_dimension(0, 0, 1, 0, 0.1, "1", "", 5.0, 0));
    });
    EXPECT_EQ(raises, (std::vector<double>{2.0, 0.0, 2.0}));
    plot_dimension_alternation_off();
    raises.clear();
    draw([&] {
        for (int i = 0; i < 2; ++i)
            raises.push_back(plot_dimension(0, 0, 1, 0, 0.1, "1", "", 5.0, 0));
    });
    EXPECT_EQ(raises, (std::vector<double>{2.0, 2.0}));
}

TEST_F(DimensionTest, TooShortDimensionWritesEmptyGroup) {
    std::string out =
        draw([&] { EXPECT_EQ(plot_dimension(0, 0, 0.004, 0, 0.1, "0", "", 0, 0), 0); });
    auto lines = lines_of(out);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[5], " 30");
    EXPECT_EQ(lines[7], " 31");
}

TEST_F(DimensionTest, DescendingBoxMirrorsTicksAndTurnsText) {
    std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 100, 400, 0, 0.1, 0, nullptr);
        plot_dimension(0, 0, 20, 0, 0.1, "20", "", 0, 0);
    });
    auto lines = lines_of(out);
    // tick at point 1: t = 0.4 sqrt2 * 0.15, dx = cos45 t / 0.1 = 0.6, dy negated
    EXPECT_EQ(lines[12], " 1  -0.060000 0.060000 0.060000 -0.060000");
    // text angle (0 + pi) * y sign (-1) = -pi
    EXPECT_EQ(lines[16], " 14 -180.000000 0");
}

TEST_F(DimensionTest, TextBeforeAndAfterThePoints) {
    double x, y;
    std::string before = draw([&] { plot_dimension(0, 0, 20, 0, 0.1, "abc", "", 0, -1); });
    ASSERT_TRUE(text_point(before, "abc", &x, &y));
    EXPECT_NEAR(x, -0.3, 1e-9); // 3 characters * h before the first point, on paper
    std::string after = draw([&] { plot_dimension(0, 0, 20, 0, 0.1, "abc", "", 0, 1); });
    ASSERT_TRUE(text_point(after, "abc", &x, &y));
    EXPECT_NEAR(x, 2.3, 1e-9);
}

TEST_F(DimensionTest, MetreTexts) {
    struct Case {
        double length;
        std::vector<std::string> texts;
    } cases[] = {
        {0.5, {"50"}},          {0.125, {"12", "5"}}, {2.5, {"2.50"}},
        {2.125, {"2.12", "5"}}, {2.128, {"2.13"}},    {0.004, {}},
    };
    for (const Case& c : cases) {
        std::string out = draw([&] { plot_dimension_m(0, 0, c.length, 0, 0.1); });
        EXPECT_EQ(texts_of(out), c.texts) << c.length;
    }
}

TEST_F(DimensionTest, ChainAlongAxisSkipsDuplicate) {
    PtrArray chain{};
    for (double x : {30.0, 12.34, 0.0, 12.34})
        ASSERT_EQ(dimchain_add_point(&chain, x, 7), 1);
    double result = 0;
    std::string out = draw([&] { result = dimchain_draw_axis(&chain, "mm", 2, -5, 0.1, -1.0, 0); });
    EXPECT_EQ(texts_of(out), (std::vector<std::string>{"12", "3", "17", "7"}));
    EXPECT_EQ(chain.count, 0);
    EXPECT_EQ(chain.capacity, 0);
    EXPECT_EQ(chain.items, nullptr);
    // the dimension lines lie on y = position
    EXPECT_NE(out.find(" 1  -0.100000 -0.500000 1.334000 -0.500000"), std::string::npos) << out;
    EXPECT_GE(result, 0.0);
}

TEST_F(DimensionTest, ChainKindsAndUnits) {
    PtrArray chain{};
    dimchain_add_point(&chain, 0, 0);
    dimchain_add_point(&chain, 0, 40);
    std::string out = draw([&] { dimchain_draw_axis(&chain, "cm", 1, 3, 0.1, 1.0, 0); });
    EXPECT_EQ(texts_of(out), (std::vector<std::string>{"40"}));
    // from the greatest y down: the dimension runs from (3, 40) to (3, 0)
    EXPECT_NE(out.find(" 1  0.300000 4.100000 0.300000 -0.100000"), std::string::npos) << out;

    dimchain_add_point(&chain, 0, 0);
    dimchain_add_point(&chain, 150, 0);
    out = draw([&] { dimchain_draw_axis(&chain, nullptr, 0, 0, 0.1, 1.0, 0); });
    EXPECT_EQ(texts_of(out), (std::vector<std::string>{"150.00"})); // metres
    EXPECT_EQ(chain.count, 0);

    dimchain_add_point(&chain, 0, 0);
    dimchain_add_point(&chain, 10, 0);
    out = draw([&] { EXPECT_EQ(dimchain_draw_axis(&chain, "cm", 7, 0, 0.1, 1.0, 0), 0); });
    EXPECT_EQ(out.find(" 30"), std::string::npos);
    EXPECT_EQ(chain.count, 0); // released all the same

    dimchain_add_point(&chain, 0, 0);
    out = draw([&] { EXPECT_EQ(dimchain_draw_axis(&chain, "cm", 0, 0, 0.1, 1.0, 0), 0); });
    EXPECT_EQ(chain.count, 0);
}

TEST_F(DimensionTest, ChainAlongSlopedLineProjectsPoints) {
    PtrArray chain{};
    dimchain_add_point(&chain, 30, 0);
    dimchain_add_point(&chain, 0, 10);
    dimchain_add_point(&chain, 10, 0);
    // the line y = 0 seen along the direction 0: points projected to y = 0, sorted by x
    std::string out = draw([&] { dimchain_draw(&chain, "cm", 0, 0, 0, 0.1, 1.0, 0); });
    EXPECT_EQ(texts_of(out), (std::vector<std::string>{"10", "20"}));
    EXPECT_EQ(chain.count, 0);
}

TEST_F(DimensionTest, SectionLineOnTheRightForNegativeTail) {
    std::string out = draw([&] { plot_section_line(0, 0, 0, 50, -0.2, "A", "A"); });
    auto lines = lines_of(out);
    EXPECT_EQ(lines[7], " 6 0.025000");
    EXPECT_EQ(lines[8], " 38 4 0.2 0.07 0.008 0.07 0");
    // upwards line: right of the direction is +x; tails 2 * 0.2 / 0.1 = 4 world units
    EXPECT_EQ(lines[9], " 1  0.400000 -0.000000 0.000000 0.000000"); // cos(pi/2) is not 0
    EXPECT_EQ(lines[11], " 1  0.000000 5.000000 0.400000 5.000000");
    double x, y;
    ASSERT_TRUE(text_point(out, "A", &x, &y));
    EXPECT_GT(x, 0.4);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\xAE'), 2);
    EXPECT_NE(out.find(" 18 3 0.400000 -0.000000 "), std::string::npos);
    EXPECT_NE(out.find(" 18 3 0.400000 5.000000 "), std::string::npos);
}

TEST_F(DimensionTest, SectionLineWithoutLabelsAndFill) {
    plot_set_fill_switch(0);
    std::string out = draw([&] { plot_section_line(0, 0, 10, 0, -0.2, nullptr, "B"); });
    EXPECT_EQ(out.find(" 18 "), std::string::npos);
    EXPECT_NE(out.find(" 20  0\n"), std::string::npos);
    EXPECT_EQ(texts_of(out), (std::vector<std::string>{"B"}));
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n') - 5, 2 + 3 + 2 + 1 + 2 + 2 + 2);
}

TEST_F(DimensionTest, LabelBoxNearAndFar) {
    // far: the underline end (x2 + (h + n h)/sy) lies farther from the leader start
    std::string far = draw([&] { plot_label_box(0, 0, 10, 10, 0.1, "%s  ", "abc"); });
    EXPECT_NE(far.find(" 1  0.000000 0.000000 1.000000 1.000000\n"), std::string::npos) << far;
    EXPECT_NE(far.find(" 1  1.000000 1.000000 1.400000 1.000000\n"), std::string::npos);
    EXPECT_NE(far.find(" 225 \xAE"
                       "abc\xAF"),
              std::string::npos);
    // near: leader start to the right of the bend; the leader goes to the far (right) end
    std::string near = draw([&] { plot_label_box(20, 0, 10, 10, 0.1, "abc"); });
    EXPECT_NE(near.find(" 1  2.000000 0.000000 1.400000 1.000000\n"), std::string::npos) << near;
    EXPECT_NE(near.find(" 10 1.340000 1.020000 1.340000 1.020000 228 \xAE"
                        "abc\xAF"),
              std::string::npos);
}
