// Graphic blocks, primitives and the plot file: exact output.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "printlist/dimensions.h"
#include "printlist/graphic_state.h"
#include "printlist/graphics.h"
#include "printlist/plot_file.h"

using printlist_test::capture;
using printlist_test::lines_of;
using test_support::count_prefix;
using test_support::texts_of;

namespace {

// A plot file in memory: spf_close closes the stream, which finishes the buffer.
struct MemoryPlot {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* file = nullptr;
    MemoryPlot() { file = open_memstream(&data, &size); }
    ~MemoryPlot() {
        if (plot_state().plot_file == file) plot_state().plot_file = nullptr;
        if (file) std::fclose(file);
        std::free(data);
    }
    // Closes through the writer and returns the bytes.
    std::string close() {
        spf_close();
        file = nullptr;
        return std::string(data, size);
    }
    // Entities only, without closing: open the plot state on the stream directly.
    void attach() {
        plot_state().plot_file = file;
        plot_state().plot_point = 1;
        plot_state().plot_element = 1;
    }
    std::string bytes() {
        std::fflush(file);
        return std::string(data, size);
    }
};

class GraphicsTest : public printlist_test::WriterTest {};

} // namespace

TEST_F(GraphicsTest, HeaderWithCaptionsSkipsEmptyLines) {
    PlotCaptions captions{};
    std::strcpy(captions.lines[0], "Erste");
    std::strcpy(captions.lines[2], "Dritte");
    std::strcpy(captions.lines[4], "F\x81nfte");
    std::string out =
        capture([&](std::FILE* f) { plot_begin(f, 0, 0, 10, 5, 0.5, 0.5, 0, &captions); });
    EXPECT_EQ(out, "#SHOWGRAFIC\n 1 0 1\n Erste\n Dritte\n 0 1 0\n F\x81nfte\n-1\n"
                   "0.000000 5.000000 0.000000 2.500000\n");
    std::string bare =
        capture([&](std::FILE* f) { plot_begin_uniform(f, 0, 0, 4, 2, 1, 0, nullptr); });
    EXPECT_EQ(bare, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 4.000000 0.000000 2.000000\n");
}

TEST_F(GraphicsTest, BoxOrientationGivesSignsAndMirrorCode) {
    struct Case {
        double x1, y1, x2, y2;
        double y_sign;
        int mirror_code, x_direction, y_descending;
    } cases[] = {
        {0, 0, 10, 10, 1, 0, 1, 0},  // both axes up
        {10, 10, 0, 0, 1, 2, 3, 1},  // both reversed: y sign stays +1
        {0, 10, 10, 0, -1, 2, 1, 1}, // y downwards
        {10, 0, 0, 10, -1, 0, 3, 0}, // x reversed only
        {0, 5, 10, 5, -1, 2, 1, 1},  // flat box: y1 = y2 mirrors
    };
    for (const Case& c : cases) {
        capture(
            [&](std::FILE* f) { plot_begin_uniform(f, c.x1, c.y1, c.x2, c.y2, 1, 0, nullptr); });
        const PlotState& s = plot_state();
        EXPECT_EQ(s.y_sign, c.y_sign) << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
        EXPECT_EQ(s.mirror_code, c.mirror_code);
        EXPECT_EQ(s.x_direction, c.x_direction);
        EXPECT_EQ(s.y_descending, c.y_descending);
        EXPECT_EQ(s.mirror_sum, c.y1 + c.y2);
    }
}

TEST_F(GraphicsTest, TinyRotationKeepsBoxButTurnsPoints) {
    std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 10, 10, 1, 0.0004, nullptr);
        plot_line(10, 0, 10, 0);
    });
    auto lines = lines_of(out);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[4], "0.000000 10.000000 0.000000 10.000000");
    // (10, 0) turned clockwise by 0.0004: y = -10 sin(0.0004)
    char expected[128];
    std::snprintf(expected, sizeof expected, " 1  %lf %lf %lf %lf", 10 * std::cos(0.0004),
                  -10 * std::sin(0.0004), 10 * std::cos(0.0004), -10 * std::sin(0.0004));
    EXPECT_EQ(lines[5], expected);

    // A quarter turn replaces the box by the turned one, keeping the axis directions.
    std::string turned =
        capture([&](std::FILE* f) { plot_begin_uniform(f, 0, 0, 10, 4, 1, M_PI / 2, nullptr); });
    EXPECT_EQ(lines_of(turned)[4], "0.000000 4.000000 -10.000000 0.000000");
}

