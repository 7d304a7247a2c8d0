// What one verification run reads, taken once from the program state where the run starts.
//
// The checks below the run take this record instead of the program state: the input with its
// member sizes already in mm, the design code and the partial factors of both design situations,
// the three force tables, the print options and the connection layout of the layout design with
// its two position tables.
// The input is a copy taken at the start and the rest is read-only, so a run over many
// combinations reads the same values in every check, no check can leave a value behind for
// another one, and a check can be called on an input that is not the program's.
#pragma once

#include "design/fastener_record.h"
#include "design/force_distribution.h"
#include "design/layout_state.h"
#include "materials/design_standard.h"
#include "util/program_state.h"

#include <string>
#include <vector>
#include <string_view>

struct RunInput {
    DesignCode dc;
    // The position's input as the run starts; the checks read their partial factors from the
    // two sets below, never from the factor fields of this copy, which hold 0 (the position's
    // are working values that the pages set).
    ConnectionInput in;
    // The member sizes of the input (which holds cm) in mm, as the formulas take them.
    double side_thickness_mm = 0;  // side timbers, tongs
    double plate_thickness_mm = 0; // steel side plates
    double member_width_mm = 0;    // rafter and collar beam
    double collar_height_mm = 0;
    double rafter_height_mm = 0;
    // The spacings of the layout (which holds cm) in mm: the collar group's columns and rows, the
    // rafter group's columns and its rows along the rafter grain.
    double collar_column_spacing_mm = 0;
    double collar_row_spacing_mm = 0;
    double rafter_column_spacing_mm = 0;
    double rafter_row_spacing_along_mm = 0;
    // The distances of the steel side plates' holes the layout left in the input (cm) in mm: the
    // end distance e_1 and the edge distance e_2.
    double plate_end_distance_mm = 0;
    double plate_edge_distance_mm = 0;
    // Two lengths of the rafter group that the transverse-tension check takes, each formed in cm
    // from the input and the layout and then times 10 (so rounded as a length in cm is): the
    // distance a_r of the outermost rows along the rafter grain, (rows - 1) times their spacing,
    // and the outer column's distance from the loaded edge, the rafter's depth less sin α times
    // the layout's distance E of that column from the far edge.
    double rafter_rows_extent_mm = 0;
    double rafter_outer_column_edge_mm = 0;
    // The partial factors of the members in the persistent and the accidental design situation.
    PartialFactors persistent;
    PartialFactors accidental;
    const LoadTable& collar_forces;
    const LoadTable& rafter_lower_forces;
    const LoadTable& rafter_upper_forces;
    const PrintOptions& print;
    // A copy of the layout the layout design left, with both position tables (the entries its
    // layouts placed; the run reads them through rafter_positions() and collar_positions()).
    ConnectionLayout layout;
    PositionTable rafter_table;
    PositionTable collar_table;
    // The position's component id, which names its plot files.
    std::string_view component_id;
    // The geometry of both groups as their force shares see it (columns and rows), formed once
    // from the layout: every combination of the run has the same.
    GroupGeometry rafter_geometry;
    GroupGeometry collar_geometry;

    const PartialFactors& factors(int accidental_situation) const {
        return accidental_situation ? accidental : persistent;
    }
    const LoadTable& rafter_forces(int lower) const {
        return lower ? rafter_lower_forces : rafter_upper_forces;
    }
    PositionsView rafter_positions() const { return rafter_table; }
    PositionsView collar_positions() const { return collar_table; }
    // The layout with both tables, as the designs take it.
    LayoutView layout_view() const {
        return {layout, rafter_positions(), collar_positions(), &rafter_geometry, &collar_geometry};
    }
};

// Two run inputs are equal where a run reads the same of both: every member, the force tables and
// the print options by what they hold (the records' own equalities).
bool operator==(const RunInput& a, const RunInput& b);

// The run input of the program's position under the design code dc. Built after the layout
// design, which may still size the side members.
RunInput make_run_input(const DesignCode& dc);
// The run input of a position held apart from the program's (a copy that a page verifies without
// touching the program state), laid out as layout gives it: the run reads state's force tables
// and print options in place, so state outlives the run input.
RunInput make_run_input(const DesignCode& dc, const ProgramState& state, LayoutResult layout);

// What the print list reads of the position besides the run: its file, its title line and the
// remarks, and the input, which decides whether there is a run at all. The list's file is opened
// before the layout design, so this is taken before the run input.
struct PrintListInput {
    const ConnectionInput& in;
    const char* path;
    const char* title_line;
    const std::string& remarks;
    // What the input section says about how the position was read and what the page rules
    // replaced of its stored values (SessionState), and the stored value that refuses the
    // position ("" when none).
    const std::vector<std::string>& input_notes;
    const std::vector<std::string>& stored_replacements;
    const std::string& stored_refusal;
};

PrintListInput make_print_list_input();

// The component id of a position, bounded by its field even when the field lost its end.
std::string_view position_component_id(const ProgramState& state);
