#include "pages/layout_error_display.h"

#include "design/check_texts.h"
#include "design/input_check.h"
#include "design/layout_errors.h"
#include "platform/window/window.h"
#include "util/messages.h"
#include "widgets/scroll_view.h"

const char* layout_error_display_text(int code) {
    if (code == 0) return nullptr;
    const char* text =
        code == CHECK_INPUT_REFUSED ? check_message_text(code) : layout_error_text(code);
    return text && *text ? text : "unbekannter Fehler";
}

void show_layout_error(int area, int left, int top, int right, int bottom, int code) {
    const char* text = layout_error_display_text(code);
    if (!text) return;
    if (area < 0) {
        message_box("Fehler", {text});
        return;
    }
    sv_add_text(area, (left + right) / 2, (top + bottom) / 2, text, TEXT_STANDARD_FONT | TEXT_BOLD,
                BLACK_CI, 0);
}
