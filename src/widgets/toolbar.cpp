// The picture toolbar.
#include "widgets/toolbar.h"

#include "widgets/tooltip.h"
#include "widgets/widget_context.h"

#include "util/codepage.h"
#include "util/statictext.h"

#include "platform/window/window.h"
#include "platform/window/window_script.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The button occupies (x1 + x offset, y1 + y offset) .. (+ width - 1, + height - 1).
void button_rect(const ToolbarDef* bar, const ToolbarItem* item, int* x1, int* y1, int* x2,
                 int* y2) {
    *x1 = bar->x1 + item->offset_x;
    *y1 = bar->y1 + item->offset_y;
    *x2 = *x1 + item->width - 1;
    *y2 = *y1 + item->height - 1;
}

void wait_release() {
    while (M_LEFT && !win_script_exhausted())
        Get_Mouse_Event();
}

bool in_bar(const ToolbarDef* bar) {
    return M_XPOS >= bar->x1 && M_XPOS <= bar->x2 && M_YPOS >= bar->y1 && M_YPOS <= bar->y2;
}

// The fly-out frame: saved screen, growing in four steps.
int open_flyout(const ToolbarDef* fly) {
    int x1 = fly->x1 - 7, y1 = fly->y1 - 2, x2 = fly->x2 + 7, y2 = fly->y2 + 2;
    int saved = Save_Screen_Rectangle(x1, y1, x2, y2);
    for (int k = 1; k <= 4; ++k) {
        int bottom = y1 + (y2 - y1) * k / 4;
        pxFgc(GetQELColor(-1));
        pxRect(x1, y1, x2, bottom);
        pxFgc(GetQELColor(-15));
        pxLine(x2, y1, x2, bottom);
        pxLine(x1, bottom, x2, bottom);
        pxFgc(GetQELColor(-3));
        pxLine(x2 - 1, y1 + 1, x2 - 1, bottom - 1);
        pxFgc(GetQELColor(-2));
        pxLine(x1, y1, x1, bottom);
        pxFgc(widget_colour(WidgetColour::ToolbarGrey));
        pxLine(x1, y1, x2, y1);
        pxLine(x1, y1 + 1, x2, y1 + 1);
        pxFlsh();
        win_sleep_ms(50);
    }
    toolbar_draw(fly);
    timer_set_deadline(1.0);
    return saved;
}

} // namespace

void toolbar_set_fill_background(int flag) {
    widget_context().toolbar_fill_background = flag != 0;
}

void toolbar_draw_item_state(int x1, int y1, const ToolbarItem* item, const ToolbarDef* bar,
                             int state) {
    if (!item || !bar) return;
    if (item->enabled <= 0) state = TOOLBAR_DISABLED;
    int sx = item->normal_x, sy = item->normal_y;
    if (state == TOOLBAR_HOVER) {
        sx = item->hover_x;
        sy = item->hover_y;
    } else if (state == TOOLBAR_DISABLED) {
        sx = item->disabled_x;
        sy = item->disabled_y;
    } else if (state == TOOLBAR_PRESSED) {
        sx = item->pressed_x;
        sy = item->pressed_y;
    }
    int bx1 = x1 + item->offset_x, by1 = y1 + item->offset_y;
    int bx2 = bx1 + item->width - 1, by2 = by1 + item->height - 1;
    if (widget_context().toolbar_fill_background) {
        pxFgc(GetQELColor(-1));
        pxRect(bx1, by1, bx2, by2);
    }
    pxDrawPartialTransparentDIB(bar->picture, sx, sy, sx + item->width - 1, sy + item->height - 1,
                                bx1, by1, bx2, by2, 201, -1, 192, 192, 192);
    pxFlsh();
}

void toolbar_draw_item(int x1, int y1, const ToolbarItem* item, const ToolbarDef* bar) {
    toolbar_draw_item_state(x1, y1, item, bar, TOOLBAR_NORMAL);
}

void toolbar_draw(const ToolbarDef* bar) {
    if (!bar || !bar->items) return;
    for (int i = 0; i < bar->count; ++i)
        toolbar_draw_item(bar->x1, bar->y1, &bar->items[i], bar);
}

namespace {
// A key of the sheet's own (F1: the help) typed while the mouse rests on the bar: the bar hands
// it to the sheet at once.
bool sheet_key_pending() {
    const int key = hitkey();
    return key != -1 && win_sheet_key_code(key) != 0;
}
} // namespace

