#include "printlist/table.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/fixed_field.h"
#include "platform/base/zaz_layout.h"
#include "printlist/headings.h"
#include "printlist/table_rows.h"
#include "printlist/printlist_format.h"
#include "printlist/writer_state.h"
#include "util/codepage.h"
#include "util/messages.h"
#include "util/numbers.h"

using namespace table_detail;

namespace {

constexpr int HEADER_LIMIT = 511;    // bytes of one header line

// The kind text as the table reads it: its first 44 characters.
std::string_view kind_text(const TableColumn& c) {
    return std::string_view(c.kind).substr(0, 44);
}

Kind kind_of(const TableColumn& c) {
    const std::string_view k = kind_text(c);
    if (k.starts_with("TXT")) return Kind::TEXT;
    if (k.starts_with("GEW")) return Kind::BARS;
    if (k == "CHAR") return Kind::CHAR;
    if (k == "ZZ") return Kind::ROW_NUMBER;
    return Kind::NUMERIC;
}

std::string unit_text(const TableColumn& c) {
    const std::string_view k = kind_text(c);
    switch (kind_of(c)) {
    case Kind::NUMERIC:
        return std::string(k);
    case Kind::TEXT:
    case Kind::BARS:
        return k.size() > 4 ? std::string(k.substr(4)) : std::string();
    default:
        return {};
    }
}

bool is_sentinel(double v) {
    return zaz_sentinel_text(v) != nullptr;
}

// Excluded from extremes: the sentinels that are not numbers at all.
bool skipped_in_extremes(double v) {
    using namespace TableSentinel;
    if (below_sentinels(v)) return false;
    return std::isnan(v) || equals_at(v, NOT_APPLICABLE, 2) || equals_at(v, NONE, 2) ||
           equals_at(v, AUTOMATIC, 2) || equals_at(v, BLANK, 2);
}

int round_half_away(double x) {
    return static_cast<int>(x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5));
}

// Appends one header cell: room visible characters with the text placed at `lead`.
void append_header_cell(std::string& line, std::string_view text, int lead, int length,
                        int room) {
    lead = std::max(lead, 0);
    line.append(static_cast<std::size_t>(lead), ' ');
    line += MK_RESET;
    line += text;
    line.append(static_cast<std::size_t>(std::max(room - lead - length, 0)), ' ');
}

// Lead of a centred lower header or unit text, with the decimal-point rule of numbers.
int centred_lead(int width, int length, int decimals, bool numeric) {
    int lead = round_half_away((width - length) / 2.0);
    if (numeric && decimals > 0) lead = std::max(lead, width - decimals - length);
    return lead;
}

void append_lower_header_cell(std::string& line, const std::string& header, int width,
                              int decimals, bool numeric) {
    std::string h = header.substr(0, 74);
    if (!h.empty() && (h[0] == '-' || h[0] == '+')) {
        const std::string_view text = std::string_view(h).substr(1);
        int length = markup_visible_length(h.c_str() + 1);
        int lead = h[0] == '-' ? 1 : width + 1 - length;
        append_header_cell(line, text, lead, length, width + 1);
        return;
    }
    int length = markup_visible_length(h.c_str());
    append_header_cell(line, h, centred_lead(width, length, decimals, numeric), length, width + 1);
}

