#include "pages/page_builders.h"

void draw_layout_page(int area, int dx, int dy, int width_m1, int height_m1) {
    draw_page_placeholder(area, dx, dy, width_m1, height_m1);
}
