// Area drawing: the background and every item of the display list, shifted by the scroll
// position and clipped to the view.
#include "widgets/rich_editor.h"
#include "widgets/screen_text.h"
#include "widgets/scroll_view.h"
#include "widgets/sv_masks.h"
#include "widgets/widget_context.h"

#include "platform/window/window.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// A field, toggle or choice on baseline Y draws close to it (a frame from 13 above to 5 below,
// the text of its font, a toggle's mark picture centred 3 above); one far beyond the view draws
// nothing there. The margin is many times what any of them reaches, and a list of thousands of
// rows costs only the rows in sight.
bool far_above_or_below(int Y, int y1, int y2) {
    return Y < y1 - 200 || Y > y2 + 200;
}

// Skipped when the rectangle lies wholly outside the view.
bool outside(int ax, int ay, int bx, int by, int x1, int y1, int x2, int y2) {
    int lx = std::min(ax, bx), rx = std::max(ax, bx), ty = std::min(ay, by), by2 = std::max(ay, by);
    return rx < x1 || lx > x2 || by2 < y1 || ty > y2;
}

void text_at(int x, int y, const std::string& text, int emphasis) {
    pxText(x, y, text.c_str(), -1);
    if (emphasis == 1) pxText(x + 1, y, text.c_str(), -1);
}

int even_up(int w) {
    return w + (w & 1);
}

void dotted_frame(int x1, int y1, int x2, int y2) {
    pxSULn(0xaaaaaaaa);
    pxLine(x1, y1, x2, y1);
    pxLine(x2, y1, x2, y2);
    pxLine(x2, y2, x1, y2);
    pxLine(x1, y2, x1, y1);
    pxSLn(0);
}

bool enabled(const ScrollViewItem* item) {
    return !item->enable || *item->enable != 0;
}

std::string shown_number(const ScrollViewItem* item) {
    char buf[128];
    std::snprintf(buf, sizeof buf, item->text.c_str(),
                  item->bound_double ? *item->bound_double : 0.0);
    std::string s = buf;
    if (static_cast<int>(s.size()) > item->type_value)
        s.resize(static_cast<std::size_t>(item->type_value));
    return s;
}

void draw_field(const ScrollViewItem* item, int X, int Y) {
    bool on = enabled(item);
    std::string shown;
    int font = item->font;
    if (!on && item->has_text2) {
        shown = item->text2;
        font = TEXT_STANDARD_FONT;
    } else if (item->type == SV_NUMBER_FIELD) {
        shown = shown_number(item);
    } else {
        std::string all = item->buffer ? item->buffer : "";
        shown = all.substr(0, static_cast<std::size_t>(std::max(item->length, 0)));
    }
    Pop_RFont(font);
    int w = even_up(text_pixel_width(shown.c_str()));
    if (on) {
        pxFgc(widget_colour(WidgetColour::White));
        pxRect(X - 6, Y - 13, X + w + 6, Y + 5);
    }
    pxFgc(item->colour);
    text_at(X, Y, shown, item->emphasis);
    pxFgc(on ? widget_colour(WidgetColour::Black) : widget_colour(WidgetColour::FrameGrey));
    dotted_frame(X - 7, Y - 13, X + w + 7, Y + 5);
    Push_RFont();
}

void draw_toggle(const ScrollViewItem* item, int X, int Y) {
    bool on = enabled(item);
    int colour = on ? item->colour : widget_colour(WidgetColour::FrameGrey);
    Pop_RFont(item->font);
    pxFgc(colour);
    if (!item->text.empty()) text_at(X, Y, item->text, item->emphasis);
    Push_RFont();
    bool set = item->type == SV_CHECKBOX ? item->bound_int && *item->bound_int != 0
                                         : item->bound_int && *item->bound_int == item->type_value;
    int image = set ? item->image_on : item->image_off;
    if (image) {
        Draw_TreeViewImage(image, X - 13, Y - 3);
        return;
    }
    if (item->type == SV_CHECKBOX)
        pxMask(X - 20, Y - 10, X - 8, Y + 2, set ? SV_MASK_CHECK_SET : SV_MASK_CHECK_EMPTY, 2);
    else
        pxMask(X - 20, Y - 10, X - 9, Y + 1, set ? SV_MASK_RADIO_SET : SV_MASK_RADIO_EMPTY, 2);
}

