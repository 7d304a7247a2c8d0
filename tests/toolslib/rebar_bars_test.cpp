// Reinforcing-bar helpers and the bar-area dialog.
#include "dialog_fixture.h"

#include "toolslib/grades/rebar_bars.h"

#include <cmath>

namespace {

TEST(RebarBars, DiametersCountsAndSpacings) {
    struct {
        double x, below;
    } const below[] = {{0.028, 0.025}, {0.029, 0.028}, {0.05, 0.032}, {0.006, -1}, {0.0061, 0.006}};
    for (auto c : below)
        EXPECT_EQ(bar_diameter_below(c.x), c.below) << c.x;
    // 0.000314 m² / (π/4 · 0.01²) = 3.998 bars: 4.
    EXPECT_EQ(bar_count_for_area(0.000314, 0.010), 4);
    EXPECT_EQ(bar_count_for_area(0.000314, 0), 0);
    // (0.001 - 0.0002) / (π/4 · 0.012² · 2) = 3.54: 4 per group.
    EXPECT_EQ(bar_count_per_group(0.001, 0.012, -2, 0.0002), 4);
    // π/4 · 0.012² / 0.000565 = 0.2002 m: 20.01 cm rounds down to 20 cm.
    EXPECT_DOUBLE_EQ(bar_spacing_rounded(0.000565, 0.012), 0.20);
    // s = 12.7 cm rounds down to 12.5 cm: a = π/4 · d² / 0.127.
    EXPECT_DOUBLE_EQ(bar_spacing_rounded(M_PI / 4 * 0.01 * 0.01 / 0.127, 0.01), 0.125);
    EXPECT_EQ(bar_spacing_rounded(0, 0.01), 0);
    EXPECT_EQ(bar_count_for_length(1.0, 0.6), 2);
    EXPECT_EQ(bar_count_for_length(1.0, 0.2), 6);
    EXPECT_EQ(bar_count_for_length(1.0, 0), 2);
    EXPECT_EQ(bar_spacing_on_circle(0, 0.1), 1e100);
    EXPECT_EQ(bar_spacing_on_length(1, 1.0), 1e100);
    EXPECT_DOUBLE_EQ(bar_spacing_on_length(5, 1.0), 0.25);
    // Six bars on r = 0.1: spacing 2 · 0.1 · sin(30°) = 0.1, and back to six bars.
    EXPECT_NEAR(bar_spacing_on_circle(6, 0.1), 0.1, 1e-15);
    EXPECT_EQ(bar_count_on_circle(0.1 + 1e-12, 0.1), 5);
    EXPECT_EQ(bar_count_on_circle(0.3, 0.1), 1);
    EXPECT_EQ(bar_count_on_circle(0, 0.1), 0);
    EXPECT_DOUBLE_EQ(bar_area(3, 0.010), 0.000236);
    EXPECT_NEAR(bundle_area(2, 3, 0.02), 2 * 3 * M_PI / 4 * 0.0004, 1e-15);
    EXPECT_EQ(bar_centre_distance(0.03, 0.01, 1, 0.02), 0.05);
    EXPECT_EQ(bar_centre_distance(0.03, 0.01, 2, 0.02), 0.06);
    // b 0.30, cover 0.03, gap 0.02, d 0.02: (0.30 - 0.02 - 0.06) / 0.04 = 5.5: 5.
    EXPECT_EQ(bar_gaps_in_width(0.30, 0.03, 0.02, 0.02), 5);
    EXPECT_EQ(bar_gaps_in_width(0.10, 0.04, 0.02, 0.02), 0);
    // 2 groups of 3 bars need 0.0012 m²: 3 · π/4 · d² · 2 >= 0.0012 from d = 16 mm (index 5).
    EXPECT_EQ(bar_diameter_for_area(0.0012, 3, 2), 5);
    EXPECT_EQ(bar_diameter_for_area(1.0, 3, 2), -1);
}

TEST(RebarBars, CountAndDiameterSearchAlwaysEnds) {
    int n = 0, i = 0;
    // 0.0012 m² in one group from 2 bars, 10 to 20 mm: 2 · 20 mm = 0.000628 too small,
    // 3 · 20 mm = 0.000942, 4 · 20 mm = 0.001257 is the first.
    EXPECT_EQ(bar_count_and_diameter(0.0012, 2, 2, 6, 1, &n, &i), 0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(i, 6);
    struct {
        double area;
        int first, last;
        double groups;
    } const hopeless[] = {{0.001, 6, 2, 1},    {0.001, 0, 9, 0}, {1e9, 0, 9, 1},
                          {INFINITY, 0, 9, 1}, {NAN, 0, 9, 1},   {0.001, 12, 20, 1}};
    for (auto c : hopeless) {
        EXPECT_EQ(bar_count_and_diameter(c.area, 1, c.first, c.last, c.groups, &n, &i), 1);
        EXPECT_EQ(n, -1);
        EXPECT_EQ(i, -1);
    }
}

class BarDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
    }
    void TearDown() override {
        DialogTest::TearDown();
    }
    static void press(int handle) {
        int x1, y1, x2, y2;
        win_control_rect(handle, &x1, &y1, &x2, &y2);
        win_script_click((x1 + x2) / 2, (y1 + y2) / 2);
    }
};

TEST_F(BarDialog, SumsTheAreasAndKeepsTheCounts) {
    double* counts = bar_dialog_counts();
    counts[2] = 3; // 10 mm
    counts[6] = 2; // 20 mm
    bar_dialog_set_open_hook([](int ok, int) { press(ok); });
    // 3 · π/4 · 0.01² = 2.36 cm², 2 · π/4 · 0.02² = 6.28 cm², together 8.64 cm².
    EXPECT_DOUBLE_EQ(bar_area_dialog(), 0.000864);
    EXPECT_EQ(bar_dialog_counts()[2], 3);
    bar_dialog_set_open_hook([](int, int cancel) { press(cancel); });
    EXPECT_EQ(bar_area_dialog(), -1);
    EXPECT_EQ(bar_dialog_counts()[6], 2);
    bar_dialog_set_open_hook(nullptr);
    EXPECT_EQ(bar_area_dialog(), -1); // the input runs out: no result, no endless loop
    EXPECT_EQ(win_sheet_depth(), 0);
}

} // namespace