void cut_line(std::string* line) {
    if (line->size() > static_cast<std::size_t>(HEADER_LIMIT)) line->resize(HEADER_LIMIT);
}
void select_rows(const std::vector<ColumnWork>& work, std::span<const TableColumn> cols,
                 int nrows, int flags, const int* row_enable, std::vector<int>* selected) {
    std::vector<int>& sel = *selected;
    int ncols = static_cast<int>(cols.size());
    bool key_rows = flags & TABLE_KEY_ROWS_ONLY;
    if (!key_rows && !(flags & TABLE_EXTREME_ROWS_ONLY)) {
        // Four rows at a time (one by one, the loop takes four instructions a row).
        static constexpr int EVERY[4] = {1, 1, 1, 1};
        std::size_t r = 0;
        for (; r + 4 <= sel.size(); r += 4)
            std::memcpy(&sel[r], EVERY, sizeof EVERY);
        for (; r < sel.size(); ++r)
            sel[r] = 1;
    } else {
        std::fill(sel.begin(), sel.end(), 0);
        for (int c = 0; c < ncols; ++c) {
            if (work[c].kind != Kind::NUMERIC) continue;
            const ColumnValues& v = work[c].values;
            int max_row = -1, min_row = -1;
            for (int r = 0; r < nrows; ++r) {
                if (v[r] > -1e100 && (max_row < 0 || v[r] > v[max_row])) max_row = r;
                if (v[r] < 1e100 && (min_row < 0 || v[r] < v[min_row])) min_row = r;
            }
            if (max_row >= 0) sel[max_row] = 1;
            if (min_row >= 0) sel[min_row] = 1;
        }
        if (key_rows) {
            sel[0] = 1;
            sel[nrows - 1] = 1;
            int g = ts().governing_column;
            bool governed = g >= 0 && g < ncols && work[g].kind == Kind::NUMERIC;
            for (int c = 0; c < ncols && nrows >= 3; ++c) {
                if (work[c].kind != Kind::NUMERIC) continue;
                const ColumnValues& v = work[c].values;
                int d = std::max(cols[c].decimals, 0);
                for (int k = 0; k + 2 < nrows; ++k) {
                    double a = v[k], b = v[k + 1], cc = v[k + 2];
                    double d1 = round_decimals(b - a, d), d2 = round_decimals(cc - b, d);
                    if (d1 != 0 && d2 != 0 && ((d1 > 0) != (d2 > 0))) sel[k + 1] = 1;
                    double ra = round_decimals(a, d), rb = round_decimals(b, d);
                    if (ra != 0 && rb != 0 && ((ra > 0) != (rb > 0))) sel[k] = sel[k + 1] = 1;
                    if (governed) {
                        const ColumnValues& gv = work[g].values;
                        int gd = std::max(cols[g].decimals, 0);
                        if (round_decimals(gv[k + 1] - gv[k], gd) == 0 && d1 != 0)
                            sel[k] = sel[k + 1] = 1;
                    }
                }
            }
        }
    }
    if (row_enable)
        for (int r = 0; r < nrows; ++r)
            if (row_enable[r] == 0) sel[r] = 0;
}

void mark_extremes(int extreme, const ColumnValues& values, const std::vector<int>& sel,
                   std::vector<char>* marks, std::vector<int>* marked_rows) {
    if (extreme == EXTREME_NONE) return;
    int modes[2] = {-1, -1};
    switch (extreme) {
    case EXTREME_MIN:
        modes[0] = 1;
        break;
    case EXTREME_ABS_MAX:
        modes[0] = 2;
        break;
    case EXTREME_ABS_MIN:
        modes[0] = 3;
        break;
    case EXTREME_ABS_BOTH:
        modes[0] = 3;
        modes[1] = 2;
        break;
    default:
        modes[0] = 0;
        break;
    }
    for (int mode : modes) {
        if (mode < 0) continue;
        int r = zaz_extreme_row(mode, static_cast<int>(values.size()), values.data(), sel.data());
        if (r < 0) continue;
        if (marks->empty()) marks->assign(values.size(), 0);
        (*marks)[static_cast<std::size_t>(r)] = 1;
        marked_rows->push_back(r);
    }
}

} // namespace

const char* zaz_sentinel_text(double value) {
    using namespace TableSentinel;
    if (std::isnan(value) || below_sentinels(value)) return nullptr;
    if (equals_at(value, INFINITE, 2)) return " \xEC  ";
    if (equals_at(value, MINUS_INFINITE, 2)) return "-\xEC  ";
    if (equals_at(value, NOT_APPLICABLE, 2)) return "n.e. ";
    if (equals_at(value, AUTOMATIC, 2)) return "auto";
    if (equals_at(value, NONE, 2)) return "---";
    if (equals_at(value, BLANK, 2)) return "    ";
    return nullptr;
}

