// One runner serves the three entry points: dlg_run with a register of pages, dlg_run_page with a
// single page (the same steps with one page), and dlg_run_simple, whose settings come as
// arguments and whose geometry, button codes and register handling differ.
#include "toolslib/sheets/dialog.h"

#include "toolslib/sheets/builder_state.h"
#include "toolslib/sheets/field_registries.h"
#include "toolslib/sheets/hover.h"
#include "toolslib/sheets/picture_files.h"
#include "toolslib/sheets/sketch_extras.h"

#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "util/codepage.h"
#include "util/messages.h"
#include "widgets/screen_helpers.h"
#include "widgets/scroll_view.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum class Form { REGISTER, SIMPLE };

// A variable as the dialog first showed it.
struct Kept {
    int* i = nullptr;
    double* d = nullptr;
    char* text = nullptr;
    int int_value = 0;
    double double_value = 0;
    std::string text_value;
};

struct Level {
    Form form = Form::REGISTER;
    DialogSheet* sheet = nullptr;
    DialogPage* pages = nullptr;
    int n = 0;
    int current = 0;
    int reg = 0;
    std::vector<int> members, areas, escapes, tables, has_table, hovered, last_kind;
    int dx = 0, dy = 0; // the sheet's displacement (hover tracking reads these words)
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int kind = 0;
    // Register captions: x of the first tab, tab width, the y of the register row and its height.
    int tab_x0 = 0, tab_width = 0, reg_y = 0, reg_h = 0;
    int default_button = 0;
    int cancel_button = 0, ok_button = 0; // picture buttons (0: none)
    int status_x1 = 0, status_x2 = 0;
    void (*status)(int, int, int, char*) = nullptr;
    std::vector<Kept> kept;
};

// The dialogs open one inside the other (their pages, buttons, kept values) and how many.
std::array<Level, DLG_MAX_LEVELS> g_levels;
int g_count = 0;
// Where the innermost sheet stands on the screen.
int g_sheet_left = 0, g_sheet_top = 0;
// The centre a dialog was moved to: the next dialog opens there again.
bool g_centre_set = false; // shared by dlg_run and dlg_run_page
int g_cx = 0, g_cy = 0;
bool g_simple_centre_set = false;
int g_scx = 0, g_scy = 0;
// The page each level of simple dialogs showed last, shown again when it reopens.
std::array<int, DLG_MAX_LEVELS + 1> g_simple_last_page{};
// Requests from a field's callback, carried out by the running dialog after the callback.
int g_request_cancel = 0, g_request_confirm = 0, g_request_rebuild = 0;
// Whether the mouse jumps to the default button, and whether shadows are freed on close.
int g_mouse_jump = 1;
int g_release_shadows = 1;

Level* innermost() {
    return g_count > 0 ? &g_levels[static_cast<std::size_t>(g_count - 1)] : nullptr;
}

bool valid_page(const Level* l, int page) {
    return l && page >= 0 && page < l->n;
}

void keep_int(Level& l, int* p) {
    for (const Kept& k : l.kept)
        if (k.i == p) return;
    Kept k;
    k.i = p;
    k.int_value = *p;
    l.kept.push_back(std::move(k));
}

void keep_double(Level& l, double* p) {
    for (const Kept& k : l.kept)
        if (k.d == p) return;
    Kept k;
    k.d = p;
    k.double_value = *p;
    l.kept.push_back(std::move(k));
}

void keep_text(Level& l, char* p) {
    for (const Kept& k : l.kept)
        if (k.text == p) return;
    Kept k;
    k.text = p;
    k.text_value = p;
    l.kept.push_back(std::move(k));
}

// New registrations of the value-field registries and padded text fields: the variable before
// its shadow, its factor or its padding.
void observe_registration(int* value_int, double* value_double, char* text) {
    Level* l = innermost();
    if (!l) return;
    if (value_int) keep_int(*l, value_int);
    if (value_double) keep_double(*l, value_double);
    if (text) keep_text(*l, text);
}

// Keeps every variable bound to an item of the area that this level has not kept yet.
void keep_items(Level& l, int area) {
    const ScrollViewArea* a = sv_area(area);
    if (!a) return;
    for (const ScrollViewItem* it = a->first; it; it = it->next) {
        if (it->bound_int) keep_int(l, it->bound_int);
        if (it->target) keep_int(l, it->target); // the word a button writes when clicked
        if (it->bound_double) keep_double(l, it->bound_double);
        if (it->buffer && (it->type == SV_TEXT_FIELD || it->type == SV_RICH_EDITOR))
            keep_text(l, it->buffer);
    }
}

