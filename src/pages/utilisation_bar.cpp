#include "pages/utilisation_bar.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "platform/window/window.h"
#include "widgets/scroll_view.h"

namespace {

struct BarColours {
    int background, frame, overflow;
    std::array<int, 10> rows;
};

const BarColours& colours() {
    static const BarColours c = [] {
        BarColours b{};
        b.background = Nearest_RGB_Color(220, 220, 220);
        b.frame = Nearest_RGB_Color(120, 120, 120);
        b.overflow = Nearest_RGB_Color(255, 0, 0);
        constexpr int greens[10] = {89, 108, 128, 164, 187, 230, 187, 164, 128, 108};
        for (std::size_t k = 0; k < 10; ++k)
            b.rows[k] = Nearest_RGB_Color(0, greens[k], 0);
        return b;
    }();
    return c;
}

} // namespace

int utilisation_bar_length(double u) {
    if (!std::isfinite(u)) return u < 0 ? 0 : 201;
    const double n = u * 200.0;
    if (n >= 201.0) return 201;
    if (n <= 0.0) return 0;
    return static_cast<int>(n);
}

void draw_utilisation_bar(int area, int y, double utilisation) {
    const BarColours& c = colours();
    sv_add_filled_rect(area, 530, y - 9, 730, y, c.background);
    sv_add_line(area, 530, y - 9, 730, y - 9, c.frame);
    sv_add_line(area, 530, y, 730, y, c.frame);
    sv_add_line(area, 731, y - 9, 731, y, c.frame);
    sv_add_line(area, 529, y - 9, 529, y, c.frame);
    const int n = utilisation_bar_length(utilisation);
    if (n > 200) {
        sv_add_filled_rect(area, 530, y - 8, 730, y - 1, c.overflow);
        sv_add_text(area, 532, y - 2, "xxxxxxxxxxxx", 0, WHITE_CI, 0);
        return;
    }
    for (int k = 0; k < 10; ++k)
        sv_add_line(area, 530, y - 9 + k, 530 + n, y - 9 + k, c.rows[static_cast<std::size_t>(k)]);
}

void format_utilisation(double u, char* out, int size) {
    if (size <= 0) return;
    if (!std::isfinite(u)) {
        std::snprintf(out, static_cast<std::size_t>(size), "---");
        return;
    }
    std::snprintf(out, static_cast<std::size_t>(size), "%.0f%%", 100.0 * u);
}
