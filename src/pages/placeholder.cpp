#include "pages/page_builders.h"

#include "widgets/scroll_view.h"

#include "platform/window/window.h"
#include "util/messages.h"

void draw_page_placeholder(int area, int dx, int dy, int, int) {
    sv_add_text(area, dx + 40, dy + 60, "Seite in Arbeit", TEXT_STANDARD_FONT | TEXT_BOLD, BLACK_CI,
                0);
}

// Until their sheets are built, the print settings and the model import say so.
void run_print_settings() {
    message_box("Druckeinstellungen", {"Seite in Arbeit"});
}

void run_import_dialog() {
    message_box("Datenimport", {"Seite in Arbeit"});
}
