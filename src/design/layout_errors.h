// The short texts of the layout's own error codes (the input check of the layout driver).
//
// The layout refuses a position with a CheckCode; its message box, the pages, the print list and
// the hand-over file show these texts, and for a code without one the calculation's check text
// (check_texts.h).
#pragma once

#include <string>

inline constexpr int LAYOUT_ERROR_CODES = 122; // codes 0 to 121

// The text of a layout code (code page 437); null for 0, for a code without text and for codes
// outside 0..121.
const char* layout_error_text(int code);
// The text of a layout code for a connection type: side plates have their plate named where
// the text of the other types names the side timber ("Blech zu kurz" for "Seitenholz zu kurz").
const char* layout_error_text(int code, int connection_type);
// The plate's words for a code whose text names the side timber; null for every other code.
const char* side_plate_layout_text(int code);
// The words a refused layout is told in, the same in the print list, its message box and the
// hand-over file, after either design code: the layout's text for the connection type, else the
// calculation's check text (a refused input its reason), else "unbekannter Fehler (code)". Most
// layout codes have a check text only under the annex: in DIN 1052:2008 mode the layout's text
// is the only one.
std::string layout_refusal_text(int code, int connection_type);
