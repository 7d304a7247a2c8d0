/*
 * Writes running text as paragraph records: a #SHOWPARA head with attribute lines, the text,
 * #END_OF_TEXT and an end record. Setters change pending attributes; the first text call writes
 * them as the head and moves the state from PARA_NEW to the line states. A later text call that
 * finds them changed closes the piece with a chained end record and writes the new attributes
 * without another head. Ending a paragraph restores the default attributes, so they must be set
 * again before the next text. Bytes are gathered in a ParaOut, which is flushed before a callback
 * writes to the file itself.
 */
#include "printlist/paragraph.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <string>

#include "platform/base/zaz_layout.h"
#include "printlist/exact_copy.h"
#include "util/codepage.h"

namespace {

constexpr int TEXT_LIMIT = 1000; // a formatted text must stay below this many characters
// Bits derived anew from the attribute values at each use; the others, such as 0x8, 0x80 and
// 0x100, stay as they were stored.
constexpr int RECOMPUTED_FLAGS = 0x1 | 0x2 | 0x10 | 0x20 | 0x40 | 0x200 | 0x400 | 0x800;

// The state is not tied to a file: a text call for a second file goes on in whatever paragraph
// state the first one left.
ParagraphWriterState& ps() {
    return print_writer_state().paragraph;
}

// Does its work once, on leaving PARA_UNINITIALISED, so every entry that touches the state can
// call it without losing attributes already set.
void ensure_loaded() {
    ParagraphWriterState& s = ps();
    if (s.state != PARA_UNINITIALISED) return;
    s.current = ParagraphAttributes{};
    s.last_written = ParagraphAttributes{};
    s.state = PARA_NEW;
    s.change_counter = 0;
    s.counter_at_head = 0;
    s.tab_count = 0;
}

// A value at its neutral setting (0, null, or 1.0 for the factor) has its bit cleared and later
// gets no line in the record. With space 0.5 and factor 1.5 as the sole settings the result is
// 0x10 | 0x400 = 0x410.
int computed_flags(const ParagraphAttributes& a) {
    int f = a.flags & ~RECOMPUTED_FLAGS;
    if (a.first_callback) f |= 0x1;
    if (a.second_callback) f |= 0x2;
    if (a.space != 0) f |= 0x10;
    if (a.first_distance != 0 || a.second_distance != 0) f |= 0x20;
    if (a.tab_writer) f |= 0x40;
    if (a.int_pair[0] != 0 || a.int_pair[1] != 0) f |= 0x200;
    if (a.factor != 1.0) f |= 0x400;
    if (a.further_value != 0) f |= 0x800;
    return f;
}

int put(std::FILE* file, const char* text) {
    return std::fputs(text, file) == EOF ? -1 : 0;
}

// The bytes of one paragraph call, gathered and written with one fwrite (a text line of the list
// is some ten writes). Before a callback writes to the file itself, what is gathered goes first.
// A failed write shows at the flush: the call then returns -1.
class ParaOut {
  public:
    explicit ParaOut(std::FILE* file) : file_(file) {}
    ParaOut(const ParaOut&) = delete;
    ParaOut& operator=(const ParaOut&) = delete;
    ~ParaOut() { flush(); }