int toolbar_run(ToolbarDef* bar) {
    if (!bar || !bar->items) return 0;
    int old_timer = QELSetTimer(1);
    QELMessage rec;
    InitQELMessage(&rec);
    rec.timeout = 100;
    int result = 0;
    // The sheet hands the bar over on the press itself when the mouse came with it: that press
    // is the click (its release may already be the next event), not one still to wait for.
    bool press_taken = M_LEFT != 0;
    for (;;) {
        // A close of the window the user confirmed ends the tracking wherever the mouse rests.
        if (!in_bar(bar) || (win_script_exhausted() && !press_taken) ||
            (!press_taken && sheet_key_pending()) || win_close_requested()) {
            wait_release();
            break;
        }
        if (!press_taken) GetQELMessage(0x40000022, &rec);
        ToolbarItem* item = nullptr;
        int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
        for (int i = 0; i < bar->count; ++i) {
            ToolbarItem* it = &bar->items[i];
            if (it->enabled <= 0) continue;
            button_rect(bar, it, &bx1, &by1, &bx2, &by2);
            if (M_XPOS > bx1 && M_XPOS < bx2 && M_YPOS > by1 && M_YPOS < by2) {
                item = it;
                break;
            }
        }
        if (!item) {
            press_taken = false;
            continue;
        }
        toolbar_draw_item_state(bar->x1, bar->y1, item, bar, TOOLBAR_HOVER);
        int flyout_saved = 0;
        bool flyout_clicked = false;
        if (item->flyout) flyout_saved = open_flyout(item->flyout);
        int last_x = M_XPOS, last_y = M_YPOS;
        bool tip_done = false, pressed = false;
        for (;;) {
            if ((win_script_exhausted() || sheet_key_pending()) && !press_taken) break;
            if (win_close_requested()) break;
            bool inside = M_XPOS > bx1 && M_XPOS < bx2 && M_YPOS > by1 && M_YPOS < by2;
            if (item->flyout) {
                const ToolbarDef* fly = item->flyout;
                bool in_fly = M_XPOS >= fly->x1 && M_XPOS <= fly->x2 && M_YPOS >= fly->y1 &&
                              M_YPOS <= fly->y2;
                if (in_fly) {
                    int code = toolbar_run(item->flyout);
                    if (code) {
                        result = code;
                        pressed = true;
                        break;
                    }
                    flyout_clicked = flyout_clicked || M_LEFT;
                }
                bool away = M_YPOS < last_y || M_XPOS < fly->x1 - 7 || M_XPOS > fly->x2 + 7 ||
                            timer_deadline_passed();
                if (!flyout_clicked && away && !inside && !in_fly) break;
                if (flyout_clicked && M_LEFT && !inside && !in_fly) break;
            } else if (!inside) {
                break;
            }
            if ((M_LEFT || press_taken) && inside) {
                result = item->code;
                pressed = true;
                break;
            }
            press_taken = false;
            last_x = M_XPOS;
            last_y = M_YPOS;
            int kind = GetQELMessage(0x40000022, &rec);
            if (kind == QELMSG_LEFT_DOWN && item->flyout) flyout_clicked = true;
            if (!tip_done && M_XPOS == last_x && M_YPOS == last_y && kind == QELMSG_TIMEOUT) {
                tip_done = true;
                tooltip_show(item->tooltip, 4); // 4 pixels off the screen edges
            }
        }
        if (flyout_saved) {
            Restore_Screen_Rectangle(flyout_saved);
            pxFlsh();
        }
        tooltip_hide();
        if (pressed) {
            toolbar_draw_item_state(bar->x1, bar->y1, item, bar, TOOLBAR_PRESSED);
            wait_release();
            toolbar_draw_item(bar->x1, bar->y1, item, bar);
            break;
        }
        toolbar_draw_item(bar->x1, bar->y1, item, bar);
        if (win_script_exhausted() || win_close_requested()) break;
    }
    QELSetTimer(old_timer);
    return result;
}

ToolbarDef* main_toolbar() {
    static const char* tips[9] = {"nationaler Anhang zum EC"_cp437,
                                  "Druckeinstellung"_cp437,
                                  "Vorschau"_cp437,
                                  "drucken"_cp437,
                                  "Pläne"_cp437,
                                  "sichern"_cp437,
                                  "Hilfe"_cp437,
                                  "Ende"_cp437,
                                  "Schnittgrößen- und Querschittsdatenimport"_cp437};
    static const int offsets[9] = {51, 94, 137, 180, 223, 266, 309, 352, 8};
    static const int columns[9] = {302, 259, 216, 1, 44, 87, 130, 173, 345};
    // The program has one main toolbar; its table is filled on first use and never changes.
    static ToolbarItem items[9];
    static ToolbarDef bar{9, 262, 3, 535, 42, "Buttons.bmp", items};
    static bool built = false;
    if (!built) {
        for (int i = 0; i < 9; ++i) {
            int x = columns[i];
            items[i] = ToolbarItem{39, 37,  x,          51, x, 89,    x,       127,
                                   x,  165, offsets[i], 6,  1, i + 1, tips[i], nullptr};
        }
        built = true;
    }
    return &bar;
}
