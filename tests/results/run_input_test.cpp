// The run input: the one place where the lengths of the input and the layout (cm) become the mm
// the checks compute with, and a copy that no check writes back into the program's input.
#include "results/run_input.h"

#include "design/layout_state.h"
#include "materials/design_standard.h"
#include "materials/material_codes.h"
#include "support/reset_all.h"
#include "util/program_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class RunInputTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_all_state(); }
    void TearDown() override { test_support::reset_all_state(); }
};

// Each length in cm of the position and of its layout, and the mm the run input holds of it
// (1 cm = 10 mm).
TEST_F(RunInputTest, LengthsInMillimetres) {
    ConnectionInput& in = g_state.input;
    ConnectionLayout& lay = connection_layout();
    in.side_thickness = 8.0;
    in.plate_thickness = 0.8;
    in.member_width = 12.0;
    in.collar_height = 22.0;
    in.rafter_height = 24.5;
    in.layout_distances[0] = 1.56;
    in.layout_distances[2] = 2.25;
    lay.collar_abs_column_spacing = 5.6;
    lay.collar_abs_row_spacing = 4.8;
    lay.rafter_abs_column_spacing = 7.2;
    lay.rafter_row_spacing_along = 9.35;
    const RunInput ri = make_run_input(current_design_code());
    const struct {
        const char* name;
        double mm, expected;
    } cases[] = {
        {"side timbers", ri.side_thickness_mm, 80.0},
        {"plates", ri.plate_thickness_mm, 8.0},
        {"member width", ri.member_width_mm, 120.0},
        {"collar height", ri.collar_height_mm, 220.0},
        {"rafter height", ri.rafter_height_mm, 245.0},
        {"collar columns", ri.collar_column_spacing_mm, 56.0},
        {"collar rows", ri.collar_row_spacing_mm, 48.0},
        {"plate end distance e1", ri.plate_end_distance_mm, 15.6},
        {"plate edge distance e2", ri.plate_edge_distance_mm, 22.5},
        {"rafter columns", ri.rafter_column_spacing_mm, 72.0},
        {"rafter rows along the grain", ri.rafter_row_spacing_along_mm, 93.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.mm, c.expected) << c.name;
}

// The two lengths of the rafter group the transverse-tension check takes, from the input's and the
// layout's cm: a_r = (rows - 1) × row spacing along the grain (whole rows), and the outer column's
// distance from the loaded edge, (h − sin α × E) with E the layout's distance of that column from
// the far edge.
TEST_F(RunInputTest, RafterGroupLengthsInMillimetres) {
    const struct {
        const char* name;
        double rows, row_spacing_cm, height_cm, angle_deg, e_cm;
        double extent_mm, edge_mm;
    } cases[] = {
        // a_r = 2 × 9.35 = 18.7 cm; 24.5 − 0.5 × 6 = 21.5 cm
        {"three rows at 30°", 3, 9.35, 24.5, 30, 6, 187.0, 215.0},
        // 2.7 rows are 2: a_r = 9.35 cm; 24.5 − 1 × 6 = 18.5 cm
        {"a part row counts not, at 90°", 2.7, 9.35, 24.5, 90, 6, 93.5, 185.0},
        // one row: no a_r; 20 − sin 45° × 4 = 17.171573 cm
        {"one row at 45°", 1, 7.5, 20, 45, 4, 0.0, 171.71572875},
        {"no rows", 0, 7.5, 20, 45, 0, 0.0, 200.0},
    };
    for (const auto& c : cases) {
        test_support::reset_all_state();
        ConnectionInput& in = g_state.input;
        in.fastener_type = BOLT;
        in.rows[BOLT] = c.rows;
        in.rafter_height = c.height_cm;
        in.connection_angle = c.angle_deg;
        in.layout_distances[3] = c.e_cm;
        connection_layout().rafter_row_spacing_along = c.row_spacing_cm;
        const RunInput ri = make_run_input(current_design_code());
        EXPECT_NEAR(ri.rafter_rows_extent_mm, c.extent_mm, 1e-8) << c.name;
        EXPECT_NEAR(ri.rafter_outer_column_edge_mm, c.edge_mm, 1e-8) << c.name;
    }
}

// The run input's input is a copy: what a caller changes in its run input stays there.
TEST_F(RunInputTest, TheInputIsACopy) {
    g_state.input.member_width = 12.0;
    RunInput ri = make_run_input(current_design_code());
    ri.in.member_width = 20.0;
    EXPECT_EQ(g_state.input.member_width, 12.0);
    g_state.input.member_width = 14.0;
    EXPECT_EQ(ri.in.member_width, 20.0);
}

// The layout is a copy too: a layout run after the run input was taken (a page that lays the
// position out again while a list is written) changes nothing the run reads.
TEST_F(RunInputTest, TheLayoutIsACopy) {
    connection_layout().rafter_count = 3;
    rafter_positions_for_writing()[1].x = 4.5;
    collar_positions_for_writing()[0].y = -2.0;
    const RunInput ri = make_run_input(current_design_code());
    connection_layout().rafter_count = 7;
    rafter_positions_for_writing()[1].x = 9.0;
    collar_positions_for_writing()[0].y = 1.0;
    EXPECT_EQ(ri.layout.rafter_count, 3);
    EXPECT_EQ(ri.rafter_positions()[1].x, 4.5);
    EXPECT_EQ(ri.collar_positions()[0].y, -2.0);
    EXPECT_EQ(ri.layout_view().rafter[1].x, 4.5);
    EXPECT_EQ(ri.rafter_table.size(), static_cast<std::size_t>(LAYOUT_POSITIONS));
    EXPECT_EQ(ri.collar_table.size(), static_cast<std::size_t>(LAYOUT_POSITIONS));
}

// Two run inputs are equal where a run reads the same of both: a copy equals its original, an
// edit of any kind of member tells them apart (the force tables and the print options by what
// they hold, not where), and positions that differ only in the working partial factors the pages
// leave in the input give equal run inputs.
TEST_F(RunInputTest, EqualWhereARunReadsTheSame) {
    g_state.input.member_width = 12.0;
    g_state.collar_beam_forces.groups[0].combinations[0].N = -10;
    connection_layout().rafter_count = 2;
    rafter_positions_for_writing()[1].x = 1.5; // a second placed fastener, edited below
    const RunInput original = make_run_input(current_design_code());
    const ProgramState other_place = g_state; // the same tables, held elsewhere
    LayoutResult layout = program_layout_result();
    EXPECT_TRUE(make_run_input(current_design_code(), other_place, layout) == original);

    struct Edit {
        const char* what;
        std::function<void(ProgramState&, LayoutResult&)> edit;
    };
    const Edit edits[] = {
        {"a value of the input", [](ProgramState& s, LayoutResult&) { s.input.rows[BOLT] = 3; }},
        {"a force",
         [](ProgramState& s, LayoutResult&) {
             s.collar_beam_forces.groups[0].combinations[0].N = -10.5;
         }},
        {"a print option", [](ProgramState& s, LayoutResult&) { s.print_options.options ^= 4; }},
        {"the component id", [](ProgramState& s, LayoutResult&) { s.component_id[0] = 'X'; }},
        {"the layout's record", [](ProgramState&, LayoutResult& l) { l.layout.iterations = 7; }},
        {"a fastener's place", [](ProgramState&, LayoutResult& l) { l.rafter[1].x = 0.5; }},
        {"+0 to -0 in a force",
         [](ProgramState& s, LayoutResult&) {
             s.collar_beam_forces.groups[0].combinations[0].V = -0.0;
         }},
    };
    for (const Edit& e : edits) {
        ProgramState state = g_state;
        LayoutResult edited = program_layout_result();
        e.edit(state, edited);
        EXPECT_FALSE(make_run_input(current_design_code(), state, std::move(edited)) == original)
            << e.what;
    }

    ProgramState factors = g_state;
    factors.input.gamma_m_main = 1.25;
    factors.input.gamma_m_steel = 1.0;
    EXPECT_TRUE(make_run_input(current_design_code(), factors, program_layout_result()) ==
                original);
}

} // namespace
