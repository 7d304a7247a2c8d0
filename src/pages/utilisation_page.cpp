// Page 7, "Ausnutzungen": the utilisation of every partial check as a percentage and a bar, and
// the largest of them as "Gesamtnachweis". Every build shows the verification of the current
// input: run afresh when anything it reads changed, else the one kept for this input. A run that
// takes long shows its progress and stops when the user acts meanwhile (pages/page_work.h): the
// page then stays empty until the main loop builds it again.
#include "pages/page_builders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "pages/page_notes.h"
#include "pages/page_services.h"
#include "pages/page_work.h"
#include "pages/utilisation_bar.h"
#include "pages/verification_cache.h"
#include "platform/window/window.h"
#include "results/overall_utilisation.h"
#include "util/program_state.h"
#include "widgets/scroll_view.h"

namespace {

constexpr int BOLD = TEXT_STANDARD_FONT | TEXT_BOLD;

void percentage(int area, int y, double u, int font) {
    char text[32];
    format_utilisation(u, text, sizeof text);
    sv_add_text(area, 522, y, text, font, BLACK_CI, 1);
}

int notes_width(int width_m1) {
    return std::max(300, std::min(700, width_m1 - 160));
}

// What the user entered that the design takes otherwise for now: the verification is without it,
// whether it gave a result or not.
void show_overridden(int area, int y, int width_m1) {
    const std::vector<std::string>& overridden = page_notes_overridden();
    if (overridden.empty()) return;
    std::vector<std::string> notes{OVERRIDDEN_HEADING};
    for (const std::string& line : overridden)
        notes.push_back("- " + line);
    show_page_notes(area, 100, y, notes_width(width_m1), notes);
}

} // namespace

void draw_utilisation_page(int area, int dx, int dy, int width_m1, int height_m1) {
    sv_clear_items(area);
    // A fastener without its product line has no size to design with: the page says why.
    int code = 0;
    {
        PageWork work(area);
        code = verify_for_page(&work);
    }
    // Stopped for the user: the progress line stays where the page will be, until the page is
    // built again after the user's action.
    if (code == VERIFY_STOPPED) return;
    if (code != 0) {
        show_input_error(area, (dx + width_m1) / 2, (dy + height_m1) / 2, code);
        show_overridden(area, 150, width_m1);
        sv_refresh(area);
        return;
    }
    sv_add_text(area, 100, 150, "Teilnachweis", BOLD, BLACK_CI, 0);
    sv_add_text(area, 530, 150, "Ausnutzung", BOLD, BLACK_CI, 0);
    sv_add_line(area, 100, 165, 730, 165, BLACK_CI);
    sv_add_line(area, 477, 135, 477, 165, BLACK_CI);

    const CheckSummary& summary = verified_summary();
    const int count = summary.count < 0                    ? 0
                      : summary.count > CHECK_SUMMARY_SIZE ? CHECK_SUMMARY_SIZE
                                                           : summary.count;
    for (int i = 0; i < count; ++i) {
        const int y = 195 + 30 * i;
        const double u = summary.utilisations[i];
        char name[sizeof summary.names[0]];
        std::snprintf(name, sizeof name, "%.69s", summary.names[i]);
        sv_add_text(area, 100, y, name, TEXT_STANDARD_FONT, BLACK_CI, 0);
        sv_add_line(area, 477, y - 30, 477, y, BLACK_CI);
        percentage(area, y, u, 0);
        draw_utilisation_bar(area, y, u);
    }
    const double m = overall_utilisation(summary);
    const int g = 220 + 30 * count;
    sv_add_line(area, 100, g - 30, 730, g - 30, BLACK_CI);
    sv_add_line(area, 477, g - 55, 477, g + 5, BLACK_CI);
    sv_add_text(area, 100, g, "Gesamtnachweis", BOLD, BLACK_CI, 0);
    percentage(area, g, m, TEXT_BOLD);
    draw_utilisation_bar(area, g, m);
    int notes_y = g + 45;
    // A check that gave no number ("---") says why, in the words of the print list.
    if (summary.refusal[0] != '\0') {
        const std::string reason(summary.refusal, strnlen(summary.refusal, sizeof summary.refusal));
        notes_y =
            show_page_notes(area, 100, notes_y, notes_width(width_m1), {"Grund: " + reason}) + 15;
    }
    show_overridden(area, notes_y, width_m1);
    sv_refresh(area);
}

bool prepare_utilisation_page() {
    QuietWork work;
    return verify_for_page(&work) == VERIFY_STOPPED;
}

bool page_build_stopped(int page) {
    return page == 7 && verification_cache_stopped();
}