TEST_F(GraphicsTest, ColourCommandsOnlyInColourMode) {
    std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 1, 1, 1, 0, nullptr);
        plot_set_pen_rgb(150, 112, 65);
        plot_set_fill_rgb_packed(10 + 256 * 20 + 65536 * 30);
    });
    EXPECT_NE(out.find("\n50 150 112 65\n51 10 20 30\n"), std::string::npos) << out;

    plot_set_colour_mode(0);
    std::string quiet = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 1, 1, 1, 0, nullptr);
        plot_set_pen_rgb(150, 112, 65);
        plot_group_begin();
        plot_group_end();
        plot_write_code_61();
        plot_set_colour_hatch(3, 7);
    });
    EXPECT_EQ(quiet.find("50 "), std::string::npos);
    EXPECT_NE(quiet.find(" 30\n 31\n"), std::string::npos);
    EXPECT_EQ(quiet.find("61"), std::string::npos);
    EXPECT_EQ(plot_state().pen_rgb[0], 150); // still stored
}

TEST_F(GraphicsTest, HslRoundTripIsExactAtLightnessZero) {
    int out[3];
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 5) {
                int rgb[3] = {r, g, b};
                plot_change_lightness(rgb, 0, out);
                ASSERT_EQ(out[0], r) << r << " " << g << " " << b;
                ASSERT_EQ(out[1], g) << r << " " << g << " " << b;
                ASSERT_EQ(out[2], b) << r << " " << g << " " << b;
            }
    // Lightness +100 % doubles L: grey 100 (L = 0.392) becomes 200.
    int grey[3] = {100, 100, 100};
    plot_change_lightness(grey, 100, out);
    EXPECT_EQ(out[0], 200);
    EXPECT_EQ(out[2], 200);
}

TEST_F(GraphicsTest, ColourHatchSequence) {
    std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 1, 1, 1, 0, nullptr);
        plot_set_colour_hatch(4, 11);
        plot_set_fill_switch(0);
        plot_set_colour_hatch(4, 11);
        plot_set_hatch(11);
    });
    EXPECT_NE(out.find("\n61\n62 4\n59\n 20  11\n60\n20 0\n 20  0\n"), std::string::npos) << out;
}

TEST_F(GraphicsTest, TextAngleTakesTheYSign) {
    capture([&](std::FILE* f) { plot_begin_uniform(f, 0, 10, 10, 0, 1, 0, nullptr); });
    ASSERT_EQ(plot_state().y_sign, -1.0);
    plot_set_text_angle(7.0);
    EXPECT_DOUBLE_EQ(plot_get_text_angle(), -7.0);
    capture([&](std::FILE* f) { plot_begin_uniform(f, 0, 0, 10, 10, 1, 0, nullptr); });
    plot_set_text_angle(7.0);
    EXPECT_DOUBLE_EQ(plot_get_text_angle(), 7.0 - 2 * M_PI);
}

TEST_F(GraphicsTest, LineWithPlotFileAndRunningNumbers) {
    MemoryPlot plot;
    std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 20, 10, 0.5, 0, nullptr);
        plot.attach();
        plot_line(0, 0, 10, 5);
    });
    EXPECT_EQ(lines_of(out).back(), " 1  0.000000 0.000000 5.000000 2.500000");
    EXPECT_EQ(plot.bytes(), "-line @1 ( @1 0.000000 0.000000 ) #2 0 0 1 0.0\n"
                            "-point @2 10.000000 5.000000\n");
    EXPECT_EQ(plot_state().plot_point, 3);
    EXPECT_EQ(plot_state().plot_element, 2);
    double x0, y0, x1, y1;
    plot_get_extent(&x0, &y0, &x1, &y1);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y1, 5);
}