    std::FILE* file() const { return file_; }
    void put(const char* text, std::size_t n) {
        // length_ never exceeds the buffer size, so the subtraction cannot wrap. A text larger
        // than the whole buffer is written directly, but after the flush, which keeps the bytes in
        // call order.
        if (n > sizeof buffer_ - length_) {
            flush();
            if (n > sizeof buffer_) {
                if (std::fwrite(text, 1, n, file_) != n) failed_ = true;
                return;
            }
        }
        std::memcpy(buffer_ + length_, text, n);
        length_ += n;
    }
    void put(const char* text) { put(text, std::strlen(text)); }
    // "0x%x\n" and "%d\n" of the attribute and end records, without printf.
    void put_hex_line(unsigned value) {
        char line[16] = {'0', 'x'};
        // The end passed to to_chars leaves one byte free for the newline; a 32-bit value needs at
        // most 2 + 8 + 1 = 11 of the 16.
        char* end = std::to_chars(line + 2, line + sizeof line - 1, value, 16).ptr;
        *end++ = '\n';
        put(line, static_cast<std::size_t>(end - line));
    }
    void put_int_line(int value) {
        char line[16];
        char* end = std::to_chars(line, line + sizeof line - 1, value).ptr;
        *end++ = '\n';
        put(line, static_cast<std::size_t>(end - line));
    }
    // The rarer value lines ("%d %.6g\n" and the like).
    void put_format(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char line[256];
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        if (n < 0) {
            failed_ = true;
            return;
        }
        // vsnprintf returns the full length even when it cut the text, so the count is limited to
        // the 255 characters that are really in the array.
        put(line, std::min(static_cast<std::size_t>(n), sizeof line - 1));
    }
    // Writes what is gathered; -1 when this or an earlier write of the call failed.
    int flush() {
        // failed_ stays set for the life of the object, so a write that failed early still shows
        // in the last flush. The destructor flushes too but cannot report, which is why callers
        // that need the result flush explicitly.
        if (length_ > 0 && std::fwrite(buffer_, 1, length_, file_) != length_) failed_ = true;
        length_ = 0;
        return failed_ ? -1 : 0;
    }

  private:
    std::FILE* file_;
    char buffer_[1536];
    std::size_t length_ = 0;
    bool failed_ = false;
};

int write_attributes(ParaOut& out, const ParagraphAttributes& a, bool with_head);
int write_end(ParaOut& out, const ParagraphEndRecord& record, int last);

// Has the callback's signature so that write_attributes can run it like the other two; the stops
// come from the writer state, not from the user pointer.
int tab_writer_callback(std::FILE* file, void*) {
    return zaz_write_tab_stops(file);
}

// The counter is raised because the positions lie outside ParagraphAttributes: replacing one set
// of stops by another leaves the same function pointer, and comparing the attributes alone would
// miss the change.
void install_tab_writer() {
    ParagraphWriterState& s = ps();
    ++s.change_counter;
    s.current.tab_writer = tab_writer_callback;
}

// End record of the current paragraph (flags and space-after); the chain bit is added by the
// caller.
ParagraphEndRecord current_end_record() {
    const ParagraphWriterState& s = ps();
    ParagraphEndRecord r;
    // Bit 0x100 needs 0x80 both in the piece being closed and in the attributes that are now
    // pending.
    r.flags = ((s.current.flags & 0x80) && (s.last_written.flags & 0x80)) ? 0x100 : 0;
    // Space added after the head was written goes out here as the space after the piece. Adding
    // 0.5 in an open paragraph gives 0x1000 and, with unit 2, the value line "2 0.5".
    if (s.current.space != 0) {
        r.flags |= 0x1000;
        r.value = s.current.space;
    }
    if (s.last_written.flags & 0x2000) r.flags |= 0x2000;
    r.unit = 2;
    return r;
}

// The head (or the chained attributes) of a paragraph and its "-1".
int write_head(ParaOut& out, bool with_head) {
    ParagraphWriterState& s = ps();
    s.current.flags = computed_flags(s.current);
    if (write_attributes(out, s.current, with_head) < 0) return -1;
    // The space belongs to this head alone. It is zeroed and the flags are computed again before
    // the copy to last_written; otherwise the next end record would write the same space a second
    // time.
    s.current.space = 0;
    s.current.flags = computed_flags(s.current);
    s.last_written = s.current;
    out.put("-1\n", 3);
    return 0;
}

// Every output line starts with one blank, put in when its first piece arrives, so a text "#x"
// never begins with "#" in the file. "a\nb" becomes " a\n b" and leaves the line open; a following
// call then continues it without another blank.
void write_text_pieces(ParaOut& out, const char* text) {
    ParagraphWriterState& s = ps();
    const char* p = text;
    while (true) {
        const char* nl = std::strchr(p, '\n');
        std::size_t n = nl ? static_cast<std::size_t>(nl - p) : std::strlen(p);
        if (!nl && n == 0) break;
        if (s.state != PARA_IN_LINE) {
            out.put(" ", 1);
            s.state = PARA_IN_LINE;
        }
        if (n > 0) out.put(p, n);
        if (!nl) break;
        out.put("\n", 1);
        s.state = PARA_LINE_START;
        p = nl + 1;
        // A text that ends in a newline stops at PARA_LINE_START, so the blank of the next line
        // waits until there is text for it.
        if (!*p) break;
    }
}

} // namespace

