// Drawing symbols, member diagrams and charts.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "printlist/graphic_state.h"
#include "printlist/symbols.h"

using printlist_test::capture;
using printlist_test::lines_of;
using test_support::count_prefix;
using test_support::texts_of;

namespace {

class SymbolTest : public printlist_test::WriterTest {
protected:
    std::string draw(const std::function<void()>& body, double y1 = 0, double y2 = 100) {
        return capture([&](std::FILE* f) {
            plot_begin_uniform(f, 0, y1, 100, y2, 0.1, 0, nullptr);
            body();
        });
    }
};

} // namespace

TEST_F(SymbolTest, ArrowStyles) {
    std::string none = draw([] { plot_arrow(10, 10, 0, 5, 1, 1, 3); });
    auto lines = lines_of(none);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[5], " 30");
    EXPECT_EQ(lines[6], " 52");
    EXPECT_EQ(lines[7], " 31");
    EXPECT_EQ(lines[8], " 53");
    std::string open = draw([] { plot_arrow(10, 10, 0, 5, 1, 1, 0); });
    EXPECT_EQ(count_prefix(open, " 1  "), 3);
    EXPECT_NE(open.find(" 1  1.000000 1.000000 0.500000 1.000000"), std::string::npos);
    std::string outlined = draw([] { plot_arrow(10, 10, 0, 5, 1, 1, 1); });
    EXPECT_EQ(count_prefix(outlined, " 1  "), 4);
    std::string filled = draw([] { plot_arrow(10, 10, M_PI / 2, 5, 1, 1, 2); });
    EXPECT_NE(filled.find(" 20  55\n"), std::string::npos);
    EXPECT_EQ(count_prefix(filled, " 18 3 "), 1);
    std::string pair = draw([] { plot_arrow_pair(10, 10, 0, 5, 1, 1, 0); });
    EXPECT_EQ(count_prefix(pair, " 1  "), 6);
    std::string label = draw([] { plot_arrow_label(10, 10, M_PI, 5, 1, 1, 0, 1, 0.2, "F=%d", 3); });
    EXPECT_EQ(texts_of(label), (std::vector<std::string>{"F=3"}));
    EXPECT_NE(label.find(" 9 1.600000 1.000000 1.600000 1.000000 209 "), std::string::npos);
}

TEST_F(SymbolTest, LevelMarkFollowsTheYAxis) {
    std::string up = draw([] { plot_level_mark(50, 50, "+0.00", 1, 1); });
    std::string down = draw([] { plot_level_mark(50, 50, "+0.00", 1, 1); }, 100, 0);
    // upper corners 0.22 paper (2.2 world) above the apex in an upward box, below in a downward
    EXPECT_NE(up.find(" 18 3 5.000000 5.000000 5.160000 5.220000 4.840000 5.220000 "),
              std::string::npos)
        << up;
    EXPECT_NE(down.find(" 18 3 5.000000 5.000000 5.160000 4.780000 4.840000 4.780000 "),
              std::string::npos)
        << down;
    EXPECT_NE(up.find(" 20  64\n"), std::string::npos);
    EXPECT_NE(up.find(" 13 0.240000\n"), std::string::npos);
    std::string empty = draw([] { plot_level_mark(50, 50, "x", 0, 1); });
    EXPECT_NE(empty.find(" 20  0\n"), std::string::npos);
    std::string ground = draw([] { plot_level_mark_ground(50, 50, "x", 1); });
    EXPECT_EQ(count_prefix(ground, " 30"), 2);
    EXPECT_EQ(count_prefix(ground, " 1  "), 5);
}

TEST_F(SymbolTest, ReinforcementLabel) {
    std::string nothing =
        draw([] { plot_reinforcement_label(0, 0, 4.9, 0, 0.1, 2, 3, 5.65, 15, 0.03, 5, "", 0); });
    EXPECT_EQ(lines_of(nothing).size(), 5u);
    std::string out =
        draw([] { plot_reinforcement_label(10, 10, 60, 10, 0.1, 2, 3, 5.65, 15, 0.03, 5, "", 2); });
    EXPECT_EQ(texts_of(out), (std::vector<std::string>{" 5.65 cm\xFD", "   14/15.0", "C=3cm V=5",
                                                       "BSt 500S Nr. 2"}));
    EXPECT_EQ(count_prefix(out, " 27 "), 1);
    EXPECT_NE(out.find("%FONT%\\DURCHM.OCM\n"), std::string::npos);
    EXPECT_EQ(count_prefix(out, " 1  "), 5);
    std::string bad_index =
        draw([] { plot_reinforcement_label(10, 10, 60, 10, 0.1, 9, 42, 1, 10, 0, 0, "Eigen", 0); });
    EXPECT_EQ(texts_of(bad_index)[3], "Eigen");
    EXPECT_EQ(texts_of(bad_index)[1], "   0/10.0");
}

