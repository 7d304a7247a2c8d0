// Mark-up text runs.
#include "widgets/text_runs.h"

#include "widgets/screen_text.h"
#include "widgets/scroll_view.h"
#include "widgets/widget_context.h"

#include "platform/window/window.h"
#include "util/codepage.h"

#include <cstring>
#include <string>

namespace {

TextRunState& runs() {
    return widget_context().text_runs;
}

int add(int x, int y, const char* text, int* enable, int flags, int extra) {
    if (!sv_area(runs().area)) return 0;
    int colour = enable && *enable == 0 ? widget_colour(WidgetColour::DisabledText) : runs().colour;
    sv_add_text(runs().area, x, y, text, flags, colour, 0);
    Pop_RFont(flags & ~0x70000);
    int w = markup_text_width(text);
    Push_RFont();
    return w == 0 ? extra : w + 3 + extra;
}

} // namespace

void text_runs_reset() {
    runs() = TextRunState{};
}
void text_set_run_area(int area) {
    runs().area = area;
}
int text_get_run_area() {
    return runs().area;
}
void text_set_flags(int flags) {
    runs().flags = flags;
}
int text_get_flags() {
    return runs().flags;
}
void text_set_color(int colour) {
    runs().colour = colour;
}
int text_get_color() {
    return runs().colour;
}

int text_add_run(int x, int y, const char* text, int* enable) {
    return add(x, y, text, enable, runs().flags, (runs().flags & 0x70000) ? 2 : 0);
}

int text_add_bold_run(int x, int y, const char* text, int* enable) {
    if (!sv_area(runs().area)) return 0;
    int w = add(x, y, text, enable, runs().flags | TEXT_SHADOW, 0);
    return w == 0 ? 2 : w + 2;
}

int markup_text_width(const char* text) {
    if (!text) return 0;
    std::string copy = text;
    int width = 0;
    std::size_t pos = 0;
    while (pos < copy.size()) {
        std::size_t open = copy.find(cp437::MARKUP, pos);
        if (open == std::string::npos) {
            width += text_pixel_width(copy.substr(pos).c_str());
            break;
        }
        width += text_pixel_width(copy.substr(pos, open - pos).c_str());
        if (open + 1 >= copy.size()) break;
        char code = copy[open + 1];
        std::size_t close = copy.find(cp437::MARKUP, open + 2);
        std::string run = copy.substr(open + 2, close == std::string::npos ? std::string::npos
                                                                           : close - open - 2);
        if (code == 'C' || code == 'c') {
            std::size_t blank = run.find(' ');
            if (blank != std::string::npos && blank + 1 < run.size())
                width += text_pixel_width(run.substr(blank + 1).c_str());
        } else if (code == 'B' || code == 'b') {
            if (run.size() > 1) width += text_pixel_width(run.c_str());
        }
        if (close == std::string::npos || close + 2 >= copy.size()) break; // the last run
        pos = close + 2;
    }
    return width;
}

int text_pixel_width_in_font(const char* text, int font) {
    font &= ~0x10000;
    font &= 0xFFFFF;
    return measure_text_in_font(text, font) + 3;
}
