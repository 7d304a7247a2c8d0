#include "pages/forces_handover_form.h"
#include "pages/forces_table_form.h"
#include "pages/page_builders.h"

void draw_collar_forces_page(int area, int, int, int, int) {
    draw_forces_table_form(FORCE_PAGE_COLLAR, area);
}

void draw_collar_forces_page_simple(int area, int, int, int, int) {
    draw_forces_handover_form(FORCE_PAGE_COLLAR, area);
}
