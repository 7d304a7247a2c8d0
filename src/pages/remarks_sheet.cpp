#include "pages/remarks_sheet.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pages/print_settings_frame.h"
#include "platform/window/window.h"
#include "util/codepage.h"
#include "widgets/scroll_view.h"

namespace {

// Where the user last moved the sheet to.
RememberedSheetPlace g_place;
// Colours looked up on the first drawing.
int g_background = -1, g_white = -1;

enum { COMMAND_CANCEL = 1, COMMAND_HELP = 2, COMMAND_CONFIRM = 3 };

} // namespace

void reset_remarks_sheet() {
    g_place = RememberedSheetPlace{};
    g_background = g_white = -1;
}

std::string run_remarks_sheet(const std::string& text, const char* title) {
    if (g_background < 0) {
        g_background = Nearest_RGB_Color(255, 251, 240);
        g_white = Nearest_RGB_Color(255, 255, 255);
    }
    // A low or narrow screen gets a smaller sheet; the editor keeps the rest.
    const int w = std::max(200, std::min(600, NPIXEL_X - 50));
    const int h = std::max(160, std::min(400, NPIXEL_Y - 50));
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pxBuff(-1);
    place_remembered_sheet(g_place, w / 2, h / 2, w, h, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, title ? title : "", 10, 1);
    const int escape = Add_Escape_Area_to_PS(x1 + 5, y1 + 34, x2 - 5, y2 - 5, 1, 100);
    const int area = sv_create_area(x1 + 5, y1 + 34, x2 - 5, y2 - 5, 0, 0);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    Set_Windows_Break_Button(2);

    // The editor's buffer: room for four times the text, at least 5000 characters.
    const std::size_t size = std::max<std::size_t>(4 * text.size(), 5000) + 1;
    std::vector<char> buffer(size, '\0');
    if (text.empty())
        buffer[0] = '\n';
    else
        std::memcpy(buffer.data(), text.data(), text.size());

    Activate_Prop_Sheet();
    int wa = 0, ha = 0;
    sv_get_view_size(area, &wa, &ha);
    int command = 0;
    sv_add_bitmap(area, "UComment.bmp", 14, 5, 75, 70, g_background);
    const char* lines[] = {"Geben Sie hier ihre Anmerkungen ein.", "Diese werden an geeigneter Stelle",
                           "in der Druckliste ausgegeben."};
    for (int i = 0; i < 3; ++i)
        sv_add_text(area, 85, 20 + 15 * i, lines[i], 0x41003, BLACK_CI, 0);
    const char* tips[] = {"abbrechen", "Hilfe", "bestätigen"_cp437};
    for (int i = 0; i < 3; ++i)
        sv_add_sprite_button(area, wa - 120 + 40 * i, 15, 36, 36, "Glory3.bmp", 36 * i,
                             g_background, 18, tips[i], i + 1, &command, nullptr);
    sv_add_rich_editor(area, 5, 60, wa - 5, ha - 5, buffer.data(), static_cast<int>(size),
                       BLACK_CI, g_white, 1, nullptr);
    sv_refresh(area);

    std::string result = text;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == 2 || code <= 0) break; // closed, or nothing more will come
        if (!sv_handle_event(area)) continue;
        if (command == COMMAND_HELP) {
            Helpview("USER_COMMENT");
        } else if (command == COMMAND_CONFIRM) {
            result.assign(buffer.data(), strnlen(buffer.data(), size));
            break;
        } else if (command == COMMAND_CANCEL) {
            break;
        }
        command = 0;
    }
    sv_destroy_area(area);
    Undefine_Prop_Sheet();
    return result;
}
