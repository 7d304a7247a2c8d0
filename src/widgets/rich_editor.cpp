// The multi-line editor: layout, caret, selection, keys, clipboard and the editing run.
#include "widgets/rich_editor.h"
#include "widgets/widget_context.h"

#include "platform/window/window.h"
#include "platform/window/window_script.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

RichEditorState*& current() {
    return widget_context().current_editor;
}
// Width of n characters in the current font; font 0 counts n * 8 - 3.
int width_of(const char* text, int n) {
    if (n <= 0 || !text) return 0;
    if (current() && current()->font == 0) return n * 8 - 3;
    return pxQTxX(text, n);
}

void add_line(RichEditorState* s, char* start) {
    if (s->line_count >= s->line_capacity) {
        int capacity = s->line_capacity * 4;
        auto** grown = static_cast<char**>(std::realloc(s->lines, sizeof(char*) * capacity));
        if (!grown) return;
        s->lines = grown;
        s->line_capacity = capacity;
    }
    s->lines[s->line_count++] = start;
}

// Lays the text out into the line table for a rectangle of the given width.
void layout(RichEditorState* s, int width) {
    s->line_count = 0;
    if (!s->text) return;
    int max_w = width - 20;
    char* p = s->text;
    while (*p) {
        add_line(s, p);
        int len = static_cast<int>(std::strlen(p));
        int n = 0; // the smallest count of characters wider than the line
        int end = -1;
        for (int i = 1; i <= len; ++i) {
            if (p[i - 1] == '\n') {
                end = i;
                break;
            }
            if (width_of(p, i) > max_w) {
                n = i;
                break;
            }
        }
        if (end < 0 && n > 0) {
            int blank = -1;
            for (int i = 1; i <= n && i < len; ++i)
                if (p[i] == ' ') blank = i;
            if (blank >= 0) {
                end = blank + 1;
            } else {
                end = n;
                if (p[n] == '\n') ++end;
            }
        }
        if (end < 0) end = len;
        p += std::max(end, 1);
    }
    add_line(s, p); // the terminating zero
}

int line_length_without_lf(const RichEditorState* s, int line) {
    if (line + 1 >= s->line_count) return 0;
    int n = static_cast<int>(s->lines[line + 1] - s->lines[line]);
    if (n > 0 && s->lines[line][n - 1] == '\n') --n;
    return n;
}

void erase_caret(RichEditorState* s) {
    if (!s->caret_x) return;
    pxFgc(s->background);
    pxLine(s->caret_x, s->caret_y - 10, s->caret_x, s->caret_y + 4);
    s->caret_x = 0;
}

void redraw(RichEditorState* s) {
    if (!s->item) return;
    editor_draw_text(s->item, s->x1, s->y1, s->x2, s->y2);
}

char* last_char(RichEditorState* s) {
    return s->length > 0 ? s->text + s->length - 1 : s->text;
}

void clear_selection(RichEditorState* s) {
    s->sel_start = s->sel_end = nullptr;
}
bool has_selection(const RichEditorState* s) {
    return s->sel_start && s->sel_end && s->sel_start != s->sel_end;
}

// Inserts one character before the cursor when the buffer has room for it and its zero.
void insert_char(RichEditorState* s, int c) {
    if (c == 13) c = 10;
    if (s->length + 1 >= s->limit) return;
    std::size_t tail = std::strlen(s->cursor);
    std::memmove(s->cursor + 1, s->cursor, tail + 1);
    *s->cursor = static_cast<char>(c);
    ++s->cursor;
    ++s->length;
}

void set_cursor_and_show(RichEditorState* s, char* cursor) {
    erase_caret(s);
    clear_selection(s);
    s->cursor = std::clamp(cursor, s->text, last_char(s));
    redraw(s);
    editor_keep_cursor_visible(s);
    editor_draw_caret(s);
}

} // namespace

RichEditorState* rich_editor_create(ScrollViewItem* item, char* buffer, int size) {
    auto* s = new RichEditorState;
    s->item = item;
    s->text = buffer;
    s->limit = size;
    s->length = buffer ? static_cast<int>(strnlen(buffer, size > 0 ? size : 0)) : 0;
    s->lines = static_cast<char**>(std::malloc(sizeof(char*) * s->line_capacity));
    if (!s->lines) s->line_capacity = 0;
    s->cursor = buffer;
    return s;
}

void rich_editor_free(RichEditorState* state) {
    if (!state) return;
    if (current() == state) current() = nullptr;
    std::free(state->lines);
    delete state;
}

RichEditorState* editor_current() {
    return current();
}

int text_extent_width(const char* text, int n) {
    return width_of(text, n);
}

int editor_text_extent(const char* text, int n, int* extent) {
    int w = width_of(text, n);
    if (extent) *extent = w;
    return w;
}

