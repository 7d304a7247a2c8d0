// The registries are fixed tables: a registration beyond their size is refused (reported once
// through the message output) and never written.
#include "toolslib/sheets/hover.h"

#include "toolslib/sheets/builder_state.h"
#include "toolslib/sheets/builders.h"
#include "toolslib/sheets/picture_files.h"

#include "platform/window/window.h"
#include "qellib/loadpick.h"
#include "util/codepage.h"
#include "util/messages.h"
#include "util/tamo.h"
#include "widgets/scroll_view.h"
#include "widgets/text_runs.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

struct SavedScreen {
    bool shown = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    void* buffer = nullptr;
};

struct State {
    std::array<HoverArea, HOVER_MAX_AREAS> areas{};
    int area_count = 0;
    std::array<HoverItem, HOVER_MAX_ITEMS> items{};
    int item_count = 0;
    std::array<Tooltip, HOVER_MAX_TOOLTIPS> tips{};
    int tip_count = 0;
    bool active = false;
    SavedScreen tip_screen;
    SavedScreen roll_screen;
    int remembered = -1;
    bool items_refused = false, tips_refused = false, areas_refused = false;
};
// Tooltips, hover items and the screens saved under them: the hover calls of one page share it.
State* g = new State; // lives for the whole program

void refuse(bool* reported, const char* what, int size) {
    if (*reported) return;
    *reported = true;
    msg_print("Dialog: mehr als %d %s, weitere nicht registriert", size, what);
}

// Content <-> screen of the builders' target area.
void scroll_of_target(int* sx, int* sy) {
    *sx = *sy = 0;
    sv_get_scroll_position(widgets_area(), sx, sy);
}
int disp(const int* d) {
    return d ? *d : 0;
}
int screen_x(int cx) {
    int sx, sy;
    scroll_of_target(&sx, &sy);
    return cx + disp(widgets_displacement_x()) + widgets_origin_x() - sx;
}
int screen_y(int cy) {
    int sx, sy;
    scroll_of_target(&sx, &sy);
    return cy + disp(widgets_displacement_y()) + widgets_origin_y() - sy;
}
void mouse_in_content(int* x, int* y) {
    int sx, sy;
    scroll_of_target(&sx, &sy);
    *x = M_XPOS - disp(widgets_displacement_x()) - widgets_origin_x() + sx;
    *y = M_YPOS - disp(widgets_displacement_y()) - widgets_origin_y() + sy;
}
bool inside(int x, int y, int x1, int y1, int x2, int y2) {
    return x1 < x && x < x2 && y1 < y && y < y2;
}

void save_screen(SavedScreen& s, int x1, int y1, int x2, int y2) {
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.buffer = mem_resize(s.buffer, static_cast<std::size_t>(pxQSvR(x1, y1, x2, y2)), 0);
    if (s.buffer) pxSvRc(x1, y1, x2, y2, s.buffer);
}
void restore_screen(SavedScreen& s) {
    if (s.buffer) pxStRc(s.x1, s.y1, s.buffer);
}

void show_tooltip(const Tooltip& t) {
    int middle = screen_x(static_cast<int>((t.x1 + t.x2) * 0.5));
    int left = t.placement == 3 ? middle - t.width : middle;
    int right = left + t.width;
    int top = t.below ? screen_y(t.y2) + 5 : screen_y(t.y1) - 5 - t.height;
    int bottom = top + t.height;
    save_screen(g->tip_screen, left, top, right, bottom);
    int colour = pxFgc(WHITE_CI);
    pxRect(left, top, right, bottom);
    pxFgc(Nearest_Color_Index(64, 64, 64));
    pxLine(left, top, right, top);
    pxLine(right, top, right, bottom);
    pxLine(right, bottom, left, bottom);
    pxLine(left, bottom, left, top);
    Pop_RFont(4096);
    pxFgc(BLACK_CI);
    for (int i = 0; i < t.lines; ++i)
        pxText(left + 3, top + 12 + 12 * i, t.text[i], -1);
    Push_RFont();
    pxFgc(colour);
    g->tip_screen.shown = true;
}

void draw_picture(const HoverItem& item, const std::string& file) {
    int r = 0, gr = 0, b = 0;
    pxQCR(item.transparent, &r, &gr, &b);
    pxDrawPartialTransparentDIB(file.c_str(), 0, 0, 100000, 100000, screen_x(item.x1),
                                screen_y(item.y1), screen_x(item.x2), screen_y(item.y2), 201, -1, r,
                                gr, b);
}