// Cancel: every kept variable gets its first value back. Shadows and factors are dropped first,
// so nothing writes the edited values afterwards.
void restore_kept(Level& l) {
    for (auto k = l.kept.rbegin(); k != l.kept.rend(); ++k) {
        if (k->i) *k->i = k->int_value;
        if (k->d) *k->d = k->double_value;
        if (k->text) std::memcpy(k->text, k->text_value.c_str(), k->text_value.size() + 1);
    }
}

int resolve_colour(int code) {
    return code < 0 ? GetQELColor(code) : code;
}

bool page_has_area(const Level& l, int j) {
    std::size_t u = static_cast<std::size_t>(j);
    return l.areas[u] >= 0 && l.escapes[u] > 0 && l.tables[u] >= 0;
}

// Builds page j afresh (twice when a callback asks for a rebuild).
void build_page(Level& l, int j, bool show) {
    if (!valid_page(&l, j) || !page_has_area(l, j)) return;
    std::size_t u = static_cast<std::size_t>(j);
    DialogPage& p = l.pages[j];
    int area = l.areas[u], table = l.tables[u];
    for (int pass = 0; pass < 2; ++pass) {
        sv_clear_items(area);
        widgets_begin(area);
        if (p.build) p.build(area, table);
        // Before the table's rows: their fields point into rows that the table editor may delete,
        // and the rows themselves are the caller's to take over on confirm.
        keep_items(l, area);
        if (l.has_table[u]) table_build(table);
        if (!show) {
            sv_clear_items(area);
            if (ScrollViewArea* a = sv_area(area)) Change_Activity_PS(a->handle, -1);
            Change_Activity_PS(l.escapes[u], -1);
            return;
        }
        // Saved in pixels when the dialog closed; restored in pixels.
        if (p.saved_scroll_x > 0 || p.saved_scroll_y > 0) {
            if (ScrollViewArea* a = sv_area(area)) {
                if (a->hslider) a->scroll_x = std::max(0, p.saved_scroll_x);
                if (a->vslider) a->scroll_y = std::max(0, p.saved_scroll_y);
            }
            p.saved_scroll_x = p.saved_scroll_y = -1;
        }
        if (l.form == Form::REGISTER) sv_set_active(area, 1);
        sv_refresh(area);
        Change_Activity_PS(l.escapes[u], 1);
        if (!g_request_rebuild) break;
        g_request_rebuild = 0;
    }
}

void draw_status(const Level& l) {
    if (!l.status) return;
    char text[200] = {};
    l.status(0, 0, 0, text);
    text[199] = '\0';
    draw_framed_text_box(l.status_x1 + l.dx, l.y2 - 26 + l.dy, l.status_x2 + l.dx, l.y2 - 9 + l.dy,
                         text, 209, 1, 4096, BLACK_CI, BUTTON_CI);
}

int caption_x(const Level& l, int r) {
    return l.tab_x0 + r * (l.tab_width + 1) + 8;
}

void draw_caption(const Level& l, int j, int r, int colour, bool funny) {
    const DialogPage& p = l.pages[j];
    int x = caption_x(l, r);
    int base = l.reg_y + l.reg_h;
    auto draw = [&](int y, const char* text, int font) {
        if (funny) {
            int old = pxFgc(colour);
            Draw_Funny_Text_to_PS(x, y, text, font, 2);
            pxFgc(old);
        } else {
            draw_text_with_font(x, y, text, font, colour);
        }
    };
    if (l.form == Form::SIMPLE) {
        if (p.caption1[0]) {
            draw(l.reg_y + 12, p.caption1, 4098);
            draw(l.reg_y + 24, p.caption2, 4096);
        } else {
            draw(l.reg_y + 20, p.caption2, 4096);
        }
        return;
    }
    if (p.caption1[0]) {
        draw(base - 18, p.caption1, 4098);
        draw(base - 6, p.caption2, 4096);
    } else {
        draw(base - 10, p.caption2, 4096);
    }
}

// The register position of page j: pages of kind -2 take no place (-1).
int register_place(const Level& l, int j) {
    if (l.form == Form::SIMPLE) return j;
    if (l.pages[j].kind == -2) return -1;
    int r = 0;
    for (int i = 0; i < j; ++i)
        if (l.pages[i].kind != -2) ++r;
    return r;
}

void select_tab(const Level& l, int page) {
    if (!l.reg) return;
    if (l.form == Form::REGISTER && (l.kind == 4 || l.kind == 8)) return;
    Set_Selected_Register_Member(l.reg, page + 1);
}

