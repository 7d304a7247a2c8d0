#include "pages/page_builders.h"

#include "widgets/scroll_view.h"

#include "platform/window/window.h"

void draw_page_placeholder(int area, int dx, int dy, int, int) {
    sv_add_text(area, dx + 40, dy + 60, "Seite in Arbeit", TEXT_STANDARD_FONT | TEXT_BOLD, BLACK_CI,
                0);
}
