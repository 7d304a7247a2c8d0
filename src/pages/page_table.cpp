#include "pages/page_builders.h"

#include "util/program_state.h"

PageBuilder page_builder_for(int page, int run_mode) {
    const bool handover = run_mode == RUN_MODE_HANDOVER;
    switch (page) {
    case 1: return draw_system_page;
    case 2: return draw_fastener_page;
    case 3: return draw_layout_page;
    case 4: return handover ? draw_collar_forces_page_simple : draw_collar_forces_page;
    case 5: return handover ? draw_rafter_lower_forces_page_simple : draw_rafter_lower_forces_page;
    case 6: return handover ? draw_rafter_upper_forces_page_simple : draw_rafter_upper_forces_page;
    case 7: return draw_utilisation_page;
    default: return nullptr;
    }
}
