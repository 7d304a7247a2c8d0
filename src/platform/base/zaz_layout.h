// Our own print-list layout calls.
//
// The writers of the print list hand page layout that the text itself does not carry (page
// flags, margins, vertical moves, space reservations, stored positions, bookmarks) to these
// calls. Each call writes one directive line "#ZAZ_..." at the current point of the print list;
// the print-list renderer executes the directives in file order. The lines are described in
// docs/print-list-format.md. The calls are made between the lines of the list: every writer of
// this program calls them only when no paragraph line is open.
//
// Every call takes the open print list first and writes nothing for a null file; the result is
// 0 on success and -1 for a null file or a failed write (callers ignore it).
#pragma once

#include <cstddef>
#include <cstdio>

// Page flags of the following output (0x380 normal, 0x280 for long tables).
int ZAZ_setFlags(std::FILE* file, int flags);
// Page layout of the whole list (0x1013), once at the start.
int ZAZ_setLayout(std::FILE* file, int layout);
// Left and right margin in cm: mode 1, or 0x10001 for a second column beside the one that ended
// at the last ZAZ_restoreYPosition.
int ZAZ_setMarginsCM(std::FILE* file, int mode, float left, float right);
// Vertical position: mode 1 moves by cm from the current position, mode 4 sets it cm below
// both columns (below the lowest position reached before the last ZAZ_restoreYPosition, or
// below the current one when that is lower).
int ZAZ_setYPositionCM(std::FILE* file, int mode, float cm);
// The following cm must fit on the current page, else a new page begins.
int ZAZ_reserveSpaceCM(std::FILE* file, float cm);
// Remembers / returns to the current vertical position in slot 0..9.
int ZAZ_storeYPosition(std::FILE* file, int slot);
int ZAZ_restoreYPosition(std::FILE* file, int slot);
// Bookmark: code 16 opens a group with the text, 17 closes the innermost group (text ignored),
// 0 adds a plain entry with the text.
inline constexpr int ZAZ_BOOKMARK_OPEN = 16;
inline constexpr int ZAZ_BOOKMARK_CLOSE = 17;
inline constexpr int ZAZ_BOOKMARK_ENTRY = 0;
int ZAZ_setBookmark(std::FILE* file, int code, const char* text);
// Saves / restores the margins on a stack of the renderer.
int ZAZ_pushMargins(std::FILE* file);
int ZAZ_popMargins(std::FILE* file);
// Forgets the widest margin that side-by-side tables reached. The renderer of this program keeps
// no such maximum, so nothing is written; 0, or -1 without a file.
int ZAZ_resetMaxMargin(std::FILE* file);

// Forgets the kept texts of the lengths written (a cache; the output stays the same).
void zaz_layout_forget_kept_lengths();
// Code-page conversion of the following text blocks (1 on, 0 off).
int ZAZ_setConvertionFlags(std::FILE* file, int flags);

// Visible length of a print-list text in characters: mark-up pairs (0xCE and its code byte)
// and inline graphics ("╬{" up to "}") take no room. Null gives 0.
int MT_String_Length(const char* text);

// Room for any text of format_fixed, the ending zero included.
inline constexpr int FIXED_TEXT_SIZE = 512;

// The value with `decimals` decimals (clamped to 0..15), exactly as printf's "%.*f" writes it
// (rounding half to even on the exact binary value, "-0.00", "nan", "inf"), into out, which
// holds FIXED_TEXT_SIZE characters. Returns the length. Ordinary values take no trip through
// the C library.
int format_fixed(double value, int decimals, char* out);

// The field of the table writer's numbers: the value with `decimals` decimals (clamped to
// 0..15) as format_fixed writes it, without the minus sign of a number that rounds to zero,
// right-aligned in a field of `width` characters (clamped to 0..255; a wider number takes the
// room it needs). Written straight to out, which holds FIXED_FIELD_SIZE characters; no ending
// zero. Returns the length.
inline constexpr int FIXED_FIELD_SIZE = 256 + FIXED_TEXT_SIZE;
int format_fixed_field(double value, int decimals, int width, char* out);
// format_fixed_field with its decimals chosen beforehand (clamped to 0..15): the writer of a
// column whose numbers all have the same decimals.
using FixedFieldWriter = int (*)(double value, int width, char* out);
FixedFieldWriter fixed_field_writer(int decimals);

// Number formatter of the table writer: format_fixed_field's field into out (at most
// out_size - 1 characters, always ended). Style 16 asks for integer output; the third argument is
// unused (0). Returns the length written.
int formatNumber(double value, int style, int width, int reserved, int decimals, char* out,
                 std::size_t out_size);
