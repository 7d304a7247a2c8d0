#include "toolslib/sheets/table_editor.h"

#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "util/codepage.h"
#include "widgets/scroll_view.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <list>
#include <new>
#include <string>
#include <vector>

namespace {

using Row = std::vector<unsigned char>;

struct Column {
    std::string format = "%14.8f";
    int x = 0, y = 0;
    int user = 0;
    bool sortable = false, fillable = false;
    int offset = 0;
};

struct ButtonPlace {
    bool on = false;
    int dx = 0, dy = 0;
};

struct Table {
    bool used = false;
    int area = -1;
    int row_size = 0;
    int y = 0, x1 = 0, x2 = 0;
    int row_height = 0;
    int append_word = 0;
    int max_rows = 0;
    ButtonPlace del, dup, app, numbers;
    int delete_word = 0, duplicate_word = 0, column_word = 0;
    TableRowDrawFn draw = nullptr;
    std::vector<Column> columns;
    bool has_template = false;
    Row templ;
    std::list<Row> rows;
    std::list<Row>::iterator cursor;
};

std::array<Table, TABLE_MAX_SLOTS>& tables() {
    static auto* t = new std::array<Table, TABLE_MAX_SLOTS>; // lives for the whole program
    return *t;
}
// Slots initialised once; the table and column whose menu is open; the icons made once; where
// the fill dialog stood.
bool g_initialised = false;
int g_menu_slot = -1, g_menu_column = -1;
std::array<int, 5> g_icons{};
int g_fill_cx = -1, g_fill_cy = -1;

Table* table(int slot) {
    if (slot < 0 || slot >= TABLE_MAX_SLOTS) return nullptr;
    Table& t = tables()[static_cast<std::size_t>(slot)];
    return t.used ? &t : nullptr;
}

// The icons' pixels: '0' .. palette positions, '.' transparent.
const char* const DELETE_ROWS[16] = {
    "..............", "..............", ".000000000000.", ".011111111110.",
    ".012222222210.", ".012333333210.", ".012344443210.", ".012344443210.",
    ".012344443210.", ".012344443210.", ".012333333210.", ".012222222210.",
    ".011111111110.", ".000000000000.", "..............", ".............."};
const char* const DUPLICATE_ROWS[16] = {
    "..................", "..000000000.......", "..011111110.......", "..012222210.......",
    "..012222210.......", "..012200000000....", "..012201111110....", "..012201333310....",
    "..000001333310....", "......01333310.55.", "......01333310555.", "......01444410.55.",
    "......01111110....", "......00000000....", "..................", ".................."};
const char* const APPEND_ROWS[16] = {
    "...................................", "...................................",
    ".000000000000000000000000000000000.", ".011111111111111111111111111111110.",
    ".011111111111111111111111111111110.", ".011111111111111222111111111111110.",
    ".011111111111111222111111111111110.", ".011111111112222222222211111111110.",
    ".011111111112222222222211111111110.", ".011111111111111222111111111111110.",
    ".011111111111111222111111111111110.", ".011111111111111111111111111111110.",
    ".011111111111111111111111111111110.", ".000000000000000000000000000000000.",
    "...................................", "..................................."};
const char* const MENU_ROWS[16] = {
    "............................", ".0000000000000000000000000..", ".0555555555555555555555550..",
    ".0555555555555555555555550..", ".0552222222222222255555550..", ".0555555555555555555555550..",
    ".0552222222222225555555550..", ".0555555555555555555555550..", ".0552222222222222225555550..",
    ".0555555555555555555555550..", ".0555555555555555553333350..", ".0555555555555555555333550..",
    ".0555555555555555555535550..", ".0555555555555555555555550..", ".0000000000000000000000000..",
    "............................"};

void make_icons() {
    static const int del[5] = {Nearest_Color_Index(0, 0, 0), Nearest_Color_Index(255, 255, 255),
                               Nearest_Color_Index(255, 255, 0), Nearest_Color_Index(239, 195, 0),
                               Nearest_Color_Index(224, 160, 64)};
    static const int dup[6] = {Nearest_RGB_Color(0, 0, 0),       Nearest_RGB_Color(255, 255, 255),
                               Nearest_RGB_Color(0, 0, 255),     Nearest_RGB_Color(255, 138, 138),
                               Nearest_RGB_Color(187, 187, 187), Nearest_RGB_Color(255, 0, 0)};
    static const int grey[6] = {
        Nearest_Color_Index(208, 208, 208), Nearest_Color_Index(240, 240, 240),
        Nearest_Color_Index(64, 160, 192),  Nearest_Color_Index(128, 192, 192),
        Nearest_Color_Index(176, 176, 176), Nearest_Color_Index(176, 176, 176)};
    static const int app[3] = {Nearest_Color_Index(0, 0, 0), Nearest_Color_Index(255, 255, 255),
                               Nearest_Color_Index(255, 0, 0)};
    static const int menu[7] = {
        Nearest_Color_Index(0, 0, 0),       Nearest_Color_Index(255, 255, 255),
        Nearest_Color_Index(0, 0, 255),     Nearest_Color_Index(0, 128, 128),
        Nearest_Color_Index(128, 128, 128), Nearest_Color_Index(200, 200, 170),
        Nearest_Color_Index(0, 160, 192)};
    IndexedImage images[5] = {{14, 16, 5, del, DELETE_ROWS},
                              {18, 16, 6, dup, DUPLICATE_ROWS},
                              {18, 16, 6, grey, DUPLICATE_ROWS},
                              {35, 16, 3, app, APPEND_ROWS},
                              {28, 16, 7, menu, MENU_ROWS}};
    for (std::size_t i = 0; i < 5; ++i)
        g_icons[i] = win_define_indexed_image(&images[i]);
}

// Copies a record into a new row; false when the memory is not there (the row is not added).
bool copy_row(const Table& t, const void* record, Row* out) {
    try {
        out->assign(static_cast<const unsigned char*>(record),
                    static_cast<const unsigned char*>(record) + t.row_size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::list<Row>::iterator nth_row(Table& t, int n) { // n counted from 1
    auto it = t.rows.begin();
    for (int i = 1; i < n && it != t.rows.end(); ++i)
        ++it;
    return it;
}

// Reads the column's double of a row (records need not be aligned for double).
double read_value(const Row& row, const Column& c) {
    double v;
    std::memcpy(&v, row.data() + c.offset, sizeof v);
    return v;
}
void write_value(Row& row, const Column& c, double v) {
    std::memcpy(row.data() + c.offset, &v, sizeof v);
}

bool column_ok(const Table& t, const Column& c) {
    return c.offset >= 0 && c.offset + static_cast<int>(sizeof(double)) <= t.row_size;
}

void sort_rows(bool ascending) {
    Table* t = table(g_menu_slot);
    if (!t || g_menu_column < 0 || g_menu_column >= static_cast<int>(t->columns.size())) return;
    const Column& c = t->columns[static_cast<std::size_t>(g_menu_column)];
    if (!column_ok(*t, c)) return;
    for (auto i = t->rows.begin(); i != t->rows.end(); ++i)
        for (auto j = std::next(i); j != t->rows.end(); ++j) {
            double a = read_value(*i, c), b = read_value(*j, c);
            if (ascending ? b < a : b > a) std::swap(*i, *j);
        }
}

int characters_of(const std::string& format) {
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), 1.0);
    return static_cast<int>(std::strlen(text));
}

} // namespace

int table_icon(int which) {
    return which >= 0 && which < 5 ? g_icons[static_cast<std::size_t>(which)] : 0;
}

int table_create(int area, int y, int x1, int x2, int row_height, int row_size,
                 TableRowDrawFn draw) {
    if (!g_initialised) {
        for (Table& t : tables())
            t = Table{};
        make_icons();
        g_initialised = true;
    }
    for (int slot = 0; slot < TABLE_MAX_SLOTS; ++slot) {
        Table& t = tables()[static_cast<std::size_t>(slot)];
        if (t.used) continue;
        t = Table{};
        t.used = true;
        t.area = area;
        t.y = y;
        t.x1 = x1;
        t.x2 = x2;
        t.row_height = row_height;
        t.row_size = std::max(row_size, 0);
        t.draw = draw;
        t.cursor = t.rows.end();
        return slot;
    }
    return -1;
}

void table_move(int slot, int y, int x1) {
    Table* t = table(slot);
    if (!t) return;
    int dx = x1 - t->x1, dy = y - t->y;
    t->y = y;
    t->x1 = x1;
    t->x2 += dx;
    for (Column& c : t->columns) {
        c.x += dx;
        c.y += dy;
    }
}

void table_enable_button(int slot, int kind, int dx, int dy) {
    Table* t = table(slot);
    if (!t) return;
    ButtonPlace place{true, dx, dy};
    switch (kind) {
    case TABLE_DELETE_BUTTONS:
        t->del = place;
        break;
    case TABLE_DUPLICATE_BUTTONS:
        t->dup = place;
        break;
    case TABLE_APPEND_BUTTON:
        t->app = place;
        break;
    case TABLE_ROW_NUMBERS:
        t->numbers = place;
        break;
    default:
        break;
    }
}

void table_set_max_rows(int slot, int maximum) {
    if (Table* t = table(slot)) t->max_rows = std::max(maximum, 0);
}

void table_set_template(int slot, const void* row) {
    Table* t = table(slot);
    if (!t || !row) return;
    if (copy_row(*t, row, &t->templ)) t->has_template = true;
}

void table_add_column(int slot, int x, int y, int user, int flags, const char* format, int offset) {
    Table* t = table(slot);
    if (!t) return;
    Column c;
    if (format) c.format = std::string(format).substr(0, 35);
    c.x = x;
    c.y = y;
    c.user = user;
    c.sortable = (flags & 1) != 0;
    c.fillable = (flags & 2) != 0;
    c.offset = offset;
    t->columns.push_back(c);
}

int table_append_row(int slot, const void* row) {
    Table* t = table(slot);
    if (!t || !row) return 0;
    Row copy;
    if (!copy_row(*t, row, &copy)) return 0;
    t->rows.push_back(std::move(copy));
    return 1;
}

void table_clear_rows(int slot) {
    Table* t = table(slot);
    if (!t) return;
    t->rows.clear();
    t->cursor = t->rows.end();
}

void* table_first_row(int slot) {
    Table* t = table(slot);
    if (!t) return nullptr;
    t->cursor = t->rows.begin();
    return t->cursor == t->rows.end() ? nullptr : t->cursor->data();
}

void* table_next_row(int slot) {
    Table* t = table(slot);
    if (!t || t->cursor == t->rows.end()) return nullptr;
    ++t->cursor;
    return t->cursor == t->rows.end() ? nullptr : t->cursor->data();
}

int table_row_count(int slot) {
    Table* t = table(slot);
    return t ? static_cast<int>(t->rows.size()) : 0;
}

int table_row_index(int slot, const void* row) {
    Table* t = table(slot);
    if (!t) return 0;
    int i = 1;
    for (Row& r : t->rows) {
        if (r.data() == row) return i;
        ++i;
    }
    return 0;
}

void table_build(int slot) {
    Table* t = table(slot);
    if (!t) return;
    int a = t->area;
    int count = static_cast<int>(t->rows.size());
    bool full = t->max_rows > 0 && count >= t->max_rows;
    int band = Nearest_Color_Index(232, 232, 232);
    int number_colour = Nearest_Color_Index(130, 130, 130);
    int y = t->y;
    int n = 1;
    for (Row& row : t->rows) {
        sv_add_filled_rect(a, t->x1, n == 1 ? y - 6 : y, t->x2, y + t->row_height, band);
        if (t->draw) t->draw(1, a, t->x1, y, row.data());
        if (t->del.on) {
            int x = t->x1 + t->del.dx, yy = y + t->del.dy;
            sv_add_icon(a, g_icons[0], x, yy, x + 14, yy + 16, 0);
            sv_add_button(a, x, yy, x + 14, yy + 16, n, &t->delete_word);
            sv_set_button_state(a, 18);
            sv_set_button_caption(a, "Zeile löschen"_cp437, 0x41006, BLACK_CI, 0);
        }
        if (t->dup.on) {
            int x = t->x1 + t->dup.dx, yy = y + t->dup.dy;
            if (full) {
                sv_add_icon(a, g_icons[2], x, yy, x + 18, yy + 16, 0);
            } else {
                sv_add_icon(a, g_icons[1], x, yy, x + 18, yy + 16, 0);
                sv_add_button(a, x, yy, x + 18, yy + 16, n, &t->duplicate_word);
                sv_set_button_state(a, 18);
                sv_set_button_caption(a, "Zeile duplizieren", 0x41006, BLACK_CI, 0);
            }
        }
        if (t->numbers.on) {
            char text[16];
            std::snprintf(text, sizeof text, "%d:", n);
            sv_add_text(a, t->x1 + t->numbers.dx, y + t->numbers.dy, text, 4096, number_colour, 1);
        }
        y += t->row_height;
        ++n;
    }
    if (t->app.on && !full) {
        sv_add_filled_rect(a, t->x1, y, t->x2, y + t->row_height - 5, band);
        int x = t->x1 + t->app.dx, yy = y + t->app.dy;
        sv_add_icon(a, g_icons[3], x, yy, x + 35, yy + 16, 0);
        sv_add_button(a, x, yy, x + 35, yy + 16, 1, &t->append_word);
        sv_set_button_state(a, 18);
        sv_set_button_caption(a, "neue Zeile anfügen"_cp437, 0x41006, BLACK_CI, 0);
    }
    int col = 1;
    for (const Column& c : t->columns) {
        sv_add_icon(a, g_icons[4], c.x - 14, c.y - 8, c.x + 14, c.y + 8, 0);
        sv_add_button(a, c.x - 14, c.y - 8, c.x + 14, c.y + 8, col++, &t->column_word);
        sv_set_button_state(a, 18);
    }
}

void table_set_menu_target(int slot, int column) {
    g_menu_slot = slot;
    g_menu_column = column;
}

namespace {
// Deletes, duplicates or appends the row whose button the widget layer reported; 2 when the rows
// changed, else 0.
int apply_row_words(Table* t, int slot) {
    if (t->del.on && t->delete_word > 0) {
        auto it = nth_row(*t, t->delete_word);
        if (it != t->rows.end()) {
            if (t->cursor == it) t->cursor = t->rows.end();
            t->rows.erase(it);
        }
        t->delete_word = 0;
        return 2;
    }
    if (t->dup.on && t->duplicate_word > 0) {
        auto it = nth_row(*t, t->duplicate_word);
        t->duplicate_word = 0;
        if (it != t->rows.end()) {
            Row copy;
            if (copy_row(*t, it->data(), &copy)) t->rows.insert(std::next(it), std::move(copy));
        }
        return 2;
    }
    if (t->app.on && t->append_word) {
        t->append_word = 0;
        if (t->has_template) table_append_row(slot, t->templ.data());
        return 2;
    }
    return 0;
}
} // namespace

int table_take_button_words(int slot) {
    Table* t = table(slot);
    return t ? apply_row_words(t, slot) : 0;
}

int table_handle_event(int slot) {
    Table* t = table(slot);
    if (!t) return 0;
    if (!M_LEFT) {
        sv_run_text_editor(t->area);
        if (!M_LEFT) return 0;
    }
    for (;;) {
        int ox = 0, oy = 0, sx = 0, sy = 0, vw = 0, vh = 0;
        sv_get_screen_origin(t->area, &ox, &oy);
        sv_get_scroll_position(t->area, &sx, &sy);
        sv_get_view_size(t->area, &vw, &vh);
        int rows = static_cast<int>(t->rows.size()) + (t->app.on ? 1 : 0);
        int left = ox + t->x1 - sx, right = ox + t->x2 - sx;
        int top = oy + t->y - (t->columns.empty() ? 0 : 25) - sy;
        int bottom = oy + t->y + rows * t->row_height - sy;
        if (M_XPOS < left || M_XPOS > right || M_YPOS < top || M_YPOS > bottom) return 0;
        LAST_SHEET_EDIT_KEY = 0;
        int changed = sv_handle_event(t->area);
        if (!changed) {
            while (M_LEFT && !win_script_exhausted())
                Get_Mouse_Event();
            M_LEFT = 0;
            return 1;
        }
        if (apply_row_words(t, slot)) return 2;
        if (t->column_word > 0) {
            int column = t->column_word - 1;
            bool sortable = column < static_cast<int>(t->columns.size()) &&
                            t->columns[static_cast<std::size_t>(column)].sortable;
            bool fillable = column < static_cast<int>(t->columns.size()) &&
                            t->columns[static_cast<std::size_t>(column)].fillable;
            table_set_menu_target(slot, column);
            // Entries the column does not allow are left out of the menu.
            std::vector<MenuEntry> menu;
            if (sortable) {
                menu.push_back({"Spalte sortieren: aufsteigend", "_ASC", table_sort_ascending});
                menu.push_back({"Spalte sortieren: absteigend", "_DESC", table_sort_descending});
            }
            if (fillable) menu.push_back({"Spalte belegen", "_FILL", table_fill_column});
            menu.push_back({nullptr, nullptr, nullptr});
            if (menu.size() > 1) Menue_Manager(menu.data());
            t = table(slot);
            if (t) t->column_word = 0;
            table_set_menu_target(-1, -1);
            if (t) sv_refresh(t->area);
            return 1;
        }
        int key = LAST_SHEET_EDIT_KEY;
        if (key == KEY_UP) {
            M_YPOS -= t->row_height;
            M_LEFT = 1;
            if (M_YPOS <= oy + 9 && sy > 0) {
                int dx = 0, dy = -t->row_height;
                sv_scroll_by(t->area, &dx, &dy);
                M_YPOS += t->row_height;
                sv_refresh(t->area);
            }
            continue;
        }
        if (key == KEY_DOWN) {
            M_YPOS += t->row_height;
            M_LEFT = 1;
            if (M_YPOS > oy + vh - t->row_height + 10) {
                int dx = 0, dy = t->row_height;
                sv_scroll_by(t->area, &dx, &dy);
                M_YPOS -= t->row_height;
                sv_refresh(t->area);
            }
            continue;
        }
        return 1;
    }
}

void table_free(int slot) {
    Table* t = table(slot);
    if (!t) return;
    *t = Table{};
}

void table_free_all_of_area(int area) {
    for (int slot = 0; slot < TABLE_MAX_SLOTS; ++slot) {
        Table* t = table(slot);
        if (t && t->area == area) table_free(slot);
    }
}

void table_sort_ascending() {
    sort_rows(true);
}

void table_sort_descending() {
    sort_rows(false);
}

void table_fill_column() {
    Table* t = table(g_menu_slot);
    if (!t || g_menu_column < 0 || g_menu_column >= static_cast<int>(t->columns.size())) return;
    const Column& c = t->columns[static_cast<std::size_t>(g_menu_column)];
    if (!column_ok(*t, c)) return;
    if (g_fill_cx < 0) {
        g_fill_cx = NPIXEL_X / 2;
        g_fill_cy = NPIXEL_Y / 2;
    }
    int x1 = g_fill_cx - 163, y1 = g_fill_cy - 119, x2 = x1 + 325, y2 = y1 + 237;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Tabellenspalte belegen", 11, 1);
    auto text = [&](int x, int y, const char* s, int font) {
        Draw_Funny_Text_to_PS(x1 + x, y1 + y, s, font, 2);
    };
    text(21, 60, "anwenden auf", 4096);
    text(21, 104, "erste Zeile", 4096);
    text(168, 104, "letzte Zeile", 4096);
    text(21, 141, "Startwert", 4096);
    text(22, 153, "(für erste Zeile)"_cp437, 4098);
    text(21, 173, "Inkrement", 4096);
    text(22, 185, "(Zuwachs für jede weitere Zeile)"_cp437, 4098);
    double first = 1, last = 1000, start = 1, increment = 0;
    int range = 1;
    int first_field = Add_Float_to_PS(x1 + 90, y1 + 91, 5, "%5.0f", 0, 4, &first);
    int last_field = Add_Float_to_PS(x1 + 237, y1 + 91, 5, "%5.0f", 0, 5, &last);
    int chars = characters_of(c.format);
    // Codes of their own, so that an edit of these two is not taken for the end of the sheet.
    Add_Float_to_PS(x1 + 197, y1 + 133, chars, c.format.c_str(), 0, 6, &start);
    Add_Float_to_PS(x1 + 197, y1 + 165, chars, c.format.c_str(), 0, 7, &increment);
    int whole = Add_Alternativ_Button_to_PS(x1 + 110, y1 + 50, 3, RADIO_BUTTON_LAYOUT, 1, &range);
    Add_Aligned_Connected_Text_to_Button_of_PS(whole, x1 + 128, y1 + 61, "gesamte Spalte");
    int part = Add_Alternativ_Button_to_PS(x1 + 110, y1 + 67, 3, RADIO_BUTTON_LAYOUT, 2, &range);
    Add_Aligned_Connected_Text_to_Button_of_PS(part, x1 + 128, y1 + 78, "Zeilenausschnitt");
    Add_Single_Button_to_PS(x1 + 19, y1 + 210, 1, 2, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 152, y1 + 210, 1, 0, 0, "");
    Add_Single_Button_to_PS(x1 + 285, y1 + 210, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
    Change_Activity_PS(first_field, -1);
    Change_Activity_PS(last_field, -1);
    msStCu(x1 + 27, y1 + 218);
    Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
    Activate_Prop_Sheet();
    int code = 0;
    for (;;) {
        code = Edit_Prop_Sheet();
        if (code == 3) {
            int state = range == 2 ? 1 : -1;
            Change_Activity_PS(first_field, state);
            Change_Activity_PS(last_field, state);
            code = 4;
        }
        if (code == 4 && first > last) {
            last = first;
            Change_Activity_PS(last_field, 1);
        }
        if (code == 5 && first > last) {
            first = last;
            Change_Activity_PS(first_field, 1);
        }
        if (code == 1 || code == 2 || code <= 0) break;
    }
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    g_fill_cx += dx;
    g_fill_cy += dy;
    Undefine_Prop_Sheet();
    if (code != 1) return;
    int k = 0, number = 1;
    for (Row& row : t->rows) {
        if (range == 1) {
            write_value(row, c, start + k * increment);
            ++k;
        } else if (number >= first && number <= last) {
            write_value(row, c, start + k * increment);
            ++k;
        }
        ++number;
    }
}

void table_reset_all() {
    for (Table& t : tables())
        t = Table{};
    g_menu_slot = g_menu_column = -1;
    g_fill_cx = g_fill_cy = -1;
}
