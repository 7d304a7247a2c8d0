#include "printlist/table_rows.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/fixed_field.h"
#include "platform/base/zaz_layout.h"
#include "printlist/exact_copy.h"
#include "printlist/printlist_format.h"
#include "printlist/writer_state.h"
#include "util/numbers.h"

namespace table_detail {

namespace {

// Where the rows of a table go: straight into the list's own stdio buffer. Its room is filled
// as putc_unlocked fills it (the put area of the C library's FILE), so the rows are not gathered
// elsewhere and copied into that buffer again; the buffer goes to the file as any other text of
// the list does, with the stream's own error state, and a failed write is told where the list is
// closed. Where the stream offers less room than asked for (its buffer is full, the stream is not
// buffered or not yet written, another C library), what is asked goes into a scratch area that
// commit() hands to fwrite. Every room() is followed by its commit() before the next room().
class RowSink {
public:
    explicit RowSink(std::FILE* file) : file_(file) {}
    RowSink(const RowSink&) = delete;
    RowSink& operator=(const RowSink&) = delete;

    // Room for n more characters; commit() says how many were written. (Inline where the stream
    // has the room, as in nearly every row.)
    [[gnu::always_inline]] char* room(std::size_t n) {
#if defined(__GLIBC__)
        if (stream_room() >= n) [[likely]]
            return file_->_IO_write_ptr;
#endif
        return room_elsewhere(n);
    }
    void commit(std::size_t n) {
        if (in_scratch_) [[unlikely]] {
            in_scratch_ = false;
            if (n > 0) std::fwrite(scratch_.data(), 1, n, file_);
            return;
        }
#if defined(__GLIBC__)
        file_->_IO_write_ptr += n;
#endif
    }
    void append(const char* text, std::size_t n) {
        std::memcpy(room(n), text, n);
        commit(n);
    }
    void append(const std::string& text) { append(text.data(), text.size()); }
    void put(char c) {
        *room(1) = c;
        commit(1);
    }

private:
    // room() where the stream's buffer has less room than asked for.
    [[gnu::noinline]] char* room_elsewhere(std::size_t n) {
#if defined(__GLIBC__)
        // A buffer that has something in it is written out, so that its whole length is free.
        if (file_->_IO_write_ptr != file_->_IO_write_base) {
            std::fflush(file_);
            if (stream_room() >= n) return file_->_IO_write_ptr;
        }
#endif
        if (scratch_.size() < n) scratch_.resize(n);
        in_scratch_ = true;
        return scratch_.data();
    }
#if defined(__GLIBC__)
    // A line-buffered or unbuffered stream keeps the end of its put area at the start of its
    // buffer, behind the put position: no room.
    std::size_t stream_room() const {
        const std::ptrdiff_t room = file_->_IO_write_end - file_->_IO_write_ptr;
        return room > 0 ? static_cast<std::size_t>(room) : 0;
    }
#endif
    std::FILE* file_;
    std::vector<char> scratch_;
    bool in_scratch_ = false;
};

constexpr std::size_t MARK_SIZE = 2; // MK_UNDERLINE, MK_BOLD and MK_RESET

// A text cell without footnote marks: the text cut to the field, its mark-up pairs made up for
// with blanks behind it. Written in one pass: the characters up to the room, the end of the row
// or its zero; only a text with the mark-up byte is measured for its hidden characters.
// Where the rows of a text column lie: row r at values + r * step, at most row_size characters.
struct TextRows {
    const char* values = nullptr;
    std::size_t row_size = 1;
    std::size_t step = 1;
};

TextRows text_rows_of(const TableColumn& c) {
    TextRows t;
    t.values = static_cast<const char*>(c.values);
    t.row_size = static_cast<std::size_t>(std::max({c.width, c.decimals, 1}));
    t.step = c.stride > 0 ? static_cast<std::size_t>(c.stride) : t.row_size;
    return t;
}

// The room a text cell of a field of width characters may take: the text takes at most width - 1
// characters, its hidden ones at most as many again.
std::size_t text_cell_room(int width) {
    return 2 + 2 * static_cast<std::size_t>(std::max(width - 1, 0));
}

// Writes the cell at out (text_cell_room(width) characters) and returns its length.
std::size_t put_text_cell(char* out, const TextRows& t, int width, int r) {
    const std::size_t room = static_cast<std::size_t>(std::max(width - 1, 0));
    out[0] = ' ';
    out[1] = ' ';
    char* text = out + 2;
    std::size_t n = 0;
    bool markup = false;
    if (t.values) {
        const std::size_t row_size = t.row_size;
        const char* row = t.values + static_cast<std::size_t>(r) * t.step;
        if (row_size > static_cast<std::size_t>(TEXT_CELL_LIMIT) &&
            strnlen(row, row_size) > static_cast<std::size_t>(TEXT_CELL_LIMIT))
            row = "?????";
        const std::size_t limit = std::min(room, row_size);
        for (; n < limit && row[n]; ++n) {
            text[n] = row[n];
            markup |= row[n] == '\xCE';
        }
    }
    if (n > 0 && text[n - 1] == '\xCE') text[n - 1] = ' ';
    std::size_t hidden = 0;
    if (markup) {
        char measured[TEXT_CELL_LIMIT + 1];
        std::memcpy(measured, text, n);
        measured[n] = '\0';
        hidden = n - static_cast<std::size_t>(MT_String_Length(measured));
    }
    for (std::size_t k = n; k < room + hidden; ++k)
        text[k] = ' ';
    return 2 + room + hidden;
}

void append_text_cell(RowSink& line, const TextRows& t, int width, int r) {
    line.commit(put_text_cell(line.room(text_cell_room(width)), t, width, r));
}

// Appends one cell to the row's line. An ordinary number (no sentinel, no dash for a zero area,
// no footnote) and a text without footnote marks are written straight into the line; every
// other cell goes through cell_text.
void append_cell(RowSink& line, const TableColumn& c, const ColumnWork& w, int r, bool underline,
                 bool bold) {
    double value = 0;
    if (w.kind == Kind::NUMERIC) [[likely]] {
        const double v = w.values[static_cast<std::size_t>(r)];
        if ((!below_sentinels(v) && zaz_sentinel_text(v)) ||
            (w.dash_for_zero && v > -1e-8 && v < 1e-8)) {
            line.append(cell_text(c, w, r, underline, bold));
            return;
        }
        value = v * c.factor;
    } else if (w.kind == Kind::ROW_NUMBER) {
        value = static_cast<double>(r + std::max(c.decimals, 1));
    } else {
        if (w.kind == Kind::TEXT && !w.footnotes)
            append_text_cell(line, text_rows_of(c), w.width, r);
        else
            line.append(cell_text(c, w, r, underline, bold));
        return;
    }
    if (w.footnotes) {
        line.append(cell_text(c, w, r, underline, bold));
        return;
    }
    const int decimals = w.kind == Kind::ROW_NUMBER ? 0 : c.decimals;
    char* out = line.room(1 + MARK_SIZE + FIXED_FIELD_SIZE + MARK_SIZE);
    std::size_t n = 0;
    out[n++] = ' ';
    const char* mark = underline ? MK_UNDERLINE : bold ? MK_BOLD : nullptr;
    if (mark) {
        std::memcpy(out + n, mark, MARK_SIZE);
        n += MARK_SIZE;
    }
    n += static_cast<std::size_t>(format_fixed_field(value, decimals, w.width, out + n));
    if (mark) {
        std::memcpy(out + n, MK_RESET, MARK_SIZE);
        n += MARK_SIZE;
    }
    line.commit(n);
}


// A text cell of a field of at most KEPT_TEXT_ROOM characters is kept for the next row of its
// column (its blanks and text take at most 2 + 2 room characters).
constexpr std::size_t KEPT_TEXT_ROOM = 31;
constexpr std::size_t KEPT_TEXT_CELL = 2 + 2 * KEPT_TEXT_ROOM;

// How the row loop writes the cells of a column, planned once per table.
struct CellPlan {
    enum How : unsigned char {
        PLAIN_2,      // a plain number (as below) of 2 decimals and the factor 1
        PLAIN_4,      // a plain number of 4 decimals and the factor 1
        PLAIN_NUMBER, // a number without marks, footnotes and dashes for zero
        NUMBER,       // a number of a column with underlined or bold cells, or dashes for zero
        ROW_NUMBER,   // the row number, without footnotes
        TEXT,         // a text without footnotes
        OTHER,        // every other cell: through append_cell
        END,          // behind the last column: the row is complete
    };
    // How a cell of the column is written in the row at hand: in a row without a mark in any of
    // its cells as plain_row says, in a row with one as marked_row says (the row loop sets it
    // for the marked columns at the start of such a row and back at its end). A marked column's
    // numbers are plain numbers where the row has no mark.
    How how = OTHER;
    How plain_row = OTHER;
    How marked_row = OTHER;
    bool marked = false;    // some cell of the column is underlined or bold
    bool marks_now = false; // the row at hand has a mark and the column is marked
    bool dash_for_zero = false;
    int width = 0;
    std::size_t cell_length = 1; // of a number cell without marks: the blank and the field
    int decimals = 0;
    int first_row_number = 1;
    double factor = 1.0;
    const double* values = nullptr;
    FixedFieldWriter write_field = nullptr;
    fixed_digits::FieldLimits limits; // of the field, for 2, 4 or 0 decimals
    // The column and its work, for the cells off the number path (the row loop then walks the
    // plans alone).
    const TableColumn* column = nullptr;
    const ColumnWork* work = nullptr;
    TextRows text;
    // The last short field written in the column and its digits and sign (2 q + sign; none yet:
    // no q is that large): the next cell of the same digits and sign copies it. The forces of
    // neighbouring fasteners mostly print alike.
    std::uint64_t last_key = ~std::uint64_t{0};
    char last_field[fixed_digits::SHORT_FIELD] = {};
    // The least and the largest value of the column (before the factor) that gave the last key,
    // or, with a factor of 1, every value of that key once it came back from outside: every
    // value between them gives it too (none while they are NaN). The digits are rounded from
    // |value * factor| * 10^D, a product that never falls as |value| grows, and both ends round
    // to the key's digits, so no value between them rounds to other digits; the sign is that of
    // both ends, or the field has none where the range holds zero (its digits are all zero). A
    // value in the range takes the last field without a look at its digits, and is no sentinel,
    // as neither end is.
    // (The two ends are not neighbours: as neighbours, the compiler makes the pair of a new range
    // in one register before the range test, two instructions for every cell.)
    double same_low = std::numeric_limits<double>::quiet_NaN();
    // With 2 or more decimals: the key of the last field with its last two digits zero
    // (2 (q - q % 100) + sign; none yet: 2^63, which no key reaches from below by less than 200).
    // A key k of the same sign and the same other digits lies 0, 2, ..., 198 above it, and k's
    // field differs from the last one in its last two characters only, the last two decimals:
    // the pair at PAIRS + (k - base key).
    std::uint64_t last_base_key = std::uint64_t{1} << 63;
    double same_high = std::numeric_limits<double>::quiet_NaN();
    // Where the value is the raw one, with 2 or 4 decimals: every value whose field differs from
    // the last one in its last two characters at most (fixed_digits::hundred_values of the last
    // base key), for the blocks; none (NaN) until a block works them out.
    double hundred_low = std::numeric_limits<double>::quiet_NaN();
    double hundred_high = std::numeric_limits<double>::quiet_NaN();
    // The keys changed in most rows of the column's last block (number_column's CHANGING).
    bool keys_change = false;
    // A text column: the characters of the last cell written (-1: none kept) and the text they
    // were made from, its first characters up to its end or the room of the field.
    int last_cell_length = -1;
    // A row number column: the number whose short field last_field holds (none yet: -2).
    long long last_number = -2;
    char last_cell[KEPT_TEXT_CELL] = {};
    char last_text[KEPT_TEXT_ROOM + 1] = {};
    // The first characters of that text up to the limit as one word, where last_word_kept.
    std::uint64_t last_word = 0;
    bool last_word_kept = false;
    // The bytes of a row's first word that make that word (the limit's characters).
    std::uint64_t word_mask = 0;
    // Every value beyond the sentinels' bound (5e99) times the factor is at least 5e19, beyond
    // the short field's 2^52: the short field tells such values off by itself.
    bool short_takes_no_sentinel = false;
    // The factor is 1: a value is its raw value, bit for bit.
    bool raw_is_value = false;
};

// The short field of the usual table number with D decimals, copied from the column's last one
// where the digits and the sign are the same (the field is a function of them, D and the width).
// value is the column's value raw times the column's factor.
template <int D>
[[gnu::always_inline]] inline int short_field_repeating(CellPlan& p, double raw, double value,
                                                        char* out) {
    const int width = p.width; // (read once: the stores of characters below may alias it)
    std::uint64_t q;
    bool sign;
    if (!fixed_digits::short_field_key<D>(value, p.limits, q, sign)) return -1;
    const std::uint64_t key = 2 * q + (sign ? 1 : 0);
    if (key == p.last_key) {
        std::memcpy(out, p.last_field, sizeof p.last_field);
        // The key came back from outside the range: where raw is the value, the range becomes
        // every value of the key (its digits' magnitudes, on the sign's side, across zero for
        // the digits 0), so that the rest of its run takes the field without rounding.
        if (p.raw_is_value) {
            double low, high;
            fixed_digits::digits_magnitudes<D>(q, low, high);
            p.same_low = sign || q == 0 ? -high : low;
            p.same_high = sign ? -low : high;
        } else {
            p.same_low = std::min(p.same_low, raw);
            p.same_high = std::max(p.same_high, raw);
        }
        return width;
    }
    p.last_key = key;
    p.same_low = raw;
    p.same_high = raw;
    if constexpr (D >= 2) {
        // put_short_field writes the last two decimals, q % 100, as the field's last two
        // characters; every other character follows from q / 100 (the other decimals and the
        // whole part) and the sign. An odd difference is a sign that differs: rotated, it is
        // larger than any pair.
        const std::uint64_t above_base = std::rotr(key - p.last_base_key, 1);
        if (above_base < 100) {
            std::uint16_t pair;
            std::memcpy(&pair, fixed_digits::PAIRS + 2 * above_base, 2);
            std::memcpy(out, p.last_field, sizeof p.last_field);
            std::memcpy(out + width - 2, &pair, 2);
            std::memcpy(p.last_field + width - 2, &pair, 2);
#ifndef NDEBUG
            char check[fixed_digits::SHORT_FIELD];
            fixed_digits::put_short_field<D>(q, sign, width, check);
            assert(std::memcmp(check, out, sizeof check) == 0);
#endif
            return width;
        }
        // q is below 10^9 here.
        p.last_base_key = key - 2 * std::uint64_t{static_cast<std::uint32_t>(q) % 100};
        p.hundred_low = std::numeric_limits<double>::quiet_NaN();
        p.hundred_high = std::numeric_limits<double>::quiet_NaN();
    }
    fixed_digits::put_short_field<D>(q, sign, width, out);
    std::memcpy(p.last_field, out, sizeof p.last_field);
    return width;
}

// The row number's short field (no marks), from the last one where the number follows it: the
// digits of number - 1 counted up by one, right-aligned in the field's blanks. Only a number
// below the field's limit takes this road, so the carry never runs past the field's left end,
// and the field is the one put_short_field<0> writes for it.
[[gnu::always_inline]] inline bool next_row_number(CellPlan& p, long long number, char* out) {
    // (A negative number, read unsigned, lies beyond the limit.)
    if (number != p.last_number + 1 || static_cast<std::uint64_t>(number) >= p.limits.plain)
        return false;
    int k = p.width - 1;
    while (p.last_field[k] == '9') // (a blank or another digit stops it within the field)
        p.last_field[k--] = '0';
    assert(k >= 0);
    p.last_field[k] = p.last_field[k] == ' ' ? '1' : static_cast<char>(p.last_field[k] + 1);
    p.last_number = number;
    p.last_key = 2 * static_cast<std::uint64_t>(number); // the field's digits, no sign
    std::memcpy(out, p.last_field, sizeof p.last_field);
#ifndef NDEBUG
    char check[fixed_digits::SHORT_FIELD];
    fixed_digits::put_short_field<0>(static_cast<std::uint64_t>(number), false, p.width, check);
    assert(std::memcmp(check, out, sizeof check) == 0);
#endif
    return true;
}

// The field of a number, raw times the column's factor being value: the usual decimals of the
// tables (and the row numbers) inline (put_short_number; -1 where the short field does not take
// the number), the rest through the column's writer.
[[gnu::always_inline]] inline int put_short_number(CellPlan& p, double raw, double value,
                                                   char* out) {
    return p.decimals == 2   ? short_field_repeating<2>(p, raw, value, out)
           : p.decimals == 4 ? short_field_repeating<4>(p, raw, value, out)
           : p.decimals == 0 ? short_field_repeating<0>(p, raw, value, out)
                             : -1;
}

[[gnu::always_inline]] inline int put_number(CellPlan& p, double raw, double value, char* out) {
    int n = put_short_number(p, raw, value, out);
    if (n < 0) n = p.write_field(value, p.width, out);
    return n;
}

// A text cell without footnote marks, as append_text_cell writes it, copied from the column's
// last cell where the text is the same. The cell is a function of the text's characters up to its
// end or the field's room (limit), and of the field: the text is cut at the room, measured for
// its mark-up up to there, and a row is replaced by "?????" only where the row size exceeds
// TEXT_CELL_LIMIT, which a kept column's rows never do.
void append_text_cell_repeating(RowSink& line, CellPlan& p, int r) {
    const TextRows& t = p.text;
    const std::size_t room = static_cast<std::size_t>(std::max(p.width - 1, 0));
    if (!t.values || room > KEPT_TEXT_ROOM ||
        t.row_size > static_cast<std::size_t>(TEXT_CELL_LIMIT)) {
        append_text_cell(line, t, p.width, r);
        return;
    }
    const char* row = t.values + static_cast<std::size_t>(r) * t.step;
    const std::size_t limit = std::min(room, t.row_size);
    // Rows of at least 8 characters and a limit of at most 8: the first limit characters read as
    // one word, kept for the row loop, which copies the cell above where the next row's word is
    // the same (a stricter test than the one below, which stops at the end of the text).
    std::uint64_t word = 0;
    const bool by_word =
        std::endian::native == std::endian::little && t.row_size >= 8 && limit <= 8;
    if (by_word) {
        std::memcpy(&word, row, 8);
        word &= p.word_mask;
    }
    p.last_word = word;
    p.last_word_kept = by_word;
    if (p.last_cell_length >= 0) {
        // The same text: the same characters up to the end of both, or up to the limit.
        bool same = true;
        for (std::size_t k = 0; k < limit; ++k) {
            const char c = row[k];
            if (c != p.last_text[k]) {
                same = false;
                break;
            }
            if (c == '\0') break;
        }
        if (same) { // (all of the kept room copied: one fixed copy)
            std::memcpy(line.room(KEPT_TEXT_CELL), p.last_cell, KEPT_TEXT_CELL);
            line.commit(static_cast<std::size_t>(p.last_cell_length));
            return;
        }
    }
    char* out = line.room(text_cell_room(p.width));
    const std::size_t length = put_text_cell(out, t, p.width, r);
    std::memcpy(p.last_cell, out, length);
    line.commit(length);
    p.last_cell_length = static_cast<int>(length);
    const std::size_t n = strnlen(row, limit);
    std::memcpy(p.last_text, row, n);
    p.last_text[n] = '\0'; // (read only below the limit: where n is the limit, never)
}

CellPlan::How how_of(const ColumnWork& w) {
    if (w.kind == Kind::TEXT && !w.footnotes) return CellPlan::TEXT;
    if (!w.quick) return CellPlan::OTHER;
    if (w.kind == Kind::ROW_NUMBER) return CellPlan::ROW_NUMBER;
    return w.marked || w.dash_for_zero ? CellPlan::NUMBER : CellPlan::PLAIN_NUMBER;
}

// Room that one number cell may take: the blank, the marks and the field.
constexpr std::size_t NUMBER_CELL_ROOM = 1 + MARK_SIZE + FIXED_FIELD_SIZE + MARK_SIZE;
static_assert(KEPT_TEXT_CELL <= NUMBER_CELL_ROOM);

// Rows a block at a time. Where every cell of a table's unmarked rows is a plain number of a
// short field (0, 2 or 4 decimals), a row number or a text kept for the row below, every such
// row has the same cells' lengths, and a run of those rows is written column by column: each
// column's pass walks the rows with its plan's state in registers and without the dispatch per
// cell. A pass stops at the first cell it does not take (a number beyond its short field, a row
// number that does not follow, another text); the block then ends before that row, which the
// row loop writes. The passes keep each plan's state as the row loop does (the last field, its
// key and range): a state that a pass carried past the block's end still describes its own
// last field, so any later row may use it.
constexpr std::size_t BLOCK_ROWS = 128;

// How a pass puts a cell (blank and field, at most 16 characters) into its row: as 16
// characters from the cell's start, the rest overwritten by the cells after it (LEFT); as 16
// characters ending with the cell, blanks before it that the cells before it overwrite (RIGHT);
// or exactly its characters (EXACT).
enum class Put : unsigned char { LEFT, RIGHT, EXACT };

// A number column's last field with blanks before it, so that its cell in either of the
// 16-character forms is one load.
struct FieldWithBlanks {
    char blanks[fixed_digits::SHORT_FIELD];
    char field[fixed_digits::SHORT_FIELD];
};

// 16 characters as one value (a vector register where the target has one).
#if defined(__GNUC__)
using Chars16 = char __attribute__((vector_size(16)));
#else
struct Chars16 {
    char c[16];
};
#endif

// The number cells of rows r0 .. r0 + m - 1 of a plain number column at out, one row every
// stride characters; returns the rows written. SCALED: the value is raw times the factor (as the
// row loop's PLAIN_NUMBER), else raw itself (PLAIN_2, PLAIN_4).
// CHANGING (with the hundred values): the column's keys changed in most rows of its last block,
// and the hundred values are looked at first. A value among them is rounded there whether or not
// it lies in the range of alike values, and one of the last key leaves field and range as they
// are (both stay true of it): a column whose last digits change in nearly every row saves the
// test of a range its values hardly meet.
template <int D, Put PUT, bool SCALED, bool CHANGING = false>
std::size_t number_column(CellPlan& p, int r0, std::size_t m, char* out, std::size_t stride) {
    // The column's state as short_field_repeating keeps it, here in registers: every step
    // below is one of short_field_repeating's, on the same values, in the same order.
    double low = p.same_low, high = p.same_high;
    std::uint64_t last_key = p.last_key, base_key = p.last_base_key;
    // The value is the raw one and has 2 or 4 decimals: a value among the hundred values of the
    // base key (hundred_values) has the base key's sign and digits that its field holds; only its
    // digits are rounded (quick_scaled's steps), and a new key differs from the base key in its
    // last two digits: the pair is the one at key - base key.
    constexpr bool HUNDREDS = !SCALED && D >= 2;
    double hundred_low = p.hundred_low, hundred_high = p.hundred_high;
    if constexpr (HUNDREDS)
        if (base_key != std::uint64_t{1} << 63 && !(hundred_low <= hundred_high))
            fixed_digits::hundred_values<D>(base_key / 2, (base_key & 1) != 0, hundred_low,
                                            hundred_high);
    std::uint64_t base_sign = base_key & 1;
    const fixed_digits::FieldLimits limits = p.limits;
    const bool raw_is_value = !SCALED || p.raw_is_value; // (PLAIN_2, PLAIN_4: the factor 1)
    const int width = p.width;
    const auto cell_width = static_cast<std::size_t>(width) + 1;
    FieldWithBlanks last;
    std::memset(last.blanks, ' ', sizeof last.blanks);
    std::memcpy(last.field, p.last_field, sizeof last.field);
    const double* values = p.values + r0;
    const double factor = p.factor;
    // The 16 characters put: from the blank before the field, or ending with the field.
    const char* cell = PUT == Put::RIGHT ? last.blanks + width : last.blanks + 15;
    if constexpr (PUT == Put::RIGHT) out -= 16 - cell_width;
    Chars16 chars;
    std::memcpy(&chars, cell, sizeof chars);
    const auto put_cell = [&](char* o) {
        if constexpr (PUT == Put::EXACT)
            put_exact(o, cell, cell_width);
        else
            std::memcpy(o, &chars, sizeof chars);
    };
    std::size_t k = 0;
#if defined(__SSE2__)
    // From the block's start: the rows four at a time while all four values lie in the range of
    // alike values (the same ordered comparisons, false for NaN), each cell the last one. A column
    // that prints alike for a whole block takes it here; a column whose values change goes on
    // one by one from the first value outside, without trying again.
    {
        const __m128d below = _mm_set1_pd(low), above = _mm_set1_pd(high);
        for (; k + 4 <= m; k += 4, out += 4 * stride) {
            const __m128d a = _mm_loadu_pd(values + k), b = _mm_loadu_pd(values + k + 2);
            const __m128d in =
                _mm_and_pd(_mm_and_pd(_mm_cmple_pd(below, a), _mm_cmple_pd(a, above)),
                           _mm_and_pd(_mm_cmple_pd(below, b), _mm_cmple_pd(b, above)));
            if (_mm_movemask_pd(in) != 3) break;
#ifndef NDEBUG
            for (std::size_t j = k; j < k + 4; ++j) {
                char check[FIXED_FIELD_SIZE];
                const double w = values[j];
                const int length = put_number(p, w, SCALED ? w * factor : w, check);
                assert(length == width && std::memcmp(check, last.field, cell_width - 1) == 0);
            }
#endif
            put_cell(out);
            put_cell(out + stride);
            put_cell(out + 2 * stride);
            put_cell(out + 3 * stride);
        }
    }
#endif
    std::size_t changes = 0;
    for (; k < m; ++k, out += stride) {
        const double v = values[k];
        bool in_hundreds = false;
        if constexpr (CHANGING) in_hundreds = hundred_low <= v && v <= hundred_high;
        if (in_hundreds || !(low <= v && v <= high)) {
            std::uint64_t q, key;
            if constexpr (HUNDREDS && !CHANGING)
                in_hundreds = hundred_low <= v && v <= hundred_high;
            if (in_hundreds) {
                if (!fixed_digits::rounded_product(std::fabs(v) * fixed_digits::POW10_DOUBLE[D],
                                                   q))
                    break;
                key = 2 * q + base_sign;
            } else {
                bool sign;
                if (!fixed_digits::short_field_key<D>(SCALED ? v * factor : v, limits, q, sign))
                    break;
                key = 2 * q + (sign ? 1 : 0);
            }
            const bool sign = (key & 1) != 0;
            if (key == last_key) {
                if (CHANGING && in_hundreds) {
                    // (the field and the range of alike values stay)
                } else if (raw_is_value) {
                    double digits_low, digits_high;
                    fixed_digits::digits_magnitudes<D>(q, digits_low, digits_high);
                    low = sign || q == 0 ? -digits_high : digits_low;
                    high = sign ? -digits_low : digits_high;
                } else {
                    low = std::min(low, v);
                    high = std::max(high, v);
                }
            } else {
                ++changes;
                last_key = key;
                low = v;
                high = v;
                bool pair_only = in_hundreds;
                if constexpr (D >= 2) {
                    if (!pair_only) {
                        pair_only = std::rotr(key - base_key, 1) < 100;
                        if (!pair_only) { // (q is below 10^9 here)
                            base_key =
                                key - 2 * std::uint64_t{static_cast<std::uint32_t>(q) % 100};
                            base_sign = key & 1;
                            if constexpr (HUNDREDS)
                                fixed_digits::hundred_values<D>(q - q % 100, sign, hundred_low,
                                                                hundred_high);
                        }
                    }
                    if (pair_only)
                        std::memcpy(last.field + width - 2, fixed_digits::PAIRS + (key - base_key),
                                    2);
                }
                if (!pair_only) fixed_digits::put_short_field<D>(q, sign, width, last.field);
                std::memcpy(&chars, cell, sizeof chars);
            }
        }
#ifndef NDEBUG
        char check[FIXED_FIELD_SIZE];
        const int length = put_number(p, v, SCALED ? v * factor : v, check);
        assert(length == width && std::memcmp(check, last.field, cell_width - 1) == 0);
#endif
        put_cell(out);
    }
    p.keys_change = 2 * changes > k;
    p.same_low = low;
    p.same_high = high;
    p.last_key = last_key;
    p.last_base_key = base_key;
    p.hundred_low = hundred_low;
    p.hundred_high = hundred_high;
    std::memcpy(p.last_field, last.field, sizeof last.field);
    return k;
}

// The row numbers: the first as the row loop writes it (next_row_number), each further one its
// number's field counted up from the one before, as next_row_number counts it, in a field kept
// here. LEFT here: the blank and 16 characters behind it lie within the row.
template <Put PUT>
std::size_t row_number_column(CellPlan& p, int r0, std::size_t m, char* out, std::size_t stride) {
    const long long first = r0 + static_cast<long long>(p.first_row_number);
    // The blank before the field and the field: a cell of at most 16 characters is put as the
    // first 16 (LEFT) with one store.
    char cell[1 + fixed_digits::SHORT_FIELD];
    char* const field = cell + 1;
    cell[0] = ' ';
    if (m == 0 || !next_row_number(p, first, field)) return 0;
    const auto width = static_cast<std::size_t>(p.width);
    // The rows up to the block's end or the field's limit (first is below it).
    const std::size_t count =
        std::min(m, static_cast<std::size_t>(p.limits.plain - static_cast<std::uint64_t>(first)));
    char* const last_digit = field + width - 1;
    std::size_t k = 0;
    for (;;) {
        if constexpr (PUT == Put::LEFT) {
            if (width < fixed_digits::SHORT_FIELD)
                std::memcpy(out, cell, fixed_digits::SHORT_FIELD);
            else
                std::memcpy(out, cell, sizeof cell);
        } else {
            put_exact(out, cell, width + 1);
        }
        if (++k == count) break;
        if (*last_digit != '9') [[likely]] {
            ++*last_digit; // (a blank is never the last digit)
        } else {
            std::size_t d = width - 1;
            while (field[d] == '9') // (a blank or another digit stops it within the field)
                field[d--] = '0';
            field[d] = field[d] == ' ' ? '1' : static_cast<char>(field[d] + 1);
        }
        out += stride;
#ifndef NDEBUG
        char check[fixed_digits::SHORT_FIELD];
        fixed_digits::put_short_field<0>(static_cast<std::uint64_t>(first) + k, false, p.width,
                                         check);
        assert(std::memcmp(check, field, sizeof check) == 0);
#endif
    }
    const long long last = first + static_cast<long long>(k) - 1;
    std::memcpy(p.last_field, field, fixed_digits::SHORT_FIELD);
    p.last_number = last;
    p.last_key = 2 * static_cast<std::uint64_t>(last);
    return k;
}

// The text column's cells where a row's text is the kept one (its first word the same), each
// the kept cell of length characters.
std::size_t text_column(CellPlan& p, int r0, std::size_t m, char* out, std::size_t stride,
                        std::size_t length) {
    const std::size_t step = p.text.step;
    const std::uint64_t mask = p.word_mask;
    const std::uint64_t kept = p.last_word;
    const char* row = p.text.values + static_cast<std::size_t>(r0) * step;
    std::size_t k = 0;
    if (length >= 8 && length <= 16) { // (the usual short text: two words, kept in registers)
        std::uint64_t head, tail;
        std::memcpy(&head, p.last_cell, 8);
        std::memcpy(&tail, p.last_cell + length - 8, 8);
        for (; k < m; ++k, out += stride, row += step) {
            std::uint64_t word;
            std::memcpy(&word, row, 8);
            if ((word & mask) != kept) break;
            std::memcpy(out, &head, 8);
            std::memcpy(out + length - 8, &tail, 8);
        }
        return k;
    }
    char cell[KEPT_TEXT_CELL];
    std::memcpy(cell, p.last_cell, sizeof cell);
    for (; k < m; ++k, out += stride, row += step) {
        std::uint64_t word;
        std::memcpy(&word, row, 8);
        if ((word & mask) != kept) break;
        put_exact(out, cell, length);
    }
    return k;
}

// Whether a column's cells in rows without marks are ones a pass takes.
bool takes_blocks(const CellPlan& p) {
    switch (p.plain_row) {
    case CellPlan::PLAIN_2:
    case CellPlan::PLAIN_4:
        return p.limits.plain > 0;
    case CellPlan::PLAIN_NUMBER:
        return (p.decimals == 0 || p.decimals == 2 || p.decimals == 4) && p.limits.plain > 0 &&
               p.short_takes_no_sentinel;
    case CellPlan::ROW_NUMBER:
        return p.limits.plain > 0;
    case CellPlan::TEXT: {
        const std::size_t room = static_cast<std::size_t>(std::max(p.width - 1, 0));
        const std::size_t limit = std::min(room, p.text.row_size);
        // As append_text_cell_repeating keeps the text's first word.
        return p.text.values && room <= KEPT_TEXT_ROOM &&
               p.text.row_size <= static_cast<std::size_t>(TEXT_CELL_LIMIT) &&
               std::endian::native == std::endian::little && p.text.row_size >= 8 && limit <= 8;
    }
    default:
        return false;
    }
}

// The cells' places in the rows of a block and the order of the passes. The columns before a
// split are put in order from the left, LEFT where the 16 characters stay within the row; the
// others from the right, RIGHT where the 16 characters begin at or after the split (so that
// whatever a pass puts beyond its cell is put again by a later pass, or is the line end, put
// last); of the splits tried, the one with the fewest EXACT numbers. Worked out once per table
// and again where a kept text has another length.
struct BlockLayout {
    std::size_t row_length = 0; // 0: none yet
    std::vector<std::size_t> at;
    std::vector<Put> put;
    std::vector<int> order;
};

std::size_t cell_length_in_block(const CellPlan& p) {
    return p.plain_row == CellPlan::TEXT ? static_cast<std::size_t>(p.last_cell_length)
                                         : p.cell_length;
}

// The length of every row of a block: its cells (a text column's kept cell) and its line end;
// 0 where a text column keeps no text.
std::size_t block_row_length(std::span<const CellPlan> plans) {
    std::size_t row_length = 1;
    for (const CellPlan& p : plans) {
        if (p.plain_row == CellPlan::TEXT && !p.last_word_kept) return 0;
        row_length += cell_length_in_block(p);
    }
    return row_length;
}

void lay_out_block(std::span<const CellPlan> plans, std::size_t row_length, BlockLayout& l) {
    const std::size_t n = plans.size();
    l.row_length = row_length;
    l.at.assign(n + 1, 0);
    for (std::size_t c = 0; c < n; ++c)
        l.at[c + 1] = l.at[c] + cell_length_in_block(plans[c]);
    const auto left_fits = [&](std::size_t c) {
        const CellPlan& p = plans[c];
        if (p.plain_row == CellPlan::ROW_NUMBER)
            return l.at[c] + 1 + fixed_digits::SHORT_FIELD <= row_length;
        return p.plain_row != CellPlan::TEXT && p.cell_length <= 16 && l.at[c] + 16 <= row_length;
    };
    const auto right_fits = [&](std::size_t c, std::size_t split) {
        const CellPlan& p = plans[c];
        return p.plain_row != CellPlan::TEXT && p.plain_row != CellPlan::ROW_NUMBER &&
               p.cell_length <= 16 && l.at[c + 1] >= l.at[split] + 16;
    };
    // The split lies at or before the first number that does not fit LEFT (every number before
    // it does), and only the splits within the row's last 48 characters are tried.
    std::size_t first_out = 0;
    while (first_out < n && (plans[first_out].plain_row == CellPlan::TEXT || left_fits(first_out)))
        ++first_out;
    std::size_t low = first_out;
    while (low > 0 && l.at[low - 1] + 48 >= row_length)
        --low;
    std::size_t best = first_out, best_exact = n + 1;
    for (std::size_t split = low; split <= first_out; ++split) {
        std::size_t exact = 0;
        for (std::size_t c = split; c < n; ++c)
            if (plans[c].plain_row != CellPlan::TEXT && !right_fits(c, split)) ++exact;
        if (exact < best_exact) {
            best = split;
            best_exact = exact;
        }
    }
    l.put.assign(n, Put::EXACT);
    l.order.clear();
    for (std::size_t c = 0; c < best; ++c) {
        l.order.push_back(static_cast<int>(c));
        if (left_fits(c)) l.put[c] = Put::LEFT;
    }
    for (std::size_t c = n; c-- > best;) {
        l.order.push_back(static_cast<int>(c));
        if (right_fits(c, best)) l.put[c] = Put::RIGHT;
    }
}

template <int D, bool SCALED>
std::size_t number_column_put(Put put, CellPlan& p, int r0, std::size_t m, char* out,
                              std::size_t stride) {
    if constexpr (!SCALED && D >= 2)
        if (p.keys_change) switch (put) {
            case Put::LEFT:
                return number_column<D, Put::LEFT, false, true>(p, r0, m, out, stride);
            case Put::RIGHT:
                return number_column<D, Put::RIGHT, false, true>(p, r0, m, out, stride);
            default:
                return number_column<D, Put::EXACT, false, true>(p, r0, m, out, stride);
            }
    switch (put) {
    case Put::LEFT:
        return number_column<D, Put::LEFT, SCALED>(p, r0, m, out, stride);
    case Put::RIGHT:
        return number_column<D, Put::RIGHT, SCALED>(p, r0, m, out, stride);
    default:
        return number_column<D, Put::EXACT, SCALED>(p, r0, m, out, stride);
    }
}

// Writes rows r0 .. r0 + m - 1 (selected, without marks) at out, column by column in the
// layout's order, rows of the layout's length with their line ends; returns how many rows are
// complete.
std::size_t write_block(std::span<CellPlan> plans, const BlockLayout& l, int r0, std::size_t m,
                        char* out) {
    const std::size_t row_length = l.row_length;
    for (const int c : l.order) {
        CellPlan& p = plans[static_cast<std::size_t>(c)];
        char* cell = out + l.at[static_cast<std::size_t>(c)];
        const Put put = l.put[static_cast<std::size_t>(c)];
        switch (p.plain_row) {
        case CellPlan::PLAIN_2:
            m = number_column_put<2, false>(put, p, r0, m, cell, row_length);
            break;
        case CellPlan::PLAIN_4:
            m = number_column_put<4, false>(put, p, r0, m, cell, row_length);
            break;
        case CellPlan::PLAIN_NUMBER:
            m = p.decimals == 0   ? number_column_put<0, true>(put, p, r0, m, cell, row_length)
                : p.decimals == 2 ? number_column_put<2, true>(put, p, r0, m, cell, row_length)
                                  : number_column_put<4, true>(put, p, r0, m, cell, row_length);
            break;
        case CellPlan::ROW_NUMBER:
            m = put == Put::LEFT ? row_number_column<Put::LEFT>(p, r0, m, cell, row_length)
                                 : row_number_column<Put::EXACT>(p, r0, m, cell, row_length);
            break;
        default: // TEXT
            m = text_column(p, r0, m, cell, row_length,
                            static_cast<std::size_t>(p.last_cell_length));
            break;
        }
        if (m == 0) return 0;
    }
    for (std::size_t k = 0; k < m; ++k)
        out[k * row_length + row_length - 1] = '\n';
    return m;
}

} // namespace

// Writes the selected rows of the table. Ordinary numbers (no sentinel, no dash for a
// zero area, no footnote) go straight into the row's room; so do texts without footnotes; every
// other cell goes through append_cell.
void write_rows(std::FILE* file, std::span<const TableColumn> cols,
                const std::vector<ColumnWork>& work, const std::vector<int>& sel, bool every_row,
                int flags, const int* row_rule, const std::vector<std::pair<int, int>>& governing,
                bool governing_bold) {
    const int ncols = static_cast<int>(cols.size());
    const int nrows = static_cast<int>(sel.size());
    // One plan per column and the end of the row behind them.
    std::vector<CellPlan> plans(cols.size() + 1);
    plans[cols.size()].how = CellPlan::END;
    std::vector<CellPlan*> marked_plans;
    for (int c = 0; c < ncols; ++c) {
        const ColumnWork& w = work[c];
        CellPlan& p = plans[c];
        p.marked_row = how_of(w);
        p.plain_row = p.marked_row == CellPlan::NUMBER && !w.dash_for_zero ? CellPlan::PLAIN_NUMBER
                                                                            : p.marked_row;
        // The usual plain numbers of the tables go to their short field without a look at the
        // factor or the decimals.
        for (CellPlan::How* h : {&p.plain_row, &p.marked_row})
            if (*h == CellPlan::PLAIN_NUMBER && cols[c].factor == 1.0)
                *h = cols[c].decimals == 2   ? CellPlan::PLAIN_2
                     : cols[c].decimals == 4 ? CellPlan::PLAIN_4
                                             : CellPlan::PLAIN_NUMBER;
        p.how = p.plain_row;
        if (w.marked) marked_plans.push_back(&p);
        p.marked = w.marked;
        p.dash_for_zero = w.dash_for_zero;
        p.width = w.width;
        p.cell_length = 1 + static_cast<std::size_t>(std::max(w.width, 0));
        p.decimals = w.kind == Kind::ROW_NUMBER ? 0 : cols[c].decimals;
        p.first_row_number = std::max(cols[c].decimals, 1);
        p.factor = cols[c].factor;
        p.short_takes_no_sentinel = std::fabs(p.factor) >= 1e-80; // (false for NaN)
        p.raw_is_value = p.factor == 1.0;
        p.values = w.values.data();
        p.write_field = w.write_field;
        p.limits = p.decimals == 2   ? fixed_digits::field_limits<2>(p.width)
                   : p.decimals == 4 ? fixed_digits::field_limits<4>(p.width)
                   : p.decimals == 0 ? fixed_digits::field_limits<0>(p.width)
                                     : fixed_digits::FieldLimits{};
        p.text = text_rows_of(cols[c]);
        const std::size_t word_limit =
            std::min(static_cast<std::size_t>(std::max(p.width - 1, 0)), p.text.row_size);
        p.word_mask =
            word_limit < 8 ? (std::uint64_t{1} << (8 * word_limit)) - 1 : ~std::uint64_t{0};
        p.column = &cols[c];
        p.work = &w;
    }
    auto is_governing = [&](int c, int r) { // at most two cells: the largest and the smallest
        for (const std::pair<int, int>& cell : governing)
            if (cell.first == c && cell.second == r) return true;
        return false;
    };
    // By row: some cell of the row is underlined or bold (empty where no column marks a cell).
    // Looked up once per row, so that a row without marks writes a marked column's numbers as
    // plain ones.
    std::vector<char> row_marks;
    for (int c = 0; c < ncols; ++c) {
        const ColumnWork& w = work[c];
        if (!w.marked) continue;
        if (row_marks.empty()) row_marks.assign(sel.size(), 0);
        for (const int r : w.extreme_rows)
            row_marks[static_cast<std::size_t>(r)] = 1;
        if (const int* bold_rows = cols[c].bold_rows)
            for (int r = 0; r < nrows; ++r) // (read only where the row is written)
                if (sel[r] && bold_rows[r]) row_marks[static_cast<std::size_t>(r)] = 1;
    }
    for (const std::pair<int, int>& cell : governing)
        if (!row_marks.empty() && cell.second >= 0 && cell.second < nrows)
            row_marks[static_cast<std::size_t>(cell.second)] = 1;
    const std::size_t row_room = cols.size() * NUMBER_CELL_ROOM + 1; // (and the row's end)
    const std::vector<int>& mid_rules = ts().mid_rule_rows;
    const bool row_extras = (flags & (TABLE_REVERSE_ROWS | TABLE_SKIP_ZERO_ROWS)) ||
                            row_rule != nullptr || !mid_rules.empty();
    // Rows a block at a time where every column's unmarked cells allow it (see write_block).
    const std::span<CellPlan> columns_plans(plans.data(), cols.size());
    const bool blocks =
        !row_extras && std::all_of(columns_plans.begin(), columns_plans.end(), takes_blocks);
    BlockLayout layout;
    bool after_cut = false; // the last block ended at a cell of this row: the row loop writes it
    RowSink line(file);
    for (int i = 0; i < nrows; ++i) {
        if (blocks && !after_cut) {
            std::size_t m = std::min(BLOCK_ROWS, static_cast<std::size_t>(nrows - i));
            if (!row_marks.empty())
                if (const void* mark = std::memchr(&row_marks[static_cast<std::size_t>(i)], 1, m))
                    m = static_cast<std::size_t>(static_cast<const char*>(mark) -
                                                 &row_marks[static_cast<std::size_t>(i)]);
            if (!every_row)
                for (std::size_t k = 0; k < m; ++k)
                    if (!sel[static_cast<std::size_t>(i) + k]) {
                        m = k;
                        break;
                    }
            const std::size_t row_length = m > 0 ? block_row_length(columns_plans) : 0;
            if (row_length > 0) {
                if (row_length != layout.row_length)
                    lay_out_block(columns_plans, row_length, layout);
                const std::size_t done =
                    write_block(columns_plans, layout, i, m, line.room(m * row_length));
                line.commit(done * row_length);
                if (done > 0) {
                    i += static_cast<int>(done) - 1;
                    after_cut = done < m;
                    continue;
                }
            }
        }
        after_cut = false;
        int r = i;
        if (row_extras) {
            if (flags & TABLE_REVERSE_ROWS) r = nrows - 1 - i;
            if (!sel[r]) continue;
            if (flags & TABLE_SKIP_ZERO_ROWS) {
                bool all_zero = true;
                for (int c = 0; c < ncols && all_zero; ++c)
                    if (work[c].kind == Kind::NUMERIC &&
                        round_decimals(work[c].values[r] * cols[c].factor,
                                       std::max(cols[c].decimals, 0)) != 0)
                        all_zero = false;
                if (all_zero) continue;
            }
        } else if (!sel[r]) {
            continue;
        }
        // The numbers are written at out + n; the other cells append after a commit.
        char* out = line.room(row_room);
        std::size_t n = 0;
        const bool row_marked = !row_marks.empty() && row_marks[static_cast<std::size_t>(r)];
        if (row_marked) [[unlikely]]
            for (CellPlan* p : marked_plans) {
                p->how = p->marked_row;
                p->marks_now = true;
            }
        for (CellPlan* pp = plans.data();; ++pp) {
            CellPlan& p = *pp;
            const CellPlan::How how = p.how;
            if (how <= CellPlan::PLAIN_NUMBER) [[likely]] {
                const double v = p.values[r];
                if (p.same_low <= v && v <= p.same_high) {
                    out[n] = ' ';
                    std::memcpy(out + n + 1, p.last_field, sizeof p.last_field);
#ifndef NDEBUG
                    char check[FIXED_FIELD_SIZE];
                    const int length = put_number(p, v, v * p.factor, check);
                    assert(length == p.width && std::memcmp(check, out + n + 1, length) == 0);
#endif
                    n += p.cell_length;
                    continue;
                }
                // The short field takes no sentinel where the factor keeps it far beyond the
                // field's digits (as the factor 1 does): the sentinel test only where it does not.
                int length = -1;
                if (how == CellPlan::PLAIN_2)
                    length = short_field_repeating<2>(p, v, v, out + n + 1);
                else if (how == CellPlan::PLAIN_4)
                    length = short_field_repeating<4>(p, v, v, out + n + 1);
                else if (p.short_takes_no_sentinel) [[likely]]
                    length = put_short_number(p, v, v * p.factor, out + n + 1);
                if (length >= 0) [[likely]] {
                    out[n] = ' ';
                    n += 1 + static_cast<std::size_t>(length);
                    continue;
                }
                if (below_sentinels(v)) [[likely]] {
                    out[n] = ' ';
                    n += 1 + static_cast<std::size_t>(put_number(p, v, v * p.factor, out + n + 1));
                    continue;
                }
            } else if (how == CellPlan::ROW_NUMBER && !p.marks_now) {
                const long long number = r + p.first_row_number;
                if (next_row_number(p, number, out + n + 1)) {
                    out[n] = ' ';
                    n += 1 + static_cast<std::size_t>(p.width);
                    continue;
                }
            } else if (how == CellPlan::TEXT) {
                // The text of the cell above, told by its first word: its cell copied in place
                // (the kept cell is no larger than a number cell's room).
                if (p.last_word_kept) {
                    const char* row = p.text.values + static_cast<std::size_t>(r) * p.text.step;
                    std::uint64_t word;
                    std::memcpy(&word, row, 8);
                    if ((word & p.word_mask) == p.last_word) {
                        std::memcpy(out + n, p.last_cell, KEPT_TEXT_CELL);
                        n += static_cast<std::size_t>(p.last_cell_length);
                        continue;
                    }
                }
                line.commit(n);
                append_text_cell_repeating(line, p, r);
                out = line.room(row_room);
                n = 0;
                continue;
            } else if (how == CellPlan::END) {
                break;
            }
            const int c = static_cast<int>(pp - plans.data());
            bool underline = false, bold = false;
            if (p.marks_now) {
                const ColumnWork& w = *p.work;
                const bool gov = is_governing(c, r);
                underline = (!w.underline.empty() && w.underline[r]) || (gov && !governing_bold);
                bold = (!w.bold.empty() && w.bold[r]) ||
                       (p.column->bold_rows && p.column->bold_rows[r]) || (gov && governing_bold);
            }
            // A number the loop writes itself, or the row number; every other cell (texts,
            // sentinels, dashes for zero) as the cell formatter writes it.
            double raw = 0, value = 0;
            bool own = false;
            if (how <= CellPlan::NUMBER) {
                raw = p.values[r];
                own = below_sentinels(raw) && !(p.dash_for_zero && raw > -1e-8 && raw < 1e-8);
                value = raw * p.factor;
            } else if (how == CellPlan::ROW_NUMBER) {
                value = static_cast<double>(r + p.first_row_number);
                raw = value;
                own = true;
            }
            if (!own) [[unlikely]] {
                line.commit(n);
                append_cell(line, *p.column, *p.work, r, underline, bold);
                out = line.room(row_room);
                n = 0;
                continue;
            }
            out[n++] = ' ';
            const char* mark = underline ? MK_UNDERLINE : bold ? MK_BOLD : nullptr;
            if (mark) {
                std::memcpy(out + n, mark, MARK_SIZE);
                n += MARK_SIZE;
            }
            // The marks lie outside the field: a number in the column's range of alike values
            // takes the last field, marked or not (a zero that prints as a dash left above).
            if (how != CellPlan::ROW_NUMBER && p.same_low <= raw && raw <= p.same_high) {
                std::memcpy(out + n, p.last_field, sizeof p.last_field);
#ifndef NDEBUG
                char check[FIXED_FIELD_SIZE];
                const int length = put_number(p, raw, value, check);
                assert(length == p.width && std::memcmp(check, out + n, length) == 0);
#endif
                n += static_cast<std::size_t>(p.width);
            } else {
                n += static_cast<std::size_t>(put_number(p, raw, value, out + n));
            }
            // The next row number counts up from this one where it was written as a short field.
            if (how == CellPlan::ROW_NUMBER)
                p.last_number = p.last_key == 2 * static_cast<std::uint64_t>(value)
                                    ? static_cast<long long>(value)
                                    : -2;
            if (mark) {
                std::memcpy(out + n, MK_RESET, MARK_SIZE);
                n += MARK_SIZE;
            }
        }
        if (row_marked) [[unlikely]]
            for (CellPlan* p : marked_plans) {
                p->how = p->plain_row;
                p->marks_now = false;
            }
        if (!row_extras) [[likely]] {
            out[n++] = '\n';
            line.commit(n);
            continue;
        }
        line.commit(n);
        if (i < static_cast<int>(mid_rules.size()) && mid_rules[i])
            line.append("\n" + rule_text(0.5, 0.5));
        if (row_rule && row_rule[r] && i < nrows - 1) line.append(rule_text(1, 1));
        line.put('\n');
    }
}

} // namespace table_detail
