#include "pages/page_services.h"

#include "design/check_texts.h"
#include "design/layout_errors.h"
#include "widgets/scroll_view.h"

#include "platform/window/window.h"
#include "util/messages.h"

namespace {

constexpr int ERROR_TEXT_FLAGS = 0x11000; // standard font, bold

const char* or_unknown(const char* text) { return text ? text : "unbekannter Fehler"; }

void error_box(const char* text) { message_box("Fehler", {text}); }

} // namespace

void show_input_error(int area, int x, int y, int code) {
    if (code == 0) return;
    const char* text = or_unknown(layout_error_text(code));
    if (area < 0) {
        error_box(text);
        return;
    }
    sv_add_text(area, x, y, text, ERROR_TEXT_FLAGS, BLACK_CI, 0);
}

void show_page_error(int area, int left, int, int right, int bottom, int code) {
    if (code == 0) return;
    const char* text = or_unknown(check_message_text(code));
    if (area < 0) {
        error_box(text);
        return;
    }
    sv_add_bitmap(area, "Errors.bmp", left, bottom - 192, right - 36, bottom - 67,
                  sv_get_background(area));
    sv_add_text(area, left + 110, bottom - 157, text, ERROR_TEXT_FLAGS, BLACK_CI, 0);
}
