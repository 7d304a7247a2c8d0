// The bar of one utilisation on the utilisation page.
#pragma once

// Bar length in pixels for a utilisation (200 pixels = 100 %), clamped to 0 .. 201 before it
// becomes an integer; 201 stands for "over 100 %", which NaN and +infinity count as too (a check
// that gave no number is not met).
int utilisation_bar_length(double utilisation);
// Adds the bar items for one value with its baseline at y.
void draw_utilisation_bar(int area, int y, double utilisation);
// "%.0f%%" of 100 × utilisation; a value that is not finite reads "---".
void format_utilisation(double utilisation, char* out, int size);
