// The seven input pages. The main loop clears a page's scroll-view area and calls its builder,
// which adds the page's items bound to the program state. Every builder takes the area, the
// sheet displacement and the screen size less one.
#pragma once

using PageBuilder = void (*)(int area, int dx, int dy, int width_m1, int height_m1);

void draw_system_page(int area, int dx, int dy, int width_m1, int height_m1);          // page 1
void draw_fastener_page(int area, int dx, int dy, int width_m1, int height_m1);        // page 2
void draw_layout_page(int area, int dx, int dy, int width_m1, int height_m1);          // page 3
void draw_collar_forces_page(int area, int dx, int dy, int width_m1, int height_m1);   // page 4
void draw_collar_forces_page_simple(int area, int dx, int dy, int width_m1, int height_m1);
void draw_rafter_lower_forces_page(int area, int dx, int dy, int width_m1, int height_m1); // 5
void draw_rafter_lower_forces_page_simple(int area, int dx, int dy, int width_m1,
                                          int height_m1);
void draw_rafter_upper_forces_page(int area, int dx, int dy, int width_m1, int height_m1); // 6
void draw_rafter_upper_forces_page_simple(int area, int dx, int dy, int width_m1,
                                          int height_m1);
void draw_utilisation_page(int area, int dx, int dy, int width_m1, int height_m1);     // page 7

// The builder of page 1 to 7 for the run mode: the force pages have a table form when the
// program runs on its own and a form for the handed-over forces in hand-over mode.
PageBuilder page_builder_for(int page, int run_mode);

// A page's items may show an edit without a new build. Before the main loop hands an event to
// the page it calls page_note_before_event; after an event that changed something,
// page_items_current answers whether the items on the screen are still those a build from the
// state now would add (only values the fields draw from the state themselves changed). Pages
// that cannot tell answer false: they are built again.
void page_note_before_event(int page, int run_mode);
bool page_items_current(int page, int run_mode);

// Whether the last build of the page stopped before it was complete because the user acted
// while its calculation ran (page 7, pages/page_work.h): the page shows nothing of a result then,
// and the main loop builds it again once it has taken what the user did.
bool page_build_stopped(int page);

// Page 7's verification done ahead while the user does nothing on another page (its first visit
// then shows the result at once; it works on a copy of the position, pages/verification_cache.h).
// True when an event came first and the work is left for the next quiet moment.
bool prepare_utilisation_page();
// The display-list items of the force pages (pages 4 to 6) made ahead while the user does nothing
// on another page, so that the first visit of a page of thousands of rows does not make them.
// True when an event came first and the work is left for the next quiet moment.
bool prepare_force_pages();

// What a page shows until it is built: the words "Seite in Arbeit".
void draw_page_placeholder(int area, int dx, int dy, int width_m1, int height_m1);

// The sheets the toolbar opens besides the pages: the print settings ("Druckeinstellung") and
// the import of forces and cross-sections from the structural model.
int run_print_settings();
int run_import_dialog();
