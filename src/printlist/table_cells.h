// What the table writer's files share: a column's kind and work (its values, width and marks),
// the texts of single cells and the small tests every file of it makes on a value. Internal to
// the table writer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/zaz_layout.h"
#include "printlist/table.h"
#include "printlist/writer_state.h"
#include "util/numbers.h"

namespace table_detail {

constexpr int MAX_FIELD_WIDTH = 255; // characters of one cell field
constexpr int TEXT_CELL_LIMIT = 999;

inline TableWriterState& ts() {
    return print_writer_state().table;
}

enum class Kind { TEXT, CHAR, BARS, ROW_NUMBER, NUMERIC };

inline bool equals_at(double value, double target, int decimals) {
    return round_decimals(value - target, decimals) == 0;
}

// The sentinels lie at 1e100 and beyond: a value below half of that is none of them (its
// difference to each is far from 0 at any rounding), which spares every ordinary cell the
// rounding.
inline bool below_sentinels(double v) {
    return std::fabs(v) < 5e99;
}

inline double value_at(const TableColumn& c, int r) {
    if (!c.values) return 0;
    double v;
    const char* base = static_cast<const char*>(c.values);
    std::size_t offset = static_cast<std::size_t>(r) *
                         (c.stride > 0 ? static_cast<std::size_t>(c.stride) : sizeof(double));
    std::memcpy(&v, base + offset, sizeof v);
    return v;
}

std::string blanks(int n);
std::string format_number(double value, int decimals, int width);

// The numbers of a numeric column by row: the caller's array itself when its doubles lie one
// after the other, else a copy.
class ColumnValues {
  public:
    void take(const TableColumn& c, int nrows) {
        const auto n = static_cast<std::size_t>(std::max(nrows, 0));
        if (c.values && (c.stride <= 0 || c.stride == static_cast<int>(sizeof(double))) &&
            reinterpret_cast<std::uintptr_t>(c.values) % alignof(double) == 0) {
            outside_ = static_cast<const double*>(c.values);
            size_ = n;
            return;
        }
        outside_ = nullptr;
        copy_.resize(n);
        for (std::size_t r = 0; r < n; ++r)
            copy_[r] = value_at(c, static_cast<int>(r));
        size_ = n;
    }
    // Only row `row` is wanted: the others are 0.
    void take_row(const TableColumn& c, int row) {
        outside_ = nullptr;
        copy_.assign(static_cast<std::size_t>(row) + 1, 0.0);
        copy_[static_cast<std::size_t>(row)] = value_at(c, row);
        size_ = copy_.size();
    }
    const double* data() const { return outside_ ? outside_ : copy_.data(); }
    std::size_t size() const { return size_; }
    double operator[](std::size_t r) const { return data()[r]; }

  private:
    const double* outside_ = nullptr;
    std::vector<double> copy_;
    std::size_t size_ = 0;
};

struct ColumnWork {
    Kind kind = Kind::NUMERIC;
    bool dash_for_zero = false; // an area column: a zero prints as a dash
    int width = 0;
    std::string unit;
    bool footnotes = false;     // footnote marks follow the cells
    ColumnValues values;        // numeric columns
    std::vector<char> underline; // by row; empty when the column marks no extreme
    std::vector<char> bold;      // by row; empty when the column marks no extreme
    bool marked = false;         // some cell of the column is underlined or bold
    std::vector<int> extreme_rows; // the rows underline and bold mark (each at most twice)
    // Numbers and row numbers without footnotes: ordinary values are written in the row loop.
    bool quick = false;
    FixedFieldWriter write_field = nullptr;
    bool has_sum = false;
    double sum = TableSentinel::NONE;
};

int longest_footnote_mark();

inline bool footnotes_apply(const TableColumn& c) {
    return c.footnote_keys && !ts().footnotes.empty();
}

// One cell's text: its leading blank, the field and the footnote mark, underlined or bold.
std::string cell_text(const TableColumn& c, const ColumnWork& w, int r, bool underline, bool bold);
// The mark-up of a rule across the table, at top and bottom as given.
std::string rule_text(double top, double bottom);

} // namespace table_detail