namespace {

// The formatted text as vsnprintf leaves it: at most size - 1 characters and the ending zero;
// `length` counts every character, also those that found no room.
struct FormatSink {
    char* out;
    std::size_t size;
    // May grow past size, since it also counts what was dropped; the writing methods compare it
    // with size before they touch out.
    std::size_t length = 0;

    void put(const char* text, std::size_t n) {
        // The short path needs the whole piece to fit before the ending zero. Otherwise what fits
        // is copied: with size 5, "abcdefg" stores "abcd" and raises length to 7.
        if (n <= 16 && length + n < size) [[likely]] // (all of it fits before the zero)
            put_exact(out + length, text, n);
        else if (length + 1 < size)
            std::memcpy(out + length, text, std::min(n, size - 1 - length));
        length += n;
    }
    void fill(char c, std::size_t n) {
        // The test length + 1 < size comes first because size - 1 - length would wrap for a full
        // or zero-sized buffer.
        if (length + 1 < size) std::memset(out + length, c, std::min(n, size - 1 - length));
        length += n;
    }
    // A width smaller than the text adds no padding and cuts nothing, as in printf.
    void field(const char* text, std::size_t n, std::size_t width, bool left) {
        const std::size_t pad = width > n ? width - n : 0;
        if (!left) fill(' ', pad);
        put(text, n);
        if (left) fill(' ', pad);
    }
    void finish() {
        if (size > 0) out[std::min(length, size - 1)] = '\0';
    }
};

constexpr int FIELD_LIMIT = 4096; // larger widths and precisions go to the C library

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Stops reading once the count is above FIELD_LIMIT, so it stays at 40969 or below and cannot
// overflow; the caller then refuses the format. Without digits it gives 0, which makes "%.f" mean
// no decimals.
int read_count(const char*& p) {
    int n = 0;
    while (is_digit(*p) && n <= FIELD_LIMIT)
        n = n * 10 + (*p++ - '0');
    return n;
}

// The conversions of zaz_vformat; false (and the sink unusable) at the first conversion it does
// not know.
bool format_known(FormatSink& sink, const char* format, va_list args) {
    const char* p = format;
    while (*p) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            sink.put(p, std::strlen(p));
            break;
        }
        sink.put(p, static_cast<std::size_t>(percent - p));
        p = percent + 1;
        bool left = false;
        // A minus is handled here, while the other flags change signs, zeros or prefixes and send
        // the whole format to the C library.
        for (;; ++p) {
            if (*p == '-')
                left = true;
            else if (*p == '+' || *p == ' ' || *p == '#' || *p == '0')
                return false;
            else
                break;
        }
        const int width = read_count(p);
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = read_count(p);
        }
        if (width > FIELD_LIMIT || precision > FIELD_LIMIT) return false;
        // One "l" is read here and accepted for "f" alone, where it has no effect. "%ld" and
        // "%lld" are refused, because their arguments must not be fetched as int.
        const bool long_size = *p == 'l';
        if (long_size) ++p;
        const auto w = static_cast<std::size_t>(width);
        switch (*p++) {
        case '%':
            if (left || width != 0 || precision >= 0 || long_size) return false;
            sink.put("%", 1);
            break;
        case 'd':
        case 'i': {
            if (precision >= 0 || long_size) return false;
            char digits[16];
            // An int needs at most 11 characters with its sign, so the array is large enough.
            const char* end = std::to_chars(digits, digits + sizeof digits, va_arg(args, int)).ptr;
            sink.field(digits, static_cast<std::size_t>(end - digits), w, left);
            break;
        }
        case 'c': {
            if (precision >= 0 || long_size) return false;
            const char c = static_cast<char>(va_arg(args, int));
            sink.field(&c, 1, w, left);
            break;
        }
        case 's': {
            if (long_size) return false;
            const char* text = va_arg(args, const char*);
            if (!text) return false; // the C library's "(null)"
            // With a precision the text may lack an ending zero, so strnlen looks no further than
            // that many bytes.
            const std::size_t n = precision >= 0
                                      ? strnlen(text, static_cast<std::size_t>(precision))
                                      : std::strlen(text);
            sink.field(text, n, w, left);
            break;
        }
        case 'f': {
            const int decimals = precision < 0 ? 6 : precision;
            // More than 15 decimals are left to the C library.
            if (decimals > 15) return false;
            char number[FIXED_TEXT_SIZE];
            const int n = format_fixed(va_arg(args, double), decimals, number);
            sink.field(number, static_cast<std::size_t>(n), w, left);
            break;
        }
        // Also catches "*" as width or precision and a format that ends right after the percent
        // sign.
        default:
            return false;
        }
    }
    return true;
}

} // namespace

