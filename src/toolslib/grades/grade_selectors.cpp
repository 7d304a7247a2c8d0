#include "toolslib/grades/grade_selectors.h"

#include "toolslib/sheets/builder_state.h"
#include "toolslib/sheets/builders.h"
#include "toolslib/sheets/dialog.h"
#include "toolslib/sheets/field_registries.h"
#include "toolslib/sheets/number_fields.h"
#include "toolslib/sheets/picture_files.h"

#include "platform/window/window.h"
#include "util/codepage.h"
#include "widgets/scroll_view.h"
#include "widgets/text_runs.h"

#include <cstdio>
#include <string>

namespace {

// Signs as the screen draws them (code page 437, which has no per-mille sign and no ³).
constexpr char ALPHA[] = {cp437::ALPHA, '\0'};
constexpr char EPSILON[] = {cp437::EPSILON, '\0'};
constexpr const char* PER_MILLE = "o/oo";
constexpr const char* DENSITY_UNIT = "kg/m3";
constexpr const char* STRESS_UNIT = "MN/m\xFD";
constexpr int FIELD_WIDTH_8 = 8 * 8 + 15; // a field of 8 places

// The enable words and click flags the selectors' sheet items point to: they must outlive the
// page that holds the items.
int g_concrete_enable = 1;
int g_rebar_enable = 1;
int g_concrete_click = 0;
int g_rebar_click = 0;
// The grade a free-definition dialog edits while it is open.
ConcreteGrade* g_concrete_edited = nullptr;
RebarGrade* g_rebar_edited = nullptr;

// The descriptors of the two free-definition dialogs, given their defaults on first use.
struct FreeDialog {
    DialogSheet sheet;
    DialogPage page;
    bool ready = false;
};
FreeDialog g_concrete_dialog, g_rebar_dialog;

FreeDialog& ready(FreeDialog& d) {
    if (!d.ready) {
        dlg_init_sheet(&d.sheet);
        dlg_init_pages(1, &d.page);
        d.ready = true;
    }
    return d;
}

bool has_area() {
    return widgets_area() >= 0;
}

int tri_of(int enable, int shown_only) {
    if (!enable) return 0;
    return shown_only ? -1 : 1;
}

void caption_with_shadow(int x, int y, const char* text) {
    if (!has_area()) return;
    sv_add_text(widgets_area(), x, y, text, widgets_flags() | TEXT_SHADOW, BLACK_CI, 0);
}

void unit_after(int x, int y, const char* unit, int enable) {
    if (!has_area()) return;
    sv_add_text(widgets_area(), x + 3, y, unit, widgets_flags(),
                enable ? text_get_color() : Nearest_Color_Index(198, 195, 198), 0);
}

void blue_link(int x, int y, const char* text, int marker, int* click, int* enable) {
    int keep = text_get_color();
    text_set_color(Nearest_Color_Index(0, 0, 255));
    label_add_clickable(x, y, text, marker, click, enable);
    text_set_color(keep);
}

void picture(int x1, int y1, int x2, int y2, const char* name) {
    if (!has_area()) return;
    int back = Nearest_Color_Index(239, 253, 238);
    sv_add_filled_rect(widgets_area(), x1, y1, x2, y2, back);
    sv_add_bitmap(widgets_area(), toolslib_picture(name).c_str(), x1, y1, x2, y2, back);
}

// A labelled row: symbol with index at x, the field at c with its unit factor, the unit after it.
// The factor is registered here so that the caller knows in which unit the value is shown:
// the factor itself when registered at this level (now or before), 1 when the registry is full.
double row(int x, int c, int y, const char* symbol, const char* index, double* value, double factor,
           int d, const char* unit, int tri) {
    int enabled = tri != 0 ? 1 : 0;
    label_add_with_unit(x, y, symbol, index, &enabled);
    double shown = 1.0;
    if (has_area() && factor != 1.0)
        shown = field_unit_factor_register(value, factor) >= 0 ? factor : 1.0;
    number_field_add(c, y, value, 8, d, &tri);
    if (unit) unit_after(c + FIELD_WIDTH_8, y, unit, enabled);
    return shown;
}

} // namespace

int* concrete_link_click() {
    return &g_concrete_click;
}
int* rebar_link_click() {
    return &g_rebar_click;
}
int* concrete_selector_enable() {
    return &g_concrete_enable;
}
int* rebar_selector_enable() {
    return &g_rebar_enable;
}

void grade_selectors_reset() {
    g_concrete_enable = g_rebar_enable = 1;
    g_concrete_click = g_rebar_click = 0;
    g_concrete_edited = nullptr;
    g_rebar_edited = nullptr;
    g_concrete_dialog.ready = g_rebar_dialog.ready = false;
    grade_params_set_link_mode(0);
}

