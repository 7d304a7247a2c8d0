#include "widgets/widgets_state.h"

#include "widgets/widget_context.h"

void widgets_state_reset() {
    widget_context_reset();
}
