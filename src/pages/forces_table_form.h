// The table form of the force pages 4, 5 and 6: load groups with their load-duration class and
// k_mod, each opening into its combinations, with the text import and the whole-table clear.
#pragma once

#include "pages/forces_page_state.h"

// Builds page (FORCE_PAGE_*) into the area after carrying out its pending request.
void draw_forces_table_form(int page, int area);

// The automatic k_mod of a group of this load-duration class: the square root of the side
// members' and the main members' k_mod (steel side plates: the main members' alone). 0 when a
// material gives no value.
double automatic_group_kmod(int duration_class);