TEST_F(GraphicsTest, DownwardBoxMirrorsPlotYOnly) {
    MemoryPlot plot;
    std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 30, 40, 0, 1, 0, nullptr);
        plot.attach();
        plot_line(1, 2, 3, 4);
    });
    EXPECT_EQ(lines_of(out).back(), " 1  1.000000 2.000000 3.000000 4.000000");
    EXPECT_EQ(plot.bytes(), "-line @1 ( @1 1.000000 28.000000 ) #2 0 0 1 0.0\n"
                            "-point @2 3.000000 26.000000\n");
}

TEST_F(GraphicsTest, TextsAndAnchors) {
    MemoryPlot plot;
    std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 10, 10, 2, 0, nullptr);
        plot.attach();
        plot_state().plot_font = 2;
        plot_text(1, 2, "A");
        plot_text_centred(1, 2, "Mitte");
        plot_text_anchored(1, 2, 2, 1, "%d cm", 12);
    });
    EXPECT_NE(out.find(" 14 0.000000 0\n 3 2.000000 4.000000 \xAE"
                       "A\xAF\n"),
              std::string::npos);
    EXPECT_NE(out.find(" 10 2.000000 4.000000 2.000000 4.000000 210 \xAE"
                       "Mitte\xAF\n"),
              std::string::npos);
    EXPECT_NE(out.find(" 10 2.000000 4.000000 2.000000 4.000000 228 \xAE"
                       "12 cm\xAF\n"),
              std::string::npos);
    EXPECT_EQ(plot.bytes(), "-text / 1 2 2 2 1 7 1.000000 2.000000 0.000000 1.2 0. 0.\n"
                            "    \xAE"
                            "A\xAF\n"
                            "-text / 1 6 2 2 1 5 1.000000 2.000000 0.000000 1.2 0. 0.\n"
                            "    \xAE"
                            "Mitte\xAF\n"
                            "-text / 1 6 2 2 1 9 1.000000 2.000000 0.000000 1.2 0. 0.\n"
                            "    \xAE"
                            "12 cm\xAF\n");
}

TEST_F(GraphicsTest, AnchorCodesOfAllPairs) {
    struct Case {
        int first, second, code, plot;
    } cases[] = {
        {0, 3, 201, 1}, {0, 4, 202, 2}, {0, 1, 204, 3}, {4, 3, 209, 4}, {4, 4, 210, 5},
        {4, 1, 212, 6}, {2, 3, 225, 7}, {2, 4, 226, 8}, {2, 1, 228, 9}, {7, 7, 225, 5},
    };
    for (const Case& c : cases) {
        TextAnchor a = plot_text_anchor(c.first, c.second);
        EXPECT_EQ(a.list_code, c.code) << c.first << "," << c.second;
        EXPECT_EQ(a.plot_anchor, c.plot) << c.first << "," << c.second;
    }
}

TEST_F(GraphicsTest, LongAnchoredTextIsCut) {
    std::string long_text(400, 'x');
    std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 1, 1, 1, 0, nullptr);
        plot_text_anchored(0, 0, 4, 4, "%s", long_text.c_str());
    });
    auto texts = texts_of(out);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].size(), 255u);
}

TEST_F(GraphicsTest, ArcFollowsTheFixedGrid) {
    std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 10, 10, 1, 0, nullptr);
        plot_arc(0, 0, 2, 10, 90);
    });
    std::vector<double> xs, ys;
    for (const std::string& line : lines_of(out)) {
        double a, b, c, d;
        if (std::sscanf(line.c_str(), " 1  %lf %lf %lf %lf", &a, &b, &c, &d) == 4) {
            if (xs.empty()) xs.push_back(a), ys.push_back(b);
            xs.push_back(c), ys.push_back(d);
        }
    }
    // P(10°), the grid angles 11.25° .. 95.625° (16 of them), P(100°)
    ASSERT_EQ(xs.size(), 18u);
    auto angle = [&](int i) { return std::atan2(ys[i], xs[i]) * 180 / M_PI; };
    EXPECT_NEAR(angle(0), 10, 1e-4);
    EXPECT_NEAR(angle(1), 11.25, 1e-4);
    EXPECT_NEAR(angle(2), 16.875, 1e-4);
    EXPECT_NEAR(angle(16), 95.625, 1e-4);
    EXPECT_NEAR(angle(17), 100, 1e-4);
}