// Creates the page areas, their escape areas, hover registrations and table editors.
void create_page_areas(Level& l, int ax1, int ay1, int ax2, int ay2, bool hover) {
    for (int j = 0; j < l.n; ++j) {
        std::size_t u = static_cast<std::size_t>(j);
        DialogPage& p = l.pages[j];
        if (p.kind == -2 || !p.build) continue;
        int x1 = ax1, x2 = ax2, y1 = ay1, y2 = ay2;
        if (p.page_x >= 0 && p.page_width > 0) {
            x1 = ax1 + p.page_x;
            x2 = std::min(x1 + p.page_width, ax2);
        }
        if (p.page_y >= 0 && p.page_height > 0) {
            y1 = ay1 + p.page_y;
            y2 = std::min(y1 + p.page_height, ay2);
        }
        int esc = Add_Escape_Area_to_PS(x1, y1, x2 - (p.vslider ? 17 : 0),
                                        y2 - (p.hslider ? 17 : 0), 1, 2000 + j);
        Set_Escape_Area_to_MouseMoveEvent(esc, 1);
        int area = sv_create_area(x1, y1, x2, y2, p.hslider, p.vslider);
        l.escapes[u] = esc;
        l.areas[u] = area;
        if (hover) l.hovered[u] = hover_register_area(esc, area, x1, y1, x2, y2, &l.dx, &l.dy);
        l.has_table[u] = 1;
        int right =
            p.table_width >= 1 ? p.table_x + p.table_width : (x2 - x1) - 10 - (p.vslider ? 17 : 0);
        l.tables[u] = area >= 0 ? table_create(area, p.table_y, p.table_x, right, 20,
                                               p.table_row_size, p.row_draw)
                                : -1;
    }
}

int add_picture_button(int x, int y, int code, const PsRaster* raster, const char* comment) {
    int b = Add_Single_Button_to_PS(x, y, 1, code, 0, raster, 0);
    Set_Comment_to_Button_PS(b, comment);
    if (Level* l = innermost())
        (raster == SYMBOLIC_OK_RASTER ? l->ok_button : l->cancel_button) = b;
    return b;
}

int add_help(int x, int y, const char* topic) {
    int b = Add_Help_to_PS(x, y, 1, 0, 0, topic);
    Set_Comment_to_Button_PS(b, "Hilfe");
    return b;
}

// The buttons of a dialog with a DialogSheet; returns the default button.
int add_sheet_buttons(Level& l) {
    const DialogSheet& s = *l.sheet;
    int centre = (l.x1 + l.x2) / 2;
    int by = l.y2 - 29;
    int ok_x = l.x2 - s.right_margin - 23;
    int help_x = s.status ? l.x1 + s.left_margin + 32 : centre - 23;
    l.status_x1 = help_x + 30;
    auto weiter = [&](int code, int y) {
        return Add_Sized_Button_to_PS(centre - 50, y, code, 100, 22, "Weiter      ");
    };
    auto help = [&] {
        if (s.help_topic[0]) add_help(help_x, by, s.help_topic);
    };
    switch (s.kind) {
    case 1:
        l.status_x2 = centre - 20;
        return weiter(100, by);
    case 2:
    case 4:
        l.status_x2 = centre - 20;
        return 0;
    case 3:
        l.status_x2 = centre - 20;
        return weiter(200, by);
    case 8:
        l.status_x2 = centre - 20;
        return weiter(200, l.y2 - 37);
    case 6:
        l.status_x2 = ok_x - 20;
        return add_picture_button(ok_x, by, 200, SYMBOLIC_OK_RASTER, "bestätigen"_cp437);
    case 9: {
        l.status_x2 = ok_x - 20;
        help();
        return add_picture_button(ok_x, by, 200, SYMBOLIC_OK_RASTER, "bestätigen"_cp437);
    }
    default: {
        l.status_x2 = ok_x - 20;
        int cancel = add_picture_button(l.x1 + s.left_margin - 3, by, 100, SYMBOLIC_BREAK_RASTER,
                                        "abbrechen");
        help();
        int ok = 0;
        if (s.kind != 7)
            ok = add_picture_button(ok_x, by, 200, SYMBOLIC_OK_RASTER, "bestätigen"_cp437);
        return s.kind == 5 ? ok : cancel;
    }
    }
}