void draw_choice(const ScrollViewItem* item, int X, int Y, int vx2) {
    bool on = enabled(item);
    int w = even_up(item->type_value);
    if (on) {
        pxFgc(widget_colour(WidgetColour::White));
        pxRect(X - 6, Y - 13, X + w + 24, Y + 5);
    }
    int sel = item->bound_int ? *item->bound_int : 0;
    if (item->list && sel >= 0 && sel < item->extra) {
        const SelectionListItem& entry = item->list[sel];
        int cx1, cy1, cx2, cy2;
        pxQVwp(&cx1, &cy1, &cx2, &cy2);
        if (X + w + 6 < vx2) pxView(cx1, cy1, std::min(cx2, X + w + 6), cy2);
        Pop_RFont(item->font);
        pxFgc(entry.colour);
        text_at(X, Y, entry.text ? entry.text : "", item->emphasis);
        Push_RFont();
        pxView(cx1, cy1, cx2, cy2);
    }
    pxFgc(on ? widget_colour(WidgetColour::Black) : widget_colour(WidgetColour::FrameGrey));
    dotted_frame(X - 7, Y - 13, X + w + 25, Y + 5);
    pxMask(X + w + 10, Y - 10, X + w + 22, Y + 2, SV_MASK_CHOICE_ARROW, 2);
}

void draw_sprite_list(const ScrollViewItem* item, int X, int Y) {
    bool on = enabled(item);
    int w = item->x2, h = item->y2;
    int W = w + 20 + (w & 1), H = h + 5 + ((h & 1) == 0 ? 1 : 0);
    if (on) {
        pxFgc(widget_colour(WidgetColour::White));
        pxRect(X, Y, X + W, Y + H);
    }
    pxFgc(on ? widget_colour(WidgetColour::Black) : widget_colour(WidgetColour::FrameGrey));
    dotted_frame(X, Y, X + W, Y + H);
    pxMask(X + W - 15, Y + 3, X + W - 3, Y + 15, SV_MASK_CHOICE_ARROW, 2);
    int row = item->bound_int ? *item->bound_int : 0;
    int sx = on ? 0 : w;
    pxDrawPartialTransparentDIB(item->text.c_str(), sx, row * h, sx + w, row * h + h - 1, X + 3,
                                Y + 3, X + w + 2, Y + h + 2, 201, -1, 255, 255, 255);
}

} // namespace

void sv_draw_callback(int, int sx, int sy, int x1, int y1, int x2, int y2, void* area) {
    auto* a = static_cast<ScrollViewArea*>(area);
    if (!a || !a->active) return;
    sv_draw_area(sx, sy, x1, y1, x2, y2, a);
}

