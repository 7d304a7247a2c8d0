// The layout error shown by the layout and utilisation pages in place of their content.
#pragma once

// The text of a layout code: its short text, the reason of a refused input, or
// "unbekannter Fehler". Null for code 0.
const char* layout_error_display_text(int code);
// Shows the text bold and black centred at ((left + right) / 2, (top + bottom) / 2) of the
// area, or in a message box titled "Fehler" when there is no area (negative handle). Nothing for
// code 0.
void show_layout_error(int area, int left, int top, int right, int bottom, int code);
