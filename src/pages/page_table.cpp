#include "pages/page_builders.h"

#include "pages/forces_table_form.h"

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

namespace {

// The force page of page 4, 5 or 6 in its table form; -1 for every other page and form.
int table_form_force_page(int page, int run_mode) {
    if (run_mode == RUN_MODE_HANDOVER || page < 4 || page > 6) return -1;
    return page == 4   ? FORCE_PAGE_COLLAR
           : page == 5 ? FORCE_PAGE_RAFTER_LOWER
                       : FORCE_PAGE_RAFTER_UPPER;
}

} // namespace

void page_note_before_event(int page, int run_mode) {
    const int forces = table_form_force_page(page, run_mode);
    if (forces >= 0) forces_table_form_note(forces);
}

bool page_items_current(int page, int run_mode) {
    const int forces = table_form_force_page(page, run_mode);
    return forces >= 0 && forces_table_form_unchanged(forces);
}
