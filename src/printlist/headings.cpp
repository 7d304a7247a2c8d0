#include "printlist/headings.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/zaz_layout.h"
#include "printlist/paragraph.h"
#include "printlist/printlist_format.h"
#include "printlist/writer_state.h"
#include "util/tamo.h"
#include "util/tamo_general.h"

namespace {

constexpr int FORMATTED_LIMIT = ZAZ_LINE_LIMIT;
constexpr int PREPARED_LIMIT = 998;   // a prepared line and its line break stay below 1000
constexpr int OLD_FORMAT_LEVEL = 334; // viewers of this level and below need the older forms

HeadingState& hs() {
    return print_writer_state().headings;
}

constexpr int FORMAT_BUFFER = 1024; // room of a formatted text before it is cut

// Formats into buffer (FORMAT_BUFFER characters) and cuts the text to FORMATTED_LIMIT
// characters; returns its length (it may hold a zero byte that %c wrote).
int vformat_limited(char* buffer, const char* format, va_list args) {
    int n = zaz_vformat(buffer, FORMAT_BUFFER, format ? format : "", args);
    if (n < 0) n = 0;
    n = std::min(n, FORMATTED_LIMIT);
    buffer[n] = '\0';
    return n;
}

bool old_viewer() {
    return plot_format_level() <= OLD_FORMAT_LEVEL;
}

bool holds_underscore_style(const std::string& text) {
    return text.find(ZAZ_MK "_") != std::string::npos;
}

std::string percent_pairs_to_one(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return out;
}

int clamp_level(int level) {
    return level < 1 ? 1 : level > HEADING_LEVELS ? HEADING_LEVELS : level;
}

// The older text-line form: a table block without columns.
void write_old_text_line(std::FILE* file, const std::string& text) {
    std::string line = percent_pairs_to_one(text);
    if (line.empty() || line.back() != '\n') line += '\n';
    file_printf(file, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n");
    file_printf(file, " %s", line.c_str());
    bool underscore = holds_underscore_style(text);
    if (underscore) file_printf(file, " \n");
    file_printf(file, "#END_OF_TEXT\n");
    if (underscore) ZAZ_setYPositionCM(file, 1, -0.38f);
    ZAZ_setYPositionCM(file, 1, -0.6011f);
}

void write_old_note_line(std::FILE* file, const std::string& text) {
    std::string line = percent_pairs_to_one(text);
    if (line.empty() || line.back() != '\n') line += '\n';
    file_printf(file, "#SHOWTABLE\n 0 0 1\n");
    file_printf(file, " %s", line.c_str());
    file_printf(file, " 0 0 0 0\n");
    ZAZ_setYPositionCM(file, 1, -0.85f);
}

// A line as a paragraph of the style, ended by a line break and the end of the paragraph.
// text: `length` characters and an ending zero.
void write_line_paragraph(std::FILE* file, int style, const char* text, std::size_t length) {
    zaz_set_para_style(style);
    if (length > 0 && text[length - 1] == '\n') {
        zaz_write_text_and_end(file, text, 1);
    } else if (length <= static_cast<std::size_t>(PREPARED_LIMIT)) {
        // The text and its line break handed over together: the same bytes as one after the
        // other.
        char line[PREPARED_LIMIT + 2];
        std::memcpy(line, text, length);
        line[length] = '\n';
        line[length + 1] = '\0';
        zaz_write_text_and_end(file, line, 1);
    } else {
        zaz_write_text_percent(file, text);
        zaz_write_text(file, "\n");
        zaz_end_paragraph(file);
    }
}

void write_prepared_text_line(std::FILE* file, const char* prepared, std::size_t length) {
    if (!file || !hs().text_output) return;
    if (old_viewer()) {
        write_old_text_line(file, std::string(prepared, length));
        return;
    }
    write_line_paragraph(file, hs().text_style, prepared, length);
}

// Whether zaz_prepare_text_line would change the text (of length *length when it returns
// false): most lines carry no superscript byte and are short, with the zeros kept.
bool needs_preparation(const char* text, std::size_t* length) {
    if (hs().trim_zeros) return true;
    const std::size_t n = std::strlen(text);
    if (n > static_cast<std::size_t>(PREPARED_LIMIT)) return true;
    if (std::memchr(text, '\xFD', n) || std::memchr(text, '\xFA', n)) return true;
    *length = n;
    return false;
}

// zaz_prepare_text_line's text, written as a text line.
void write_text_line_of(std::FILE* file, const char* text) {
    std::size_t length = 0;
    if (!needs_preparation(text, &length)) {
        write_prepared_text_line(file, text, length);
        return;
    }
    const std::string prepared = zaz_prepare_text_line(text);
    write_prepared_text_line(file, prepared.c_str(), prepared.size());
}

// Bookmark groups before a heading; returns the bookmark code of the heading.
int advance_bookmarks(std::FILE* file, int level) {
    HeadingState& h = hs();
    int limit = std::min(h.bookmark_nesting, h.bookmark_depth - 1);
    if (level < 1 || level > limit) return ZAZ_BOOKMARK_ENTRY;
    if (h.last_bookmark_level == level) {
        ZAZ_setBookmark(file, ZAZ_BOOKMARK_CLOSE, nullptr);
    } else if (h.last_bookmark_level > level) {
        for (int i = 0; i < h.last_bookmark_level - level + 1; ++i)
            ZAZ_setBookmark(file, ZAZ_BOOKMARK_CLOSE, nullptr);
    }
    h.last_bookmark_level = level;
    return ZAZ_BOOKMARK_OPEN;
}

// The older heading form: a graphic block with the number drawn three times for boldness.
void write_old_heading(std::FILE* file, int n, const std::string& text, int style) {
    HeadingState& h = hs();
    double y = n == 1 ? 0.2 : 0.1;
    file_printf(file, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    file_printf(file, "%d\n", -1);
    file_printf(file, " %lf %lf %lf %lf\n", 0.0, 0.0, 17.0, n == 1 ? 0.8 : 0.7);
    file_printf(file, " 7 %d\n", style);
    if (!h.no_numbers) {
        for (int i = 0; i < n; ++i) {
            double x = i * h.numbering_widths[i];
            for (int k = 0; k < 3; ++k)
                file_printf(file, " 2 %lf %lf \xAE%d.\xAF\n", x + 0.01 * k, y, h.counters[i]);
        }
    }
    double text_x = h.no_numbers ? 0.0 : n * h.numbering_widths[n - 1];
    for (int k = 0; k < 3; ++k)
        file_printf(file, " 2 %lf %lf \xAE%s\xAF\n", text_x + 0.01 * k, y, text.c_str());
    file_printf(file, " -1\n");
}

struct HeadingCall {
    bool bookmarks = true; // bookmark entry of the numbered heading
    int code = ZAZ_BOOKMARK_ENTRY;
    bool output = true; // heading output for this call
};

// A text put together from parts in a buffer of its own (a heading with its number and
// mark-up stays far below its size; more is cut).
class LineBuilder {
  public:
    LineBuilder() { text_[0] = '\0'; }
    LineBuilder& add(std::string_view part) {
        const std::size_t n = std::min(part.size(), sizeof text_ - 1 - length_);
        std::memcpy(text_ + length_, part.data(), n);
        length_ += n;
        text_[length_] = '\0';
        return *this;
    }
    const char* c_str() const { return text_; }
    std::string_view view() const { return {text_, length_}; }

  private:
    char text_[512]; // ended by a zero up to length_
    std::size_t length_ = 0;
};

void numbered_heading(std::FILE* file, int level, std::string_view text, const HeadingCall& call) {
    HeadingState& h = hs();
    int n = std::min(level, HEADING_LEVELS);
    h.numbering_depth = std::max({h.numbering_depth, 1, n});
    ++h.counters[n - 1];
    for (int i = n; i < HEADING_LEVELS; ++i)
        h.counters[i] = 0;
    if (n == 1) h.base_left_margin = 0;
    int style = n == 1 ? 5 : 4;
    double space_after = n == 1 ? 0.1 : 0.0;
    if (!file) return;
    bool nb = h.number_then_blank != 0;
    if (call.output) {
        if (!nb) ZAZ_setMarginsCM(file, 1, static_cast<float>(h.base_left_margin), h.right_margin);
        ZAZ_setYPositionCM(file, 1, 0.254f);
        ZAZ_reserveSpaceCM(file, 3.0f);
    }
    // The number "2.1." (six levels of at most eleven characters and a point).
    char number[HEADING_LEVELS * 12 + 1];
    std::size_t number_length = 0;
    LineBuilder written, bookmark;
    if (h.no_numbers) {
        written.add(text);
        bookmark.add(text);
    } else {
        for (int i = 0; i < n; ++i) {
            number_length = static_cast<std::size_t>(
                std::to_chars(number + number_length, number + sizeof number, h.counters[i])
                    .ptr -
                number);
            number[number_length++] = '.';
        }
        const std::string_view digits(number, number_length);
        h.last_number.assign(digits.substr(0, 99));
        written.add(MK_HEADING_NUMBER).add(digits).add(nb ? " " : MK_TAB).add(text);
        bookmark.add(MK_HEADING_NUMBER).add(digits).add(" ").add(text);
    }
    double indent = 0;
    if (!h.no_numbers && !nb) {
        for (int i = 0; i < h.numbering_depth && i < HEADING_LEVELS; ++i)
            indent += h.numbering_widths[i];
        indent += h.numbering_depth == 3 ? 0.3 : h.numbering_depth == 4 ? 0.2 : 0.35;
    }
    if (call.bookmarks && n <= h.bookmark_depth) ZAZ_setBookmark(file, call.code, bookmark.c_str());
    if (!call.output) return;
    if (old_viewer()) {
        write_old_heading(file, n, std::string(text), style);
        ZAZ_setBookmark(file, 15, "");
        ZAZ_setYPositionCM(file, 1, -0.6f);
        zaz_set_left_margin(file, h.no_numbers ? 0.0 : n * h.numbering_widths[n - 1]);
        return;
    }
    zaz_set_para_style(style);
    if (indent > 0) zaz_set_tab_stops(17, nullptr, &indent, 1);
    LineBuilder line;
    if (n == 1)
        line.add(written.view()).add("\n");
    else
        line.add(MK_HEADING).add(written.view()).add(MK_RESET).add("\n");
    if (space_after > 0) {
        zaz_write_text(file, line.c_str());
        zaz_add_para_space(space_after);
        zaz_end_paragraph(file);
        ZAZ_setYPositionCM(file, 1, static_cast<float>(space_after));
    } else {
        zaz_write_text_and_end(file, line.c_str(), 0);
    }
    if (!nb) zaz_set_left_margin(file, indent + h.base_left_margin);
}

void unnumbered_heading(std::FILE* file, std::string_view text, bool output) {
    if (!file || !output) return;
    ZAZ_setYPositionCM(file, 1, 0.114f);
    int old_style = zaz_para_style();
    if (old_style != 4) zaz_set_para_style(4);
    LineBuilder line;
    line.add(MK_HEADING).add(text).add(MK_RESET).add("\n");
    zaz_write_text(file, line.c_str());
    if (old_style != 4) zaz_set_para_style(old_style);
    zaz_end_paragraph(file);
}

enum class BookmarkMode { NORMAL, NONE, CODE };

void heading_impl(std::FILE* file, int level, std::string_view text, BookmarkMode mode, int code,
                  bool output) {
    if (!file || level < 0) return;
    if (level == 0) {
        unnumbered_heading(file, text, output);
        return;
    }
    HeadingCall call;
    call.output = output;
    switch (mode) {
    case BookmarkMode::NORMAL:
        call.code = advance_bookmarks(file, level);
        break;
    case BookmarkMode::NONE:
        call.bookmarks = false;
        break;
    case BookmarkMode::CODE:
        call.code = code;
        break;
    }
    numbered_heading(file, level, text, call);
    if (level == 1 && output) ZAZ_setYPositionCM(file, 1, -0.19f);
}

// Rewrites every byte `byte` as the superscript `digit` and opens again the emphases that the
// inserted reset ends.
std::string replace_superscript(const std::string& in, char byte, char digit) {
    static constexpr char reopened[] = {'\\', '/', '_', 'u', 'b', 's'};
    if (in.find(byte) == std::string::npos) return in; // the usual line: nothing to rewrite
    std::string out;
    for (char c : in) {
        if (c != byte) {
            out += c;
            continue;
        }
        std::string open;
        for (char code : reopened)
            if (markup_open_at(out.c_str(), code, static_cast<int>(out.size())))
                open += std::string(ZAZ_MK) + code;
        out += std::string(MK_SUPERSCRIPT) + digit + MK_RESET + open;
    }
    return out;
}

std::string trim_decimal_zeros(const std::string& in) {
    std::string out;
    std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        char c = in[i];
        bool starts_run = c == '.' && i > 0 && i + 1 < n &&
                          std::isdigit(static_cast<unsigned char>(in[i - 1])) &&
                          std::isdigit(static_cast<unsigned char>(in[i + 1]));
        if (!starts_run) {
            out += c;
            continue;
        }
        std::size_t j = i + 1;
        while (j < n && std::isdigit(static_cast<unsigned char>(in[j])))
            ++j;
        std::string run = in.substr(i + 1, j - i - 1);
        while (!run.empty() && run.back() == '0')
            run.pop_back();
        if (!run.empty()) out += "." + run;
        i = j - 1;
    }
    return out;
}

} // namespace

std::string zaz_prepare_text_line(const char* text) {
    std::string t = text ? text : "";
    if (hs().trim_zeros) t = trim_decimal_zeros(t);
    t = replace_superscript(t, '\xFD', '2');
    t = replace_superscript(t, '\xFA', '3');
    if (t.size() > static_cast<std::size_t>(PREPARED_LIMIT)) {
        t.resize(PREPARED_LIMIT);
        if (!t.empty() && t.back() == '\xCE') t.pop_back(); // no half mark-up pair
    }
    return t;
}

void zaz_init_headings(int depth, int mode, int flags) {
    HeadingState& h = hs();
    for (int i = 0; i < HEADING_LEVELS; ++i) {
        h.counters[i] = 0;
        h.numbering_modes[i] = mode;
        h.numbering_widths[i] = mode == 1 ? 0.28 : 0.48;
    }
    h.numbering_depth = std::clamp(depth, 1, HEADING_LEVELS);
    h.number_then_blank = flags & 0x1;
    h.no_numbers = (flags >> 1) & 0x1;
    h.last_bookmark_level = -1;
}

void zaz_write_heading(std::FILE* file, int level, const char* format, ...) {
    if (!file || level < 0) return;
    char buffer[FORMAT_BUFFER];
    va_list args;
    va_start(args, format);
    const int n = vformat_limited(buffer, format, args);
    va_end(args);
    const std::string_view text(buffer, static_cast<std::size_t>(n));
    heading_impl(file, level, text, BookmarkMode::NORMAL, 0, hs().heading_output != 0);
}

void zaz_write_silent_heading(std::FILE* file, int level, const char* format, ...) {
    if (!file || level < 0) return;
    char buffer[FORMAT_BUFFER];
    va_list args;
    va_start(args, format);
    const int n = vformat_limited(buffer, format, args);
    va_end(args);
    const std::string_view text(buffer, static_cast<std::size_t>(n));
    heading_impl(file, level, text, BookmarkMode::NORMAL, 0, false);
}

void zaz_write_heading_no_bookmark(std::FILE* file, int level, const char* format, ...) {
    if (!file || level < 0) return;
    char buffer[FORMAT_BUFFER];
    va_list args;
    va_start(args, format);
    const int n = vformat_limited(buffer, format, args);
    va_end(args);
    const std::string_view text(buffer, static_cast<std::size_t>(n));
    heading_impl(file, level, text, BookmarkMode::NONE, 0, hs().heading_output != 0);
}

void zaz_write_heading_with_bookmark(std::FILE* file, int level, int code, const char* format,
                                     ...) {
    if (!file || level < 0) return;
    char buffer[FORMAT_BUFFER];
    va_list args;
    va_start(args, format);
    const int n = vformat_limited(buffer, format, args);
    va_end(args);
    const std::string_view text(buffer, static_cast<std::size_t>(n));
    heading_impl(file, level, text, BookmarkMode::CODE, code, hs().heading_output != 0);
}

void zaz_close_bookmarks(std::FILE* file) {
    for (int i = 0; i < hs().last_bookmark_level; ++i)
        ZAZ_setBookmark(file, ZAZ_BOOKMARK_CLOSE, nullptr);
}

void zaz_write_text_line(std::FILE* file, const char* format, ...) {
    // Without a list or with text output off the line writes nothing: it is not formatted.
    if (!file || !hs().text_output) return;
    char buffer[FORMAT_BUFFER];
    va_list args;
    va_start(args, format);
    vformat_limited(buffer, format, args);
    va_end(args);
    write_text_line_of(file, buffer);
}

void zaz_write_check_line(std::FILE* file, const char* text, int met) {
    if (!file) return;
    ZAZ_reserveSpaceCM(file, 0.76f);
    write_text_line_of(file, text ? text : "");
    if (met == 0) {
        ZAZ_setYPositionCM(file, 1, -0.38f);
        double old_left = hs().left_margin;
        zaz_set_left_margin(file, hs().text_width);
        write_prepared_text_line(file, ZAZ_MK "b!!", 4);
        zaz_set_left_margin(file, old_left);
    }
}

void zaz_write_note_text(std::FILE* file, const char* text) {
    if (!file || !hs().note_output) return;
    if (!text) text = "";
    const std::size_t length = strnlen(text, FORMATTED_LIMIT + 1);
    if (old_viewer()) {
        write_old_note_line(file, std::string(text, std::min<std::size_t>(length, FORMATTED_LIMIT)));
        return;
    }
    if (length <= static_cast<std::size_t>(FORMATTED_LIMIT)) {
        write_line_paragraph(file, 3, text, length);
        return;
    }
    char cut[FORMATTED_LIMIT + 1];
    std::memcpy(cut, text, FORMATTED_LIMIT);
    cut[FORMATTED_LIMIT] = '\0';
    write_line_paragraph(file, 3, cut, FORMATTED_LIMIT);
}

void zaz_write_note_line(std::FILE* file, const char* format, ...) {
    if (!file || !hs().note_output) return;
    char buffer[FORMAT_BUFFER];
    va_list args;
    va_start(args, format);
    vformat_limited(buffer, format, args);
    va_end(args);
    zaz_write_note_text(file, buffer);
}

void zaz_set_left_margin(std::FILE* file, double cm) {
    hs().left_margin = static_cast<float>(cm);
    ZAZ_setMarginsCM(file, 1, hs().left_margin, hs().right_margin);
}

void zaz_set_right_margin(std::FILE* file, double cm) {
    hs().right_margin = static_cast<float>(cm);
    ZAZ_setMarginsCM(file, 1, hs().left_margin, hs().right_margin);
}

double zaz_text_width() {
    return hs().text_width;
}
void zaz_set_text_width(double cm) {
    hs().text_width = cm;
}
double zaz_left_margin() {
    return hs().left_margin;
}
double zaz_right_margin() {
    return hs().right_margin;
}

void zaz_move_lines(std::FILE* file, double n) {
    if (file) ZAZ_setYPositionCM(file, 1, static_cast<float>(n * 0.38));
}
void zaz_move_y(std::FILE* file, double cm) {
    if (file) ZAZ_setYPositionCM(file, 1, static_cast<float>(cm));
}
void zaz_reserve_lines(std::FILE* file, double n) {
    ZAZ_reserveSpaceCM(file, static_cast<float>(n * 0.38));
}
void zaz_reserve_note_lines(std::FILE* file, double n) {
    ZAZ_reserveSpaceCM(file, static_cast<float>(n * 0.286));
}
void zaz_reset_y_position(std::FILE* file) {
    ZAZ_setYPositionCM(file, 4, 0.0f);
}

int zaz_store_position(std::FILE* file) {
    if (!file) return -1;
    HeadingState& h = hs();
    for (int slot = 0; slot < POSITION_SLOTS; ++slot) {
        if (h.position_slots_used[slot]) continue;
        h.position_slots_used[slot] = 1;
        ZAZ_storeYPosition(file, slot);
        return slot;
    }
    log_printf("%s\n", "Kein Positionierungsindex mehr frei!");
    std::fflush(nullptr);
    return -1;
}

void zaz_restore_position(std::FILE* file, int slot) {
    if (slot < 0 || slot >= POSITION_SLOTS || !hs().position_slots_used[slot]) return;
    ZAZ_restoreYPosition(file, slot);
    hs().position_slots_used[slot] = 0;
}

void zaz_restore_position_keep(std::FILE* file, int slot) {
    if (slot < 0 || slot >= POSITION_SLOTS || !hs().position_slots_used[slot]) return;
    ZAZ_restoreYPosition(file, slot);
}

void zaz_release_position(int slot) {
    if (slot >= 0 && slot < POSITION_SLOTS) hs().position_slots_used[slot] = 0;
}

void zaz_clear_positions() {
    for (int& used : hs().position_slots_used)
        used = 0;
}

int zaz_chars_in_width(int style) {
    static constexpr int chars[] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};
    int c = style >= 0 && style <= 10 ? chars[style] : 96;
    return static_cast<int>(std::lround(c * (17.0 - hs().left_margin) / 17.0));
}