TEST_F(GraphicsTest, ArcInPlotFileIsAGroupOfLines) {
    MemoryPlot plot;
    capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 10, 10, 1, 0, nullptr);
        plot.attach();
        plot_arc(0, 0, 2, 0, 360);
    });
    std::string bytes = plot.bytes();
    EXPECT_EQ(bytes.rfind("-opengroup\n", 0), 0u);
    EXPECT_EQ(count_prefix(bytes, "-line "), 33); // 32 segments on the pi/16 grid, last of length 0
    EXPECT_NE(bytes.find("-closegroup\n"), std::string::npos);
}

TEST_F(GraphicsTest, SectorListsInnerGridPoints) {
    MemoryPlot plot;
    std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 10, 10, 1, 0, nullptr);
        plot.attach();
        plot_fill_sector(0, 0, 2, 0, 40);
    });
    std::string line = lines_of(out).back();
    ASSERT_EQ(line.rfind(" 18 6 ", 0), 0u) << line;
    EXPECT_EQ(plot.bytes(), "-opengroup\n-closegroup\n");
    double v[12];
    ASSERT_EQ(std::sscanf(line.c_str(), " 18 6 %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf",
                          &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                          &v[10], &v[11]),
              12);
    EXPECT_NEAR(std::atan2(v[5], v[4]) * 180 / M_PI, 11.25, 1e-4);
    EXPECT_NEAR(std::atan2(v[9], v[8]) * 180 / M_PI, 33.75, 1e-4);
    EXPECT_NEAR(std::atan2(v[11], v[10]) * 180 / M_PI, 40, 1e-4);
}

TEST_F(GraphicsTest, PolygonAreaAndNegativeFilling) {
    MemoryPlot plot;
    double xs[3] = {0, 4, 0}, ys[3] = {0, 0, 3};
    std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 10, 10, 1, 0, nullptr);
        plot.attach();
        spf_set_filling(5);
        plot_fill_triangle(xs, ys);
        spf_set_filling(-1);
        plot_fill_triangle(xs, ys);
    });
    EXPECT_EQ(count_prefix(out, " 18 3 0.000000 0.000000 4.000000 0.000000 0.000000 3.000000 "), 2);
    EXPECT_EQ(plot.bytes(), "-area / 0 5\n 3"
                            " 0 ( @1 ( @1 0.000000 0.000000 ) #2 0 0 1 0.0 )\n"
                            " 0 ( @2 ( @2 4.000000 0.000000 ) #3 0 0 1 0.0 )\n"
                            " 0 ( @3 ( @3 0.000000 3.000000 ) #1 0 0 1 0.0 )\n");
}

TEST_F(GraphicsTest, PolygonInTurnedBlockRestoresCallerArrays) {
    double xs[4] = {0, 2, 2, 0}, ys[4] = {0, 0, 1, 1};
    capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 10, 10, 1, 0.7, nullptr);
        plot_fill_quad(xs, ys);
    });
    EXPECT_NEAR(xs[2], 2, 1e-12);
    EXPECT_NEAR(ys[2], 1, 1e-12);
}

TEST_F(GraphicsTest, PolylineOpenAndClosed) {
    double xs[3] = {0, 1, 1}, ys[3] = {0, 0, 1};
    std::string open = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 10, 10, 1, 0, nullptr);
        plot_polyline(-3, xs, ys);
    });
    EXPECT_EQ(count_prefix(open, " 1  "), 2);
    std::string closed = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 10, 10, 1, 0, nullptr);
        plot_polyline(3, xs, ys);
    });
    EXPECT_EQ(count_prefix(closed, " 1  "), 3);
    std::string one = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 10, 10, 1, 0, nullptr);
        plot_polyline(1, xs, ys);
    });
    EXPECT_EQ(count_prefix(one, " 1  "), 0);
}