// Opening of dlg_run and dlg_run_page: the sheet, the register, the areas and the buttons.
void open_register_dialog(Level& l) {
    DialogSheet& s = *l.sheet;
    int n = l.n;
    int kind = s.kind;
    bool whole = kind == 4 || kind == 8;
    int R = 0, O = 0, m = 0;
    if (n > 1) {
        if (s.register_height >= 1) {
            R = s.register_height;
            O = R + 10;
        } else {
            R = 30;
            O = 40;
        }
        m = 10;
    }
    int T = whole ? 0 : 33;
    int B = (kind == 2 || whole) ? 0 : 27;
    int c = 0;
    for (int j = 0; j < n; ++j)
        if (l.pages[j].kind != -2) ++c;
    int wc = std::min(s.content_width, NPIXEL_X - (2 * m + s.left_margin + s.right_margin + 15));
    l.tab_width = s.tab_width >= 1 ? s.tab_width : (wc + 2 * m - c + 1) / std::max(c, 1);
    int style = s.style + 100 + 5 * n;
    if (!whole) {
        int width = wc + 2 * m + s.left_margin + s.right_margin;
        int height = B +
                     std::min(s.content_height, NPIXEL_Y - (2 * m + R + T + s.top_margin +
                                                            s.bottom_margin + B + 30)) +
                     O + m + T + s.top_margin + s.bottom_margin;
        l.x1 = g_cx - width / 2;
        l.y1 = g_cy - height / 2;
        l.x2 = l.x1 + width - 1;
        l.y2 = l.y1 + height - 1;
        Check_Prop_Sheet_Frames(&l.x1, &l.y1, &l.x2, &l.y2);
        Define_Prop_Sheet(l.x1, l.y1, l.x2, l.y2, 1, 1, dlg_window_title(s.title).c_str(), style,
                          1);
    } else {
        Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        Set_Prop_Sheet_Screen_Base(2, 2, NPIXEL_X - 10, NPIXEL_Y - 10);
        if (kind == 8) {
            QELSetMinMaxSize(NPIXEL_X, NPIXEL_Y, NPIXEL_X, NPIXEL_Y);
            pxBgc(MENUE_CI);
            pxCls();
        }
        Set_NoFrameFlag_to_Next_PropSheet();
        l.x1 = 0;
        l.y1 = 0;
        l.x2 = NPIXEL_X - 1;
        l.y2 = NPIXEL_Y - 1;
        Define_Prop_Sheet(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, 0, 0, "", style, 1);
    }
    g_sheet_left = l.x1;
    g_sheet_top = l.y1;
    l.tab_x0 = l.x1 + s.left_margin;
    l.reg_y = l.y1 + T + s.top_margin;
    l.reg_h = R;
    l.current = 0;
    if (n > 1) {
        int rx1 = l.x1 + s.left_margin, rx2 = l.x2 - s.right_margin;
        pxFgc(GetQELColor(-1));
        pxRect(rx1, l.reg_y, rx2, l.reg_y + R);
        if (s.register_picture[0]) {
            pxDrawTransparentDIB(toolslib_picture(s.register_picture).c_str(), rx1, l.reg_y, rx2,
                                 l.reg_y + R, 201, -1, 192, 192, 192);
        } else {
            for (int j = 0; j < n; ++j) {
                int r = register_place(l, j);
                if (r >= 0) draw_caption(l, j, r, resolve_colour(l.pages[j].caption_colour), true);
            }
        }
        l.reg = Add_Register_to_PS(rx1, l.reg_y, rx2, l.y2 - s.bottom_margin - B, l.reg_y + R);
        int last = -1;
        for (int j = 0; j < n; ++j)
            if (l.pages[j].kind != -2) last = j;
        for (int j = 0; j < n; ++j) {
            std::size_t u = static_cast<std::size_t>(j);
            int r = register_place(l, j);
            if (r < 0) {
                l.members[u] = Add_Member_to_Register(l.reg, rx2, rx2, 0, 1000 + j, "");
                Change_Activity_PS(l.members[u], -1);
                continue;
            }
            int mx1 = l.tab_x0 + r * (l.tab_width + 1);
            int mx2 = (j == last && s.tab_width < 1) ? rx2 : mx1 + l.tab_width;
            l.members[u] = Add_Member_to_Register(l.reg, mx1, mx2, 0, 1000 + j, "");
        }
        l.current = std::clamp(s.page, 0, n - 1);
        select_tab(l, l.current);
    }
    int ax1 = l.x1 + m + s.left_margin, ax2 = l.x2 - m - s.right_margin;
    int ay1 = l.y1 + T + s.top_margin + R + m, ay2 = l.y2 - m - s.bottom_margin - B;
    create_page_areas(l, ax1, ay1, ax2, ay2, kind != 1 && kind != 3);
    l.default_button = add_sheet_buttons(l);
    if (s.decoration) s.decoration(l.x1, l.y1, l.x2, l.y2);
    for (int j = 0; j < n; ++j)
        if (l.pages[j].table_setup) l.pages[j].table_setup(l.tables[static_cast<std::size_t>(j)]);
}