// Returns the length the full text would have, as vsnprintf does, so a result of size or more
// tells the caller that the text was cut.
int zaz_vformat(char* out, std::size_t size, const char* format, va_list args) {
    if (!format) format = "";
    FormatSink sink{out, size};
    va_list copy;
    // The attempt works on a copy, because a format refused half-way has already used up some
    // arguments and vsnprintf needs them from the first one. Whatever the attempt left in out is
    // overwritten.
    va_copy(copy, args);
    const bool known = format_known(sink, format, copy);
    va_end(copy);
    if (!known || sink.length > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::vsnprintf(out, size, format, args);
    sink.finish();
    return static_cast<int>(sink.length);
}

int zaz_format(char* out, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = zaz_vformat(out, size, format, args);
    va_end(args);
    return n;
}

// Bit 0x2 wins over 0x1, and a word with neither gives 4: 3 becomes 2, 1 stays 1, 0 becomes 4.
int zaz_unit_code(int unit_word) {
    if (unit_word & 0x2) return 2;
    if (unit_word & 0x1) return 1;
    return 4;
}

namespace {

// zaz_write_text's work for a loaded writer and a list, gathered into out; -1 where it stops.
int gather_text(ParaOut& out, const char* text) {
    // Tested before any state changes, so a text of 1000 or more characters neither opens a
    // paragraph nor chains one.
    if (std::strlen(text) >= static_cast<std::size_t>(TEXT_LIMIT)) return -1;
    ParagraphWriterState& s = ps();
    switch (s.state) {
    case PARA_NEW:
        // The counters are cleared after the head, since changes made before the first text are
        // already contained in it.
        if (write_head(out, true) < 0) return -1;
        s.change_counter = 0;
        s.counter_at_head = 0;
        s.state = PARA_LINE_START;
        break;
    case PARA_LINE_START:
    case PARA_IN_LINE:
        // The comparison finds changed attribute values; the counters find what it cannot see,
        // such as new tab positions or a reset.
        if (!(s.current == s.last_written) || s.change_counter != s.counter_at_head) {
            if (s.state == PARA_IN_LINE) {
                out.put("\n", 1);
                s.state = PARA_LINE_START;
            }
            // Must be taken before the space is zeroed, because it carries that space. With the
            // order swapped the space would be lost; without the zeroing it would appear again in
            // the chained attributes.
            ParagraphEndRecord end = current_end_record();
            s.current.space = 0;
            out.put("#END_OF_TEXT\n");
            if (write_end(out, end, 0) < 0) return -1;
            if (write_head(out, false) < 0) return -1;
            s.counter_at_head = s.change_counter;
        }
        break;
    default:
        return -1;
    }
    // An empty text still writes the head or the chain, which opens a paragraph without starting a
    // line.
    if (*text) write_text_pieces(out, text);
    return 0;
}

// The end of the open paragraph (nothing without a list or an open paragraph), gathered into
// out; then the writer is ready for the next paragraph. 0, or -1 when nothing was ended.
int gather_end(ParaOut* out) {
    ParagraphWriterState& s = ps();
    int result = -1;
    if (out && s.state != PARA_NEW) {
        if (s.state == PARA_IN_LINE) out->put("\n", 1);
        out->put("#END_OF_TEXT\n");
        result = write_end(*out, current_end_record(), 1);
    }
    // Runs even when nothing was ended, so attributes set for a paragraph that never got text do
    // not pass to the next one.
    s.current = ParagraphAttributes{};
    ++s.change_counter;
    s.tab_count = 0;
    s.state = PARA_NEW;
    return result;
}

// The text with every pair "%%" turned into one "%".
std::string fold_percent_pairs(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        out += *p;
        // Skips the second sign of a pair; a single one stays. "100%%" becomes "100%" and "%%%"
        // becomes "%%".
        if (p[0] == '%' && p[1] == '%') ++p;
    }
    return out;
}

} // namespace