int zaz_chars_in_text_width() {
    return zaz_chars_in_width(hs().text_style);
}

void zaz_numbers_off() {
    hs().no_numbers = 1;
}
void zaz_numbers_on() {
    hs().no_numbers = 0;
}
void zaz_set_bookmark_depth(int n) {
    hs().bookmark_depth = n;
}
void zaz_set_bookmark_nesting(int n) {
    hs().bookmark_nesting = n;
}
int zaz_heading_counter(int level) {
    return hs().counters[clamp_level(level) - 1];
}
void zaz_set_heading_counter(int level, int value) {
    hs().counters[clamp_level(level) - 1] = value;
}
void zaz_increment_heading_counter(int level) {
    ++hs().counters[clamp_level(level) - 1];
}

void zaz_set_numbering_modes(const int* modes) {
    HeadingState& h = hs();
    if (modes)
        for (int i = 0; i < h.numbering_depth && i < HEADING_LEVELS; ++i)
            h.numbering_modes[i] = modes[i];
    for (int i = 0; i < HEADING_LEVELS; ++i)
        h.numbering_widths[i] = h.numbering_modes[i] == 1 ? 0.28 : 0.48;
}

const char* zaz_last_heading_number() {
    return hs().no_numbers ? nullptr : hs().last_number.c_str();
}