int editor_cursor_line(const RichEditorState* s) {
    int line = 0;
    for (int i = 0; i < s->line_count; ++i)
        if (s->lines[i] <= s->cursor) line = i;
    return line;
}

void editor_draw_text(ScrollViewItem* item, int x1, int y1, int x2, int y2) {
    if (!item || !item->editor) return;
    RichEditorState* s = item->editor;
    if (s != current()) {
        s->background = item->extra;
        s->text_colour = item->colour;
    }
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(std::max(cx1, x1 + 1), std::max(cy1, y1 + 1), std::min(cx2, x2 - 1),
           std::min(cy2, y2 - 1));
    int colour = pxFgc(s->background);
    pxRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    s->visible_lines = (y2 - y1 - 22) / 14;
    Pop_RFont(s->font);
    RichEditorState* saved_current = current();
    current() = s; // the width rule of font 0 follows this editor
    layout(s, x2 - x1);
    for (int k = 0; k <= s->visible_lines; ++k) {
        int line = s->first_visible + k;
        if (line >= s->line_count - 1) break;
        int base = y1 + 16 + 14 * k, x = x1 + 7;
        char* start = s->lines[line];
        int n = line_length_without_lf(s, line);
        if (has_selection(s)) {
            char* a = std::max(s->sel_start, start);
            char* b = std::min(s->sel_end, start + n);
            if (a < b) {
                int xa = x + width_of(start, static_cast<int>(a - start));
                int xb = x + width_of(start, static_cast<int>(b - start));
                pxFgc(widget_colour(WidgetColour::EditorSelection));
                pxRect(xa, base - 10, xb, base + 2);
            }
        }
        pxFgc(s->text_colour);
        if (n > 0) pxText(x, base, start, n);
    }
    current() = saved_current;
    s->caret_x = 0;
    Push_RFont();
    pxFgc(colour);
    pxView(cx1, cy1, cx2, cy2);
}

void editor_draw_caret(RichEditorState* s) {
    if (!s) return;
    erase_caret(s);
    int line = editor_cursor_line(s);
    if (line < s->first_visible || line >= s->first_visible + s->visible_lines) return;
    char* start = s->lines[line];
    int x = s->x1 + 7 +
            (s->cursor == start ? 0 : width_of(start, static_cast<int>(s->cursor - start)) + 2);
    int y = s->y1 + 16 + 14 * (line - s->first_visible);
    pxFgc(widget_colour(WidgetColour::EditorCaret));
    pxLine(x, y - 10, x, y + 4);
    s->caret_x = x;
    s->caret_y = y;
}

void editor_cursor_from_mouse(RichEditorState* s) {
    if (!s || s->line_count == 0) return;
    int line = std::max((M_YPOS - s->y1 - 7) / 14 + s->first_visible, 0);
    if (line >= s->line_count - 1) {
        s->cursor =
            s->lines[s->line_count - 1] > s->text ? s->lines[s->line_count - 1] - 1 : s->text;
        return;
    }
    char* start = s->lines[line];
    int len = static_cast<int>(s->lines[line + 1] - start);
    int target = M_XPOS - s->x1 - 7;
    int best = 0;
    int prev_extent = 2;
    for (int i = 0; i < len; ++i) {
        int extent = i == 0 ? 2 : width_of(start, i) + 2;
        if (extent > target) {
            best = (i > 0 && target - prev_extent < extent - target) ? i - 1 : i;
            break;
        }
        best = i;
        prev_extent = extent;
        if (start[i] == '\n') break;
    }
    best = std::min(best, std::max(len - 1, 0));
    s->cursor = start + best;
}

void editor_keep_cursor_visible(RichEditorState* s) {
    if (!s) return;
    int line = editor_cursor_line(s);
    if (line < s->first_visible) {
        s->first_visible = line;
        redraw(s);
    } else if (line > s->first_visible + s->visible_lines) {
        s->first_visible = line - s->visible_lines;
        redraw(s);
    }
}

void editor_move_cursor(int characters, int lines, RichEditorState* s) {
    if (!s) return;
    clear_selection(s);
    redraw(s);
    editor_draw_caret(s);
    s->cursor += characters;
    s->cursor = std::clamp(s->cursor, s->text, last_char(s));
    if (lines != 0) {
        int line = editor_cursor_line(s);
        bool blocked = (lines < 0 && line == 0) || (lines > 0 && line >= s->line_count - 2);
        if (!blocked) {
            char* start = s->lines[line];
            int width = width_of(start, static_cast<int>(s->cursor - start));
            int target = std::clamp(line + lines, 0, s->line_count - 1);
            char* t = s->lines[target];
            char* end = target + 1 < s->line_count ? s->lines[target + 1] : t;
            char* pos = t;
            while (pos < end && *pos != '\n' && width_of(t, static_cast<int>(pos - t)) < width)
                ++pos;
            s->cursor = pos;
        }
    }
    s->cursor = std::clamp(s->cursor, s->text, last_char(s));
    erase_caret(s);
    editor_keep_cursor_visible(s);
    editor_draw_caret(s);
}