void zaz_alloc_table_columns(int n, std::vector<TableColumn>* columns) {
    if (n < 0) n = 0;
    if (columns) columns->assign(static_cast<std::size_t>(n), TableColumn{});
    ts().allocated_columns = n;
}

int zaz_allocated_table_columns() {
    return ts().allocated_columns;
}

int zaz_table_column_kind_code(const TableColumn& column) {
    return kind_of(column) == Kind::NUMERIC ? TABLE_KIND_NUMERIC : TABLE_KIND_OTHER;
}

int markup_visible_length(const char* text) {
    if (!text) return 0;
    int small = 0;
    bool in_small = false;
    for (const char* p = text; *p; ++p) {
        if (*p == '\xCE') {
            if (!p[1]) break;
            ++p;
            if (*p == MARKUP_SUBSCRIPT || *p == MARKUP_SUPERSCRIPT)
                in_small = true;
            else if (*p == MARKUP_RESET)
                in_small = false;
            else if (*p == MARKUP_INLINE_GRAPHIC) {
                while (p[1] && p[1] != '}' && p[1] != '\n')
                    ++p;
                if (p[1] == '}') ++p;
            }
            continue;
        }
        if (in_small) ++small;
    }
    return MT_String_Length(text) - static_cast<int>(small * 0.19999999999999996);
}

void zaz_set_long_table_rows(int n) {
    ts().long_table_rows = n;
}

