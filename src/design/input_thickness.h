// The side member's thickness and the member width of the input (which holds cm) in mm, for the
// callers that hold only the input (the fastener page, the drawings, the tests). A run reads them
// from its run input instead, which converts them the same way where it is built.
#pragma once

#include "util/program_state.h"

inline double input_side_thickness_mm(const ConnectionInput& in) {
    return in.side_thickness * 10.0;
}

inline double input_member_width_mm(const ConnectionInput& in) {
    return in.member_width * 10.0;
}
