#include "annexsheets/sheets/nad_sheet_rows.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "annex/nad_file.h"
#include "platform/window/window.h"
#include "util/codepage.h"
#include "util/messages.h"
#include "util/paths.h"
#include "widgets/scroll_view.h"

namespace {
// Palette indices, looked up once (the palette never changes).
int g_row_colour = -1;
int g_title_colour = -1;
int g_rule_colour = -1;
int g_title_enable = 1; // the title check boxes are never greyed

// A number field with limits and its last value inside them.
struct LimitedField {
    double* value;
    double low, high;
    bool low_open;
    double last_good;
};
// The limited fields of the sheets built so far, found by the value they edit: the change
// callback gets only the value, and must find its limits and the value to go back to.
std::vector<LimitedField> g_limited;

bool inside(const LimitedField& f, double v) {
    if (!std::isfinite(v)) return false;
    if (f.low_open ? !(v > f.low) : !(v >= f.low)) return false;
    return v <= f.high;
}

// A number as the sheets show it: decimal comma, no trailing zeros.
std::string german(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    std::string s = text;
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}
} // namespace

void nad_sheet_limit(int area, double low, int low_open, double high) {
    const ScrollViewItem* field = nullptr;
    for (const ScrollViewItem* it = sv_area(area) ? sv_area(area)->first : nullptr; it;
         it = it->next)
        field = it;
    if (!field || field->type != SV_NUMBER_FIELD || !field->bound_double) return;
    double* value = field->bound_double;
    sv_set_change_callback(area, nad_sheet_limit_changed);
    LimitedField entry{value, low, high, low_open != 0, *value};
    for (LimitedField& f : g_limited)
        if (f.value == value) {
            f = entry;
            return;
        }
    g_limited.push_back(entry);
}

void nad_sheet_limit_factor(int area) {
    nad_sheet_limit(area, NAD_PARTIAL_FACTOR_LOW, 0, NAD_PARTIAL_FACTOR_HIGH);
}

void nad_sheet_limit_changed(int, double* number) {
    if (!number) return;
    for (LimitedField& f : g_limited) {
        if (f.value != number) continue;
        if (inside(f, *number)) {
            f.last_good = *number;
            return;
        }
        std::string range = f.low_open              ? std::string("größer als "_cp437.c_str())
                            : std::isfinite(f.high) ? std::string("von ")
                                                    : std::string("ab ");
        range += german(f.low);
        if (std::isfinite(f.high)) range += " bis " + german(f.high);
        const double refused = *number;
        *number = inside(f, f.last_good) ? f.last_good : f.low_open ? f.high : f.low;
        message_box("Eingabefehler",
                    {"Der Wert " + german(refused) + " ist hier nicht zulässig."_cp437.c_str(),
                     std::string("Zulässig sind Werte "_cp437.c_str()) + range + "."});
        return;
    }
}

void nad_sheet_limits_reset() {
    g_limited.clear();
}

int nad_sheet_row_colour() {
    if (g_row_colour < 0) g_row_colour = Nearest_RGB_Color(234, 255, 251);
    return g_row_colour;
}

int nad_sheet_title_colour() {
    if (g_title_colour < 0) g_title_colour = Nearest_RGB_Color(205, 254, 244);
    return g_title_colour;
}

int nad_sheet_rule_colour() {
    if (g_rule_colour < 0) g_rule_colour = Nearest_RGB_Color(130, 130, 130);
    return g_rule_colour;
}

void nad_sheet_row(int area, int y, int band, int top, const char* chapter, const char* parameter,
                   const char* explanation, int flags) {
    if (band > 0) {
        if (band == 1) band = 2;
        sv_add_filled_rect(area, 4, y - top, 56, y + band, nad_sheet_row_colour());
        sv_add_filled_rect(area, 200, y - top, 382, y + band, nad_sheet_row_colour());
    }
    if (chapter && *chapter) sv_add_text(area, 10, y, chapter, flags, BLACK_CI, 0);
    if (parameter && *parameter) sv_add_text(area, 67, y, parameter, flags, BLACK_CI, 0);
    if (explanation && *explanation) sv_add_text(area, 206, y, explanation, flags, BLACK_CI, 0);
}

int nad_sheet_table_row(int area, int y, int height, const char* chapter, const char* parameter,
                        const char* explanation, int font) {
    if (height != 0) {
        sv_add_filled_rect(area, 4, y - 5, 56, y + height, nad_sheet_row_colour());
        sv_add_filled_rect(area, 200, y - 5, 382, y + height, nad_sheet_row_colour());
    }
    if (chapter && *chapter) sv_add_text(area, 10, y, chapter, font, BLACK_CI, 0);
    if (parameter && *parameter) sv_add_text(area, 67, y, parameter, font, BLACK_CI, 0);
    if (explanation && *explanation) sv_add_text(area, 206, y, explanation, font, BLACK_CI, 0);
    return y + height;
}

void nad_sheet_table_heads(int area, int y) {
    nad_sheet_table_row(area, y, 30, "Kapitel", "Parameter", "Erläuterung"_cp437, NAD_FONT_TITLE);
    sv_add_line(area, 4, y + 6, 382, y + 6, BLACK_CI);
}

void nad_sheet_title(int area, int y, const char* title, int* open) {
    sv_add_filled_rect(area, 4, y - 13, 382, y + 6, nad_sheet_title_colour());
    sv_add_checkbox(area, 26, y, title, NAD_FONT_TITLE, BLACK_CI, open, &g_title_enable);
}

void nad_sheet_column_heads(int area, int y) {
    nad_sheet_row(area, y, 30, 10, "Kapitel", "Parameter", "Erläuterung"_cp437, NAD_FONT_TITLE);
    sv_add_line(area, 4, y + 6, 382, y + 6, BLACK_CI);
}

void nad_sheet_gamma(int area, int x, int y, const char* subscript) {
    sv_add_text(area, x, y, "\xC0", NAD_FONT_TEXT, BLACK_CI, 0);
    sv_add_text(area, x + 8, y + 2, subscript, NAD_FONT_SMALL, BLACK_CI, 0);
}

const char* nad_sheet_picture_file(const char* name, int slot) {
    static std::string paths[2]; // returned paths, one per slot, valid until its next call
    std::string& path = paths[slot == 1 ? 1 : 0];
    const char* exec = nad_env_folder("EXEC");
    path = exec ? path_join(exec, name) : native_path(name);
    return path.c_str();
}