void show_rollover(const HoverItem& item) {
    save_screen(g->roll_screen, screen_x(item.x1), screen_y(item.y1), screen_x(item.x2),
                screen_y(item.y2));
    if (!item.rollover.empty()) draw_picture(item, item.rollover);
    if (item.has_text) {
        int colour = pxFgc(item.text_colour);
        Pop_RFont(item.text_flags & ~TEXT_BOLD);
        int x = screen_x(item.text_x), y = screen_y(item.text_y);
        pxText(x, y, item.text.c_str(), -1);
        if (item.text_flags & TEXT_BOLD) pxText(x + 1, y, item.text.c_str(), -1);
        Push_RFont();
        pxFgc(colour);
    }
    pxFlsh();
    g->roll_screen.shown = true;
}

HoverItem* new_item() {
    if (g->item_count >= HOVER_MAX_ITEMS) {
        refuse(&g->items_refused, "Schaltflächen"_cp437, HOVER_MAX_ITEMS);
        return nullptr;
    }
    HoverItem* item = &g->items[static_cast<std::size_t>(g->item_count++)];
    *item = HoverItem{};
    item->sheet = widgets_sheet();
    return item;
}

int place(double v, double size, int mode_end, int mode, bool minus_one) {
    int s = static_cast<int>(size);
    if (mode == mode_end) return static_cast<int>(v) - s + (minus_one ? 1 : 0);
    if (mode == 4) return static_cast<int>(v) - (minus_one ? (s - 1) / 2 : s / 2);
    return static_cast<int>(v);
}

// The common part of picture buttons.
void picture_button(int area, int X, int Y, int w, int h, const char* picture, const char* inactive,
                    int colour, int user, int* result, int* node) {
    widgets_set_last_item(X, Y, X + w, Y + h, node ? *node : 0);
    if (node && *node) {
        if (picture)
            sv_add_bitmap(area, toolslib_picture(picture).c_str(), X, Y, X + w, Y + h, colour);
        sv_add_button(area, X, Y, X + w, Y + h, user, result);
        sv_set_button_state(area, 18);
    } else if (inactive) {
        sv_add_bitmap(area, toolslib_picture(inactive).c_str(), X, Y, X + w, Y + h, colour);
    }
}

// The frame, text and hover item of the framed and picture text buttons.
HoverItem* text_button(int area, double x, double y, double w, int vmode, int hmode,
                       int text_colour, int frame_colour, const char* text, int user, int* result,
                       int* node, const char* background, const char* rollover,
                       const char* normal) {
    int W = static_cast<int>(w);
    int X = place(x, w, 1, hmode, true);
    int Y = vmode == 2   ? static_cast<int>(y) - 18
            : vmode == 4 ? static_cast<int>(y) - 9
                         : static_cast<int>(y);
    bool enabled = node && *node;
    if (background)
        sv_add_bitmap(area, toolslib_picture(background).c_str(), X, Y, X + W - 1, Y + 18,
                      widgets_white());
    if (enabled) {
        sv_add_button(area, X, Y, X + W - 1, Y + 18, user, result);
        sv_set_button_state(area, 18);
    }
    sv_add_line(area, X, Y, X + W - 1, Y, frame_colour);
    sv_add_line(area, X + W - 1, Y, X + W - 1, Y + 18, frame_colour);
    sv_add_line(area, X + W - 1, Y + 18, X, Y + 18, frame_colour);
    sv_add_line(area, X, Y + 18, X, Y, frame_colour);
    int measured = widgets_measure(text, 0);
    int tx = measured == 0 ? X + (W - 1) / 2 : X + ((W - 1) - (measured + 3)) / 2;
    sv_add_text(area, tx, Y + 14, text ? text : "", 0, text_colour, 0);
    widgets_set_last_item(X, Y, X + W - 2, Y + 18, node ? *node : 0);
    HoverItem* item = new_item();
    if (!item) return nullptr;
    item->x1 = X;
    item->x2 = X + W - 2;
    item->y1 = Y;
    item->y2 = Y + 18;
    item->transparent = widgets_white();
    if (rollover) item->rollover = toolslib_picture(rollover);
    if (normal) item->picture = toolslib_picture(normal);
    item->has_text = true;
    item->text = text ? text : "";
    item->text_flags = enabled ? TEXT_BOLD : 0;
    item->text_x = tx;
    item->text_y = Y + 14;
    item->text_colour = text_colour;
    return item;
}

} // namespace

