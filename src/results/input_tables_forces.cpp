// The force tables of the print list: the user's design combinations of the collar beam and of
// the rafter at its lower and upper cut edge, repeated as entered.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "printlist/headings.h"
#include "printlist/table.h"
#include "results/combinations.h"
#include "results/input_tables.h"
#include "util/codepage.h"
#include "util/program_state.h"
#include "util/tamo.h"

namespace {

constexpr const char* SOURCE = "results";
constexpr std::size_t FLAG_ROW = 2;     // "*" or " " and the terminator
constexpr std::size_t COMMENT_ROW = 60; // a whole comment and the terminator
constexpr int TABLE_COLUMNS = 10;

// A zero-filled block of the tracked allocation, freed with its owner. Even an empty table gets
// a block of one element, so that exhausted memory is the only failure.
template <typename T> class TrackedBlock {
public:
    TrackedBlock(std::size_t count, const char* object) : object_(object) {
        std::size_t bytes = std::max<std::size_t>(count, 1) * sizeof(T);
        data_ = static_cast<T*>(
            mem_check_or_abort(mem_realloc(SOURCE, __LINE__, object_, nullptr, bytes)));
        std::memset(static_cast<void*>(data_), 0, bytes);
    }
    ~TrackedBlock() { mem_free(SOURCE, __LINE__, object_, data_); }
    TrackedBlock(const TrackedBlock&) = delete;
    TrackedBlock& operator=(const TrackedBlock&) = delete;
    T* get() const { return data_; }
    T& operator[](std::size_t i) const { return data_[i]; }

private:
    const char* object_;
    T* data_ = nullptr;
};

bool not_zero(double v) {
    return !(v > -1e-5 && v < 1e-5);
}

// The collar-beam table lists N and V only; its M is never looked at.
bool collar_row(const LoadCombination& c) {
    return c.used != 0 && (not_zero(c.N) || not_zero(c.V));
}

bool table_row(const LoadCombination& c, bool collar) {
    return collar ? collar_row(c) : combination_is_valid(c);
}

// Rows of a table: used groups 0 to 9, their combinations 0 to 999 in order.
template <typename F> void for_each_row(const LoadTable& table, bool collar, F&& visit) {
    for (const LoadGroup& g : table.groups) {
        if (g.header.used == 0) continue;
        for (const LoadCombination& c : g.combinations)
            if (table_row(c, collar)) visit(g.header, c);
    }
}

int count_rows(const LoadTable& table, bool collar) {
    int n = 0;
    for_each_row(table, collar, [&](const LoadGroupHeader&, const LoadCombination&) { ++n; });
    return n;
}

// The value arrays of one printed table, one element per row.
struct ForceRows {
    explicit ForceRows(std::size_t n)
        : m(n, "M"), n_(n, "N"), v(n, "V"), dm(n, "dM"), kmod(n, "kmod"), flags(n * FLAG_ROW, "A"),
          comments(n * COMMENT_ROW, "Kommentar") {}
    TrackedBlock<double> m, n_, v, dm, kmod;
    TrackedBlock<char> flags, comments;
};

// Fills the rows; c is the notch depth in cm.
void fill_rows(const LoadTable& table, bool collar, double c, ForceRows* rows) {
    std::size_t r = 0;
    for_each_row(table, collar, [&](const LoadGroupHeader& h, const LoadCombination& comb) {
        rows->m[r] = comb.M;
        rows->n_[r] = comb.N;
        rows->v[r] = comb.V;
        rows->dm[r] = c * comb.N / 200.0; // offset moment N c/2: kN x cm / 200 -> kNm
        rows->kmod[r] = h.kmod;
        rows->flags[r * FLAG_ROW] = comb.accidental ? '*' : ' ';
        std::size_t length = strnlen(comb.comment, COMMENT_LENGTH);
        std::memcpy(&rows->comments[r * COMMENT_ROW], comb.comment, length);
        ++r;
    });
}

void set_column(TableColumn* col, const std::string& header, const char* kind, int width,
                int decimals, const void* values) {
    col->header1 = "";
    col->header2 = header;
    col->kind = kind;
    col->width = width;
    col->decimals = decimals;
    col->values = values;
    col->factor = 1.0;
}

// The columns after the forces: kmod, "A" and the comment, from column i on.
int set_tail_columns(std::vector<TableColumn>* cols, int i, const ForceRows& rows) {
    set_column(&(*cols)[i++], "k╬\\mod╬r"_cp437.c_str(), "-", 5, 2, rows.kmod.get());
    set_column(&(*cols)[i++], "A", "TXT", 2, 0, rows.flags.get());
    set_column(&(*cols)[i++], "Kommentar", "TXT", 60, 0, rows.comments.get());
    return i;
}

const char* const ACCIDENTAL_NOTE = "* in Spalte A bei außergewöhnlicher Kombination"_cp437.c_str();
const char* const ACCIDENTAL_NOTE_BLANK =
    "* in Spalte A bei außergewöhnlicher Kombination "_cp437.c_str();

void write_offset_moment_note(std::FILE* file) {
    zaz_write_note_line(file, "Versatzmoment aus Einkerbung %sM╬\\d╬r = N╬\\d╬r c/2"_cp437.c_str(),
                        std::string(1, cp437::DELTA_GLYPH).c_str());
}

enum class RafterEdge { LOWER, UPPER };

int write_rafter_table(std::FILE* file, const LoadTable& table, RafterEdge edge, double c) {
    int n = count_rows(table, false);
    if (n == 0 || !file) return n;
    const bool offset = c > 0;
    zaz_write_heading(file, 2, "%s",
                      edge == RafterEdge::LOWER
                          ? " Schnittgrößenkombinationen Sparren unteres Schnittufer"_cp437.c_str()
                          : " Schnittgrößenkombinationen Sparren oberes Schnittufer"_cp437.c_str());

    ForceRows rows(static_cast<std::size_t>(n));
    fill_rows(table, false, c, &rows);
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(TABLE_COLUMNS, &cols);
    int i = 0;
    set_column(&cols[i++], "Nr", "ZZ", 3, 0, nullptr);
    set_column(&cols[i++], "M╬\\d╬r"_cp437.c_str(), "kNm", 7, 2, rows.m.get());
    set_column(&cols[i++], "N╬\\d╬r"_cp437.c_str(), "kN", 7, 2, rows.n_.get());
    set_column(&cols[i++], "V╬\\d╬r"_cp437.c_str(), "kN", 7, 2, rows.v.get());
    if (offset)
        set_column(&cols[i++], std::string(1, cp437::DELTA_GLYPH) + "M╬\\d╬r"_cp437.c_str(), "kNm",
                   7, 2, rows.dm.get());
    i = set_tail_columns(&cols, i, rows);
    ZazTabelle(file, i, n, cols.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);

    if (edge == RafterEdge::LOWER) {
        if (offset) write_offset_moment_note(file);
        zaz_write_note_line(file, "%s", ACCIDENTAL_NOTE);
    } else {
        zaz_write_note_line(file, "%s", ACCIDENTAL_NOTE_BLANK);
        if (offset) write_offset_moment_note(file);
    }
    return n;
}

} // namespace