int zaz_write_text(std::FILE* file, const char* text) {
    ensure_loaded();
    if (!file) return -1;
    ParaOut out(file);
    // On a refusal the return skips the explicit flush, and the destructor writes out whatever had
    // been gathered.
    if (gather_text(out, text ? text : "") < 0) return -1;
    return out.flush();
}

int zaz_printf(std::FILE* file, const char* format, ...) {
    ensure_loaded();
    if (!file) return -1;
    char buffer[TEXT_LIMIT];
    va_list args;
    va_start(args, format);
    int n = zaz_vformat(buffer, sizeof buffer, format ? format : "", args);
    va_end(args);
    // A text that does not fit is refused as a whole instead of being written cut off, and the
    // paragraph state is left as it was.
    if (n < 0 || n >= TEXT_LIMIT) return -1;
    return zaz_write_text(file, buffer);
}

int zaz_write_text_percent(std::FILE* file, const char* text) {
    if (!text) text = "";
    if (!std::strchr(text, '%')) return zaz_write_text(file, text); // no pairs to fold
    return zaz_write_text(file, fold_percent_pairs(text).c_str());
}

int zaz_end_paragraph(std::FILE* file) {
    ParagraphWriterState& s = ps();
    // Gives a fresh writer the same state that gather_end would leave: default attributes and the
    // change counter at 1.
    if (s.state == PARA_UNINITIALISED) {
        ensure_loaded();
        s.change_counter = 1;
        return -1;
    }
    // Without a file the attributes and the state are still reset, though nothing is written and
    // the result is -1.
    if (!file) return gather_end(nullptr);
    ParaOut out(file);
    int result = gather_end(&out);
    if (out.flush() < 0) result = -1;
    return result;
}

// Text and end share one ParaOut, so without callbacks and within the buffer size the whole
// paragraph goes out in a single write.
int zaz_write_text_and_end(std::FILE* file, const char* text, int fold_percent) {
    if (!text) text = "";
    // Declared outside the block because text points into it until the gathering is done.
    std::string folded;
    if (fold_percent && std::strchr(text, '%')) {
        folded = fold_percent_pairs(text);
        text = folded.c_str();
    }
    ensure_loaded();
    if (!file) return zaz_end_paragraph(file);
    ParaOut out(file);
    gather_text(out, text); // a text refused leaves the paragraph as zaz_write_text leaves it
    int result = gather_end(&out);
    if (out.flush() < 0) result = -1;
    return result;
}