// Opening of dlg_run_simple.
void open_simple_dialog(Level& l, int content_height, int content_width, const char* title,
                        const char* help_topic, void (*status)(int, int, int, char*)) {
    int n = l.n;
    bool several = n > 1;
    int side = several ? 20 : 14, top = several ? 40 : 35, bottom = several ? 35 : 30;
    int m = several ? 10 : 7, row = several ? 30 : 0;
    int w = std::min(content_width, NPIXEL_X - side - 30);
    int width = w + 4 * m;
    int height = std::min(content_height, NPIXEL_Y - top - bottom - row - 45) + (several ? 40 : 7) +
                 m + top + bottom;
    l.x1 = g_scx - width / 2;
    l.y1 = g_scy - height / 2;
    l.x2 = l.x1 + width - 1;
    l.y2 = l.y1 + height - 1;
    Check_Prop_Sheet_Frames(&l.x1, &l.y1, &l.x2, &l.y2);
    Define_Prop_Sheet(l.x1, l.y1, l.x2, l.y2, 1, 1, dlg_window_title(title).c_str(), 140, 1);
    g_sheet_left = l.x1;
    g_sheet_top = l.y1;
    l.tab_width = (w + 2 * m - (n - 1)) / n;
    l.tab_x0 = l.x1 + m;
    l.reg_y = l.y1 + top;
    l.reg_h = row;
    l.current = 0;
    if (several) {
        pxFgc(GetQELColor(-1));
        pxRect(l.x1 + m, l.reg_y, l.x2 - m, l.reg_y + 30);
        for (int j = 0; j < n; ++j) {
            const DialogPage& p = l.pages[j];
            draw_caption(l, j, j,
                         resolve_colour(p.kind == 0 ? p.disabled_caption_colour : p.caption_colour),
                         false);
        }
        l.reg = Add_Register_to_PS(l.x1 + m, l.reg_y, l.x2 - m, l.y2 - bottom, l.reg_y + 30);
        for (int j = 0; j < n; ++j) {
            std::size_t u = static_cast<std::size_t>(j);
            int mx1 = l.x1 + m + j * (l.tab_width + 1);
            int mx2 = j == n - 1 ? l.x2 - m : mx1 + l.tab_width;
            l.members[u] = Add_Member_to_Register(l.reg, mx1, mx2, 0, 1000 + j, "");
            Change_Activity_PS(l.members[u], l.pages[j].kind != 0 ? 1 : -1);
            l.last_kind[u] = l.pages[j].kind;
        }
        int level = std::min(g_count, DLG_MAX_LEVELS);
        l.current = std::clamp(g_simple_last_page[static_cast<std::size_t>(level)], 0, n - 1);
        select_tab(l, l.current);
    }
    create_page_areas(l, l.x1 + side, l.reg_y + m + row, l.x2 - side, l.y2 - bottom - m, true);
    int centre = (l.x1 + l.x2) / 2;
    int by = l.y2 - 29;
    int cancel = add_picture_button(l.x1 + m - 3, by, 1, SYMBOLIC_BREAK_RASTER, "abbrechen");
    int help_x = status ? l.x1 + m + 30 : centre - 23;
    add_help(help_x, by, help_topic ? help_topic : "");
    add_picture_button(l.x2 - m - 20, by, 2, SYMBOLIC_OK_RASTER, "bestätigen"_cp437);
    l.default_button = cancel;
    l.status_x1 = help_x + 30;
    l.status_x2 = l.x2 - m - 40;
    for (int j = 0; j < n; ++j)
        if (l.pages[j].table_setup) l.pages[j].table_setup(l.tables[static_cast<std::size_t>(j)]);
}

// dlg_run_simple: tabs follow the kinds the callbacks set; a disabled current page is left.
void simple_register_step(Level& l) {
    if (!l.reg) return;
    for (int j = 0; j < l.n; ++j) {
        std::size_t u = static_cast<std::size_t>(j);
        if (l.pages[j].kind != l.last_kind[u]) {
            Change_Activity_PS(l.members[u], l.pages[j].kind != 0 ? 1 : -1);
            l.last_kind[u] = l.pages[j].kind;
        }
    }
    if (l.pages[l.current].kind == 0) {
        l.current = l.current == 0 ? 1 : l.current - 1;
        if (l.current >= l.n) l.current = 0;
        select_tab(l, l.current);
    }
    for (int j = 0; j < l.n; ++j) {
        if (j == l.current) continue;
        const DialogPage& p = l.pages[j];
        draw_caption(l, j, j,
                     resolve_colour(p.kind == 0 ? p.disabled_caption_colour : p.caption_colour),
                     false);
    }
}