TEST_F(SymbolTest, DiagramLabelsExtremesAndSignChanges) {
    MemberDiagram d;
    diagram_init(&d, 0);
    std::string nothing = draw([&] { diagram_draw(&d); });
    EXPECT_EQ(lines_of(nothing).size(), 5u);
    diagram_free(&d);

    diagram_init(&d, 5);
    EXPECT_EQ(d.hatch, 11);
    EXPECT_EQ(d.side, 1);
    EXPECT_EQ(d.label_decimals, 2);
    d.x2 = 80;
    const double pos[] = {0, 20, 40, 60, 80}, val[] = {1, 3, 2, -2, -1};
    for (int i = 0; i < 5; ++i)
        d.positions[i] = pos[i], d.values[i] = val[i];
    MemberDiagram copy;
    diagram_copy(&copy, &d);
    diagram_free(&d);
    std::string out = draw([&] { diagram_draw(&copy); });
    diagram_free(&copy);
    // labels at the ends and the local extremes, the sign of the new side in the circle
    EXPECT_EQ(texts_of(out), (std::vector<std::string>{"1.00", "3.00", "-", "-2.00", "-1.00"}));
    EXPECT_NE(out.find(" 20  11\n"), std::string::npos);
    EXPECT_NE(out.find(" 38 2 0.1 0.1 0\n"), std::string::npos);
    // ordinates to the negative side: the first ordinate ends at y = -1
    EXPECT_NE(out.find(" 1  0.000000 0.000000 0.000000 -0.100000\n"), std::string::npos);
}

TEST_F(SymbolTest, ChartBlocks) {
    ChartSettings s;
    chart_defaults(&s);
    EXPECT_EQ(s.width, 5.0);
    EXPECT_EQ(s.x_step, -1.0);
    std::string out = capture([&](std::FILE* f) {
        chart_draw(f, &s);
        chart_end(f);
    });
    auto lines = lines_of(out);
    // scales 4/100 on both axes; box widened by the margins
    EXPECT_EQ(lines[4], "-0.500000 4.500000 -0.500000 4.500000");
    EXPECT_NE(out.find(" 38 2 0.03 0.05 0\n"), std::string::npos);
    EXPECT_NE(out.find(" 16 2.000000\n"), std::string::npos);
    EXPECT_NE(out.find("\xAE"
                       "100\xAF"),
              std::string::npos);
    EXPECT_EQ(lines.back(), " -1");

    s.x_max = 0;
    std::string empty = capture([&](std::FILE* f) {
        chart_draw(f, &s);
        chart_end(f);
        const double xs[] = {1, 2}, ys[] = {3, 4};
        chart_plot_series(f, 2, xs, ys, 4, 4);
    });
    EXPECT_EQ(empty, "");

    chart_defaults(&s);
    std::string series = capture([&](std::FILE* f) {
        chart_draw(f, &s);
        chart_end(f);
        const double xs[] = {1, 2}, ys[] = {-1, 3};
        chart_plot_series(f, 2, xs, ys, 4, 4);
    });
    auto sl = lines_of(series);
    EXPECT_EQ(sl[sl.size() - 5], "0.000000 4.000000 -1.000000 3.000000");
    EXPECT_EQ(sl.back(), " -1");
}

