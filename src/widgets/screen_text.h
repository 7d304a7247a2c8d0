// Text measuring on the screen.
#pragma once

// Width in pixels of the text in the current font; 0 for null.
int text_pixel_width(const char* text);
// The same, measured with the font made current for the measurement; widths already measured
// are taken from the widget context's cache (the same integers).
int measure_text_in_font(const char* text, int font);