int hover_register_area(int sheet, int area, int x1, int y1, int x2, int y2, int* dx, int* dy) {
    if (g->area_count >= HOVER_MAX_AREAS) {
        refuse(&g->areas_refused, "verfolgte Bereiche", HOVER_MAX_AREAS);
        return 0;
    }
    g->areas[static_cast<std::size_t>(g->area_count++)] =
        HoverArea{sheet, area, x1, y1, x2, y2, dx, dy};
    if (g->area_count == 1) {
        Define_Call_Allways_Function(hover_update);
        Activate_Call_Allways_Function(1);
        g->active = true;
    }
    return 1;
}

void hover_unregister_area() {
    if (g->area_count > 0) --g->area_count;
    if (g->area_count < HOVER_MAX_AREAS) g->areas_refused = false;
    if (g->area_count == 0) {
        Activate_Call_Allways_Function(0);
        g->active = false;
    }
}

void hover_set_active(int flag) {
    Activate_Call_Allways_Function(flag && g->active ? 1 : 0);
}

int hover_active() {
    return g->active ? 1 : 0;
}

void hover_update() {
    int mx, my;
    mouse_in_content(&mx, &my);
    bool over_tip = false;
    for (int i = 0; i < g->tip_count; ++i) {
        const Tooltip& t = g->tips[static_cast<std::size_t>(i)];
        if (ActivState_of_Button_PS(t.sheet) != 1) continue;
        if (!inside(mx, my, t.x1, t.y1, t.x2, t.y2)) continue;
        over_tip = true;
        if (!g->tip_screen.shown) show_tooltip(t);
        break;
    }
    if (!over_tip && g->tip_screen.shown) {
        restore_screen(g->tip_screen);
        g->tip_screen.shown = false;
    }
    bool over_item = false;
    for (int i = 0; i < g->item_count; ++i) {
        const HoverItem& item = g->items[static_cast<std::size_t>(i)];
        if (ActivState_of_Button_PS(item.sheet) != 1) continue;
        if (!inside(mx, my, item.x1, item.y1, item.x2, item.y2)) continue;
        over_item = true;
        if (!g->roll_screen.shown) show_rollover(item);
        g->remembered = i;
    }
    if (!over_item && g->roll_screen.shown) {
        const HoverItem* item =
            g->remembered >= 0 ? &g->items[static_cast<std::size_t>(g->remembered)] : nullptr;
        if (item && !item->picture.empty())
            draw_picture(*item, item->picture);
        else
            restore_screen(g->roll_screen);
        pxFlsh();
        g->roll_screen.shown = false;
        g->remembered = -1;
    }
}

int tooltip_add(const char* text, int below, int placement) {
    const LastItemRect& last = widgets_last_item();
    if (!g->active || last.node == 0) return 0;
    if (g->tip_count >= HOVER_MAX_TOOLTIPS) {
        refuse(&g->tips_refused, "Tooltips", HOVER_MAX_TOOLTIPS);
        return 0;
    }
    Tooltip t;
    const char* p = text ? text : "";
    int line = 0, col = 0;
    t.lines = 1;
    for (; *p; ++p) {
        bool full = col == TOOLTIP_LINE_CHARS;
        if (*p == '\n' || full) {
            if (line + 1 == TOOLTIP_MAX_LINES) break; // the fifth line has ended
            ++line;
            col = 0;
            t.lines = line + 1;
            if (*p == '\n') continue;
        }
        t.text[line][col++] = *p;
    }
    Pop_RFont(4096);
    int widest = 0;
    for (int i = 0; i < t.lines; ++i) {
        int w = text_pixel_width_in_font(t.text[i], 4096);
        if (t.text[i][0] == '\0') w = 0;
        widest = std::max(widest, w);
    }
    Push_RFont();
    t.width = widest + 6;
    t.height = 12 * t.lines + 6;
    t.sheet = widgets_sheet();
    t.x1 = last.x1;
    t.y1 = last.y1;
    t.x2 = last.x2;
    t.y2 = last.y2;
    t.below = below;
    t.placement = placement;
    g->tips[static_cast<std::size_t>(g->tip_count++)] = t;
    return 1;
}

