// The pop-up list of choice items (and of picture lists): placement below or above the field,
// arrow keys, wheel, mouse and scroll bar.
#include "widgets/scroll_view.h"
#include "widgets/sv_masks.h"
#include "widgets/widget_context.h"

#include "platform/window/window.h"
#include "platform/window/window_script.h"

#include <algorithm>

namespace {

void dotted_frame(int x1, int y1, int x2, int y2) {
    pxSULn(0xaaaaaaaa);
    pxFrame(x1, y1, x2, y2);
    pxSLn(0);
}

// One open pop-up list.
struct Popup {
    ScrollViewItem* item;
    bool pictures; // rows are picture rows of a sprite list
    int row_h;     // 13, or picture height + 4
    int count;
    int x1, width, x2;
    int text_x;
    int n, h, top, bottom;
    int first = 0, current = 0;
    int thumb = 0, offset = 0;
    double per_row = 0.0;

    bool bar() const { return n < count; }
    void recompute_offset() { offset = bar() ? static_cast<int>(first * per_row + 0.5) : 0; }

    void draw(int highlight) const {
        if (!pictures) {
            sv_draw_choice_popup(x1, text_x, width, top, h, item->font, highlight, n, thumb, offset,
                                 first, item);
            return;
        }
        int buffering = pxBuff(-1);
        pxFgc(widget_colour(WidgetColour::PopupBackground));
        pxRect(x1, top, x2, bottom);
        pxFgc(widget_colour(WidgetColour::Black));
        dotted_frame(x1, top, x2, bottom);
        int w = item->x2, ph = item->y2;
        for (int k = 0; k < n && first + k < count; ++k) {
            int y = top + 3 + k * row_h;
            if (k == highlight) {
                pxFgc(widget_colour(WidgetColour::PopupHighlight));
                pxRect(x1 + 2, y - 1, x2 - 2, y + ph);
            }
            int row = first + k;
            pxDrawPartialTransparentDIB(item->text.c_str(), 0, row * ph, w, row * ph + ph - 1,
                                        x1 + 3, y, x1 + w + 2, y + ph - 1, 201, -1, 255, 255, 255);
        }
        draw_bar();
        pxBuff(buffering);
        pxFlsh();
    }