void zaz_set_text_style(int style) {
    hs().text_style = style;
}
int zaz_text_style() {
    return hs().text_style;
}
void zaz_set_trim_zeros(int on) {
    hs().trim_zeros = on;
}
int zaz_trim_zeros() {
    return hs().trim_zeros;
}
void zaz_set_heading_output(int on) {
    hs().heading_output = on;
}
void zaz_set_text_output(int on) {
    hs().text_output = on;
}
void zaz_set_note_output(int on) {
    hs().note_output = on;
}
int zaz_note_output() {
    return hs().note_output;
}

int text_trimmed_length(const char* text) {
    if (!text) return 0;
    int n = static_cast<int>(std::strlen(text));
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return n;
}

int markup_open_at(const char* text, char code, int position) {
    if (!text || position <= 0) return 0;
    int n = static_cast<int>(std::strlen(text));
    if (position > n) position = n;
    int last = -1;
    for (int i = 0; i + 1 < position; ++i)
        if (text[i] == '\xCE' && text[i + 1] == code) last = i;
    if (last < 0) return 0;
    for (int i = last + 2; i + 1 < position; ++i)
        if (text[i] == '\xCE' && text[i + 1] == MARKUP_RESET) return 0;
    return 1;
}

int markup_subscript_open_at(const char* text, int position) {
    return markup_open_at(text, MARKUP_SUBSCRIPT, position);
}
int markup_superscript_open_at(const char* text, int position) {
    return markup_open_at(text, MARKUP_SUPERSCRIPT, position);
}
int markup_underscore_open_at(const char* text, int position) {
    return markup_open_at(text, MARKUP_STYLE_UNDERSCORE, position);
}
int markup_bold_open_at(const char* text, int position) {
    return markup_open_at(text, MARKUP_BOLD, position);
}
int markup_style_s_open_at(const char* text, int position) {
    return markup_open_at(text, MARKUP_STYLE_S, position);
}
