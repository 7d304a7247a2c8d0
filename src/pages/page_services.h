// Error display shared by the pages, the main loop and the print-list writer of the
// interactive program.
#pragma once

#include <string>
#include <vector>

// Shows a layout code's text (the layout's own short texts, the reason for a refused input,
// "unbekannter Fehler" for a code without one). Code 0 shows nothing. With an area of 0 or more
// the text is added to that area centred on (x, y), bold, black, wrapped into lines of at most
// 480 pixels (less when x lies nearer the area's left edge) on a plate of the area's background;
// with a negative area it appears in a message box titled "Fehler".
void show_input_error(int area, int x, int y, int code);

// Shows a calculation code's check text ("unbekannter Fehler" when it has none). Code 0 shows
// nothing. With an area of 0 or more the picture "Errors.bmp" fills the band from
// (left, bottom - 192) to (right - 36, bottom - 67) and the text goes bold and black to
// (left + 110, bottom - 157), a text wider than the picture in lines below one another; with a
// negative area it appears in a message box titled "Fehler".
void show_page_error(int area, int left, int top, int right, int bottom, int code);

// The text in lines no wider than width in the font, broken at blanks; a word wider than a line
// stands on a line of its own.
std::vector<std::string> wrapped_lines(const std::string& text, int font, int width);