    void draw_bar() const {
        if (!bar()) return;
        pxFgc(widget_colour(WidgetColour::PopupBackground));
        pxRect(x2 - 15, top + 1, x2 - 1, bottom - 1);
        pxFgc(widget_colour(WidgetColour::Black));
        pxMask(x2 - 15, top + 3, x2 - 3, top + 15, SV_MASK_ARROW_UP, 2);
        pxMask(x2 - 15, bottom - 15, x2 - 3, bottom - 3, SV_MASK_ARROW_DOWN, 2);
        pxFgc(widget_colour(WidgetColour::PopupTrack));
        pxRect(x2 - 13, top + 16, x2 - 5, bottom - 16);
        pxFgc(widget_colour(WidgetColour::PopupBackground));
        pxRect(x2 - 15, top + 16 + offset, x2 - 3, top + 16 + offset + thumb);
        pxFgc(widget_colour(WidgetColour::Black));
        pxFrame(x2 - 15, top + 16 + offset, x2 - 3, top + 16 + offset + thumb);
    }
};

void wait_release() {
    while (M_LEFT && !win_script_exhausted())
        Get_Mouse_Event();
}

// Runs the list; returns 1 for Enter, 0 otherwise; *write tells whether to store the row.
int run(Popup& p, int Y, bool* write) {
    *write = false;
    // The open-list marker over the field's arrow.
    pxFgc(widget_colour(WidgetColour::Red));
    pxMask(p.x2 - 14, Y - 9, p.x2 - 4, Y + 1, SV_MASK_DISC, 2);
    p.current = std::clamp(p.current, 0, std::max(p.count - 1, 0));
    if (p.bar()) {
        p.thumb = std::max(6, p.n * (p.h - 32) / p.count);
        p.first = std::clamp(p.current - p.n / 2, 0, p.count - p.n);
        p.per_row = static_cast<double>(p.h - 32 - p.thumb) / (p.count - p.n);
        p.recompute_offset();
    } else {
        p.n = p.count;
        p.first = 0;
    }
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(p.x1, p.top, p.x2, p.bottom);
    int saved = Save_Screen_Rectangle(p.x1, p.top, p.x2, p.bottom);
    Save_Mouse_Position();
    Pop_Mouse_Move_Restriction(p.x1, p.top, p.x2, p.bottom);
    msStCu(p.x1 + p.width / 2, p.top + 6 + p.row_h * (p.current - p.first));
    p.draw(p.current - p.first);
    int result = 0;
    QELMessage rec;
    InitQELMessage(&rec);
    for (;;) {
        // A close of the window the user confirmed ends the list without a choice, wherever the
        // mouse rests in it.
        if (win_script_exhausted() || win_close_requested()) break;
        int kind = GetQELMessage(0x14022, &rec);
        if (win_close_requested()) break;
        if (kind == QELMSG_KEY) {
            int key = getkey();
            if (key == KEY_UP || key == KEY_DOWN) {
                p.current = std::clamp(p.current + (key == KEY_UP ? -1 : 1), 0, p.count - 1);
                if (p.current < p.first) p.first = p.current;
                if (p.current >= p.first + p.n) p.first = p.current - p.n + 1;
                p.first = std::clamp(p.first, 0, std::max(p.count - p.n, 0));
                p.recompute_offset();
                p.draw(p.current - p.first);
                continue;
            }
            if (key == KEY_ENTER) {
                *write = true;
                result = 1;
            }
            break;
        }
        int mx = M_XPOS, my = M_YPOS;
        bool inside = mx >= p.x1 && mx <= p.x2 && my >= p.top && my <= p.bottom;
        if (!inside) {
            p.draw(-1);
            if (M_LEFT) {
                wait_release();
                break;
            }
            continue;
        }
        if (M_SCROLL != 0 && p.bar()) {
            if (M_SCROLL < 0 && p.first < p.count - p.n) {
                ++p.first;
                ++p.current;
            } else if (M_SCROLL > 0 && p.first > 0) {
                --p.first;
                --p.current;
            }
            p.recompute_offset();
            p.draw(p.current - p.first);
            M_SCROLL = 0;
            continue;
        }
        M_SCROLL = 0;
        if (!p.bar() || mx < p.x2 - 14) {
            p.current = std::clamp((my - p.top - 2) / p.row_h + p.first, 0, p.count - 1);
            p.draw(p.current - p.first);
            if (M_LEFT) {
                wait_release();
                *write = true;
                break;
            }
            continue;
        }
        if (!M_LEFT) continue;
        // The scroll bar.
        if (mx >= p.x2 - 3) {
            wait_release();
            *write = true;
            break;
        }
        if (my <= p.top + 14 || (my >= p.bottom - 14 && my <= p.bottom - 4)) {
            int step = my <= p.top + 14 ? -1 : 1;
            while (M_LEFT) {
                int limit = step < 0 ? 0 : p.count - p.n;
                if ((step < 0 && p.first > limit) || (step > 0 && p.first < limit)) {
                    p.first += step;
                    p.current += step;
                    p.recompute_offset();
                    p.draw(p.current - p.first);
                }
                win_sleep_ms(100);
                if (win_script_exhausted()) break;
                Get_Mouse_Event();
            }
            continue;
        }
        int thumb_top = p.top + 16 + p.offset;
        if (my < thumb_top) {
            p.current -= p.first;
            p.first = 0;
        } else if (my > thumb_top + p.thumb) {
            p.current += (p.count - p.n) - p.first;
            p.first = p.count - p.n;
        } else {
            int press_y = my, start_offset = p.offset;
            while (M_LEFT && !win_script_exhausted()) {
                Get_Mouse_Event();
                int f = static_cast<int>(((M_YPOS + start_offset - press_y) - 0.5) / p.per_row);
                f = std::clamp(f, 0, p.count - p.n);
                p.current += f - p.first;
                p.first = f;
                p.recompute_offset();
                p.draw(p.current - p.first);
            }
            continue;
        }
        p.current = std::clamp(p.current, 0, p.count - 1);
        p.recompute_offset();
        p.draw(p.current - p.first);
        wait_release();
    }
    Restore_Screen_Rectangle(saved);
    pxView(cx1, cy1, cx2, cy2);
    Push_Mouse_Move_Restriction();
    Restore_Mouse_Position();
    pxFlsh();
    return result;
}

} // namespace

