// The builder state lives partly in the widget layer: target area, flags and text colour are the
// text runs' own values, so a text run and a builder always write into the same page.
#include "toolslib/sheets/builder_state.h"
#include "toolslib/sheets/sheet_figures.h"

#include "toolslib/sheets/builders.h"
#include "toolslib/sheets/hover.h"

#include "platform/window/window.h"
#include "widgets/scroll_view.h"
#include "widgets/text_runs.h"

#include <algorithm>
#include <array>

namespace {

struct State {
    int fill = 0;
    int sheet = -1;
    int origin_x = -1000, origin_y = -1000;
    int* dx = nullptr;
    int* dy = nullptr;
    LastItemRect last;
    double indent_offset = 10, indent_step = 20;
    std::array<int, 3> palette_a{-1, -1, -1};
    std::array<int, 3> palette_b{-1, -1, -1};
};
// The builders' current flags, colours, indent and last item: each add call reads what the
// calls before it set.
State g;
// Constant enable words handed to items that are always or never enabled (items keep a pointer).
int g_enabled_word = 1;
int g_disabled_word = 0;

int emphasis(int flags) {
    return flags & 0x70000;
}

void init_palettes_if_unset() {
    if (g.palette_a[0] < 0 || g.palette_b[0] < 0) level_colors_init();
}

int palette_entry(int position) {
    if (position >= g.indent_offset + 2 * g.indent_step) return 2;
    if (position >= g.indent_offset + g.indent_step) return 1;
    return 0;
}

} // namespace

int widgets_round(double v) {
    return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5);
}

int widgets_black() {
    return Nearest_Color_Index(0, 0, 0);
}
int widgets_white() {
    return Nearest_Color_Index(255, 255, 255);
}
int widgets_grey() {
    return Nearest_RGB_Color(198, 195, 198);
}

void widgets_begin(int area) {
    hover_clear_page();
    sheetview_release_polygons(area);
    builders_release_lists(area);
    text_set_run_area(area);
    text_set_flags(4096);
    text_set_color(widgets_black());
    g.fill = widgets_white();
    g.origin_x = g.origin_y = -1000;
    for (int i = hover_area_count() - 1; i >= 0; --i) {
        const HoverArea* h = hover_area_at(i);
        if (h->area != area) continue;
        g.sheet = h->sheet;
        g.origin_x = h->x1;
        g.origin_y = h->y1;
        g.dx = h->dx;
        g.dy = h->dy;
        break;
    }
}

int widgets_area() {
    return text_get_run_area();
}
int widgets_flags() {
    return text_get_flags();
}
int widgets_fill_color() {
    return g.fill;
}
void widgets_set_fill_color(int colour) {
    g.fill = colour;
}
int widgets_sheet() {
    return g.sheet;
}
int widgets_origin_x() {
    return g.origin_x;
}
int widgets_origin_y() {
    return g.origin_y;
}
int* widgets_displacement_x() {
    return g.dx;
}
int* widgets_displacement_y() {
    return g.dy;
}

void widgets_reset() {
    g = State{};
    text_runs_reset();
    hover_clear_page();
    builders_release_lists(-1);
}

void widgets_set_last_item(int x1, int y1, int x2, int y2, long node) {
    g.last = LastItemRect{x1, y1, x2, y2, node};
}
const LastItemRect& widgets_last_item() {
    return g.last;
}

int* widgets_enabled_word() {
    return &g_enabled_word;
}
int* widgets_disabled_word() {
    return &g_disabled_word;
}
int* widgets_tri_enable(const int* tri) {
    return !tri || *tri == 1 ? &g_enabled_word : &g_disabled_word;
}
int widgets_tri_colour(const int* tri) {
    return tri && *tri == 0 ? widgets_grey() : text_get_color();
}

int widgets_measure(const char* text, int flags) {
    if (!text) return 0;
    Pop_RFont(flags & ~0x70000);
    int w = markup_text_width(text);
    Push_RFont();
    return w;
}

int label_width(const char* text, int flags) {
    int w = widgets_measure(text, flags);
    int e = emphasis(flags) ? 2 : 0;
    return w == 0 ? e : w + 3 + e;
}

int list_text_width(const char* texts, int stride, int count, int flags) {
    int widest = 0;
    for (int i = 0; texts && i < count; ++i)
        widest = std::max(widest, label_width(texts + static_cast<long>(i) * stride, flags));
    return widest / 8 * 8 + 33;
}

void indent_reset() {
    g.indent_offset = 10;
    g.indent_step = 20;
}
void indent_set_offset(double offset) {
    g.indent_offset = offset;
}
void indent_set_step(double step) {
    g.indent_step = step;
}
int indent_position(int level) {
    return static_cast<int>(level * g.indent_step + g.indent_offset);
}

void level_colors_init() {
    g.palette_a = {widgets_black(), Nearest_Color_Index(132, 97, 66),
                   Nearest_Color_Index(64, 128, 192)};
    g.palette_b = {widgets_black(), Nearest_Color_Index(100, 72, 49),
                   Nearest_Color_Index(0, 0, 150)};
}

void level_color_a_set(int index, int colour) {
    if (index < 0) return; // a negative entry does not exist
    init_palettes_if_unset();
    g.palette_a[static_cast<std::size_t>(std::min(index, 2))] = colour;
}
void level_color_b_set(int index, int colour) {
    if (index < 0) return;
    init_palettes_if_unset();
    g.palette_b[static_cast<std::size_t>(std::min(index, 2))] = colour;
}
int level_color_a(int position) {
    init_palettes_if_unset();
    return g.palette_a[static_cast<std::size_t>(palette_entry(position))];
}
int level_color_b(int position) {
    init_palettes_if_unset();
    return g.palette_b[static_cast<std::size_t>(palette_entry(position))];
}