DialogSheet* concrete_free_dialog_sheet() {
    return &ready(g_concrete_dialog).sheet;
}

DialogSheet* rebar_free_dialog_sheet() {
    return &ready(g_rebar_dialog).sheet;
}

int concrete_grade_field(int, int x, int y, ConcreteGrade*, ChoiceList* list, int* selected) {
    caption_with_shadow(x, y, "Betong\x81te");
    choice_add_from_list(x + 75, y, list, selected, &g_concrete_enable);
    return 0;
}

int rebar_grade_field(int, int x, int y, RebarGrade*, ChoiceList* list, int* selected) {
    caption_with_shadow(x, y, "Stahlg\x81te");
    choice_add_from_list(x + 75, y, list, selected, &g_rebar_enable);
    return 0;
}

int concrete_grade_selector(int area, int x, int y, ConcreteGrade* record, ChoiceList* list,
                            int* selected) {
    caption_with_shadow(x, y, "Betong\x81te");
    return concrete_grade_choice(area, x + 75, y, record, list, selected);
}

int concrete_grade_choice(int area, int x, int y, ConcreteGrade* record, ChoiceList* list,
                          int* selected) {
    int lx = x - 75;
    if (g_concrete_click == CONCRETE_LINK_MARKER && record) concrete_free_dialog(record);
    g_concrete_click = 0;
    if (!list || !selected) return 0;
    choice_add_from_list(x, y, list, selected, &g_concrete_enable);
    if (*selected < 0 || *selected >= list->count || !record) return 0;
    int code = -1, flags = 0;
    choice_entry(list, *selected, &code, &flags);
    int height = 0;
    int alpha_row = y + 23;
    if (code == CONCRETE_CODE_FREE) {
        if (grade_params_link_mode()) {
            blue_link(lx, y + 23, "-> Betonparameter definieren", CONCRETE_LINK_MARKER,
                      &g_concrete_click, &g_concrete_enable);
            return 23;
        }
        // The parameters hold alpha themselves.
        return concrete_params_add(area, lx, y - 34, record);
    }
    if (flags & CHOICE_LIGHTWEIGHT) {
        label_add(lx, y + 23, "Rohdichte", g_concrete_enable);
        if (has_area()) {
            add_density_field(x, y + 23, &record->density, &g_concrete_enable);
            unit_after(x + FIELD_WIDTH_8, y + 23, DENSITY_UNIT, g_concrete_enable);
        }
        height = 23;
        alpha_row = y + 46;
    }
    if (list->show_alpha) {
        row(lx, x, alpha_row, ALPHA, "c", &record->alpha, 1, 3, nullptr,
            tri_of(g_concrete_enable, 0));
        height += 23;
    }
    return height;
}

int rebar_grade_selector(int area, int x, int y, RebarGrade* record, ChoiceList* list,
                         int* selected) {
    if (g_rebar_click == REBAR_LINK_MARKER && record) rebar_free_dialog(record);
    g_rebar_click = 0;
    text_add_bold_run(x, y, "Stahlg\x81te", &g_rebar_enable);
    if (!list || !selected) return 0;
    choice_add_from_list(x + 75, y, list, selected, &g_rebar_enable);
    if (*selected < 0 || *selected >= list->count || !record) return 0;
    int code = -1;
    choice_entry(list, *selected, &code, nullptr);
    if (code != REBAR_CODE_FREE) return 0;
    if (grade_params_link_mode()) {
        blue_link(x, y + 23, "-> Stahlparameter definieren", REBAR_LINK_MARKER, &g_rebar_click,
                  &g_rebar_enable);
        return 23;
    }
    return rebar_params_add(area, x, y, record);
}

