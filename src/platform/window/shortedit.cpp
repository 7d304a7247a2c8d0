// The short editors for numbers and texts inside sheets.
#include "platform/window/window_internal.h"
#include "platform/window/window_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace win {
namespace {

// How far the short editor's text has scrolled, kept between its key turns.
int g_scroll_total = 0;

bool script_ran_out() {
    const State& s = st();
    return s.headless && s.script.empty() && s.keys.empty();
}

// Edits text in a box at (x, y) with room for `shown` characters; at most max_len characters.
// Returns 1 (Enter, Tab), 0 (Esc or a click outside; *accepted tells whether to keep the text).
int edit_line(int x, int y, std::string& text, int shown, int max_len, bool numeric,
              bool* accepted) {
    *accepted = false;
    Pop_RFont(4096);
    // A number's box is as wide as its digits: the unit the page writes right of the field stays
    // in sight while the box is open.
    int char_w = std::max(pxQTxX(numeric ? "0" : "X", 1), 6);
    int x2 = x + shown * char_w + 12, y2 = y + 18;
    int saved = Save_Screen_Rectangle(x, y, x2, y2);
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    // The cursor starts behind the last character that is not a blank: fields padded with
    // blanks to their full length then open on their text, not on the padding.
    const std::size_t last = text.find_last_not_of(' ');
    std::size_t cursor = last == std::string::npos ? 0 : last + 1;
    bool replace = true; // the first typed character replaces the whole value
    auto draw = [&]() {
        fill_rect_rgb(x, y, x2, y2, 0xFFFFFF);
        for (int i = x; i <= x2; ++i) {
            put_pixel(i, y, 0x000080);
            put_pixel(i, y2, 0x000080);
        }
        for (int j = y; j <= y2; ++j) {
            put_pixel(x, j, 0x000080);
            put_pixel(x2, j, 0x000080);
        }
        // Show the part around the cursor when the text is longer than the box.
        std::size_t first = cursor > static_cast<std::size_t>(shown) ? cursor - shown : 0;
        std::string part = text.substr(first, static_cast<std::size_t>(shown));
        if (replace && !text.empty()) {
            int w = pxQTxX(part.c_str(), -1);
            fill_rect_rgb(x + 4, y + 3, x + 4 + w, y2 - 3, 0x99B4D1);
        }
        draw_text_rgb(x + 4, y + 13, part.c_str(), -1, 0);
        int cx = x + 4 + pxQTxX(part.c_str(), static_cast<int>(cursor - first));
        for (int j = y + 3; j <= y2 - 3; ++j)
            put_pixel(cx, j, 0x0000FF);
        present();
    };
    draw();
    int result = 0;
    for (;;) {
        if (script_ran_out()) {
            *accepted = true;
            break;
        }
        QELMessage m;
        InitQELMessage(&m);
        int kind = GetQELMessage(QELMSG_KEY | QELMSG_LEFT_DOWN, &m);
        // The user closed the window and confirmed it: the edit ends as with Esc, wherever the
        // mouse rests, and the program with it.
        if (st().close_requested) break;
        if (kind == QELMSG_LEFT_DOWN) {
            if (M_XPOS < x || M_XPOS > x2 || M_YPOS < y || M_YPOS > y2) {
                // Leaving by a click keeps what was typed, and the click itself belongs to what
                // lies where it went (a tab, a button, another field): it is handed on, not used
                // up by the closing box.
                *accepted = true;
                win_give_back_press();
                break;
            }
            continue;
        }
        if (kind != QELMSG_KEY) continue;
        int k = getkey();
        if (k == KEY_ENTER || k == KEY_TAB || k == KEY_ESC) LAST_SHEET_EDIT_KEY = k;
        if (k == KEY_UP || k == KEY_DOWN) {
            // Up and down leave the field keeping what was typed; tables move on by row.
            LAST_SHEET_EDIT_KEY = k;
            *accepted = true;
            break;
        }
        if (k == KEY_ENTER || k == KEY_TAB) {
            *accepted = true;
            result = 1;
            break;
        }
        if (k == KEY_ESC) break;
        if (k == KEY_BACKSPACE) {
            if (replace) {
                text.clear();
                cursor = 0;
            } else if (cursor > 0) {
                text.erase(cursor - 1, 1);
                --cursor;
            }
        } else if (k == KEY_DEL) {
            if (replace) {
                text.clear();
                cursor = 0;
            } else if (cursor < text.size())
                text.erase(cursor, 1);
        } else if (k == KEY_LEFT) {
            if (cursor > 0) --cursor;
        } else if (k == KEY_RIGHT) {
            if (cursor < text.size()) ++cursor;
        } else if (k == KEY_HOME) {
            cursor = 0;
        } else if (k == KEY_END) {
            cursor = text.size();
        } else if (k >= 32 && k <= 255) {
            if (numeric && !(std::strchr("0123456789.,-+eE", k))) continue;
            if (replace) {
                text.clear();
                cursor = 0;
            }
            // A full field padded with blanks gives up a trailing blank for the new character.
            if (static_cast<int>(text.size()) >= max_len && !text.empty() && text.back() == ' ' &&
                cursor < text.size())
                text.pop_back();
            if (static_cast<int>(text.size()) < max_len) {
                text.insert(cursor, 1, static_cast<char>(k));
                ++cursor;
            }
        } else {
            continue;
        }
        replace = false;
        draw();
    }
    Restore_Screen_Rectangle(saved);
    pxView(cx1, cy1, cx2, cy2);
    Push_RFont();
    present();
    return result;
}

} // namespace
} // namespace win

using namespace win;

void Set_Short_Edit_Text_Scrollmode(int total_length) {
    g_scroll_total = total_length;
}
void Set_Prop_Sheet_Edit_Float_Auto_Mode(int) {}

int Short_Edit_Float(int x, int y, const char* format, double* value) {
    if (!value) return 0;
    ensure_init();
    char buf[64];
    std::snprintf(buf, sizeof buf, format && *format ? format : "%g", *value);
    std::string text = buf;
    text.erase(0, text.find_first_not_of(' '));
    // Room for the value as the field shows it (a longer entry scrolls in the box).
    int shown = std::max(static_cast<int>(std::strlen(buf)), 3);
    bool accepted = false;
    int result = edit_line(x, y, text, shown, 40, true, &accepted);
    if (accepted) {
        std::string t = text;
        std::replace(t.begin(), t.end(), ',', '.');
        char* end = nullptr;
        double v = std::strtod(t.c_str(), &end);
        // An unreadable entry leaves the value as it was.
        if (end && end != t.c_str() && *end == '\0' && std::isfinite(v)) *value = v;
    }
    return result;
}

int Short_Edit_Text(int x, int y, char* buffer, int length, int) {
    int total = g_scroll_total;
    g_scroll_total = 0;
    if (!buffer || length <= 0) return 0;
    ensure_init();
    int max_len = std::max(length, total);
    std::string text(buffer, strnlen(buffer, static_cast<std::size_t>(max_len)));
    bool accepted = false;
    int result = edit_line(x, y, text, length, max_len, false, &accepted);
    if (accepted) {
        // Never more than the caller's length: the buffer holds max_len characters and a zero.
        std::size_t n = std::min(text.size(), static_cast<std::size_t>(max_len));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return result;
}