void write_collar_beam_forces_table(const RunInput& ri, std::FILE* file) {
    if (!file) return;
    const LoadTable& table = ri.collar_forces;
    zaz_write_heading(file, 2, "%s", " Schnittgrößenkombinationen Kehlbalken"_cp437.c_str());
    int n = count_rows(table, true);
    ForceRows rows(static_cast<std::size_t>(n));
    fill_rows(table, true, 0.0, &rows);
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(TABLE_COLUMNS, &cols);
    int i = 0;
    set_column(&cols[i++], "Nr", "ZZ", 3, 0, nullptr);
    set_column(&cols[i++], "N╬\\d╬r"_cp437.c_str(), "kN", 7, 2, rows.n_.get());
    set_column(&cols[i++], "V╬\\d╬r"_cp437.c_str(), "kN", 7, 2, rows.v.get());
    i = set_tail_columns(&cols, i, rows);
    ZazTabelle(file, i, n, cols.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    zaz_write_note_line(file, "%s", ACCIDENTAL_NOTE_BLANK);
}

int write_rafter_lower_forces_table(const RunInput& ri, std::FILE* file) {
    return write_rafter_forces_table(file, ri.rafter_lower_forces, 1, ri.in.notch_depth);
}

int write_rafter_upper_forces_table(const RunInput& ri, std::FILE* file) {
    return write_rafter_forces_table(file, ri.rafter_upper_forces, 0, ri.in.notch_depth);
}

int write_rafter_forces_table(std::FILE* file, const LoadTable& table, int lower,
                              double notch_depth_cm) {
    return write_rafter_table(file, table, lower ? RafterEdge::LOWER : RafterEdge::UPPER,
                              notch_depth_cm);
}