namespace {

// A callback writes to the file itself: what is gathered goes before it.
bool run_callback(ParaOut& out, ParagraphCallback callback, void* user) {
    if (out.flush() < 0) return false;
    // Callbacks report success with a nonzero value, unlike the writing functions here, which
    // return 0 for success and -1 for failure.
    return callback(out.file(), user) != 0;
}

// The flag word comes first and tells which lines follow, so each optional line must depend on the
// same bit. The style line is always present, and the 0x200 line comes last, after 0x800. Style 3
// with space 0.5 in unit code 2 gives "0x10", "3" and "2 0.5".
int write_attributes(ParaOut& out, const ParagraphAttributes& a, bool with_head) {
    const int flags = computed_flags(a);
    if (with_head) out.put("\n#SHOWPARA\n");
    out.put_hex_line(static_cast<unsigned>(flags));
    if ((flags & 0x1) && !run_callback(out, a.first_callback, a.user)) return -1;
    if ((flags & 0x2) && !run_callback(out, a.second_callback, a.user)) return -1;
    out.put_int_line(a.style);
    if (flags & 0x10) out.put_format("%d %.6g\n", zaz_unit_code(a.space_unit), a.space);
    if (flags & 0x20)
        out.put_format("%d %.6g %d %.6g\n", zaz_unit_code(a.first_distance_unit),
                       a.first_distance, zaz_unit_code(a.second_distance_unit),
                       a.second_distance);
    if ((flags & 0x40) && !run_callback(out, a.tab_writer, a.user)) return -1;
    if (flags & 0x400) out.put_format("%.6g\n", a.factor);
    if (flags & 0x800)
        out.put_format("%d %.6g\n", zaz_unit_code(a.further_unit), a.further_value);
    if (flags & 0x200) out.put_format("%d %d\n", a.int_pair[0], a.int_pair[1]);
    return 0;
}

// With last 0 bit 0x4 announces chained attributes and no "-1" is written; with last 1 the bit is
// cleared and "-1" closes the record. Other values leave the bit as the caller set it, also
// without "-1". A nonzero value sets 0x1000 by itself, so the flag word and the value line agree.
int write_end(ParaOut& out, const ParagraphEndRecord& r, int last) {
    int flags = r.flags;
    if (r.value != 0) flags |= 0x1000;
    if (last == 0) flags |= 0x4;
    if (last == 1) flags &= ~0x4;
    out.put_hex_line(static_cast<unsigned>(flags));
    if (flags & 0x1000) out.put_format("%d %.6g\n", zaz_unit_code(r.unit), r.value);
    if (last == 1) out.put("-1\n", 3);
    return 0;
}

} // namespace

// Leaves the paragraph state alone and writes no "-1" after the attributes; null attributes stand
// for the defaults.
int zaz_write_para_attributes(std::FILE* file, const ParagraphAttributes* attributes,
                              int with_head) {
    if (!file) return -1;
    ParaOut out(file);
    const int result =
        write_attributes(out, attributes ? *attributes : ParagraphAttributes{}, with_head != 0);
    return out.flush() < 0 ? -1 : result;
}

int zaz_write_para_end(std::FILE* file, const ParagraphEndRecord* record, int last) {
    if (!file) return -1;
    ParaOut out(file);
    write_end(out, record ? *record : ParagraphEndRecord{}, last);
    return out.flush();
}