int picture_button_add(int area, double x, double y, double w, double h, int vmode, int hmode,
                       const char* picture, const char* inactive, int colour, int user, int* result,
                       int* node) {
    int X = place(x, w, 1, hmode, false), Y = place(y, h, 2, vmode, false);
    picture_button(area, X, Y, static_cast<int>(w), static_cast<int>(h), picture, inactive, colour,
                   user, result, node);
    return static_cast<int>(w);
}

int rollover_button_add(int area, double x, double y, double w, double h, int vmode, int hmode,
                        const char* picture, const char* inactive, const char* rollover,
                        const char* inactive_rollover, int colour, int user, int* result,
                        int* node) {
    if (!g->active) return 0;
    int X = place(x, w, 1, hmode, false), Y = place(y, h, 2, vmode, false);
    int W = static_cast<int>(w), H = static_cast<int>(h);
    picture_button(area, X, Y, W, H, picture, inactive, colour, user, result, node);
    bool enabled = node && *node;
    const char* drawn = enabled ? picture : inactive;
    const char* roll = enabled ? rollover : inactive_rollover;
    if (!roll) return W;
    HoverItem* item = new_item();
    if (!item) return W;
    if (drawn) item->picture = toolslib_picture(drawn);
    item->rollover = toolslib_picture(roll);
    item->x1 = X;
    item->x2 = X + W;
    item->y1 = Y;
    item->y2 = Y + H;
    item->transparent = colour;
    return W;
}

int framed_text_button_add(int area, double x, double y, double w, int vmode, int hmode,
                           int text_colour, int frame_colour, int, const char* text, int user,
                           int* result, int* node) {
    if (!g->active) return 0;
    bool enabled = node && *node;
    if (!enabled) {
        frame_colour = Nearest_Color_Index(196, 196, 196);
        text_colour = Nearest_Color_Index(198, 195, 198);
    }
    text_button(area, x, y, w, vmode, hmode, text_colour, frame_colour, text, user, result, node,
                nullptr, nullptr, nullptr);
    return static_cast<int>(w);
}

HoverItem* text_button_add(int area, double x, double y, double w, int vmode, int hmode,
                           const char* text, int user, int* result, int* node) {
    if (!g->active) return nullptr;
    if (node && *node)
        return text_button(area, x, y, w, vmode, hmode, widgets_black(),
                           Nearest_Color_Index(144, 144, 144), text, user, result, node,
                           "textbuttonbg.bmp", "TextButtonBg_ro.bmp", "TextButtonBg.bmp");
    return text_button(area, x, y, w, vmode, hmode, Nearest_Color_Index(198, 195, 198),
                       Nearest_Color_Index(196, 196, 196), text, user, result, node,
                       "TextButtonBgInaktive.bmp", "TextButtonBgInaktive_ro.bmp",
                       "TextButtonBgInaktive.bmp");
}

namespace {

// The picture of an icon radio button or check box for its state, the box as last item.
int icon_toggle_picture(int area, int X, int Y, bool set, int* enabled, const char* set_on,
                        const char* unset_on, const char* set_off, const char* unset_off) {
    bool on = !enabled || *enabled;
    const char* picture = on ? (set ? set_on : unset_on) : (set ? set_off : unset_off);
    if (picture)
        sv_add_bitmap(area, toolslib_picture(picture).c_str(), X, Y - 10, X + 12, Y + 2,
                      widgets_white());
    widgets_set_last_item(X, Y - 10, X + 12, Y + 2, enabled ? *enabled : 1);
    return 13;
}

} // namespace

int icon_radio_add(int area, double x, double y, int value, int* bound, const char* selected_on,
                   const char* unselected_on, const char* selected_off, const char* unselected_off,
                   int* enabled) {
    int X = static_cast<int>(x), Y = static_cast<int>(y);
    sv_add_radio(area, X + 20, Y, "", 0, widgets_white(), value, bound, enabled);
    return icon_toggle_picture(area, X, Y, bound && *bound == value, enabled, selected_on,
                               unselected_on, selected_off, unselected_off);
}

