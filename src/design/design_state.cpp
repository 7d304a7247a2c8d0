#include "design/design_state.h"

#include "design/input_check.h"
#include "design/layout_state.h"
#include "design/section_print.h"

void design_state_reset() {
    input_refusal_clear();
    reset_layout_state();
    xs_print_reset();
}