// ---- attributes ----
void zaz_set_para_style(int style) {
    ensure_loaded();
    ps().current.style = style;
}
int zaz_para_style() {
    ensure_loaded();
    return ps().current.style;
}
// Adds up until a head or a chain uses the sum: 0.3 and then 0.2 before the first text give 0.5 in
// the head. In an open paragraph the sum becomes the space of the end record instead.
void zaz_add_para_space(double cm) {
    ensure_loaded();
    ps().current.space += cm;
}
double zaz_para_space() {
    ensure_loaded();
    return ps().current.space;
}
void zaz_set_para_further_value(double value) {
    ensure_loaded();
    ps().current.further_value = value;
}
double zaz_para_further_value() {
    ensure_loaded();
    return ps().current.further_value;
}
void zaz_set_para_factor(double factor) {
    ensure_loaded();
    ps().current.factor = factor;
}
double zaz_para_factor() {
    ensure_loaded();
    return ps().current.factor;
}
void zaz_set_para_distances(double first, double second) {
    ensure_loaded();
    ps().current.first_distance = first;
    ps().current.second_distance = second;
}
double zaz_para_first_distance() {
    ensure_loaded();
    return ps().current.first_distance;
}
double zaz_para_second_distance() {
    ensure_loaded();
    return ps().current.second_distance;
}
void zaz_set_para_int_pair(int first, int second) {
    ensure_loaded();
    ps().current.int_pair[0] = first;
    ps().current.int_pair[1] = second;
}
// All three are replaced together, and the one user pointer is handed to both callbacks and to the
// tab writer.
void zaz_set_para_callbacks(ParagraphCallback first, ParagraphCallback second, void* user) {
    ensure_loaded();
    ps().current.first_callback = first;
    ps().current.second_callback = second;
    ps().current.user = user;
}
void zaz_set_para_flag_bits(int mask) {
    ensure_loaded();
    // Bits of the mask outside these three are ignored, so a caller cannot set a value bit without
    // its value.
    constexpr int bits = 0x8 | 0x80 | 0x100;
    ps().current.flags = (ps().current.flags & ~bits) | (mask & bits);
}
// Marks the piece already written, and its end record takes the bit over. It has to be called
// while that paragraph is open, because the next head replaces last_written and the mark with it.
void zaz_flag_last_paragraph() {
    ensure_loaded();
    ps().last_written.flags |= 0x2000;
}
void zaz_reset_para_attributes() {
    ensure_loaded();
    ps().current = ParagraphAttributes{};
    ps().tab_count = 0;
    // Makes the next text in an open paragraph start a chained piece even if the attributes
    // already equal the defaults.
    ++ps().change_counter;
}

// ---- tab stops ----
void zaz_set_tab_stops(int type, const int* types, const double* positions, int n) {
    ensure_loaded();
    ParagraphWriterState& s = ps();
    if (n <= 0 || !positions) {
        zaz_clear_tab_stops();
        return;
    }
    // Stops beyond the size of the state's arrays are dropped.
    if (n > PARA_MAX_TAB_STOPS) n = PARA_MAX_TAB_STOPS;
    for (int i = 0; i < n; ++i) {
        // Without a types array the one type applies to every stop.
        s.tab_units[i] = types ? types[i] : type;
        s.tab_positions[i] = positions[i];
    }
    s.tab_count = n;
    install_tab_writer();
}

void zaz_set_single_tab(int type, double position) {
    ensure_loaded();
    // Written as a negation so that a NaN position clears the stops as well as zero or a negative
    // one.
    if (!(position > 0)) {
        zaz_clear_tab_stops();
        return;
    }
    ParagraphWriterState& s = ps();
    s.tab_units[0] = type;
    s.tab_positions[0] = position;
    // The count -1 marks the single-tab form, which zaz_write_tab_stops writes differently from a
    // list holding one stop.
    s.tab_count = -1;
    install_tab_writer();
}

void zaz_clear_tab_stops() {
    ensure_loaded();
    ParagraphWriterState& s = ps();
    // Returns before the counter is raised, so clearing when there are no stops does not split an
    // open paragraph.
    if (s.tab_count == 0) return;
    s.tab_count = 0;
    s.current.tab_writer = nullptr;
    ++s.change_counter;
}

// Returns 1 for success and 0 for failure, as run_callback expects. A single tab gives "0x2" and
// one value line; a list gives "0x0" with the count and a line for each stop, so stops at 2 and
// 5.5 in unit code 2 are "0x0 2", "2 2" and "2 5.5".
int zaz_write_tab_stops(std::FILE* file) {
    ensure_loaded();
    if (!file) return 0;
    const ParagraphWriterState& s = ps();
    if (s.tab_count == -1) {
        if (std::fprintf(file, "0x%x\n", 2u) < 0) return 0;
        return std::fprintf(file, "%d %.6g\n", zaz_unit_code(s.tab_units[0]), s.tab_positions[0]) <
                       0
                   ? 0
                   : 1;
    }
    if (std::fprintf(file, "0x%x %d\n", 0u, s.tab_count) < 0) return 0;
    for (int i = 0; i < s.tab_count; ++i)
        if (std::fprintf(file, "%d %.6g\n", zaz_unit_code(s.tab_units[i]), s.tab_positions[i]) < 0)
            return 0;
    return 1;
}