// dlg_run: a disabled current page gives way; disabled captions are drawn grey again.
void register_step(Level& l, int g) {
    if (!l.reg) return;
    if (l.pages[l.current].kind == 0) {
        if (g != l.current && valid_page(&l, g)) {
            l.current = g;
        } else {
            for (int j = 0; j < l.n; ++j)
                if (l.pages[j].kind == 1) {
                    l.current = j;
                    break;
                }
        }
        select_tab(l, l.current);
    }
    if (l.sheet->register_picture[0]) return;
    for (int j = 0; j < l.n; ++j) {
        if (j == l.current || l.pages[j].kind != 0) continue;
        draw_caption(l, j, register_place(l, j), resolve_colour(l.pages[j].disabled_caption_colour),
                     false);
    }
}

void deactivate_page(Level& l, int j) {
    if (!valid_page(&l, j) || !page_has_area(l, j)) return;
    std::size_t u = static_cast<std::size_t>(j);
    sv_set_active(l.areas[u], 0);
    // Greyed, so that clicks and the wheel reach the page shown in its place.
    Change_Activity_PS(l.escapes[u], -1);
}

void close_dialog(Level& l, int result) {
    // A sheet of kind 1 has only "Weiter": it carries the cancel code but continues, so what the
    // user set there (the hint page's check box) is kept like a confirmed value.
    bool keep = result == 1 || (l.form == Form::REGISTER && l.kind == 1);
    if (keep) {
        field_registries_commit_level(g_release_shadows);
    } else {
        field_registries_drop_level();
        restore_kept(l);
    }
    field_registries_release_limits();
    for (int j = l.n - 1; j >= 0; --j) {
        std::size_t u = static_cast<std::size_t>(j);
        int area = l.areas[u];
        if (area < 0) continue;
        sv_get_scroll_position(area, &l.pages[j].saved_scroll_x, &l.pages[j].saved_scroll_y);
        table_free_all_of_area(area);
        sv_destroy_area(area);
        if (l.hovered[u]) hover_unregister_area();
    }
    if (l.sheet) {
        if (l.sheet->exit) l.sheet->exit();
        l.sheet->page = l.current;
    } else {
        g_simple_last_page[static_cast<std::size_t>(g_count)] = l.current;
    }
    Undefine_Prop_Sheet();
    l.kept.clear();
    field_level_leave();
    --g_count;
    g_request_cancel = g_request_confirm = 0;
}

bool script_dry(int code) {
    return code < 0 || (code == 0 && win_script_exhausted());
}

