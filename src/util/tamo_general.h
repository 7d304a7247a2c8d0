// General utilities of the tamo module that the connection program itself does not use but that
// belong to the shared utility set: counted blocks of special shapes, table interpolation, German
// number and list texts, version texts, text replacement in files, the stack of periodic sheet
// callbacks, the log switch and run-time timers.
//
// Blocks returned here are counted blocks of tamo (util/tamo.h): release them with mem_release.
// Texts are code page 437 bytes.
#pragma once

#include <cstddef>

// ---- counted blocks ----
// A fresh zero-filled block of size (+ extra size) bytes; NULL when the total is 0.
void* mem_alloc_zeroed(std::size_t size);
// A matrix of rows x cols doubles as one zero-filled block that begins with the rows row
// pointers; an existing block is resized (its contents are not kept). NULL for an empty matrix
// (the old block is then released).
double** mem_double_matrix(double** block, int rows, int cols);
// A counted copy of text; NULL for NULL.
char* mem_strdup_counted(const char* text);
// Resizes block for n doubles and copies n values into it; n <= 0 releases it and gives NULL.
double* mem_assign_doubles(double* block, const double* values, int n);

// ---- numbers and texts ----
// Linear interpolation in the table (x[i], y[i]), i < n, in any order: 0 for n < 1, y[0] for
// n = 1. Outside the table the first or last two points extrapolate. Two equal x values (within
// 1e-5) as bracket give their y when the y agree, else 1e100 with the sign of at.
double interpolate_table(int n, const double* x, const double* y, double at);
// Drops trailing blanks and line feeds of text (at most size bytes looked at, ending at the
// first zero) by overwriting them with zeros; the index of the last character kept, -1 when
// none is left.
int trim_end_last_index(char* text, std::size_t size);
// The ints as German text: "1, 2, 3, 5, 8, 9" gives "1 bis 3, 5 und 8 bis 9" (a run of
// consecutive values, two or more, becomes "first bis last"; the last separator becomes "und").
// A counted block; an empty list gives an empty text.
char* int_list_text(const int* values, int n);
// The German number word in lower case, one word without blanks ("einundzwanzig",
// "zweimillionen"); with eins set a final one is "eins" instead of "ein". "-Fehler-" for
// values below 1. Static buffer, valid until the next call.
const char* number_word(int value, int eins);
// The whole number as a word with its first letter in upper case ("Einundzwanzig", "Eins"),
// "Null" for 0, "-Fehler-" for negative values. Static buffer, valid until the next call.
const char* number_word_whole(int value);
// "keiner", "einer", "zwei" ... "neun", digits above 9 (and below 0). Static buffer.
const char* small_count_word(int n);

// ---- sibling program ----
// The cross-section program's file below the EXEC folder.
inline constexpr const char* kCrossSectionProgramPath = "9R-Qs74/9R_QS74";
// 1 when EXEC/kCrossSectionProgramPath exists; tested on the first call and remembered.
int cross_section_program_exists();
// Forgets the remembered answer so that the next call tests again.
void cross_section_program_forget();

// ---- version texts ----
// The part after the last blank of a version text, read as "%d%c%d%c%4s".
struct VersionText {
    int major = 0;
    int minor = 0;
    char suffix[5] = {};
};
// Fields not present stay 0 / empty; the number of fields read.
int version_parse(const char* text, VersionText* version);
// Compares by minor number, then major number, then suffix: 1 when a is larger, -1 when smaller,
// 0 when equal.
int version_compare(const char* a, const char* b);

// ---- files ----
// Replaces every occurrence of pattern in every line (read in pieces of up to 254 characters) of
// the file by replacement; the result is written to "_" + file name in the same folder, which
// then takes the file's name. The number of replacements; -1 when the file cannot be read or the
// new file cannot be written (the file is then unchanged).
int replace_text_in_file(const char* path, const char* pattern, const char* replacement);

// ---- periodic sheet callbacks ----
using SheetSometimesFunc = void (*)();
using SheetSometimesInstaller = void (*)(SheetSometimesFunc func);
// The window library's Set_CallSometimesFunc_to_PS; NULL restores the default that does
// nothing (as in the batch run and the tests).
void sheet_callback_set_installer(SheetSometimesInstaller installer);
// Pushes func and installs it.
void sheet_callback_push(SheetSometimesFunc func);
// Removes the top and installs the one below it (none when the stack is empty).
void sheet_callback_pop();
// Installs none; the stack stays.
void sheet_callback_off();
// Installs the top again.
void sheet_callback_on();
// Empties the stack and installs none.
void sheet_callback_clear();
int sheet_callback_depth();

// ---- log and run-time measurement ----
void log_set_enabled(int on);
int log_enabled();
// printf to standard output with a flush, only while logging is on.
int log_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline constexpr int RUNTIME_TIMERS = 100;
// Switches the measurement on or off with a line through log_printf.
void runtime_measurement_set(int on);
int runtime_measurement_enabled();
// Log and measurement off and the timers cleared, as at program start (prints nothing).
void log_and_measurement_reset();
// Starts timer index (0 .. 99) while the measurement is on; the first start after switching on
// clears all timers.
void runtime_timer_start(int index);
// Writes ">> Rechenzeit %2d: %10.2f sec (%s)" (without the bracket when text is NULL) through
// log_printf and returns the seconds since the timer's start; 0 and nothing written while the
// measurement is off or for an index outside 0 .. 99.
double runtime_timer_stop(int index, const char* text);
