#include "toolslib/sheets/hint_reactivation.h"

#include "toolslib/sheets/builder_state.h"
#include "toolslib/sheets/builders.h"
#include "toolslib/sheets/picture_files.h"
#include "toolslib/sheets/sheetview.h"

#include "platform/window/window.h"
#include "util/codepage.h"
#include "util/tamo_general.h"
#include "widgets/scroll_view.h"
#include "widgets/text_runs.h"

#include <cstdio>
#include <string>

namespace {
// The button's click flag and the section's enable word; the sheet items point to them.
int g_request = 0;
int g_section_enabled = 1;
int g_never = 0; // the button's flag while no hint is switched off

// x of a text of width w centred in `width` pixels.
int centred_x(int width, int w) {
    return w == 0 ? width / 2 : widgets_round((width - (w + 3)) / 2.0);
}
} // namespace

void hint_reactivation_reset() {
    g_request = 0;
    g_section_enabled = 1;
    g_never = 0;
}

int* hint_reactivation_request() {
    return &g_request;
}

int hint_reactivation_section(int area, HintSwitches* switches, int width) {
    widgets_begin(area);
    if (!switches) return 0;
    if (g_request == 1)
        for (int& s : switches->shown)
            s = 1;
    g_request = 0;
    int off = 0;
    for (int s : switches->shown)
        if (s == 0) ++off;

    text_set_flags(4096);
    text_set_color(widgets_black());
    std::string line1 = "Von insgesamt ";
    line1 += small_count_word(4);
    line1 += " möglichen Programmhinweisen "_cp437.c_str();
    line1 += off >= 2 ? "sind" : "ist";
    label_add(centred_x(width, widgets_measure(line1.c_str(), 4096)), 50, line1.c_str(),
              g_section_enabled);

    int green = Nearest_RGB_Color(0, 95, 0);
    std::string count = small_count_word(off);
    text_set_color(green);
    text_add_bold_run(centred_x(width, widgets_measure(count.c_str(), 4096)), 75, count.c_str(),
                      &g_section_enabled);
    text_set_color(widgets_black());
    const char* line3 = "deaktiviert.";
    label_add(centred_x(width, widgets_measure(line3, 4096)), 100, line3, g_section_enabled);

    char button[80];
    std::snprintf(button, sizeof button, "%d %s wieder aktivieren", off,
                  off < 2 ? "Hinweis" : "Hinweise");
    int bx = widgets_round((width - 212) / 2.0);
    int key = Nearest_RGB_Color(255, 251, 240);
    int* enable = off >= 1 ? &g_section_enabled : &g_never;
    if (sv_area(area)) {
        sv_add_sprite_button(area, bx, 130, 212, 21,
                             toolslib_picture("but_hinweise_reaktivieren.bmp").c_str(), 0, key, 18,
                             button, 1, &g_request, enable);
        // The count changes, so the caption is drawn over the picture.
        text_set_color(off >= 1 ? widgets_black() : widgets_grey());
        label_add(bx + 24, 130 + 15, button, 1);
        text_set_color(widgets_black());
    }

    int x0 = widgets_round((width - 365) / 2.0);
    widgets_set_fill_color(Nearest_RGB_Color(240, 240, 240));
    sheetview_fill_rect(x0 - 3, 202, x0 + 362, 262);
    text_set_color(green);
    sheetview_line(x0 - 3, 202, x0 + 362, 202);
    sheetview_line(x0 + 362, 202, x0 + 362, 262);
    sheetview_line(x0 + 362, 262, x0 - 3, 262);
    sheetview_line(x0 - 3, 262, x0 - 3, 202);
    text_set_color(widgets_black());
    widgets_set_fill_color(key);
    if (sv_area(area)) {
        int t = label_width("Programmhinweise", 4096);
        sheetview_fill_rect(x0 + 2, 210, x0 + t + 8, 193);
        text_add_bold_run(x0 + 5, 205, "Programmhinweise", &g_section_enabled);
    }
    static const char* const lines[] = {
        "Programmhinweise machen den Anwender darauf aufmerksam, dass die",
        "aktuellen Einstellungen entweder den Anwendungsvoraussetzungen nicht",
        "entsprechen oder zu ungültigen bzw. außergewöhnlichen Ergebnissen"_cp437,
        "führen."_cp437,
    };
    int last = 0;
    for (int i = 0; i < 4; ++i)
        last = text_add_font2(x0 + 5, 221 + 10 * i, lines[i], &g_section_enabled);
    return last;
}
