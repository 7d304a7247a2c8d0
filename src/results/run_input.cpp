// The one place where a verification run reads the program state.
#include "results/run_input.h"

#include <cstring>

RunInput make_run_input(const DesignCode& dc) {
    const ConnectionInput& in = g_state.input;
    const ConnectionLayout& lay = connection_layout();
    return RunInput{
        .dc = dc,
        .in = in,
        .side_thickness_mm = in.side_thickness * 10.0,
        .plate_thickness_mm = in.plate_thickness * 10.0,
        .member_width_mm = in.member_width * 10.0,
        .collar_height_mm = in.collar_height * 10.0,
        .rafter_height_mm = in.rafter_height * 10.0,
        .collar_column_spacing_mm = lay.collar_abs_column_spacing * 10.0,
        .rafter_column_spacing_mm = lay.rafter_abs_column_spacing * 10.0,
        .rafter_row_spacing_along_mm = lay.rafter_row_spacing_along * 10.0,
        .persistent = partial_factors_for(in, dc.ec5, dc.ec3, 0),
        .accidental = partial_factors_for(in, dc.ec5, dc.ec3, 1),
        .collar_forces = g_state.collar_beam_forces,
        .rafter_lower_forces = g_state.rafter_lower_forces,
        .rafter_upper_forces = g_state.rafter_upper_forces,
        .print = g_state.print_options,
        .layout = connection_layout(),
        .rafter_positions = rafter_positions(),
        .collar_positions = collar_positions(),
        .component_id = position_component_id(g_state),
    };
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