int icon_checkbox_add(int area, double x, double y, int* bound, const char* ticked_on,
                      const char* unticked_on, const char* ticked_off, const char* unticked_off,
                      int* enabled) {
    int X = static_cast<int>(x), Y = static_cast<int>(y);
    sv_add_checkbox(area, X + 20, Y, "", 0, widgets_white(), bound, enabled);
    return icon_toggle_picture(area, X, Y, bound && *bound, enabled, ticked_on, unticked_on,
                               ticked_off, unticked_off);
}

int import_all_button_add(int x, int y, const char* tooltip, int code, int* result, int* enabled) {
    sv_add_sprite_button(widgets_area(), x, y, 51, 36,
                         toolslib_picture("SniGrImportButton.bmp").c_str(), 36,
                         Nearest_Color_Index(198, 222, 228), 18, tooltip, code, result, enabled);
    return 51 + label_add(x + 51, y + 12, ".... alle Lastkollektive löschen"_cp437,
                          !enabled || *enabled ? 1 : 0);
}

int model_import_button_add(int x, int y, const char* text, int code, int* result, int* enabled) {
    static int enable_word = 0;
    enable_word = loadpick_available() ? (enabled ? *enabled : 1) : 0;
    char label[100];
    std::snprintf(label, sizeof label, "%s", text ? text : "Lagergrößen importieren aus "_cp437);
    int X = x + label_add(x, y, label, enable_word);
    if (!enabled || *enabled)
        sv_add_bitmap(widgets_area(), toolslib_picture("Sni9R.bmp").c_str(), X, y - 12, X + 55,
                      y + 2, widgets_white());
    else
        label_add(X, y, "9R-", enable_word);
    int h = X + 21 + label_add(X + 21, y, "Programmen ...", enable_word);
    sv_add_sprite_button(widgets_area(), h + 3, y - 23, 51, 33,
                         toolslib_picture("SniGrImportButton.bmp").c_str(), 0, widgets_white(), 18,
                         "Werte aus QEL-Bauteil\nimportieren", code, result, &enable_word);
    return h - x + 54;
}

int file_import_button_add(int x, int y, const char* text, int code, int* result, int* enabled) {
    static int enable_copy = 0;
    enable_copy = !enabled || *enabled ? 1 : 0;
    char label[100];
    std::snprintf(label, sizeof label, "%s Datei ...",
                  text ? text : "Lastkollektive importieren aus");
    int w = label_add(x, y, label, enable_copy);
    sv_add_sprite_button(widgets_area(), x + w + 3, y - 16, 51, 36,
                         toolslib_picture("SniGrImportButton.bmp").c_str(), 76, widgets_white(), 18,
                         "Werte aus ASCII-Datei\nimportieren", code, result, &enable_copy);
    return w + 54;
}

int explorer_button_add(int x, int y, int code, int* result, int* enabled) {
    sv_add_sprite_button(widgets_area(), x, y, 38, 38, toolslib_picture("deskbuts.bmp").c_str(),
                         250, Nearest_Color_Index(255, 251, 240), 18,
                         "Aufruf Eplorer um Datei zu finden", code, result, enabled);
    return 38;
}

int hover_area_count() {
    return g->area_count;
}
const HoverArea* hover_area_at(int index) {
    return index >= 0 && index < g->area_count ? &g->areas[static_cast<std::size_t>(index)]
                                               : nullptr;
}
int hover_item_count() {
    return g->item_count;
}
const HoverItem* hover_item_at(int index) {
    return index >= 0 && index < g->item_count ? &g->items[static_cast<std::size_t>(index)]
                                               : nullptr;
}
int tooltip_count() {
    return g->tip_count;
}
const Tooltip* tooltip_at(int index) {
    return index >= 0 && index < g->tip_count ? &g->tips[static_cast<std::size_t>(index)] : nullptr;
}
void hover_clear_page() {
    g->item_count = 0;
    g->tip_count = 0;
    g->items_refused = g->tips_refused = false;
    g->remembered = -1;
    g->roll_screen.shown = false;
    g->tip_screen.shown = false;
}
int hover_tooltip_shown() {
    return g->tip_screen.shown ? 1 : 0;
}
int hover_rollover_shown() {
    return g->roll_screen.shown ? 1 : 0;
}
void hover_reset() {
    mem_release(&g->tip_screen.buffer);
    mem_release(&g->roll_screen.buffer);
    *g = State{};
    Activate_Call_Allways_Function(0);
}
