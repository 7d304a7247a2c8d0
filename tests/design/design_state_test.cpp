// The one reset of the design library brings each of its globals back to the start state.
#include "design/design_state.h"

#include "design/input_check.h"
#include "design/layout_state.h"
#include "design/section_print.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(DesignState, ResetClearsEveryGlobal) {
    refuse_input("Wert %d", 5);
    connection_layout().collar_count = 7;
    rafter_positions_for_writing()[3].x = 12.5;
    collar_positions_for_writing()[0].max_force = 3.0;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    xs_print_set_file(file);
    xs_print_set_indent("    ");

    design_state_reset();

    EXPECT_STREQ("", input_refusal_text());
    EXPECT_EQ(0, connection_layout().collar_count);
    EXPECT_EQ(0.0, rafter_positions()[3].x);
    EXPECT_EQ(0.0, collar_positions()[0].max_force);
    EXPECT_EQ(nullptr, xs_print_file());
    EXPECT_STREQ("", xs_print_indent());
    std::fclose(file);
}

// A layout kept as the program's, handed over or copied, is what the program's views show and
// what a result taken afterwards starts from: its tables as they are, entry for entry, and beyond
// their entries the empty entry of a place where no fastener was placed.
TEST(DesignState, KeptLayoutIsTheProgramsLayout) {
    design_state_reset();
    EXPECT_EQ(0u, rafter_positions().size());
    EXPECT_EQ(0.0, rafter_positions()[0].weight);
    for (const bool handed_over : {true, false}) {
        LayoutResult result = program_layout_result();
        const double x = handed_over ? 4.5 : 6.5;
        result.layout.rafter_count = handed_over ? 3 : 4;
        result.rafter.resize(4);
        result.rafter[1].x = x;
        result.collar.resize(LAYOUT_POSITIONS);
        result.collar[LAYOUT_POSITIONS - 1].r = x + 2;
        result.end_clamp_bolts[1].y = x + 1;
        if (handed_over)
            keep_program_layout(std::move(result));
        else
            keep_program_layout(result);
        EXPECT_EQ(x, rafter_positions()[1].x);
        EXPECT_EQ(x + 2, collar_positions()[LAYOUT_POSITIONS - 1].r);
        EXPECT_EQ(0.0, rafter_positions()[2].weight); // no fastener placed there
        EXPECT_EQ(0.0, rafter_positions()[LAYOUT_POSITIONS - 1].x);
        EXPECT_EQ(0.0, rafter_positions()[-1].x);
        EXPECT_EQ(x, program_layout().rafter[1].x);
        EXPECT_EQ(handed_over ? 3 : 4, connection_layout().rafter_count);
        const LayoutResult again = program_layout_result();
        ASSERT_EQ(4u, again.rafter.size());
        ASSERT_EQ(static_cast<std::size_t>(LAYOUT_POSITIONS), again.collar.size());
        EXPECT_EQ(x, again.rafter[1].x);
        EXPECT_EQ(x + 2, again.collar[LAYOUT_POSITIONS - 1].r);
        EXPECT_EQ(x + 1, again.end_clamp_bolts[1].y);
    }
    design_state_reset();
    EXPECT_EQ(0u, collar_positions().size());
}

// Two tables are the same only where every entry has the same bits: the verification cache of
// the pages takes a table that compares equal for one that gives the same checks and lines, and
// -0 prints otherwise than +0.
TEST(DesignState, PositionTablesCompareEveryBitOfEveryEntry) {
    const std::size_t n = LAYOUT_POSITIONS + 2;
    PositionTable a(n);
    a[1] = {.x = 1.5, .y = -2.0, .weight = 1.0, .force_combination = 7};
    a[n - 1].direction = -3.0;
    const PositionTable copy(a);
    EXPECT_TRUE(a == copy);
    a[2400].force_group = 3;
    EXPECT_FALSE(a == copy);
    a[2400].force_group = 0;
    a[1800].max_angle_rafter = -0.0;
    EXPECT_FALSE(a == copy);
    a[1800].max_angle_rafter = 0.0;
    EXPECT_TRUE(a == copy);
    EXPECT_FALSE(a == PositionTable(n - 1));
}

} // namespace