// ---- block helpers ----
int zaz_write_end_marker(std::FILE* file) {
    return file ? put(file, "-1\n") : -1;
}

int zaz_write_end_of_text(std::FILE* file) {
    return file ? put(file, "#END_OF_TEXT\n") : -1;
}

int zaz_write_para_chain(std::FILE* file, const ParagraphEndRecord* record,
                         const ParagraphAttributes* next) {
    // The chained attributes are left out when the end record fails, since they would follow an
    // incomplete one.
    if (zaz_write_para_end(file, record, 0) < 0) return -1;
    return zaz_write_para_attributes(file, next, 0);
}

int zaz_write_para_close(std::FILE* file, int flags) {
    ParagraphEndRecord r;
    r.flags = flags;
    return zaz_write_para_end(file, &r, 1);
}

int zaz_write_para_close_with_space(std::FILE* file, int flags, double cm) {
    ParagraphEndRecord r;
    r.flags = flags;
    r.value = cm;
    return zaz_write_para_end(file, &r, 1);
}

int zaz_write_single_value(std::FILE* file, int unit_word, double value) {
    if (!file) return -1;
    if (std::fprintf(file, "0x%x\n", 2u) < 0) return -1;
    return std::fprintf(file, "%d %.6g\n", zaz_unit_code(unit_word), value) < 0 ? -1 : 0;
}

// ---- utilities ----
const char* zaz_less_symbol(float a, float b) {
    if (a < b) return "<";
    // Byte 0xF3 is the less-or-equal sign of code page 437, and 0xF2 below is greater-or-equal.
    // Equality is exact, without a tolerance.
    if (a == b) return "\xF3";
    return ">";
}

const char* zaz_greater_symbol(float a, float b) {
    if (a > b) return ">";
    if (a == b) return "\xF2";
    return "<";
}

const char* zaz_format_static(const char* format, ...) {
    static char buffer[100]; // returned text, valid until the next call
    va_list args;
    va_start(args, format);
    // Longer results are cut at 99 characters. Two calls in one expression return the same buffer,
    // so both would show the later text.
    int n = std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
    va_end(args);
    if (n < 0) buffer[0] = '\0';
    return buffer;
}

namespace {
unsigned char cp437_to_cp1252_byte(unsigned char c) {
    if (c < 0x80) return c;
    char32_t cp = cp437::HIGH_HALF[c - 0x80];
    // From 0xA0 to 0xFF the Windows-1252 byte equals the Unicode value: 0x84 (ä) maps to U+00E4
    // and so to 0xE4. Characters without such a match, box-drawing ones among them, become a
    // question mark.
    if (cp >= 0xA0 && cp <= 0xFF) return static_cast<unsigned char>(cp);
    if (cp == 0x0192) return 0x83; // ƒ
    return '?';
}
} // namespace

// Works in place: each step writes at most one byte for those it reads, so the output position
// never overtakes the input. With strip set, "a╬rb" becomes "ab" and "x╬{abc}y" becomes "xy".
char* zaz_strip_markup(char* text, int strip, int convert) {
    if (!text) return text;
    unsigned char* out = reinterpret_cast<unsigned char*>(text);
    for (const unsigned char* p = out; *p; ++p) {
        if (strip && *p == 0xCE) {
            // A mark-up byte at the very end is dropped. Without the break, the two advances would
            // step over the ending zero.
            if (!p[1]) break;
            ++p;
            if (*p == '{') {
                // Looks one byte ahead and stops before a newline, so an unclosed brace removes
                // text to the end of its line at most and the line break is kept.
                while (p[1] && p[1] != '}' && p[1] != '\n')
                    ++p;
                if (p[1] == '}') ++p;
            }
            continue;
        }
        *out++ = convert ? cp437_to_cp1252_byte(*p) : *p;
    }
    *out = '\0';
    return text;
}
