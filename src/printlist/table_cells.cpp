#include "printlist/table_cells.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/zaz_layout.h"
#include "printlist/printlist_format.h"
#include "util/codepage.h"
#include "util/numbers.h"

namespace table_detail {

namespace {

// Cell text of one row of a text column (bounded by its row size).
std::string text_row(const TableColumn& c, int r) {
    if (!c.values) return {};
    std::size_t row_size = static_cast<std::size_t>(std::max({c.width, c.decimals, 1}));
    std::size_t step = c.stride > 0 ? static_cast<std::size_t>(c.stride) : row_size;
    const char* row = static_cast<const char*>(c.values) + static_cast<std::size_t>(r) * step;
    std::size_t n = strnlen(row, row_size);
    return std::string(row, n);
}

std::string footnote_mark_for(const TableColumn& c, int r) {
    if (!c.footnote_keys || ts().footnotes.empty()) return {};
    int key = c.footnote_keys[r];
    for (Footnote& f : ts().footnotes)
        if (f.key == key) {
            ++f.uses;
            return f.mark;
        }
    return {};
}

// Field text of a cell (without its leading blank and marks); sentinel reports a sentinel text.
std::string cell_field(const TableColumn& c, const ColumnWork& w, int r, bool* sentinel) {
    *sentinel = false;
    int width = w.width;
    switch (w.kind) {
    case Kind::TEXT: {
        std::string text = text_row(c, r);
        if (text.size() > static_cast<std::size_t>(TEXT_CELL_LIMIT)) text = "?????";
        int room = std::max(width - 1, 0);
        if (footnotes_apply(c)) room = std::max(room - longest_footnote_mark(), 0);
        if (text.size() > static_cast<std::size_t>(room)) text.resize(room);
        if (!text.empty() && text.back() == '\xCE') text.back() = ' ';
        int hidden = static_cast<int>(text.size()) - MT_String_Length(text.c_str());
        std::string field =
            " " + text + blanks(room - static_cast<int>(text.size())) + blanks(hidden);
        return field;
    }
    case Kind::CHAR: {
        std::string field = blanks(width);
        if (c.values && width > 0) {
            std::size_t step = c.stride > 0 ? static_cast<std::size_t>(c.stride) : 1;
            char ch = static_cast<const char*>(c.values)[static_cast<std::size_t>(r) * step];
            if (ch) field[static_cast<std::size_t>(width / 2)] = ch;
        }
        return field;
    }
    case Kind::BARS: {
        static constexpr double diameters[] = {6, 8, 10, 12, 14, 16, 20, 25, 28, 32, 18, 22};
        TableBarGroup g;
        if (c.values) {
            std::size_t step =
                c.stride > 0 ? static_cast<std::size_t>(c.stride) : sizeof(TableBarGroup);
            std::memcpy(&g, static_cast<const char*>(c.values) + static_cast<std::size_t>(r) * step,
                        sizeof g);
        }
        std::string text;
        if (g.count < 0) {
            text = "---  ";
        } else if (g.count > 0) {
            double d =
                g.diameter_index >= 0 && g.diameter_index < 12 ? diameters[g.diameter_index] : 0;
            char buffer[128];
            if (g.bundle >= 2)
                std::snprintf(buffer, sizeof buffer, " %s%s%d %c %.0f %der Bnd.%s", MK_BOLD,
                              MK_UNDERLINE, g.count, cp437::DIAMETER, d, g.bundle, MK_RESET);
            else
                std::snprintf(buffer, sizeof buffer, " %s%s%d %c %.0f%s", MK_BOLD, MK_UNDERLINE,
                              g.count, cp437::DIAMETER, d, MK_RESET);
            text = buffer;
        }
        return blanks(width - MT_String_Length(text.c_str())) + text;
    }
    case Kind::ROW_NUMBER: {
        int first = std::max(c.decimals, 1);
        return format_number(static_cast<double>(r + first), 0, width);
    }
    case Kind::NUMERIC: {
        double v = w.values[static_cast<std::size_t>(r)];
        if (const char* s = zaz_sentinel_text(v)) {
            *sentinel = true;
            int n = static_cast<int>(std::strlen(s));
            return width > n ? blanks(width - n) + s : std::string(s);
        }
        std::string text = format_number(v * c.factor, c.decimals, width);
        if (c.kind.find("cm\xCE/2") != std::string::npos && v > -1e-8 && v < 1e-8) {
            std::string dash = blanks(static_cast<int>(text.size()));
            if (!dash.empty()) dash[dash.size() / 2] = '-';
            text = dash;
        }
        return text;
    }
    }
    return {};
}

} // namespace

std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

std::string format_number(double value, int decimals, int width) {
    char buffer[512];
    formatNumber(value, decimals == 0 ? 16 : 0, std::min(width, MAX_FIELD_WIDTH), 0, decimals,
                 buffer, sizeof buffer);
    return buffer;
}

int longest_footnote_mark() {
    int longest = 0;
    for (const Footnote& f : ts().footnotes)
        longest = std::max(longest, static_cast<int>(f.mark.size()));
    return longest;
}

std::string cell_text(const TableColumn& c, const ColumnWork& w, int r, bool underline, bool bold) {
    bool sentinel = false;
    std::string field = cell_field(c, w, r, &sentinel);
    if (footnotes_apply(c)) {
        int longest = longest_footnote_mark();
        std::string mark = footnote_mark_for(c, r);
        if (w.kind == Kind::NUMERIC || w.kind == Kind::ROW_NUMBER)
            field = field.substr(std::min(field.size(), static_cast<std::size_t>(longest)));
        field += std::string(MK_SUPERSCRIPT) + mark + MK_RESET +
                 blanks(longest - static_cast<int>(mark.size()));
    }
    if (w.kind != Kind::NUMERIC && w.kind != Kind::ROW_NUMBER) return " " + field;
    if (sentinel) underline = false;
    if (underline) return " " + std::string(MK_UNDERLINE) + field + MK_RESET;
    if (bold) return " " + std::string(MK_BOLD) + field + MK_RESET;
    return " " + field;
}

std::string rule_text(double top, double bottom) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, " %s{%sL 0 -1 -1 %f %f }", ZAZ_MK, ZAZ_MK, top, bottom);
    return buffer;
}

} // namespace table_detail