int run_dialog(Form form, DialogSheet* sheet, int n, DialogPage* pages, int content_height,
               int content_width, const char* title, const char* help_topic,
               void (*status)(int, int, int, char*)) {
    hover_update();
    if (!g_centre_set) {
        g_cx = NPIXEL_X / 2;
        g_cy = NPIXEL_Y / 2;
        g_centre_set = true;
    }
    if (!g_simple_centre_set) {
        g_scx = NPIXEL_X / 2;
        g_scy = NPIXEL_Y / 2;
        g_simple_centre_set = true;
    }
    if (n < 1 || !pages) return 0;
    if (g_count >= DLG_MAX_LEVELS || !field_level_enter()) {
        msg_print("Dialog: zu viele verschachtelte Dialoge, Dialog nicht angezeigt");
        return 0;
    }
    field_registries_set_observer(observe_registration);
    int buffering = pxBuff(-1);
    Level& l = g_levels[static_cast<std::size_t>(g_count++)];
    l = Level{};
    l.form = form;
    l.sheet = sheet;
    l.pages = pages;
    l.n = n;
    l.kind = sheet ? sheet->kind : 0;
    l.status = sheet ? sheet->status : status;
    std::size_t un = static_cast<std::size_t>(n);
    l.members.assign(un, 0);
    l.areas.assign(un, -1);
    l.escapes.assign(un, -1);
    l.tables.assign(un, -1);
    l.has_table.assign(un, 0);
    l.hovered.assign(un, 0);
    l.last_kind.assign(un, 1);
    if (form == Form::REGISTER)
        open_register_dialog(l);
    else
        open_simple_dialog(l, content_height, content_width, title, help_topic, status);
    // Every page is built once before the first event, so that cancel knows the values all of
    // them show, whichever page the user edits first.
    for (int j = 0; j < n; ++j)
        if (j != l.current) build_page(l, j, false);
    if (l.default_button && (g_mouse_jump || form == Form::SIMPLE))
        Move_Mouse_Cursor_to_Button_of_PS(l.default_button);
    Activate_Prop_Sheet();
    pxBuff(buffering);
    Prop_Sheet_Displacement(&l.dx, &l.dy);
    int cx0 = form == Form::SIMPLE ? g_scx : g_cx, cy0 = form == Form::SIMPLE ? g_scy : g_cy;

    int result = -1;
    int g = l.current;
    g_request_cancel = g_request_confirm = 0;
    while (result < 0) {
        draw_status(l);
        if (l.default_button) Change_Activity_PS(l.default_button, 1);
        int buff = pxBuff(-1);
        if (l.sheet && l.sheet->turn) l.sheet->turn(l.current);
        if (form == Form::SIMPLE) {
            for (int pass = 0; pass < 2; ++pass) {
                simple_register_step(l);
                if (l.current != g) deactivate_page(l, g);
                std::vector<int> before(static_cast<std::size_t>(n));
                for (int j = 0; j < n; ++j)
                    before[static_cast<std::size_t>(j)] = pages[j].kind;
                build_page(l, l.current, true);
                bool changed = false;
                for (int j = 0; j < n; ++j)
                    if (pages[j].kind != before[static_cast<std::size_t>(j)]) changed = true;
                if (!changed) break;
            }
        } else {
            int f = l.current;
            if (f != g) {
                deactivate_page(l, g);
                if (l.sheet->page_change && l.sheet->page_change(g, f)) l.current = g;
            }
            if (n > 1) register_step(l, g);
            build_page(l, l.current, true);
        }
        g = l.current;
        pxBuff(buff);
        int code;
        if (l.sheet && l.sheet->preset_event >= 0) {
            code = l.sheet->preset_event;
            l.sheet->preset_event = -1;
        } else {
            code = Edit_Prop_Sheet();
        }
        Prop_Sheet_Displacement(&l.dx, &l.dy);
        g_sheet_left = l.x1 + l.dx;
        g_sheet_top = l.y1 + l.dy;
        if (script_dry(code)) {
            result = 0; // the window was closed or the input has run out
            break;
        }
        int cancel_code = form == Form::SIMPLE ? 1 : 100;
        int confirm_code = form == Form::SIMPLE ? 2 : 200;
        bool cancel = code == cancel_code, confirm = code == confirm_code;
        if (!cancel && !confirm) {
            int handled = 0;
            if (l.sheet && l.sheet->command) {
                int was = hover_active();
                Activate_Call_Allways_Function(0);
                handled = l.sheet->command(code);
                if (was) hover_set_active(1);
            }
            if (!handled) {
                if (code >= 1000 && code <= 1999 && l.reg) {
                    int p = code - 1000;
                    if (valid_page(&l, p)) l.current = p;
                } else if (code >= 2000 && code <= 2999) {
                    int p = code - 2000;
                    if (valid_page(&l, p) && page_has_area(l, p)) {
                        std::size_t u = static_cast<std::size_t>(p);
                        if (table_handle_event(l.tables[u]) == 0) {
                            sv_handle_event(l.areas[u]);
                            table_take_button_words(l.tables[u]);
                        }
                    }
                }
            }
            if (form == Form::REGISTER) {
                cancel = g_request_cancel != 0;
                confirm = !cancel && g_request_confirm != 0;
            }
        }
        if (cancel) {
            if (l.sheet && l.sheet->cancel && l.sheet->cancel()) {
                g_request_cancel = g_request_confirm = 0;
                continue;
            }
            result = 0;
        } else if (confirm) {
            if (dlg_commit_level(g_count - 1) != 0 ||
                (l.sheet && l.sheet->confirm && l.sheet->confirm())) {
                g_request_cancel = g_request_confirm = 0;
                continue;
            }
            result = 1;
        }
    }
    // The next dialog opens where the user left this one.
    if (form == Form::SIMPLE) {
        g_scx = cx0 + l.dx;
        g_scy = cy0 + l.dy;
    } else {
        g_cx = cx0 + l.dx;
        g_cy = cy0 + l.dy;
    }
    close_dialog(l, result);
    return result;
}

} // namespace

DialogSheet* dlg_init_sheet(DialogSheet* sheet) {
    if (sheet) *sheet = DialogSheet{};
    return sheet;
}

void dlg_init_pages(int n, DialogPage* pages) {
    for (int i = 0; pages && i < n; ++i)
        pages[i] = DialogPage{};
}

int dlg_run(DialogSheet* sheet, int n, DialogPage* pages) {
    if (!sheet) return 0;
    return run_dialog(Form::REGISTER, sheet, n, pages, 0, 0, nullptr, nullptr, nullptr);
}

int dlg_run_page(DialogSheet* sheet, DialogPage* page) {
    if (!sheet || !page) return 0;
    // One page: its index stays 0 whatever the sheet's start page says.
    sheet->page = 0;
    return run_dialog(Form::REGISTER, sheet, 1, page, 0, 0, nullptr, nullptr, nullptr);
}

