#include "design/design_state.h"

#include "design/check_texts.h"
#include "design/input_check.h"
#include "design/layout_state.h"
#include "design/section_print.h"

void design_state_reset() {
    check_messages_clear();
    input_refusal_clear();
    reset_layout_state();
    xs_print_reset();
}
