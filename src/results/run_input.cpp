// The one place where a verification run reads the program state.
#include "results/run_input.h"

#include "design/input_thickness.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <tuple>

namespace {

// a_r: (rows - 1) times the spacing of the rafter group's rows along the rafter grain (cm), in mm;
// 0 for a single row. The row count is the input's, whole and at most the layout's positions.
double rafter_rows_extent_mm(const ConnectionInput& in, const ConnectionLayout& lay) {
    const int type =
        in.fastener_type >= 0 && in.fastener_type < FASTENER_TYPE_COUNT ? in.fastener_type : 0;
    const double count = in.rows[type];
    const int rows = !(count > 0)               ? 0
                     : count > LAYOUT_POSITIONS ? LAYOUT_POSITIONS
                                                : static_cast<int>(count);
    const double a_r = rows > 1 ? (rows - 1) * lay.rafter_row_spacing_along : 0.0;
    return a_r * 10.0;
}

// Distance of the rafter group's outer column from the rafter's loaded edge (mm): the rafter's
// depth less the layout's distance E (along the collar beam, cm) projected at the connection
// angle.
double rafter_outer_column_edge_mm(const ConnectionInput& in) {
    const double alpha = in.connection_angle * std::numbers::pi / 180.0;
    return (in.rafter_height - std::sin(alpha) * in.layout_distances[3]) * 10.0;
}

} // namespace

bool operator==(const RunInput& a, const RunInput& b) {
    // Every member in its order, by a structured binding: a member added to RunInput stops the
    // build here until it is named too.
    const auto members = [](const RunInput& r) {
        const auto& [dc, in, side, plate, width, collar_h, rafter_h, collar_cols, collar_rows,
                     rafter_cols, rafter_rows, plate_e1, plate_e2, extent, edge, persistent,
                     accidental, collar_forces, lower_forces, upper_forces, print, layout,
                     rafter_table, collar_table, component_id, rafter_geometry, collar_geometry] =
            r;
        return std::tie(dc, in, side, plate, width, collar_h, rafter_h, collar_cols, collar_rows,
                        rafter_cols, rafter_rows, plate_e1, plate_e2, extent, edge, persistent,
                        accidental, collar_forces, lower_forces, upper_forces, print, layout,
                        rafter_table, collar_table, component_id, rafter_geometry, collar_geometry);
    };
    return members(a) == members(b);
}

namespace {

// The run input of state's position with the layout lay and its tables rafter and collar (moved
// from where the caller hands them over).
RunInput run_input_of(const DesignCode& dc, const ProgramState& state, const ConnectionLayout& lay,
                      PositionTable rafter, PositionTable collar) {
    const ConnectionInput& in = state.input;
    const LayoutView view{lay, rafter, collar};
    const GroupGeometry rafter_geometry = group_geometry(view, true);
    const GroupGeometry collar_geometry = group_geometry(view, false);
    RunInput ri{
        .dc = dc,
        .in = in,
        .side_thickness_mm = input_side_thickness_mm(in),
        .plate_thickness_mm = input_plate_thickness_mm(in),
        .member_width_mm = input_member_width_mm(in),
        .collar_height_mm = in.collar_height * 10.0,
        .rafter_height_mm = in.rafter_height * 10.0,
        .collar_column_spacing_mm = lay.collar_abs_column_spacing * 10.0,
        .collar_row_spacing_mm = lay.collar_abs_row_spacing * 10.0,
        .rafter_column_spacing_mm = lay.rafter_abs_column_spacing * 10.0,
        .rafter_row_spacing_along_mm = lay.rafter_row_spacing_along * 10.0,
        .plate_end_distance_mm = in.layout_distances[0] * 10.0,
        .plate_edge_distance_mm = in.layout_distances[2] * 10.0,
        .rafter_rows_extent_mm = rafter_rows_extent_mm(in, lay),
        .rafter_outer_column_edge_mm = rafter_outer_column_edge_mm(in),
        .persistent = partial_factors_for(in, dc.ec5, dc.ec3, 0),
        .accidental = partial_factors_for(in, dc.ec5, dc.ec3, 1),
        .collar_forces = state.collar_beam_forces,
        .rafter_lower_forces = state.rafter_lower_forces,
        .rafter_upper_forces = state.rafter_upper_forces,
        .print = state.print_options,
        .layout = lay,
        .rafter_table = std::move(rafter),
        .collar_table = std::move(collar),
        .component_id = position_component_id(state),
        .rafter_geometry = rafter_geometry,
        .collar_geometry = collar_geometry,
    };
    // Not read by any check: cleared, so that positions that differ in them alone give equal run
    // inputs.
    ri.in.gamma_m_main = ri.in.gamma_m_side = ri.in.gamma_m_steel = ri.in.gamma_m2_steel = 0;
    return ri;
}

} // namespace

RunInput make_run_input(const DesignCode& dc) {
    // The run's own copies of the program's tables: a run reads the layout it started with.
    return run_input_of(dc, g_state, connection_layout(), program_rafter_table(),
                        program_collar_table());
}

RunInput make_run_input(const DesignCode& dc, const ProgramState& state, LayoutResult kept) {
    return run_input_of(dc, state, kept.layout, std::move(kept.rafter), std::move(kept.collar));
}

PrintListInput make_print_list_input() {
    return PrintListInput{
        .in = g_state.input,
        .path = g_state.print_list_path,
        .title_line = g_state.title_line,
        .remarks = g_state.print_options.remarks_text,
        .input_notes = g_state.session.input_notes,
        .stored_replacements = g_state.session.stored_replacements,
        .stored_refusal = g_state.session.stored_refusal,
    };
}

std::string_view position_component_id(const ProgramState& state) {
    const char* id = state.component_id;
    return std::string_view(id, strnlen(id, sizeof state.component_id - 1));
}