TEST_F(SymbolTest, FurtherSymbols) {
    std::string bold = draw([] { plot_bold_text(10, 10, "B"); });
    EXPECT_EQ(count_prefix(bold, " 2 "), 4);
    std::string support = draw([] { plot_support(50, 50, 0, 1, 45, 1, 1); });
    EXPECT_NE(support.find(" 6 0.015000\n"), std::string::npos);
    EXPECT_NE(support.find(" 20  45\n"), std::string::npos);
    EXPECT_EQ(count_prefix(support, " 18 32 "), 1);
    std::string fixed = draw([] { plot_fixed_support(50, 50, 90, 1); });
    EXPECT_EQ(count_prefix(fixed, " 1  "), 7);
    std::string cross = draw([] { plot_axis_cross(50, 50, 0, 1, "x", "z"); });
    EXPECT_EQ(texts_of(cross), (std::vector<std::string>{"x", "z"}));
    EXPECT_EQ(count_prefix(cross, " 18 3 "), 2);
    std::string force = draw([] { plot_force_arrow(50, 50, 0, 1, "F"); });
    EXPECT_EQ(count_prefix(force, " 18 3 6.000000 5.000000 "), 1); // 1 cm long on paper
    std::string marker = draw([] { plot_marker_text(50, 50, 1, "%s", "M"); });
    EXPECT_EQ(count_prefix(marker, " 24  "), 1);
    std::string label = draw([] { plot_level_label(0, 0, 10, 10, 0.2, 0, "%s", "+3.50"); });
    EXPECT_EQ(count_prefix(label, " 18 3 "), 1);
    EXPECT_EQ(texts_of(label), (std::vector<std::string>{"+3.50"}));
    std::string doubles = draw([] {
        plot_double_arrow_a(0, 0, 50, 0);
        plot_double_arrow_b(0, 0, 50, 0);
        plot_double_arrow_c(0, 0, 50, 0);
        plot_double_arrow_d(0, 0, 50, 0);
    });
    EXPECT_EQ(count_prefix(doubles, " 1  "), 5 + 7 + 4 + 4);
    std::string moment = draw([] { plot_moment_arrow(50, 50, 10, 0, 270, 1, 1, 2, "M"); });
    EXPECT_EQ(count_prefix(moment, " 18 3 "), 1);
    std::string offset = draw([] { plot_dimension_mm_offset(0, 0, 20, 0, 0.1, 0, 5); });
    EXPECT_NE(offset.find(" 1  -0.100000 0.500000 2.100000 0.500000"), std::string::npos);
}

TEST_F(SymbolTest, MoreSymbols) {
    std::string leader = draw([] { plot_level_mark_leader(50, 50, "+1.00", "OK", 64, 1, 0.1); });
    EXPECT_EQ(texts_of(leader), (std::vector<std::string>{"+1.00", "OK"}));
    EXPECT_NE(leader.find(" 6 0.035000\n"), std::string::npos);
    EXPECT_NE(leader.find(" 16 0.500000\n"), std::string::npos);
    std::string measure = draw([] { plot_arrow_dimension(0, 50, 80, 50, "8.0"); });
    EXPECT_EQ(count_prefix(measure, " 1  "), 2 + 4);
    EXPECT_NE(measure.find(" 6 0.017000\n"), std::string::npos);
    std::string marker = draw([] { plot_marker_text_2(50, 50, 1, "m"); });
    EXPECT_NE(marker.find(" 212 \xAE"
                          "m\xAF"),
              std::string::npos);
    std::string boxed = draw([] { plot_boxed_measure(50, 50, 1, "%.1f", 2.5); });
    EXPECT_EQ(texts_of(boxed), (std::vector<std::string>{"2.5"}));
    EXPECT_EQ(count_prefix(boxed, " 24  "), 1);
    std::string layers = draw([] {
        for (int kind = 0; kind <= 8; ++kind)
            plot_layer_symbol(0, 0, kind);
    });
    EXPECT_EQ(count_prefix(layers, " 24  "), 10); // kinds 6 and 7 have two boxes, 8 none
    std::string strip = draw([] { plot_hatched_strip(0, 0, 40, 0, 5, 2); });
    EXPECT_EQ(count_prefix(strip, " 18 4 "), 2);
    EXPECT_NE(strip.find(" 38 2 0.01 0.55 0\n"), std::string::npos);
    EXPECT_NE(strip.find(" 18 4 0.000000 0.000000 4.000000 0.000000 3.500000 0.500000 0.500000 "
                         "0.500000 "),
              std::string::npos);
    const double pos[] = {0, 20, 40}, val[] = {5, 123.4, -0.5};
    std::string curve = draw([&] { plot_value_curve(3, pos, val, 0, 10, 40, 10); });
    EXPECT_EQ(texts_of(curve), (std::vector<std::string>{"123", "-0.500"}));
    EXPECT_NE(curve.find(" 7 7\n 23 1 0\n"), std::string::npos);
}
