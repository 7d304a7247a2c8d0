// The figure of spacings and edge distances and its force arrows.
#include "results/spacing_figures.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "printlist/capture.h"
#include "printlist/graphic_state.h"
#include "util/codepage.h"

using printlist_test::capture;
using printlist_test::lines_of;
using test_support::count_prefix;
using test_support::texts_of;

namespace {

constexpr double PI = std::numbers::pi;

std::vector<double> numbers_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (double x; in >> x;)
        v.push_back(x);
    return v;
}

class SpacingFigure : public printlist_test::WriterTest {};

TEST_F(SpacingFigure, GridAndStaggeredFasteners) {
    // 32-point filled polygons are the fastener circles: 9 (grid) or 8 (staggered) in the spacing
    // panel and one in each of the three end and edge panels.
    const std::string grid = capture([](std::FILE* f) { draw_spacing_figure_din(f, 1, 0.1); });
    const std::string staggered = capture([](std::FILE* f) { draw_spacing_figure_din(f, 0, 0.1); });
    EXPECT_EQ(count_prefix(grid, " 18 32 "), 12);
    EXPECT_EQ(count_prefix(staggered, " 18 32 "), 11);
    // One graphic block, ended by the caller's end line; the figure is drawn at 0.009 cm/unit:
    // the caption stands at (550, 320) -> (4.95, 2.88) cm.
    EXPECT_EQ(grid.rfind("#SHOWGRAFIC", 0), 0u);
    EXPECT_EQ(lines_of(grid).back(), " -1");
    EXPECT_NE(grid.find(" 3 4.950000 2.880000 \xAE"), std::string::npos);
    // Six force arrows with filled heads.
    EXPECT_EQ(count_prefix(grid, " 18 3 "), 6);
}

TEST_F(SpacingFigure, DinAndEnDifferOnlyInLabelsAndCaption) {
    const std::string din = capture([](std::FILE* f) { draw_spacing_figure_din(f, 1, 0.1); });
    const std::string en = capture([](std::FILE* f) { draw_spacing_figure_en(f, 1, 0.1); });
    const std::string din_caption = "Bezeichnung der Randabstände nach DIN 1052, Bild 41"_cp437;
    const std::string en_caption = "Bezeichnung der Randabstände nach DIN EN 1995, Bild 8.7"_cp437;
    auto has = [](const std::vector<std::string>& texts, const std::string& t) {
        for (const std::string& x : texts)
            if (x.find(t) != std::string::npos) return true;
        return false;
    };
    const auto din_texts = texts_of(din), en_texts = texts_of(en);
    for (const char* label : {"a1,t", "a1,c", "a2,t", "a2,c", "a1", "a2"})
        EXPECT_TRUE(has(din_texts, label)) << label;
    for (const char* label : {"a3,t", "a3,c", "a4,t", "a4,c", "a1", "a2"})
        EXPECT_TRUE(has(en_texts, label)) << label;
    EXPECT_FALSE(has(din_texts, "a3,")) << "EN label in the DIN figure";
    EXPECT_FALSE(has(en_texts, "a1,")) << "DIN label in the EN figure";
    EXPECT_TRUE(has(din_texts, din_caption));
    EXPECT_TRUE(has(en_texts, en_caption));

    // Everything else is the same drawing.
    std::string mapped = din;
    auto replace_all = [&](const std::string& from, const std::string& to) {
        for (std::size_t p = 0; (p = mapped.find(from, p)) != std::string::npos; p += to.size())
            mapped.replace(p, from.size(), to);
    };
    replace_all(din_caption, en_caption);
    replace_all("a1,t", "a3,t");
    replace_all("a1,c", "a3,c");
    replace_all("a2,t", "a4,t");
    replace_all("a2,c", "a4,c");
    EXPECT_EQ(mapped, en);
}

// Tip of the filled head (first point of the triangle) of one arrow drawn at scale 1.
struct Arrow {
    double tip_x, tip_y, tail_x, tail_y;
};
Arrow arrow(const std::function<void()>& draw) {
    const std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 2000, 400, 1.0, 0, nullptr);
        draw();
    });
    Arrow a{};
    for (const std::string& line : lines_of(out)) {
        const std::vector<double> v = numbers_of(line);
        if (v.size() == 8 && v[0] == 18 && v[1] == 3) a.tip_x = v[2], a.tip_y = v[3];
        if (v.size() == 5 && v[0] == 1) a.tail_x = v[3], a.tail_y = v[4]; // shaft: base -> tail
    }
    return a;
}

TEST_F(SpacingFigure, ForceArrowDirections) {
    // The tail stays at (x, 180); the tip lies 100 units away in the direction pi + angle.
    const struct {
        double angle, direction_deg;
    } cases[] = {
        {0, 180}, {PI / 8, 202.5}, {-PI / 8, 157.5}, {7 * PI / 8, 337.5}, {3 * PI / 8, 247.5}};
    for (const auto& c : cases) {
        const Arrow a = arrow([&] { draw_force_arrow(675, c.angle); });
        EXPECT_NEAR(a.tail_x, 675, 1e-5);
        EXPECT_NEAR(a.tail_y, 180, 1e-5);
        const double dir = c.direction_deg * PI / 180;
        EXPECT_NEAR(a.tip_x, 675 + 100 * std::cos(dir), 1e-5) << c.direction_deg;
        EXPECT_NEAR(a.tip_y, 180 + 100 * std::sin(dir), 1e-5) << c.direction_deg;
    }
}

TEST_F(SpacingFigure, ArrowStyles) {
    auto draw = [](int style) {
        return capture([&](std::FILE* f) {
            plot_begin_uniform(f, 0, 0, 100, 100, 1.0, 0, nullptr);
            draw_arrow_at(50, 50, 0, 20, 5, 4, style);
        });
    };
    const std::string header = draw(99);
    // Style 0: three lines from the tip; 1: shaft and closed outline; 2: shaft and filled head.
    EXPECT_EQ(count_prefix(draw(0), " 1  "), 3);
    EXPECT_EQ(count_prefix(draw(1), " 1  "), 4); // the outline of plot_polyline is three lines
    EXPECT_EQ(count_prefix(draw(1), " 18 "), 0);
    EXPECT_EQ(count_prefix(draw(2), " 18 3 "), 1);
    EXPECT_EQ(count_prefix(draw(2), " 20  55"), 1);
    EXPECT_EQ(count_prefix(header, " 30"), 0) << "an unknown style draws nothing";

    // The centred arrow: tip at (L/2, 0) turned by the angle, tail at (-L/2, 0).
    const Arrow c = arrow([] { draw_centred_arrow(PI / 2, 20, 5, 4, 2); });
    EXPECT_NEAR(c.tip_x, 0, 1e-9);
    EXPECT_NEAR(c.tip_y, 10, 1e-9);
    EXPECT_NEAR(c.tail_x, 0, 1e-9);
    EXPECT_NEAR(c.tail_y, -10, 1e-9);
}

} // namespace
