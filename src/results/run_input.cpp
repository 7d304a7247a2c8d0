// The one place where a verification run reads the program state.
#include "results/run_input.h"

RunInput make_run_input(const DesignCode& dc) {
    ConnectionInput& in = g_state.input;
    return RunInput{
        .dc = dc,
        .in = in,
        .side_thickness_mm = in.side_thickness * 10.0,
        .plate_thickness_mm = in.plate_thickness * 10.0,
        .member_width_mm = in.member_width * 10.0,
        .collar_height_mm = in.collar_height * 10.0,
        .rafter_height_mm = in.rafter_height * 10.0,
        .persistent = partial_factors_for(in, dc.ec5, dc.ec3, 0),
        .accidental = partial_factors_for(in, dc.ec5, dc.ec3, 1),
        .collar_forces = g_state.collar_beam_forces,
        .rafter_lower_forces = g_state.rafter_lower_forces,
        .rafter_upper_forces = g_state.rafter_upper_forces,
        .print = g_state.print_options,
        .layout = connection_layout(),
    };
}

CheckSummary& run_check_summary() {
    return g_state.check_summary;
}
