#include "materials/list_colours.h"

namespace {
// The screen's colour look-up, connected by the window layer at start-up (wiring, not reset).
ListColourSource g_source;
}

void materials_set_colour_source(const ListColourSource& source) {
    g_source = source;
}

int materials_nearest_rgb(int r, int g, int b) {
    return g_source.nearest_rgb ? g_source.nearest_rgb(r, g, b) : 0;
}

int materials_black_colour() {
    return g_source.black;
}