namespace {

// The first row of the best value by `better`, over the rows `chosen` takes; -1 for none. A
// value that is not better than the best so far is passed over before the sentinel test, which
// only a candidate needs.
template <typename Chosen, typename Better>
int extreme_row(int n, const double* values, Chosen chosen, Better better) {
    auto counts = [&](double v) { return below_sentinels(v) || !skipped_in_extremes(v); };
    int r = 0;
    while (r < n && !(chosen(r) && counts(values[r]))) // the first value that counts
        ++r;
    if (r == n) return -1;
    int best = r;
    double best_value = values[r];
    for (++r; r < n; ++r) {
        if (!chosen(r)) continue;
        const double v = values[r];
        if (!better(v, best_value) || !counts(v)) continue;
        best = r;
        best_value = v;
    }
    return best;
}

template <typename Better>
int extreme_row(int n, const double* values, const int* selected, Better better) {
    if (!selected) return extreme_row(n, values, [](int) { return true; }, better);
    return extreme_row(n, values, [selected](int r) { return selected[r] != 0; }, better);
}

// The rows from `from` on as extreme_row's loop of the largest value goes through them, with
// `best` the row of the best value so far and `above` that value (best = -1: only a value
// greater than `above` counts as better): the row the loop ends with. The rows are looked at
// four at a time: where none of the four is greater than the best value so far (an ordered
// comparison, false for NaN, as v > b), the loop one by one would pass over all four without a
// change; otherwise the four go through that loop's step one by one, in order. With a selection
// (not null) only the selected rows count, as extreme_row's chosen rows: a value that is not
// greater is passed over whether it is selected or not.
int greater_rows(int n, const double* values, int from, int best, double above,
                 const int* selected = nullptr) {
    auto counts = [](double v) { return below_sentinels(v) || !skipped_in_extremes(v); };
    int r = from;
    double best_value = above;
    auto step = [&](int k) {
        const double v = values[k];
        if (!(v > best_value) || !counts(v) || (selected && selected[k] == 0)) return;
        best = k;
        best_value = v;
    };
#if defined(__SSE2__)
    __m128d b = _mm_set1_pd(best_value);
    for (; r + 4 <= n; r += 4) {
        const __m128d greater = _mm_or_pd(_mm_cmpgt_pd(_mm_loadu_pd(values + r), b),
                                          _mm_cmpgt_pd(_mm_loadu_pd(values + r + 2), b));
        if (_mm_movemask_pd(greater) == 0) [[likely]]
            continue;
        for (int k = r; k < r + 4; ++k)
            step(k);
        b = _mm_set1_pd(best_value);
    }
#endif
    for (; r < n; ++r)
        step(r);
    return best;
}

// extreme_row of the largest value over the selected rows (every row where selected is null):
// the same row.
int largest_row(int n, const double* values, const int* selected) {
    int r = 0;
    while (r < n && !((!selected || selected[r] != 0) &&
                      (below_sentinels(values[r]) || !skipped_in_extremes(values[r]))))
        ++r; // the first value that counts
    if (r == n) return -1;
    return greater_rows(n, values, r + 1, r, values[r], selected);
}

// The row extreme_row gives for the largest value over every row where that value is greater
// than `bound`, else -1. The rows before its first row hold values that do not count or are not
// greater than it, and it is greater than `bound`: the loop from `bound` on takes the same
// first row of the same largest value; where no value is greater than `bound`, it takes none.
int largest_row_above(int n, const double* values, double bound) {
    return greater_rows(n, values, 0, -1, bound);
}


// What a table's widths and the head of its block follow from, unless the widths follow the
// values: per column its header texts, kind, width, decimals, separator and footnotes; the
// longest footnote mark, the flags that shape widths and head, the number of columns.
std::string table_head_key(std::span<const TableColumn> cols, const std::vector<ColumnWork>& work,
                           int flags, int mark_width) {
    std::string key;
    key.reserve(64 * cols.size());
    auto add_int = [&key](int v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    auto add_text = [&](const std::string& t) {
        add_int(static_cast<int>(t.size()));
        key += t;
    };
    add_int(flags & (TABLE_FIXED_WIDTHS | TABLE_NO_UNIT_LINE | TABLE_EXTRA_LAYOUT_LINE));
    add_int(mark_width);
    add_int(static_cast<int>(cols.size()));
    for (std::size_t c = 0; c < cols.size(); ++c) {
        add_text(cols[c].header1);
        add_text(cols[c].header2);
        add_text(cols[c].kind);
        add_int(cols[c].width);
        add_int(cols[c].decimals);
        add_int(cols[c].separator);
        add_int(work[c].footnotes ? 1 : 0);
    }
    return key;
}

// The field widths of the columns.
std::vector<int> table_widths(std::span<const TableColumn> cols, const std::vector<ColumnWork>& work,
                              const std::vector<int>& sel, int flags, int mark_width) {
    const int ncols = static_cast<int>(cols.size());
    const int nrows = static_cast<int>(sel.size());
    std::vector<int> widths(cols.size());
    for (int c = 0; c < ncols; ++c) {
        const ColumnWork& w = work[c];
        int width = cols[c].width;
        if (!(flags & TABLE_FIXED_WIDTHS)) {
            int h2 = markup_visible_length(cols[c].header2.substr(0, 74).c_str());
            width =
                std::max({width, h2 + (c > 0 ? 1 : 0), markup_visible_length(w.unit.c_str()) + 1});
        }
        if ((flags & TABLE_WIDEN_TO_VALUES) && w.kind == Kind::NUMERIC) {
            int widest = -1;
            for (int r = 0; r < nrows; ++r) {
                if (!sel[r] || is_sentinel(w.values[r]) || std::isnan(w.values[r])) continue;
                if (widest < 0 || std::fabs(w.values[r]) > std::fabs(w.values[widest])) widest = r;
            }
            if (widest >= 0) {
                std::string text =
                    format_number(w.values[widest] * cols[c].factor, cols[c].decimals, 0);
                width = std::max(width, MT_String_Length(text.c_str()) + 1);
            }
        }
        if (w.footnotes) width += mark_width;
        widths[static_cast<std::size_t>(c)] = std::clamp(width, 0, MAX_FIELD_WIDTH);
    }
    return widths;
}

// The head of the block after its captions: the layout line, the separator positions and the
// header lines, from the columns with their widths.
std::string table_head(std::span<const TableColumn> cols, const std::vector<ColumnWork>& work,
                       int flags) {
    const int ncols = static_cast<int>(cols.size());
    // Header lines.
    bool header1 = false;
    for (const TableColumn& col : cols) {
        std::string h = col.header1.substr(0, 99);
        if (!h.empty() && h[0] != '=') header1 = true;
    }
    std::string line1, line2, unit_line;
    for (int c = 0; c < ncols; ++c) {
        const ColumnWork& w = work[c];
        std::string h1 = cols[c].header1.substr(0, 99);
        if (!(c > 0 && !h1.empty() && h1[0] == '=')) {
            if (!h1.empty() && h1[0] == '=') h1.clear();
            int e = c;
            while (e + 1 < ncols && !cols[e + 1].header1.empty() && cols[e + 1].header1[0] == '=')
                ++e;
            int span = 0;
            for (int k = c; k <= e; ++k)
                span += work[k].width;
            span += e - c;
            int length = MT_String_Length(h1.c_str());
            append_header_cell(line1, h1, round_half_away((span - length) / 2.0), length,
                               span + 1);
        }
        bool numeric = w.kind == Kind::NUMERIC;
        append_lower_header_cell(line2, cols[c].header2, w.width, cols[c].decimals, numeric);
        int ulen = markup_visible_length(w.unit.c_str());
        append_header_cell(unit_line, w.unit,
                           centred_lead(w.width, ulen, cols[c].decimals, numeric), ulen,
                           w.width + 1);
    }
    cut_line(&line1);
    cut_line(&line2);
    cut_line(&unit_line);

    // Layout line and separator positions.
    std::string head;
    int separators = 0;
    for (int c = 0; c + 1 < ncols; ++c)
        if (cols[c].separator) ++separators;
    char text[64];
    std::snprintf(text, sizeof text, " %d %d -1 -1 %d", header1 ? 2 : 1,
                  (flags & TABLE_NO_UNIT_LINE) ? 0 : 1, separators);
    head += text;
    if (flags & TABLE_EXTRA_LAYOUT_LINE) head += " 0 0 0 0 0 0 0 2";
    head += "\n";
    if (ncols > 1) {
        double position = 0;
        for (int c = 0; c + 1 < ncols; ++c) {
            position += work[c].width + 1;
            if (!cols[c].separator) continue;
            // " %f" of the position.
            char field[FIXED_TEXT_SIZE + 1] = " ";
            const int n = format_fixed(position, 6, field + 1);
            head.append(field, static_cast<std::size_t>(n) + 1);
        }
        head += "\n";
    }
    // Each line up to its first zero, as " %s" prints it.
    auto add_line = [&head](const std::string& line) {
        head += ' ';
        head += line.c_str();
        head += '\n';
    };
    if (header1) add_line(line1);
    add_line(line2);
    if (!(flags & TABLE_NO_UNIT_LINE)) add_line(unit_line);
    return head;
}

} // namespace

int zaz_extreme_row(int mode, int n, const double* values, const int* selected) {
    if (n <= 0 || !values) return -1;
    switch (mode) {
    case 0: {
        const int r = largest_row(n, values, selected);
        assert(r == extreme_row(n, values, selected, [](double v, double b) { return v > b; }));
        return r;
    }
    case 1:
        return extreme_row(n, values, selected, [](double v, double b) { return v < b; });
    case 2:
        return extreme_row(n, values, selected,
                           [](double v, double b) { return std::fabs(v) > std::fabs(b); });
    case 3:
        return extreme_row(n, values, selected,
                           [](double v, double b) { return std::fabs(v) < std::fabs(b); });
    default: // the first selected value
        return extreme_row(n, values, selected, [](double, double) { return false; });
    }
}

std::string zaz_format_table_cell(const TableColumn& column, int width, int row, int marks) {
    ColumnWork w;
    w.kind = kind_of(column);
    w.width = std::clamp(width, 0, MAX_FIELD_WIDTH);
    if (w.kind == Kind::NUMERIC) w.values.take_row(column, row);
    return cell_text(column, w, row, marks & 1, marks & 2);
}

void ZazTabelle(std::FILE* file, int ncols, int nrows, const TableColumn* columns,
                const int* row_enable, const int* row_rule, int selector, int flags,
                const int* caption_counts, const char* const* captions, int note_count,
                const char* const* notes) {
    if (!file || ncols < 1 || nrows < 1 || !columns) {
        if (flags & TABLE_PAGE_FLAGS_640) ZAZ_setFlags(file, ZAZ_PAGE_FLAGS_NORMAL);
        return;
    }
    if (ncols > ts().allocated_columns) {
        msg_set_output_mode(0);
        msg_print("%s", "Fehler in Funktion 'ZazTabelle': zu wenig Spalten allociert! -> "
                        "Programmabbruch");
        std::exit(0);
    }
    const std::span<const TableColumn> cols(columns, static_cast<std::size_t>(ncols));

    // Page flags.
    if (flags & TABLE_PAGE_FLAGS_896) {
        ZAZ_setFlags(file, ZAZ_PAGE_FLAGS_NORMAL);
    } else {
        if (flags & TABLE_PAGE_FLAGS_640) ZAZ_setFlags(file, ZAZ_PAGE_FLAGS_LONG_TABLE);
        if (nrows >= ts().long_table_rows) ZAZ_setFlags(file, ZAZ_PAGE_FLAGS_LONG_TABLE);
    }

    // Working arrays.
    std::vector<ColumnWork> work(static_cast<std::size_t>(ncols));
    for (int c = 0; c < ncols; ++c) {
        ColumnWork& w = work[c];
        w.kind = kind_of(cols[c]);
        w.dash_for_zero = cols[c].kind.find("cm\xCE/2") != std::string::npos;
        w.unit = unit_text(cols[c]);
        w.footnotes = footnotes_apply(cols[c]);
        if (w.kind == Kind::NUMERIC) w.values.take(cols[c], nrows);
    }
    std::vector<int> sel(static_cast<std::size_t>(nrows));
    select_rows(work, cols, nrows, flags, row_enable, &sel);

    bool any_sum = false;
    for (int c = 0; c < ncols; ++c) {
        ColumnWork& w = work[c];
        if (w.kind != Kind::NUMERIC) continue;
        mark_extremes(cols[c].underline_extreme, w.values, sel, &w.underline, &w.extreme_rows);
        mark_extremes(cols[c].bold_extreme, w.values, sel, &w.bold, &w.extreme_rows);
        w.marked = !w.underline.empty() || !w.bold.empty();
        if (!cols[c].sum) continue;
        w.has_sum = true;
        w.sum = 0;
        for (int r = 0; r < nrows; ++r) {
            double v = w.values[r];
            if (equals_at(v, TableSentinel::NONE, 3) || equals_at(v, TableSentinel::BLANK, 3))
                continue;
            if (equals_at(v, TableSentinel::NOT_APPLICABLE, 3)) {
                w.sum = TableSentinel::NOT_APPLICABLE;
                break;
            }
            w.sum += v * cols[c].factor;
        }
    }
    for (int c = 0; c < ncols; ++c)
        if (cols[c].sum) any_sum = true;

    // Widths and the head of the block (layout line, separator positions, header lines): unless
    // the widths follow the values, they follow from the columns' headers, kinds, widths, decimals,
    // separators and footnotes, the longest footnote mark and the flags alone (table_head_key), and
    // a run writes thousands of tables alike: the last table's are kept with their key.
    const int mark_width = longest_footnote_mark();
    const bool by_values = flags & TABLE_WIDEN_TO_VALUES;
    TableHeadMemo& memo = ts().head;
    std::string key = by_values ? std::string() : table_head_key(cols, work, flags, mark_width);
    const bool kept = !by_values && memo.known && memo.key == key;
    const std::vector<int> widths =
        kept ? memo.widths : table_widths(cols, work, sel, flags, mark_width);
    assert(!kept || widths == table_widths(cols, work, sel, flags, mark_width));
    for (int c = 0; c < ncols; ++c) {
        ColumnWork& w = work[c];
        w.width = widths[static_cast<std::size_t>(c)];
        w.quick = (w.kind == Kind::NUMERIC || w.kind == Kind::ROW_NUMBER) && !w.footnotes;
        w.write_field = fixed_field_writer(w.kind == Kind::ROW_NUMBER ? 0 : cols[c].decimals);
    }

    // Governing cell.
    // (select_rows leaves every row selected where neither a flag nor row_enable chooses.)
    const bool every_row =
        !row_enable && !(flags & (TABLE_KEY_ROWS_ONLY | TABLE_EXTREME_ROWS_ONLY));
    const bool all_selected =
        every_row || std::all_of(sel.begin(), sel.end(), [](int s) { return s != 0; });
    std::vector<std::pair<int, int>> governing;
    bool governing_bold = selector == 999 || selector == -999 || selector == 999999;
    if (selector != 0 && std::abs(selector) > ncols) {
        bool want_max = selector > ncols || selector == 9999 || selector == 999999;
        bool want_min = selector < -ncols || selector == 9999 || selector == 999999;
        for (int mode = 0; mode < 2; ++mode) {
            if ((mode == 0 && !want_max) || (mode == 1 && !want_min)) continue;
            int best_c = -1, best_r = -1;
            for (int c = 0; c < ncols; ++c) {
                if (work[c].kind != Kind::NUMERIC) continue;
                const double* values = work[c].values.data();
                // A column can govern only with a value greater than the governing one so far:
                // for the largest value over every row, the rows of smaller ones go unsearched.
                int r;
                if (mode == 0 && all_selected && best_c >= 0) {
                    const double bound = work[best_c].values[best_r];
                    r = largest_row_above(nrows, values, bound);
                    assert(r == [&] {
                        const int all = zaz_extreme_row(mode, nrows, values, nullptr);
                        return all >= 0 && values[all] > bound ? all : -1;
                    }());
                } else {
                    r = zaz_extreme_row(mode, nrows, values, all_selected ? nullptr : sel.data());
                }
                if (r < 0) continue;
                double v = work[c].values[r];
                if (best_c < 0 || (mode == 0 ? v > work[best_c].values[best_r]
                                             : v < work[best_c].values[best_r])) {
                    best_c = c;
                    best_r = r;
                }
            }
            if (best_c >= 0) governing.emplace_back(best_c, best_r);
        }
    }
    for (const std::pair<int, int>& cell : governing)
        work[static_cast<std::size_t>(cell.first)].marked = true;
    for (int c = 0; c < ncols; ++c)
        if (cols[c].bold_rows) work[c].marked = true;

    std::string made;
    if (!kept) {
        made = table_head(cols, work, flags);
        if (!by_values) {
            memo.known = true;
            memo.key = std::move(key);
            memo.widths = widths;
            memo.text = made;
        }
    }
    const std::string& head = kept ? memo.text : made;
    assert(!kept || head == table_head(cols, work, flags));

    if (!(flags & TABLE_KEEP_Y_POSITION)) ZAZ_setYPositionCM(file, 1, 0.1f);

    // Block head and captions.
    if (caption_counts && captions) {
        int counts[3];
        for (int g = 0; g < 3; ++g)
            counts[g] = std::max(caption_counts[g], 0);
        std::fprintf(file, "#SHOWTABLE\n %d %d %d\n", counts[0], counts[1], counts[2]);
        for (int i = 0; i < counts[0] + counts[1] + counts[2]; ++i)
            std::fprintf(file, " %s\n", captions[i] ? captions[i] : "");
    } else {
        std::fputs("#SHOWTABLE\n 0 0 0\n", file);
    }
    std::fwrite(head.data(), 1, head.size(), file);

    // Rows.
    write_rows(file, cols, work, sel, every_row, flags, row_rule, governing, governing_bold);

    // Sum row.
    if (any_sum) {
        std::string line;
        bool first_blank = true;
        for (int c = 0; c < ncols; ++c) {
            const ColumnWork& w = work[c];
            std::string field;
            if (!w.has_sum) {
                field = blanks(w.width);
                if (first_blank) {
                    first_blank = false;
                    std::size_t at = w.kind == Kind::ROW_NUMBER ? field.size() - 1 : 1;
                    if (!field.empty() && at < field.size()) field[at] = '\xB2';
                }
            } else if (const char* s = zaz_sentinel_text(w.sum)) {
                int n = static_cast<int>(std::strlen(s));
                field = w.width > n ? blanks(w.width - n) + s : std::string(s);
            } else {
                field = format_number(w.sum, cols[c].decimals, w.width);
            }
            line += " " + field;
        }
        line += rule_text(0, 0) + "\n";
        std::fputs(line.c_str(), file);
    }

    std::fputs("#END_OF_TEXT\n", file);
    if (!(flags & TABLE_KEEP_Y_POSITION)) ZAZ_setYPositionCM(file, 1, -0.4f);

    // Footnotes.
    if (!ts().footnotes.empty()) {
        double left = zaz_left_margin();
        ZAZ_reserveSpaceCM(file, static_cast<float>(ts().footnotes.size() * 0.286));
        ZAZ_setYPositionCM(file, 1, -0.114f);
        for (const Footnote& f : ts().footnotes)
            if (f.uses > 0)
                zaz_write_note_line(file, "%s%s%s %s", MK_SUPERSCRIPT, f.mark.c_str(), MK_RESET,
                                    f.text.c_str());
        ZAZ_setYPositionCM(file, 1, 0.228f);
        zaz_set_left_margin(file, left);
    }

    // Notes.
    if (note_count > 0 && notes) {
        ZAZ_reserveSpaceCM(file, static_cast<float>(note_count * 0.286));
        ZAZ_setYPositionCM(file, 1, -0.19f);
        for (int i = 0; i < note_count; ++i)
            zaz_write_note_text(file, notes[i]);
        ZAZ_setYPositionCM(file, 1, 0.19f);
    }

    if (flags & TABLE_PAGE_FLAGS_640) ZAZ_setFlags(file, ZAZ_PAGE_FLAGS_NORMAL);
}

int zaz_register_footnote(int key, const char* mark, const char* text) {
    std::string m = std::string(mark ? mark : "").substr(0, 9);
    for (const Footnote& f : ts().footnotes)
        if (f.key == key || f.mark == m) return 0;
    Footnote f;
    f.key = key;
    f.mark = m;
    f.text = std::string(text ? text : "").substr(0, 199);
    ts().footnotes.push_back(f);
    return static_cast<int>(ts().footnotes.size());
}

int zaz_footnote_count() {
    return static_cast<int>(ts().footnotes.size());
}

void zaz_clear_footnotes() {
    ts().footnotes.clear();
}

void zaz_init_table_options(TableOptions* options, int nrows) {
    if (!options) return;
    *options = TableOptions{};
    options->row_enable.assign(static_cast<std::size_t>(std::max(nrows, 0)), 1);
}

void zaz_write_table_with_options(std::FILE* file, int nrows, int ncols, const TableColumn* columns,
                                  const TableOptions* options) {
    TableOptions defaults;
    if (!options) {
        zaz_init_table_options(&defaults, nrows);
        options = &defaults;
    }
    ts().mid_rule_rows = options->mid_rule_rows;
    ts().governing_column = options->governing_column;
    std::vector<const char*> notes;
    for (const std::string& n : options->notes)
        notes.push_back(n.c_str());
    int note_count = std::min(options->note_count, static_cast<int>(notes.size()));
    // Row arrays shorter than the table count as enabled rows without rules.
    std::vector<int> enable(static_cast<std::size_t>(std::max(nrows, 0)), 1);
    for (std::size_t i = 0; i < enable.size() && i < options->row_enable.size(); ++i)
        enable[i] = options->row_enable[i];
    std::vector<int> rules;
    if (!options->row_rule.empty()) {
        rules.assign(enable.size(), 0);
        for (std::size_t i = 0; i < rules.size() && i < options->row_rule.size(); ++i)
            rules[i] = options->row_rule[i];
    }
    ZazTabelle(file, ncols, nrows, columns, enable.data(), rules.empty() ? nullptr : rules.data(),
               0, options->flags, nullptr, nullptr, note_count, notes.data());
    ts().mid_rule_rows.clear();
    ts().governing_column = -1;
}

void zaz_free_table_options(TableOptions* options) {
    if (options) options->row_enable.clear();
}