void sv_draw_choice_popup(int x1, int text_x, int width, int top, int h, int font, int highlight,
                          int n, int thumb, int thumb_offset, int first,
                          const ScrollViewItem* item) {
    int x2 = x1 + width, bottom = top + h;
    int buffering = pxBuff(-1);
    pxFgc(widget_colour(WidgetColour::PopupBackground));
    pxRect(x1, top, x2, bottom);
    pxFgc(widget_colour(WidgetColour::Black));
    dotted_frame(x1, top, x2, bottom);
    Pop_RFont(font);
    for (int k = 0; k < n; ++k) {
        int entry = first + k;
        if (!item || !item->list || entry >= item->extra) break;
        int base = top + 13 + 13 * k;
        const SelectionListItem& e = item->list[entry];
        if (k == highlight) {
            pxFgc(widget_colour(WidgetColour::PopupHighlight));
            pxRect(x1 + 2, base - 11, x2 - 2, base + 3);
            pxFgc(widget_colour(WidgetColour::PopupBackground));
        } else {
            pxFgc(e.colour);
        }
        pxText(text_x, base, e.text ? e.text : "", -1);
    }
    Push_RFont();
    if (item && n < item->extra) {
        Popup p{};
        p.x2 = x2;
        p.top = top;
        p.bottom = bottom;
        p.n = n;
        p.count = item->extra;
        p.thumb = thumb;
        p.offset = thumb_offset;
        p.draw_bar();
    }
    pxBuff(buffering);
    pxFlsh();
}

int sv_choice_popup(int x, int y, ScrollViewItem* item) {
    if (!item || item->extra <= 0 || !item->list) return 0;
    Popup p{};
    p.item = item;
    p.pictures = false;
    p.row_h = 13;
    p.count = item->extra;
    p.x1 = x - 7;
    p.width = item->type_value + 32 + (item->type_value & 1);
    p.x2 = p.x1 + p.width;
    p.text_x = x;
    int all = 13 * p.count + 6;
    if (all < (NPIXEL_Y - y) - 30) {
        p.n = p.count;
        p.h = all;
        p.top = y + 5;
    } else if (all < y - 30) {
        p.n = p.count;
        p.h = all;
        p.top = y - p.h - 13;
    } else {
        bool above = y > NPIXEL_Y - y;
        int room = above ? y : NPIXEL_Y - y;
        p.n = std::clamp((room - 48) / 13, 1, p.count);
        p.h = 13 * p.n + 6;
        p.top = above ? y - p.h - 13 : y + 5;
    }
    p.bottom = p.top + p.h;
    p.current = item->bound_int ? *item->bound_int : 0;
    bool write = false;
    int result = run(p, y, &write);
    if (write && item->bound_int) *item->bound_int = p.current;
    return result;
}

int sv_sprite_list_popup(int x, int y, int area_top, int area_bottom, ScrollViewItem* item) {
    if (!item || item->extra <= 0 || item->y2 <= 0) return 0;
    Popup p{};
    p.item = item;
    p.pictures = true;
    p.row_h = item->y2 + 4;
    p.count = item->extra;
    p.x1 = x;
    p.width = item->x2 + 20 + (item->x2 & 1);
    p.x2 = p.x1 + p.width;
    p.text_x = x + 3;
    int field_bottom = y + item->y2 + 5;
    int below = area_bottom - field_bottom, above = y - area_top;
    int need = p.row_h * p.count + 6;
    if (need <= below) {
        p.n = p.count;
        p.top = field_bottom;
    } else if (need <= above) {
        p.n = p.count;
        p.top = y - need;
    } else {
        int room = std::max(below, above);
        p.n = std::max((room - 6) / p.row_h, 1);
        if (p.n < (p.count + 2) / 3) {
            room = std::max(room, NPIXEL_Y - field_bottom - 10);
            p.n = std::clamp((room - 6) / p.row_h, 1, std::max((p.count + 1) / 2, 1));
            p.top = field_bottom;
        } else {
            p.top = below >= above ? field_bottom : y - (p.row_h * p.n + 6);
        }
        p.n = std::min(p.n, p.count);
    }
    p.h = p.row_h * p.n + 6;
    p.bottom = p.top + p.h;
    p.current = item->bound_int ? *item->bound_int : 0;
    bool write = false;
    int result = run(p, y + 10, &write);
    if (write && item->bound_int) *item->bound_int = p.current;
    return result;
}
