// The paragraph writer: running text as "#SHOWPARA" blocks of the print list.
//
// Callers set the attributes of the next paragraph (style, space, tab stops), hand over text as
// often as they like and close the paragraph with zaz_end_paragraph. The head is written with the
// first text (an empty text included); attributes changed inside an open paragraph chain a new
// paragraph onto it; every text line begins with a blank. Every operation returns -1 for a null
// file and at the first failed write.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "printlist/writer_state.h"

// vsnprintf's result and return value, without the C library for the conversions the texts of
// the print list use: %s (with precision), %d, %i, %c, %f (with precision; "l" allowed), each
// with a width and the "-" flag, and %%. The numbers come from format_fixed, which writes them
// as printf does. A format with any other conversion or flag goes to vsnprintf as a whole.
int zaz_vformat(char* out, std::size_t size, const char* format, va_list args);
int zaz_format(char* out, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Formats (at most 999 characters; longer: nothing written, -1) and writes the text.
int zaz_printf(std::FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes a finished text as zaz_printf would write it, without formatting it again.
int zaz_write_text(std::FILE* file, const char* text);
// The same after turning every pair "%%" of the text into one "%".
int zaz_write_text_percent(std::FILE* file, const char* text);
int zaz_end_paragraph(std::FILE* file);
// zaz_write_text_percent (fold_percent 1) or zaz_write_text (0) and then zaz_end_paragraph: the
// same bytes and the same writer state, in one write (a paragraph of one line). Returns
// zaz_end_paragraph's result.
int zaz_write_text_and_end(std::FILE* file, const char* text, int fold_percent);

// Attribute lines of one paragraph (with the "#SHOWPARA" head when with_head), without "-1".
int zaz_write_para_attributes(std::FILE* file, const ParagraphAttributes* attributes,
                              int with_head);
// End record: flags (0x1000 added for a value, 0x4 for a chain when last is 0), value line, and
// "-1\n" when last is 1.
int zaz_write_para_end(std::FILE* file, const ParagraphEndRecord* record, int last);

// Unit code 1, 2 or 4 of a unit word.
int zaz_unit_code(int unit_word);

// Attributes of the current paragraph.
void zaz_set_para_style(int style);
int zaz_para_style();
void zaz_add_para_space(double cm);
double zaz_para_space();
void zaz_set_para_further_value(double value);
double zaz_para_further_value();
void zaz_set_para_factor(double factor);
double zaz_para_factor();
void zaz_set_para_distances(double first, double second);
double zaz_para_first_distance();
double zaz_para_second_distance();
void zaz_set_para_int_pair(int first, int second);
void zaz_set_para_callbacks(ParagraphCallback first, ParagraphCallback second, void* user);
// Copies the bits 0x8, 0x80 and 0x100 of mask into the flags.
void zaz_set_para_flag_bits(int mask);
// Sets flag 0x2000 in the attributes written last.
void zaz_flag_last_paragraph();
void zaz_reset_para_attributes();

// Tab stops of the current paragraph (at most 100; unit word per stop from types, else type).
void zaz_set_tab_stops(int type, const int* types, const double* positions, int n);
// One stop in the short form; a position of 0 or below clears the stops.
void zaz_set_single_tab(int type, double position);
void zaz_clear_tab_stops();
// The tab-stop lines of the current stops; 1 on success, 0 on a failed write.
int zaz_write_tab_stops(std::FILE* file);

// Small block helpers.
int zaz_write_end_marker(std::FILE* file);  // "-1\n"
int zaz_write_end_of_text(std::FILE* file); // "#END_OF_TEXT\n"
// End record with the chain bit, then the attributes of the next paragraph.
int zaz_write_para_chain(std::FILE* file, const ParagraphEndRecord* record,
                         const ParagraphAttributes* next);
// End record closed by "-1"; the second form with a space-after value.
int zaz_write_para_close(std::FILE* file, int flags);
int zaz_write_para_close_with_space(std::FILE* file, int flags, double cm);
// "0x2\n" and "%d %.6g\n" with the unit code and value.
int zaz_write_single_value(std::FILE* file, int unit_word, double value);

// Utilities.
const char* zaz_less_symbol(float a, float b);    // "<", "≤" when equal, else ">"
const char* zaz_greater_symbol(float a, float b); // ">", "≥" when equal, else "<"
// Formats at most 99 characters into a static buffer (empty on failure).
const char* zaz_format_static(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Removes the mark-up (strip) and/or converts code page 437 to 1252 (convert), in place.
char* zaz_strip_markup(char* text, int strip, int convert);