int dlg_run_simple(int content_height, int content_width, const char* title, int n,
                   DialogPage* pages, void (*status)(int, int, int, char*),
                   const char* help_topic) {
    return run_dialog(Form::SIMPLE, nullptr, n, pages, content_height, content_width, title,
                      help_topic, status);
}

void dlg_set_page_kind(int page, int kind) {
    Level* l = innermost();
    if (valid_page(l, page)) l->pages[page].kind = kind;
}

int dlg_page_kind(int page) {
    Level* l = innermost();
    return valid_page(l, page) ? l->pages[page].kind : -2;
}

void dlg_select_page(int page) {
    Level* l = innermost();
    if (!valid_page(l, page) || page == l->current) return;
    int old = l->current;
    l->current = page;
    select_tab(*l, page);
    if (l->sheet && l->sheet->page_change && l->sheet->page_change(old, page)) l->current = old;
}

int dlg_current_page() {
    Level* l = innermost();
    return l ? l->current : 0;
}

void dlg_set_page_has_table(int page, int flag) {
    Level* l = innermost();
    if (valid_page(l, page)) l->has_table[static_cast<std::size_t>(page)] = flag;
}

int dlg_commit_all() {
    g_release_shadows = 0;
    int result = 0;
    if (g_count > 0) {
        field_registries_commit_level(0);
        for (int k = g_count - 1; k >= 0 && result == 0; --k) {
            Level& l = g_levels[static_cast<std::size_t>(k)];
            for (int j = 0; j < l.n && result == 0; ++j)
                if (l.pages[j].check)
                    result = l.pages[j].check(l.tables[static_cast<std::size_t>(j)]);
        }
    }
    g_release_shadows = 1;
    return result;
}

int dlg_commit_level(int page_level) {
    field_registries_commit_level(g_release_shadows);
    if (page_level < 0 || page_level >= g_count) return 0;
    Level& l = g_levels[static_cast<std::size_t>(page_level)];
    for (int j = 0; j < l.n; ++j) {
        if (!l.pages[j].check) continue;
        int r = l.pages[j].check(l.tables[static_cast<std::size_t>(j)]);
        if (r != 0) return r;
    }
    return 0;
}

void dlg_sheet_origin(int* x, int* y) {
    if (x) *x = g_sheet_left;
    if (y) *y = g_sheet_top;
}

void dlg_request_cancel() {
    g_request_cancel = 1;
}
void dlg_request_confirm() {
    g_request_confirm = 1;
}
void dlg_request_rebuild() {
    g_request_rebuild = 1;
}
void dlg_set_mouse_jump(int value) {
    g_mouse_jump = value;
}
void dlg_mouse_jump_on() {
    g_mouse_jump = 1;
}
void dlg_mouse_jump_off() {
    g_mouse_jump = 0;
}

int dlg_level() {
    return g_count;
}

int dlg_page_area(int page) {
    Level* l = innermost();
    return valid_page(l, page) ? l->areas[static_cast<std::size_t>(page)] : -1;
}

int dlg_page_table(int page) {
    Level* l = innermost();
    return valid_page(l, page) ? l->tables[static_cast<std::size_t>(page)] : -1;
}

int dlg_button(int which) {
    Level* l = innermost();
    if (!l) return 0;
    return which == 1 ? l->ok_button : l->cancel_button;
}

int dlg_register_member(int page) {
    Level* l = innermost();
    return valid_page(l, page) ? l->members[static_cast<std::size_t>(page)] : 0;
}

// Sheet titles are code page 437 like every text of the library; the window library takes them in
// code page 1252. The German letters lie in the Latin-1 part, where 1252 equals the code point.
std::string dlg_window_title(const char* cp437_title) {
    std::string utf8 = cp437::to_utf8(cp437_title ? cp437_title : "");
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = b;
        int len = 1;
        if (b >= 0xF0) {
            cp = b & 0x07;
            len = 4;
        } else if (b >= 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if (b >= 0xC0) {
            cp = b & 0x1F;
            len = 2;
        }
        for (int k = 1; k < len && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            cp = (cp << 6) |
                 (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += cp <= 0xFF && (cp < 0x80 || cp > 0x9F) ? static_cast<char>(cp) : '?';
        i += static_cast<std::size_t>(len);
    }
    return out;
}

void dlg_reset() {
    for (Level& l : g_levels)
        l = Level{};
    g_count = 0;
    g_sheet_left = g_sheet_top = 0;
    g_centre_set = g_simple_centre_set = false;
    g_simple_last_page.fill(0);
    g_request_cancel = g_request_confirm = g_request_rebuild = 0;
    g_mouse_jump = 1;
    g_release_shadows = 1;
}