void sv_draw_area(int sx, int sy, int x1, int y1, int x2, int y2, ScrollViewArea* area) {
    if (!area) return;
    int colour = pxQFgc();
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    if (area->frame) Draw_Funny_Area_to_PS(4, x1 - 2, y1 - 2, x2 + 2, y2 + 2, 0);
    pxView(x1, y1, x2, y2);
    int buffering = pxBuff(-1);
    pxFgc(area->background);
    pxRect(x1, y1, x2, y2);
    for (ScrollViewItem* item = area->first; item; item = item->next) {
        int X = x1 + item->x1 - sx, Y = y1 + item->y1 - sy;
        int X2 = x1 + item->x2 - sx, Y2 = y1 + item->y2 - sy;
        switch (item->type) {
        case SV_TEXT: {
            if (Y < y1 || Y > y2 + 12 || X > x2) break;
            Pop_RFont(item->font);
            if (item->emphasis == 2 || item->emphasis == 3) {
                int br, bg, bb, tr, tg, tb;
                pxQCR(area->background, &br, &bg, &bb);
                pxQCR(item->colour, &tr, &tg, &tb);
                double kb = item->emphasis == 2 ? 0.65 : 0.9, kt = item->emphasis == 2 ? 0.35 : 0.1;
                pxFgc(Nearest_RGB_Color(static_cast<int>(br * kb + tr * kt),
                                        static_cast<int>(bg * kb + tg * kt),
                                        static_cast<int>(bb * kb + tb * kt)));
                pxText(X + 1, Y, item->text.c_str(), -1);
            }
            pxFgc(item->colour);
            text_at(X, Y, item->text, item->emphasis == 1 ? 1 : 0);
            Push_RFont();
            break;
        }
        case SV_LINE:
            if (outside(X, Y, X2, Y2, x1, y1, x2, y2)) break;
            pxFgc(item->colour);
            pxLine(X, Y, X2, Y2);
            break;
        case SV_BITMAP: {
            int r, g, b;
            pxQCR(item->colour, &r, &g, &b);
            if (item->type_value == 1)
                pxDrawTransparentDIB(item->text.c_str(), x1 + item->x1, y1 + item->y1,
                                     x1 + item->x2, y1 + item->y2, 201, -1, r, g, b);
            else
                pxDrawTransparentDIB(item->text.c_str(), X, Y, X2, Y2, 201, -1, r, g, b);
            break;
        }
        case SV_CUSTOM:
            if (item->draw) item->draw(X, Y, X2, Y2, item->user);
            break;
        case SV_MASK:
            if (outside(X, Y, X2, Y2, x1, y1, x2, y2) || !item->mask) break;
            pxFgc(item->colour);
            pxMask(X, Y, X2, Y2, reinterpret_cast<const std::uint16_t*>(item->mask->bits), 2);
            break;
        case SV_ROTATED_TEXT: {
            Pop_RFont(item->font);
            pxFgc(item->colour);
            int n = static_cast<int>(item->text.size());
            pxBTxt(X, Y, X, Y, item->text.c_str(), n, item->type_value);
            if (item->emphasis == 1) {
                int o = item->type_value;
                int bx = o == 512 ? X - 1 : o == 256 || o == 1024 ? X : X + 1;
                int by = o == 256 ? Y - 1 : o == 1024 ? Y + 1 : Y;
                pxBTxt(bx, by, bx, by, item->text.c_str(), n, o);
            }
            Push_RFont();
            break;
        }
        case SV_CHECKBOX:
        case SV_RADIO:
            if (far_above_or_below(Y, y1, y2)) break;
            draw_toggle(item, X, Y);
            break;
        case SV_LINK_TEXT: {
            Pop_RFont(item->font);
            if (item->target && *item->target == item->value) {
                pxFgc(item->extra);
                pxRect(X - 2, Y - 10, X + text_pixel_width(item->text.c_str()) + 4, Y + 2);
            }
            pxFgc(item->colour);
            text_at(X, Y, item->text, item->emphasis);
            Push_RFont();
            break;
        }
        case SV_NUMBER_FIELD:
        case SV_TEXT_FIELD:
            if (far_above_or_below(Y, y1, y2)) break;
            draw_field(item, X, Y);
            break;
        case SV_FILLED_RECT:
            if (outside(X, Y, X2, Y2, x1, y1, x2, y2)) break;
            pxFgc(item->colour);
            pxRect(X, Y, X2, Y2);
            break;
        case SV_ICON:
            if (outside(X, Y, X2, Y2, x1, y1, x2, y2)) break;
            Draw_TreeViewImage(item->image, x1 - sx + (item->x1 + item->x2) / 2,
                               y1 - sy + (item->y1 + item->y2) / 2);
            break;
        case SV_CHOICE:
            if (far_above_or_below(Y, y1, y2)) break;
            draw_choice(item, X, Y, x2);
            break;
        case SV_SPRITE_LIST:
            draw_sprite_list(item, X, Y);
            break;
        case SV_SPRITE_BUTTON: {
            int w = item->x2 - item->x1, h = item->y2 - item->y1;
            int r, g, b;
            pxQCR(item->extra, &r, &g, &b);
            int col = enabled(item) ? w : 0;
            pxDrawPartialTransparentDIB(item->text.c_str(), col, item->type_value, col + w - 1,
                                        item->type_value + h - 1, X, Y, X2 - 1, Y2 - 1, 201, -1, r,
                                        g, b);
            break;
        }
        case SV_RICH_EDITOR:
            if (item->type_value) {
                pxFgc(enabled(item) ? widget_colour(WidgetColour::Black)
                                    : widget_colour(WidgetColour::FrameGrey));
                dotted_frame(X, Y, X2, Y2);
            }
            editor_draw_text(item, X, Y, X2, Y2);
            break;
        default:
            break;
        }
    }
    pxBuff(buffering);
    pxFgc(colour);
    pxView(cx1, cy1, cx2, cy2);
}
