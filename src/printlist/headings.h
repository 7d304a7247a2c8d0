// Numbered headings with bookmarks, text lines, check lines and note lines of the print list,
// with the heading counters, the margins and the position slots.
#pragma once

#include <cstdio>
#include <string>

// Counters to 0, numbering depth (at most 6), numbering mode of every level (width 0.28 cm for
// mode 1, else 0.48 cm); flags bit 0: number followed by a blank, bit 1: no numbers.
void zaz_init_headings(int depth, int mode, int flags);
// Heading of the level (0: unnumbered); nothing for a null file or a negative level.
void zaz_write_heading(std::FILE* file, int level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Closes the open bookmark groups (once per level up to the last bookmark level).
void zaz_close_bookmarks(std::FILE* file);
// Characters of a formatted heading, text or note line; a longer one is cut there.
inline constexpr int ZAZ_LINE_LIMIT = 255;

// One line of running text in the text style.
void zaz_write_text_line(std::FILE* file, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// A check-result line; the text is finished; met 0 adds the bold "!!" at the right margin.
void zaz_write_check_line(std::FILE* file, const char* text, int met);
// A note line in style 3.
void zaz_write_note_line(std::FILE* file, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// A note line from a finished text ("%%" stands for "%").
void zaz_write_note_text(std::FILE* file, const char* text);
void zaz_set_left_margin(std::FILE* file, double cm);

// Text processing of a text line: trailing zeros (when switched on), the superscript bytes 0xFD
// and 0xFA as mark-up with the open emphases written again.
std::string zaz_prepare_text_line(const char* text);

double zaz_text_width();
void zaz_set_text_width(double cm);
void zaz_set_right_margin(std::FILE* file, double cm);
double zaz_left_margin();
double zaz_right_margin();
void zaz_move_lines(std::FILE* file, double n);
void zaz_move_y(std::FILE* file, double cm);
void zaz_reserve_lines(std::FILE* file, double n);
void zaz_reserve_note_lines(std::FILE* file, double n);
void zaz_reset_y_position(std::FILE* file);
// Position slots 0..9 of the layout calls.
int zaz_store_position(std::FILE* file);
void zaz_restore_position(std::FILE* file, int slot);
void zaz_restore_position_keep(std::FILE* file, int slot);
void zaz_release_position(int slot);
void zaz_clear_positions();
int zaz_chars_in_width(int style);
int zaz_chars_in_text_width();
void zaz_numbers_off();
void zaz_numbers_on();
void zaz_set_bookmark_depth(int n);
void zaz_set_bookmark_nesting(int n);
int zaz_heading_counter(int level);
void zaz_set_heading_counter(int level, int value);
void zaz_increment_heading_counter(int level);
void zaz_set_numbering_modes(const int* modes);
// The last heading number ("2.1."), or null with the no-numbers flag.
const char* zaz_last_heading_number();
void zaz_set_text_style(int style);
int zaz_text_style();
void zaz_set_trim_zeros(int on);
int zaz_trim_zeros();
void zaz_set_heading_output(int on);
void zaz_set_text_output(int on);
void zaz_set_note_output(int on);
int zaz_note_output();
int text_trimmed_length(const char* text);
// Whether the emphasis `code` is open at byte position `position` of the text: its last
// occurrence before the position is not followed by "╬r".
int markup_open_at(const char* text, char code, int position);
int markup_subscript_open_at(const char* text, int position);
int markup_superscript_open_at(const char* text, int position);
int markup_underscore_open_at(const char* text, int position);
int markup_bold_open_at(const char* text, int position);
int markup_style_s_open_at(const char* text, int position);

// Heading variants.
void zaz_write_silent_heading(std::FILE* file, int level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void zaz_write_heading_no_bookmark(std::FILE* file, int level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void zaz_write_heading_with_bookmark(std::FILE* file, int level, int code, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