int concrete_params_add(int, int x, int y, ConcreteGrade* r) {
    if (!r) return 183;
    int c = x + 75;
    int on = g_concrete_enable;
    int tri = tri_of(on, 0);
    picture(x + 200, y, x + 420, y + 192, "bemop_fcd.bmp");
    label_add(x, y + 57, "Rohdichte", on);
    if (has_area()) {
        add_density_field(c, y + 57, &r->density, &g_concrete_enable);
        unit_after(c + FIELD_WIDTH_8, y + 57, DENSITY_UNIT, on);
    }
    row(x, c, y + 80, ALPHA, "c", &r->alpha, 1, 3, nullptr, tri);
    double fck_shown = row(x, c, y + 103, "f", "ck", &r->fck, 0.001, 2, STRESS_UNIT, tri);
    label_add(x + 65, y + 126, "-", on);
    label_add(x + 68, y + 126, "-", on);
    row(x, c, y + 126, EPSILON, "c2", &r->eps_c2, -1000, 3, PER_MILLE, tri);
    label_add(x + 65, y + 149, "-", on);
    label_add(x + 68, y + 149, "-", on);
    row(x, c, y + 149, EPSILON, "c2u", &r->eps_c2u, -1000, 3, PER_MILLE, tri);
    row(x, c, y + 172, "n", "c", &r->n, 1, 2, nullptr, tri);
    int e_tri = tri_of(on, r->e_auto);
    double ecm_shown = row(x, c, y + 207, "E", "cm", &r->ecm, 0.001, 1, nullptr, e_tri);
    if (has_area()) {
        if (r->e_auto) {
            // The modulus follows the strength at once, in the unit the field shows.
            r->ecm = concrete_ecm(r->fck / fck_shown) * ecm_shown;
        }
        int ux = c + FIELD_WIDTH_8;
        unit_after(ux, y + 207, STRESS_UNIT, on);
        int uw = label_width(STRESS_UNIT, widgets_flags());
        int gap = uw == 0 ? 15 : (widgets_flags() & 0x70000) ? 17 : 18;
        checkbox_add(ux + 3 + uw + gap, y + 207, "E-Modul automatisch ermitteln", &r->e_auto, &tri);
    }
    return 183;
}

int rebar_params_add(int, int x, int y, RebarGrade* r) {
    if (!r) return 107;
    int c = x + 75;
    int tri = tri_of(g_rebar_enable, 0);
    picture(x + 220, y, x + 436, y + 141, "bemop_fyk.bmp");
    row(x, c, y + 23, "f", "yk", &r->fyk, 0.001, 2, STRESS_UNIT, tri);
    row(x, c, y + 46, "f", "tk", &r->ftk, 0.001, 2, STRESS_UNIT, tri);
    row(x, c, y + 69, EPSILON, "su", &r->eps_uk, 1000, 3, PER_MILLE, tri);
    row(x, c, y + 92, "E", "s", &r->es, 0.001, 1, STRESS_UNIT, tri);
    return 107;
}

int concrete_params_page_cb(int area) {
    if (!g_concrete_edited) return 0;
    return concrete_params_add(area, 20, 0, g_concrete_edited);
}

int rebar_params_page_cb(int area) {
    if (!g_rebar_edited) return 0;
    return rebar_params_add(area, 20, 15, g_rebar_edited);
}

namespace {

struct FreeDialogText {
    const char* title;
    const char* caption;
    int height, width;
    void (*build)(int area, int table);
};

// The user's grade is edited as it is (a record without a strength starts from the standard
// grade); cancel gives it back unchanged.
template <typename Grade>
int free_dialog(Grade* record, Grade*& edited, bool empty, void (*start)(Grade*), FreeDialog& d,
                const FreeDialogText& text) {
    if (!record) return 0;
    const Grade kept = *record;
    if (empty) start(record);
    edited = record;
    ready(d);
    std::snprintf(d.page.caption2, sizeof d.page.caption2, "%s", text.caption);
    d.page.hslider = d.page.vslider = 0;
    d.page.build = text.build;
    std::snprintf(d.sheet.title, sizeof d.sheet.title, "%s", text.title);
    d.sheet.content_height = text.height;
    d.sheet.content_width = text.width;
    // The dialog opens while the caller's page is being built: that page goes on building on its
    // own area afterwards.
    int outer_area = widgets_area();
    int outer_flags = widgets_flags();
    int outer_colour = text_get_color();
    int r = dlg_run_page(&d.sheet, &d.page);
    text_set_run_area(outer_area);
    text_set_flags(outer_flags);
    text_set_color(outer_colour);
    if (!r) *record = kept;
    return r;
}

} // namespace

int concrete_free_dialog(ConcreteGrade* record) {
    return free_dialog(record, g_concrete_edited, record && !(record->fck > 0),
                       +[](ConcreteGrade* g) { concrete_init(g, 3, 0, NORMAL_DENSITY); },
                       g_concrete_dialog,
                       {"Freie Definition des Betons", "Betonparameter", 220, 440,
                        [](int area, int) { concrete_params_page_cb(area); }});
}

int rebar_free_dialog(RebarGrade* record) {
    return free_dialog(record, g_rebar_edited, record && !(record->fyk > 0),
                       +[](RebarGrade* g) { rebar_init(g, 0); }, g_rebar_dialog,
                       {"Freie Definition des Stahls", "Stahlparameter", 170, 470,
                        [](int area, int) { rebar_params_page_cb(area); }});
}
