#include "toolslib/sheets/message_groups.h"

#include "toolslib/sheets/builder_state.h"
#include "toolslib/sheets/builders.h"
#include "toolslib/sheets/dialog.h"

#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "printlist/printlist_format.h"
#include "printlist/text_collections.h"
#include "util/codepage.h"
#include "util/messages.h"
#include "util/tamo.h"
#include "widgets/scroll_view.h"
#include "widgets/text_runs.h"

#include <algorithm>
#include <string>

namespace {

struct HintState {
    int checked = 0;
    int show_again_request = 0;
    const char* checkbox_text = nullptr;
    int background = -1;
    bool page_ready = false;
    DialogPage page;
    int content_width = 40;
    int group = 0;
};
// The hint dialog built once and its last group and width.
HintState g_hint;

const char* skip_codes(const char* text) {
    while (text[0] == '^' && text[1] != '\0')
        text += 2;
    return text;
}

// Mode 4 of msg_print writes its lines as text runs of the builders' area.
int window_line_into_area(int x, int y, int flags, const char* text) {
    text_set_flags(flags);
    return x + text_add_run(x, y, text, widgets_enabled_word());
}

int show_message_box(int group, bool question, int preselected) {
    Init_Message();
    Set_Message_Title(msg_group_title(group));
    for (int i = 0; i < msg_group_count(group); ++i) {
        msg_group_trim_entry(group, i);
        Fill_Message(skip_codes(msg_group_text(group, i)));
    }
    if (question) {
        Set_Message_Symbol(0, 1, 0, 0);
        return Answer_is_Yes(preselected) ? 1 : 0;
    }
    if (msg_group_symbol(group) > 0) Set_Message_Symbol(msg_group_symbol(group), 1, 0, 0);
    Draw_Message();
    return 0;
}

int show_hint_page(int group) {
    msg_set_output_mode(MSG_OUT_WINDOW); // cursor at x 15, y 20
    if (!g_hint.page_ready) {
        dlg_init_pages(1, &g_hint.page);
        g_hint.page_ready = true;
    }
    DialogSheet sheet;
    dlg_init_sheet(&sheet);
    sheet.kind = 1;
    text_copy_bounded(sheet.title, msg_group_title(group), sizeof sheet.title);
    g_hint.group = group;
    int count = msg_group_count(group);
    bool box = g_hint.show_again_request || g_hint.checkbox_text;
    sheet.content_height = 16 * count + (box ? 70 : 50);
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        std::string line = msg_group_text(group, i);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        widest = std::max(widest, label_width(skip_codes(line.c_str()), 4096));
    }
    int width = count > 0 ? widest + 40 : 40;
    g_hint.page.hslider = 0;
    if (width > 800) {
        width = 800;
        g_hint.page.hslider = 1;
    }
    g_hint.page.vslider = 1;
    sheet.content_width = width;
    g_hint.content_width = width;
    g_hint.page.build = hint_page_draw;
    // The click that led here must not reach the page.
    while (M_LEFT && !win_script_exhausted())
        Get_Mouse_Event();
    return dlg_run(&sheet, 1, &g_hint.page);
}

} // namespace

void hint_page_draw(int area, int) {
    widgets_begin(area);
    int fill = g_hint.background >= 0 ? g_hint.background : Nearest_RGB_Color(255, 245, 220);
    widgets_set_fill_color(fill);
    sv_set_background(area, fill);
    text_set_color(widgets_black());
    MessageHooks saved = msg_hooks();
    MessageHooks hooks = saved;
    hooks.window_line = window_line_into_area;
    msg_set_hooks(hooks);
    int mode = msg_output_mode();
    msg_set_output_mode(MSG_OUT_WINDOW);
    for (int i = 0; i < msg_group_count(g_hint.group); ++i)
        msg_print("%s", msg_group_text(g_hint.group, i));
    int y = msg_window_cursor_y();
    msg_set_output_mode(mode);
    msg_set_hooks(saved);
    if (g_hint.show_again_request || g_hint.checkbox_text) {
        y += 25;
        int x = widgets_round((g_hint.content_width - 245) / 2.0);
        if (g_hint.checkbox_text) {
            text_set_color(widgets_black());
            checkbox_add(x, y, g_hint.checkbox_text, &g_hint.checked, widgets_enabled_word());
        } else {
            text_set_color(Nearest_RGB_Color(130, 130, 130));
            checkbox_add(x, y, "Diesen Hinweis nicht nochmal anzeigen", &g_hint.checked,
                         widgets_enabled_word());
        }
        text_set_color(widgets_black());
    }
}

int msg_group_show_as(int group, int mode) {
    msg_set_output_mode(mode);
    if (mode == MSG_OUT_WINDOW) return show_hint_page(group);
    if (mode == MSG_OUT_STDOUT) {
        for (int i = 0; i < msg_group_count(group); ++i)
            msg_print("%s", msg_group_text(group, i));
        return 0;
    }
    return show_message_box(group, false, 0);
}

int msg_group_show(int group, int mode) {
    if (!msg_enabled() || !msg_group_is_open(group)) return group;
    return msg_group_show_as(group, mode);
}

int msg_current_group_show(int mode) {
    if (!msg_enabled()) return 0;
    int group = msg_group_current();
    if (!msg_group_is_open(group)) return group;
    return msg_group_show_as(group, mode);
}

void msg_group_to_textblock(std::FILE* file) {
    int group = msg_group_current();
    textblock_reset(4);
    for (int i = 0; i < msg_group_count(group); ++i) {
        std::string line = msg_group_text(group, i);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        textblock_printf(4, "%s%s", MK_BOLD, line.c_str());
    }
    textblock_write(file, 4, TEXTBLOCK_PLAIN);
}

int msg_ask_yes_no(int preselected_yes) {
    int group = msg_group_current();
    if (!msg_enabled() || !msg_group_is_open(group) || msg_output_mode() == MSG_OUT_STDOUT)
        return 0;
    return show_message_box(group, true, preselected_yes);
}
int msg_ask_yes() {
    return msg_ask_yes_no(1);
}
int msg_ask_no() {
    return msg_ask_yes_no(0);
}

int hint_ask_show_again() {
    int group = msg_group_current();
    if (!msg_enabled() || !msg_group_is_open(group)) return 1;
    g_hint.show_again_request = 1;
    g_hint.checked = 0;
    show_hint_page(group);
    g_hint.show_again_request = 0;
    return g_hint.checked ? 0 : 1;
}

int hint_ask_checkbox(const char* text) {
    int group = msg_group_current();
    if (!msg_enabled() || !msg_group_is_open(group)) return 0;
    g_hint.checkbox_text = text ? text : "";
    g_hint.checked = 0;
    show_hint_page(group);
    g_hint.checkbox_text = nullptr;
    return g_hint.checked ? 1 : 0;
}

void hint_set_background(int colour) {
    g_hint.background = colour < 0 ? -1 : colour;
}

int hint_page_content_width() {
    return g_hint.content_width;
}

void message_groups_reset() {
    g_hint = HintState{};
}
