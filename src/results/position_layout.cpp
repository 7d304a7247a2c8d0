#include "results/position_layout.h"

#include "util/program_state.h"

LayoutPosition layout_position(ProgramState& state) {
    return {state.input, state.collar_beam_forces, state.rafter_lower_forces,
            state.rafter_upper_forces, state.spacing_a1};
}

int design_connection_layout(const DesignCode& dc) {
    const LayoutResult result =
        design_connection_layout(dc, layout_position(g_state), program_layout_result());
    keep_program_layout(result);
    return result.code;
}

int design_connection_layout() {
    return design_connection_layout(current_design_code());
}
