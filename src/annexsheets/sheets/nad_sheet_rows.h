// What the annex parameter sheets share: colours, text flags and the table rows with the columns
// "Kapitel" (x 10), "Parameter" (x 67) and "Erläuterung" (x 206).
#pragma once

inline constexpr int NAD_FONT_TITLE = 0x11000; // standard font, bold
inline constexpr int NAD_FONT_TEXT = 0x1000;   // standard font
inline constexpr int NAD_FONT_SMALL = 0x1002;  // small font
inline constexpr int NAD_FONT_LEAD = 0x41006;  // lead-in texts with a soft shadow

// Colour indices, looked up on first use.
int nad_sheet_row_colour();   // RGB 234, 255, 251
int nad_sheet_title_colour(); // RGB 205, 254, 244
int nad_sheet_rule_colour();  // RGB 130, 130, 130: the grey rules under symbol heads

// One table row: with band > 0 (1 counts as 2) two filled rectangles in the row colour from
// (4, y - top) to (56, y + band) and (200, y - top) to (382, y + band); then each non-empty text.
void nad_sheet_row(int area, int y, int band, int top, const char* chapter, const char* parameter,
                   const char* explanation, int flags);
// One row of the parameter tables of EC2, EC6 and EC9: with a height, the bands (4, y - 5)..(56,
// y + height) and (200, y - 5)..(382, y + height); then each non-empty text at y. Returns
// y + height.
int nad_sheet_table_row(int area, int y, int height, const char* chapter, const char* parameter,
                        const char* explanation, int font);
// Their column heads: the head row at y (height 30, bold) and the black line at y + 6.
void nad_sheet_table_heads(int area, int y);
// The title band (4, y - 13)..(382, y + 6) and the title check box at (26, y) bound to open.
void nad_sheet_title(int area, int y, const char* title, int* open);
// The column heads at y (band 30) and the black line at y + 6.
void nad_sheet_column_heads(int area, int y);
// gamma (byte 0xC0) at (x, y) and its subscript at (x + 8, y + 2).
void nad_sheet_gamma(int area, int x, int y, const char* subscript);

// A picture of the program folder: EXEC/<name>, or <name> in the working folder without EXEC.
// The text lives until the next call for the same slot (0 or 1).
const char* nad_sheet_picture_file(const char* name, int slot);

// Limits of the number field just added to the area (its change callback): a value outside them
// -- below low (or equal to it when low_open), above high, or not a number -- is taken back to
// the field's last value inside them and the user is told the range. The fields whose values
// the loader checks carry its limits (nad_check_design_values), so a sheet cannot produce an
// annex that no longer loads.
void nad_sheet_limit(int area, double low, int low_open, double high);
// A partial factor the loader checks: 1,0 to 2,0 (NAD_PARTIAL_FACTOR_LOW, _HIGH).
void nad_sheet_limit_factor(int area);
// The change callback behind nad_sheet_limit.
void nad_sheet_limit_changed(int value, double* number);
// Forgets the limited fields (program start).
void nad_sheet_limits_reset();