void editor_delete_selection(RichEditorState* s) {
    if (!s || !has_selection(s)) return;
    char* a = std::min(s->sel_start, s->sel_end);
    char* b = std::max(s->sel_start, s->sel_end);
    std::size_t tail = std::strlen(b);
    std::size_t old_len = static_cast<std::size_t>(s->length);
    std::memmove(a, b, tail + 1);
    std::size_t new_len = std::strlen(s->text);
    if (new_len < old_len) std::memset(s->text + new_len, 0, old_len - new_len);
    clear_selection(s);
    s->cursor = a;
    s->length = static_cast<int>(new_len);
    redraw(s);
    editor_keep_cursor_visible(s);
    editor_draw_caret(s);
}

void editor_draw_status_bars(RichEditorState* s) {
    if (!s || s->limit <= 0) return;
    pxFgc(s->background);
    pxRect(s->x1 + 2, s->y2 - 3, s->x2 - 2, s->y2 - 2);
    pxFgc(widget_colour(WidgetColour::EditorFill));
    pxRect(s->x1 + 2, s->y2 - 3,
           s->x1 + 2 +
               static_cast<int>(static_cast<long long>(s->x2 - s->x1 - 7) * s->length / s->limit),
           s->y2 - 2);
    if (s->line_count > s->visible_lines && s->line_count > 1) {
        int span = s->y2 - s->y1 - 4;
        pxFgc(widget_colour(WidgetColour::EditorScroll));
        pxRect(s->x2 - 3, s->y1 + 2 + span * s->first_visible / (s->line_count - 1), s->x2 - 2,
               s->y1 + 2 + span * (s->visible_lines + s->first_visible + 1) / (s->line_count - 1));
    }
}

void editor_insert_special_character() {
    int c = Get_UserSelected_SpecialCharacter();
    RichEditorState* s = current();
    if (c < 0 || !s) return;
    editor_delete_selection(s);
    insert_char(s, c);
    redraw(s);
    editor_keep_cursor_visible(s);
    editor_draw_caret(s);
}

void editor_key(RichEditorState* s, int key) {
    if (!s) return;
    int line = editor_cursor_line(s);
    switch (key) {
    case KEY_BACKSPACE:
        if (has_selection(s)) {
            editor_delete_selection(s);
        } else if (s->cursor > s->text) {
            std::memmove(s->cursor - 1, s->cursor, std::strlen(s->cursor) + 1);
            --s->cursor;
            --s->length;
        }
        break;
    case KEY_DEL:
        if (has_selection(s)) {
            editor_delete_selection(s);
        } else if (std::strlen(s->cursor) >= 2) {
            std::memmove(s->cursor, s->cursor + 1, std::strlen(s->cursor + 1) + 1);
            --s->length;
        }
        break;
    case 1: // Ctrl+A
        s->sel_start = s->text;
        s->sel_end = last_char(s);
        s->cursor = s->sel_end;
        break;
    case 3:  // Ctrl+C
    case 24: // Ctrl+X
        if (has_selection(s)) {
            char* a = std::min(s->sel_start, s->sel_end);
            char* b = std::max(s->sel_start, s->sel_end);
            std::string copy(a, b);
            QELSetClipboardText(copy.c_str());
            if (key == 24) editor_delete_selection(s);
        }
        break;
    case 22: { // Ctrl+V
        editor_delete_selection(s);
        std::vector<char> clip(5001);
        int n = QELGetClipboardText(clip.data(), 5001);
        for (int i = 0; i < n && s->length + 1 < s->limit; ++i) {
            // A carriage return becomes a line feed; the line feed of a CR LF pair is dropped.
            if (clip[i] == '\n' && i > 0 && clip[i - 1] == '\r') continue;
            insert_char(s, static_cast<unsigned char>(clip[i]));
        }
        break;
    }
    case KEY_LEFT:
        editor_move_cursor(-1, 0, s);
        return;
    case KEY_RIGHT:
        editor_move_cursor(1, 0, s);
        return;
    case KEY_UP:
        editor_move_cursor(0, -1, s);
        return;
    case KEY_DOWN:
        editor_move_cursor(0, 1, s);
        return;
    case KEY_PGUP:
        editor_move_cursor(0, -s->visible_lines, s);
        return;
    case KEY_PGDN:
        editor_move_cursor(0, s->visible_lines, s);
        return;
    case KEY_HOME:
        set_cursor_and_show(s, s->lines[line]);
        return;
    case KEY_END:
        set_cursor_and_show(s, line + 1 < s->line_count ? s->lines[line + 1] - 1 : last_char(s));
        return;
    case KEY_CTRL_HOME:
        set_cursor_and_show(s, s->text);
        return;
    case KEY_CTRL_END:
        set_cursor_and_show(s, last_char(s));
        return;
    default:
        if ((key >= 32 && key <= 255) || key == KEY_ENTER) {
            editor_delete_selection(s);
            insert_char(s, key);
        }
        break;
    }
    erase_caret(s);
    redraw(s);
    editor_keep_cursor_visible(s);
    editor_draw_caret(s);
}