TEST_F(GraphicsTest, CircleAreaHasTwoHalfCircles) {
    MemoryPlot plot;
    std::string out = capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 10, 10, 1, 0, nullptr);
        plot.attach();
        plot_fill_circle(5, 5, 2);
    });
    EXPECT_EQ(lines_of(out).back().rfind(" 18 32 6.000000 5.000000 ", 0), 0u);
    EXPECT_EQ(plot.bytes(), "-opengroup\n-area / 0 0\n 2"
                            " 0 ( @1 ( @1 5.000000 6.000000 ) #2 0 0 0 1.000000 )\n"
                            " 0 ( @2 ( @2 5.000000 4.000000 ) #1 0 0 0 1.000000 )\n"
                            "-closegroup\n");
    EXPECT_EQ(plot_state().plot_point, 3);
    EXPECT_EQ(plot_state().plot_element, 3);
}

TEST_F(GraphicsTest, NothingWithoutFile) {
    plot_begin_uniform(nullptr, 0, 0, 1, 1, 1, 0, nullptr);
    plot_line(0, 0, 1, 1);
    plot_text(0, 0, "x");
    SUCCEED();
}

// ---- plot file ----

TEST_F(GraphicsTest, PlotFileHeaderAndTables) {
    MemoryPlot plot;
    ASSERT_EQ(spf_begin(plot.file, 10, 20, 210, 120, 0.5, 0, "Ansicht M 1:%2.0lf", 2.0), 0);
    std::string bytes = plot.close();
    auto lines = lines_of(bytes);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "varn-Sketcher (1.0)A");
    EXPECT_EQ(lines[1], "Ansicht M 1: 2");
    EXPECT_EQ(lines[2], "100.000000 50.000000");
    EXPECT_NE(bytes.find("-coordinates 1\n 0 \xAE"
                         "1:200\xAF 200 0 -5.000000 -10.000000 0 0.0 0.0 "
                         "0 0.0 0.0\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("-pens 43\n 0  0.180000 0\n"), std::string::npos);
    EXPECT_NE(bytes.find(" 40  1.000000 5\n 41  0.020000 5\n 42  0.0001 5\n\n-linetypes 5\n"),
              std::string::npos);
    EXPECT_NE(
        bytes.find("  0 \xAE 0.18  normal  \xAF 0 0  1.800000 0.700000 3.000000 0.000000 1\n"),
        std::string::npos);
    EXPECT_NE(bytes.find(" 11 \xAE 1.00  kursiv  \xAF 0 1 10.000000 0.700000 3.000000 15.000000 1\n"
                         "-fillings 8\n 0 00.0 1 0 0.20000 2 0\n"),
              std::string::npos);
    EXPECT_NE(bytes.find(" 6 0.000000 1   0 1.000000 1 0\n 7 0.000000 1   0 10000.000000 1 4\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("*EOT\n\n*ENTITIES\n-setcoorsys 0\n-setlayer 0\n*EOI\n\n"),
              std::string::npos);
    EXPECT_FALSE(spf_is_open());
}

TEST_F(GraphicsTest, PlotFileOnNullWritesNothing) {
    EXPECT_EQ(spf_begin(nullptr, 0, 0, 1, 1, 1, 0, "x"), -1);
    EXPECT_FALSE(spf_is_open());
    spf_close();
    spf_set_layer(2);
    SUCCEED();
}

TEST_F(GraphicsTest, PlotSettersClamp) {
    spf_set_pen(50);
    EXPECT_EQ(plot_state().plot_pen, 41);
    spf_set_pen(-3);
    EXPECT_EQ(plot_state().plot_pen, 0);
    spf_set_filling(20);
    EXPECT_EQ(plot_state().plot_filling, 17);
    spf_set_filling(-1);
    EXPECT_EQ(plot_state().plot_filling, -1);
    spf_set_font(12);
    EXPECT_EQ(plot_state().plot_font, 11);
    spf_set_linetype(9);
    EXPECT_EQ(plot_state().plot_line_type, 3);
    MemoryPlot plot;
    spf_begin(plot.file, 0, 0, 1, 1, 1, 0, "t");
    spf_set_layer(7);
    spf_set_layer(-2);
    std::string bytes = plot.close();
    EXPECT_NE(bytes.find("-setlayer 0\n-setlayer 4\n-setlayer 0\n*EOI"), std::string::npos);
}

TEST_F(GraphicsTest, RunningNumbersAfterLineAndArea) {
    MemoryPlot plot;
    spf_begin(plot.file, 0, 0, 10, 10, 1, 0, "t");
    spf_set_filling(5);
    double xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
    capture([&](std::FILE* f) {
        plot_begin_uniform(f, 0, 0, 10, 10, 1, 0, nullptr);
        plot_line(0, 0, 1, 1);
        plot_fill_quad(xs, ys);
    });
    EXPECT_EQ(plot_state().plot_element, 6);
    EXPECT_EQ(plot_state().plot_point, 7);
    std::string bytes = plot.close();
    EXPECT_NE(bytes.find(" 0 ( @5 ( @6 0.000000 1.000000 ) #3 0 0 1 0.0 )\n*EOI"),
              std::string::npos);
}

TEST_F(GraphicsTest, NonPositivePlotScaleFallsBackToLargestScale) {
    MemoryPlot plot;
    spf_begin(plot.file, 0, 0, 100, 100, 0, 0, "t");
    std::string bytes = plot.close();
    EXPECT_NE(bytes.find(" 0 \xAE"
                         "1:1000000\xAF 1000000 0 "),
              std::string::npos);
    EXPECT_EQ(bytes.find("inf"), std::string::npos);
}

TEST_F(GraphicsTest, ColourTableForm) {
    MemoryPlot plot;
    spf_begin_colour(plot.file, 0, 0, 10, 10, 1, 0, "Farbe");
    std::string bytes = plot.close();
    EXPECT_NE(bytes.find("-colors 5\n 1  0 0 194\n"), std::string::npos);
    EXPECT_NE(bytes.find("-pens 42\n"), std::string::npos);
    EXPECT_EQ(bytes.find("0.0001"), std::string::npos);
    EXPECT_NE(bytes.find(" 11 \xAE 1.0   kursiv  \xAF 0 1 10.000000"), std::string::npos);
    EXPECT_NE(bytes.find("-fillings 18\n 0 -45.000000 1   0 1.000000 6 0\n"
                         " 1 45.000000 2   0 1.000000 6 0    1 1.000000 6 1 \n"
                         " 2 0.000000 1   0 0.010000 0 0\n"),
              std::string::npos);
}

TEST(PlotScale, ListAndSizeFallbacks) {
    EXPECT_DOUBLE_EQ(plot_scale_from_list(0.1013), 0.1);
    EXPECT_DOUBLE_EQ(plot_scale_from_list(1.5), 1.0);
    EXPECT_DOUBLE_EQ(plot_scale_from_list(0.0066), 1.0 / 175);
    EXPECT_DOUBLE_EQ(plot_scale_from_list(0.0), 1.0 / 10000);
    EXPECT_DOUBLE_EQ(plot_scale_from_list(-3), 1.0 / 10000);
    EXPECT_DOUBLE_EQ(plot_scale_from_list(NAN), 1.0 / 10000);
    EXPECT_DOUBLE_EQ(plot_scale_from_list(1e-6), 1.0 / 10000);
    EXPECT_EQ(plot_valid_size(0), PLOT_MIN_SIZE);
    EXPECT_EQ(plot_valid_size(-4), PLOT_MIN_SIZE);
    EXPECT_EQ(plot_valid_size(NAN), PLOT_MIN_SIZE);
    EXPECT_EQ(plot_valid_size(10), 10);
}
