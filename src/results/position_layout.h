// The layout of the position the program holds: where a layout takes its input from the program
// state and, without a code handed in, the code the program is set to. The layout itself works
// only on what it is handed (design/layout.h).
#pragma once

#include "design/layout.h"
#include "materials/design_standard.h"

struct ProgramState;

// The parts of the state a layout run reads and writes: the input, the three force tables and
// the collar column spacing "a1".
LayoutPosition layout_position(ProgramState& state);

// design_connection_layout on the position of g_state.
int design_connection_layout(const DesignCode& dc);
// The same under the code the program is set to: the one place a layout reads the switch.
int design_connection_layout();