void editor_run(ScrollViewItem* item, int x1, int y1, int x2, int y2, int ax1, int ay1, int ax2,
                int ay2) {
    if (!item || !item->editor) return;
    RichEditorState* s = item->editor;
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(std::max(ax1, x1), std::max(ay1, y1), std::min(ax2, x2), std::min(ay2, y2));
    s->x1 = x1;
    s->y1 = y1;
    s->x2 = x2;
    s->y2 = y2;
    s->background = item->extra;
    s->text_colour = item->colour;
    s->text = item->buffer;
    s->item = item;
    s->length =
        s->text ? static_cast<int>(strnlen(s->text, static_cast<std::size_t>(s->limit))) : 0;
    current() = s;
    // Keys typed before the click that opened the editor belonged to what had the focus then.
    win_discard_typed_keys();
    Pop_RFont(s->font);
    redraw(s);
    editor_cursor_from_mouse(s);
    editor_draw_caret(s);
    editor_draw_status_bars(s);
    QELMessage rec;
    InitQELMessage(&rec);
    // The opening click may still be held: it starts a selection like any press inside.
    bool opening_press = M_LEFT != 0;
    static const MenuEntry menu[] = {{"Sonderzeichen", "_SPEC", editor_insert_special_character},
                                     {nullptr, nullptr, nullptr}};
    for (;;) {
        // A close of the window the user confirmed ends the editing wherever the mouse rests.
        if (win_close_requested()) break;
        if (!opening_press) {
            if (win_script_exhausted()) break;
            GetQELMessage(0x1400a, &rec);
            if (win_close_requested()) break;
        }
        opening_press = false;
        if (M_SCROLL != 0) {
            if (M_SCROLL > 0 && s->first_visible > 0) {
                --s->first_visible;
                editor_move_cursor(0, -1, s);
            } else if (M_SCROLL < 0 && s->first_visible + s->visible_lines < s->line_count - 2) {
                ++s->first_visible;
                editor_move_cursor(0, 1, s);
            }
            redraw(s);
            editor_draw_caret(s);
            M_SCROLL = 0;
            continue;
        }
        if (M_LEFT) {
            if (M_XPOS < x1 || M_XPOS > x2 || M_YPOS < y1 || M_YPOS > y2) {
                // A press outside ends the editing and then acts where it went (a button of
                // the sheet): it is handed back, not used up.
                win_give_back_press();
                break;
            }
            erase_caret(s);
            editor_cursor_from_mouse(s);
            editor_draw_caret(s);
            char* anchor = s->cursor;
            int px = M_XPOS, py = M_YPOS;
            bool dragging = false;
            QELMessage held;
            InitQELMessage(&held);
            held.timeout = 50;
            while (M_LEFT && !win_script_exhausted()) {
                GetQELMessage(0x40000021, &held);
                if (!dragging && std::abs(M_XPOS - px) < 6 && std::abs(M_YPOS - py) < 6) continue;
                dragging = true;
                if (M_YPOS >= y2 && s->first_visible + s->visible_lines < s->line_count - 2) {
                    ++s->first_visible;
                    redraw(s);
                    win_sleep_ms(50);
                } else if (M_YPOS <= y1 && s->first_visible > 0) {
                    --s->first_visible;
                    redraw(s);
                    win_sleep_ms(50);
                }
                editor_cursor_from_mouse(s);
                if (s->cursor != anchor) {
                    s->sel_start = std::min(anchor, s->cursor);
                    s->sel_end = std::max(anchor, s->cursor);
                    redraw(s);
                    editor_draw_caret(s);
                }
            }
            if (!has_selection(s)) {
                clear_selection(s);
                redraw(s);
                editor_draw_caret(s);
            }
            continue;
        }
        if (M_RIGHT) {
            Menue_Manager(menu);
            redraw(s);
            editor_keep_cursor_visible(s);
            editor_draw_caret(s);
            continue;
        }
        if (hitkey() != -1) {
            editor_key(s, getkey());
            editor_draw_status_bars(s);
        }
    }
    erase_caret(s);
    s->first_visible = 0;
    clear_selection(s);
    redraw(s);
    Push_RFont();
    pxView(cx1, cy1, cx2, cy2);
    current() = nullptr;
    pxFlsh();
}
