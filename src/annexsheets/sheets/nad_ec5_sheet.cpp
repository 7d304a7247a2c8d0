#include "annexsheets/sheets/nad_ec5_sheet.h"

#include <string>

#include "annex/nad_ec5_print.h"
#include "annex/nad_file.h"
#include "annexsheets/sheets/nad_sheet_rows.h"
#include "platform/window/window.h"
#include "util/codepage.h"
#include "util/paths.h"
#include "widgets/scroll_view.h"

namespace {

struct Picture {
    int source_y, width, height;
};
constexpr Picture PICTURES[9] = {{0, 368, 130},   {142, 368, 95},  {244, 368, 60},
                                 {310, 368, 105}, {418, 368, 123}, {540, 376, 157},
                                 {700, 376, 129}, {832, 376, 112}, {940, 376, 109}};

// Which groups are open: kept while the editor runs, so a rebuilt sheet shows them as left.
int g_open[EC5_GROUP_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
// The picture numbers the picture items point to (never changed).
int g_picture[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
// The build's section and editable switch, read by the callbacks after it; the k_cr words
// follow them and the values, and the table's top is asked for after the build.
NadEc5Section* g_section = nullptr;
int g_editable = 0;
int g_kcr_choice = 0;
int g_kcr_fields = 0; // enable of the two k_cr fields of the "Rissfaktor" group
int g_table_top = 0;

void draw_picture(int x1, int y1, int x2, int y2, void* user) {
    nad_ec5_picture(x1, y1, x2, y2, static_cast<int*>(user));
}

void add_picture(int area, int number, int x1, int y1, int x2, int y2) {
    sv_add_custom(area, x1, y1, x2, y2, &g_picture[number - 1], draw_picture);
}

// The limits of the values the annex loader checks: every partial factor, the k_mod table and
// k_cr.
void design_limits(int area, const NadEc5Section& s, const double* value) {
    const double* factors[] = {&s.gamma_m_solid,
                               &s.gamma_m_glulam,
                               &s.gamma_m_clt,
                               &s.gamma_m_lvl_plywood_osb,
                               &s.gamma_m_particleboard,
                               &s.gamma_m_hardboard,
                               &s.gamma_m_medium_board,
                               &s.gamma_m_mdf,
                               &s.gamma_m_softboard,
                               &s.gamma_m_joints,
                               &s.gamma_m_punched_plates,
                               &s.gamma_m_steel_in_connections,
                               &s.gamma_m_gypsum,
                               &s.gamma_m_accidental,
                               &s.gamma_m_fire};
    for (const double* f : factors)
        if (value == f) nad_sheet_limit_factor(area);
    if (value >= &s.kmod_table[0][0] && value <= &s.kmod_table[4][2])
        nad_sheet_limit(area, 0.0, 1, 1.1);
    if (value == &s.kcr_solid_glulam || value == &s.kcr_other) nad_sheet_limit(area, 0.0, 1, 1.0);
}

void number(int area, int x, int y, double* value, const char* format) {
    sv_add_number_field(area, x, y, value, format, NAD_FONT_TEXT, BLACK_CI, &g_editable);
    if (g_section) design_limits(area, *g_section, value);
}

// The lead line of a group: where its table or formula comes from.
void lead(int area, int y, const char* text) {
    sv_add_text(area, 16, y, text, NAD_FONT_LEAD, BLACK_CI, 0);
}

int title(int area, int y, const char* text, int group, int open_height) {
    nad_sheet_title(area, y, text, &g_open[group]);
    return g_open[group] ? open_height : 25;
}

// The chapter table "EN 1995-1-1 (Eurocode 5, Grundnorm)" from T.
void build_table(int area, int t, NadEc5Section& s) {
    sv_add_filled_rect(area, 4, t + 2, 382, t + 21, nad_sheet_title_colour());
    sv_add_checkbox(area, 26, t + 15, "EN 1995-1-1 (Eurocode 5, Grundnorm)", NAD_FONT_TITLE,
                    BLACK_CI, &g_open[EC5_GROUP_TABLE], nullptr);
    if (!g_open[EC5_GROUP_TABLE]) return;
    const int T = NAD_FONT_TEXT, S = NAD_FONT_SMALL;
    nad_ec5_sheet_row(area, t + 34, 11, "", "", "", T);
    nad_ec5_sheet_row(area, t + 45, 30, "Kapitel", "Parameter", "Erläuterung"_cp437,
                      NAD_FONT_TITLE);
    sv_add_line(area, 4, t + 51, 382, t + 51, BLACK_CI);
    nad_ec5_sheet_row(area, t + 75, 23, "2.3.1.2", "", "", T);
    sv_add_text(area, 206, t + 75, "Zuordnung von Einwirkungen zu", S, BLACK_CI, 0);
    nad_ec5_sheet_row(area, t + 98, 18, "(2)P", "", "", T);
    nad_ec5_sheet_row(area, t + 98, 20, "", "Tabelle NA.1 anwenden",
                      "Klassen der Lasteinwirkungsdauer", S);
    sv_add_checkbox(area, 62, t + 98, "", S, BLACK_CI, &s.use_table_na1, &g_editable);
    nad_ec5_sheet_row(area, t + 121, 23, "2.4.1", "", "", T);
    sv_add_text(area, 206, t + 121, "Teilsicherheitsbeiwerte", S, BLACK_CI, 0);
    nad_ec5_sheet_row(area, t + 144, 18, "Tab. 2.3", "", "", S);

    struct Factor {
        const char* material;
        double* value;
    };
    Factor factors[14] = {{"Vollholz", &s.gamma_m_solid},
                          {"Brettschichtholz", &s.gamma_m_glulam},
                          {"Brettsperrholz", &s.gamma_m_clt},
                          {"LVL, Sperrholz, OSB", &s.gamma_m_lvl_plywood_osb},
                          {"Spanplatten", &s.gamma_m_particleboard},
                          {"Harte Faserplatten", &s.gamma_m_hardboard},
                          {"Mittelharte Faserplatten", &s.gamma_m_medium_board},
                          {"MDF-Faserplatten", &s.gamma_m_mdf},
                          {"Weiche Faserplatten", &s.gamma_m_softboard},
                          {"Verbindungen", &s.gamma_m_joints},
                          {"Nagelplatten", &s.gamma_m_punched_plates},
                          {"Außergewöhnliche Kombinationen"_cp437, &s.gamma_m_accidental},
                          {"Stahl in Verbindungen", &s.gamma_m_steel_in_connections},
                          {"Gipskarton, etc.", &s.gamma_m_gypsum}};
    const int count = s.national_rules ? 14 : 12;
    for (int k = 0; k < count; ++k) {
        const int y = t + 144 + 18 * k;
        nad_ec5_sheet_row(area, y, k == 0 ? -1 : 18, "", "", factors[k].material, S);
        nad_sheet_gamma(area, 67, y, "M");
        sv_add_number_field(area, 136, y, factors[k].value, "%5.2f", T, BLACK_CI, &g_editable);
        design_limits(area, s, factors[k].value);
    }

    if (!s.national_rules) {
        nad_ec5_sheet_row(area, t + 360, 23, "6.1.7", "", "", T);
        sv_add_text(area, 206, t + 360, "GZT: Schub", S, BLACK_CI, 0);
        nad_ec5_sheet_row(area, t + 383, 18, "(2)", "", "", T);
        const char* names[2] = {"Voll- und Brettschichtholz", "Andere"};
        double* values[2] = {&s.kcr_solid_glulam, &s.kcr_other};
        for (int i = 0; i < 2; ++i) {
            const int y = t + 383 + 18 * i;
            nad_ec5_sheet_row(area, y, i == 0 ? -1 : 18, "", "", names[i], S);
            sv_add_text(area, 67, y, "k", T, BLACK_CI, 0);
            sv_add_text(area, 75, y + 2, "cr", S, BLACK_CI, 0);
            sv_add_number_field(area, 136, y, values[i], "%5.2f", T, BLACK_CI, &g_editable);
            design_limits(area, s, values[i]);
        }
        return;
    }

    struct Option {
        int chapter_y;
        const char* chapter;
        const char* explanation;
        int row_y;
        const char* paragraph;
        const char* parameter;
        const char* second; // band-20 row beside the parameter, or null
        int* value;
    };
    const Option options[11] = {
        {396, "3.1.3", "Modifikationsbeiwerte", 419, "", "Tabelle NA.4 anwenden", nullptr,
         &s.use_table_na4},
        {437, "8.3.2", "fax, fhead für profilierte Nägel"_cp437, 460, "", "Tabelle NA.15 anwenden",
         nullptr, &s.use_table_na15},
        {478, "8.3.1.2", "Holz-Holz-Nagelverbindungen", 501, "(2)P", "NA.11 anwenden",
         "Einschlagtiefen > 4 d", &s.use_na11},
        {524, "6.1.7", "GZT: Schub", 547, "(2)", "   cr nach NA-DE anwenden", nullptr,
         &g_kcr_choice},
        {565, "8.5.3", "Gewindestangen zulassen", 588, "(2)", "Gewindestangen nach NA-DE", nullptr,
         &s.threaded_rods_allowed},
        {606, "6.3.3", "Biegedrillknicknachweis", 629, "(7)", "Biegedrillknicken nach NA-DE",
         nullptr, &s.ltb_by_annex},
        {647, "8.2.4", "Verbindungsmittel", 670, "(1)", "Vereinfachtes Verfahren nach NA-DE",
         nullptr, &s.simplified_method_allowed},
        {688, "9.2.4.2", "Wandscheiben Verfahren A", 711, "", "NA.20 anwenden",
         "Abminderung d. Tragfähigkeit"_cp437, &s.na20_reduce_capacity},
        {0, nullptr, nullptr, 734, "", "NA.21 anwenden", "Erhöhung d. Tragfähigkeit"_cp437,
         &s.na21_raise_capacity},
        {0, nullptr, nullptr, 757, "", "NA.8.1.6 anwenden", "Zugverbindungen",
         &s.na816_reduce_tension},
        {0, nullptr, nullptr, 780, "", "NA.8.6 (NA.7) anwenden", "Bohrloch Stahlteil",
         &s.na7_hole_plus_1mm},
    };
    g_kcr_choice = s.kcr_mode == 2 ? 1 : 0;
    for (const Option& o : options) {
        if (o.chapter) {
            nad_ec5_sheet_row(area, t + o.chapter_y, 23, o.chapter, "", "", T);
            sv_add_text(area, 206, t + o.chapter_y, o.explanation, S, BLACK_CI, 0);
        }
        const int y = t + o.row_y;
        nad_ec5_sheet_row(area, y, 18, o.paragraph, "", "", T);
        if (o.second)
            nad_ec5_sheet_row(area, y, 20, "", o.parameter, o.second, S);
        else
            sv_add_text(area, 67, y, o.parameter, S, BLACK_CI, 0);
        if (o.value == &g_kcr_choice) sv_add_text(area, 67, t + 545, "k", T, BLACK_CI, 0);
        sv_add_checkbox(area, 62, y, "", S, BLACK_CI, o.value, &g_editable);
        if (o.value == &g_kcr_choice) sv_set_change_callback(area, nad_ec5_kcr_changed);
    }
}

} // namespace

void nad_ec5_sheet_reset() {
    for (int& open : g_open)
        open = 1;
    g_section = nullptr;
    g_editable = g_kcr_choice = g_kcr_fields = g_table_top = 0;
}

const char* nad_ec5_picture_file() {
    return nad_sheet_picture_file("NAD\\EC5GrobiNads.bmp", 0);
}

void nad_ec5_picture(int x1, int y1, int x2, int y2, int* picture) {
    (void)x2;
    (void)y2;
    if (!picture || *picture < 1 || *picture > 9) return;
    const Picture& p = PICTURES[*picture - 1];
    // Mode 201 draws the source rectangle unscaled; the sheet's button background (RGB 255,
    // 251, 240) is the key colour left transparent.
    pxDrawPartialTransparentDIB(nad_ec5_picture_file(), 0, p.source_y, p.width,
                                p.source_y + p.height, x1, y1, x1 + p.width, y1 + p.height, 201, -1,
                                255, 251, 240);
}

void nad_ec5_sheet_row(int area, int y, int band, const char* chapter, const char* parameter,
                       const char* explanation, int flags) {
    nad_sheet_row(area, y, band, 10, chapter, parameter, explanation, flags);
}

void nad_ec5_kcr_changed(int value, double* number) {
    (void)number;
    if (g_section) g_section->kcr_mode = value ? 2 : 1;
}

void nad_ec5_copy(NadEc5Section* destination, const NadEc5Section* source) {
    if (!destination || !source || destination == source) return;
    // The block version tells which file layout the destination was read from: it stays.
    const int version = destination->block_version;
    *destination = *source;
    destination->block_version = version;
}

int nad_ec5_stub() {
    return 0;
}

int* nad_ec5_group_open(int group) {
    return group >= 0 && group < EC5_GROUP_COUNT ? &g_open[group] : nullptr;
}

int nad_ec5_table_top() {
    return g_table_top;
}

void nad_ec5_sheet(int area, NadEc5Section* section, int editable) {
    nad_sheet_row_colour();
    nad_ec5_print_filter();
    const EcPrintGroup& sw = nad_ec5_print_groups();
    g_section = section;
    g_editable = editable ? 1 : 0;
    sv_clear_items(area);
    if (!section) {
        sv_refresh(area);
        return;
    }
    NadEc5Section& s = *section;
    int y = 20;
    if (sw.show[EC_PRINT_NCI_FACTOR]) {
        sv_add_text(area, 6, 20, "Parameter für alle varn-Stabwerksprogramme"_cp437, 0x21004,
                    BLACK_CI, 0);
        y = 45;
    }
    if (sw.show[EC_PRINT_PARTIAL_FACTORS]) {
        const int h = title(area, y, "Materialsicherheitsbeiwerte", EC5_GROUP_PARTIAL, 263);
        if (g_open[EC5_GROUP_PARTIAL]) {
            add_picture(area, 5, 16, y + 13, 410, y + 153);
            number(area, 201, y + 49, &s.gamma_m_solid, "%4.2f");
            number(area, 201, y + 71, &s.gamma_m_glulam, "%4.2f");
            number(area, 201, y + 125, &s.gamma_m_accidental, "%4.2f");
            add_picture(area, 8, 16, y + 148, 410, y + 288);
            number(area, 201, y + 183, &s.gamma_m_fire, "%4.2f");
        }
        y += h;
    }
    if (sw.show[EC_PRINT_KMOD]) {
        const int h = title(area, y, "Modifikationsbeiwerte", EC5_GROUP_KMOD, 310);
        if (g_open[EC5_GROUP_KMOD]) {
            lead(area, y + 25, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.1 (Ausschnitt):");
            add_picture(area, 1, 16, y + 35, 410, y + 175);
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 3; ++j)
                    number(area, 94 + 54 * j, y + 86 + 18 * i, &s.kmod_table[i][j], "%4.2f");
            lead(area, y + 185, "nach DIN EN 1995-1-1-NA (Deutschland) Tab. NA.1 Index (b):");
            add_picture(area, 2, 16, y + 195, 410, y + 285);
            sv_add_checkbox(area, 38, y + 208, "                                   ", 0, BLACK_CI,
                            &s.kmod_mean_short_inst, &g_editable);
        }
        y += h;
    }
    if (sw.show[EC_PRINT_KDEF]) {
        const int h = title(area, y, "Verformungsbeiwerte", EC5_GROUP_KDEF, 120);
        if (g_open[EC5_GROUP_KDEF]) {
            lead(area, y + 25, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.2 (Ausschnitt):");
            add_picture(area, 3, 16, y + 35, 410, y + 175);
            for (int j = 0; j < 3; ++j)
                number(area, 92 + 54 * j, y + 87, &s.kdef_table[j], "%4.2f");
        }
        y += h;
    }
    if (sw.show[EC_PRINT_DEFLECTION_LIMITS]) {
        const int h = title(area, y, "Verformungsgrenzwerte", EC5_GROUP_LIMITS, 165);
        if (g_open[EC5_GROUP_LIMITS]) {
            lead(area, y + 25, "gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2:"_cp437);
            add_picture(area, 4, 16, y + 35, 410, y + 140);
            for (int i = 0; i < 3; ++i) {
                number(area, 106, y + 90 + 21 * i, &s.deflection_limits[i][0], "%3.0f");
                number(area, 170, y + 90 + 21 * i, &s.deflection_limits[i][1], "%3.0f");
            }
        }
        y += h;
    }
    if (sw.show[EC_PRINT_KCR]) {
        const int h = title(area, y, "Tragfähigkeit: Rissfaktor"_cp437, EC5_GROUP_KCR, 185);
        if (g_open[EC5_GROUP_KCR]) {
            add_picture(area, 6, 16, y + 10, 410, y + 170);
            sv_add_radio(area, 114, y + 73, "        ", 0, BLACK_CI, 1, &s.kcr_mode, &g_editable);
            sv_add_radio(area, 114, y + 116, "        ", 0, BLACK_CI, 2, &s.kcr_mode, &g_editable);
            g_kcr_fields = g_editable && s.kcr_mode == 1 ? 1 : 0;
            sv_add_number_field(area, 187, y + 72, &s.kcr_solid_glulam, "%4.2f", NAD_FONT_TEXT,
                                BLACK_CI, &g_kcr_fields);
            design_limits(area, s, &s.kcr_solid_glulam);
            sv_add_number_field(area, 187, y + 90, &s.kcr_other, "%4.2f", NAD_FONT_TEXT, BLACK_CI,
                                &g_kcr_fields);
            design_limits(area, s, &s.kcr_other);
        }
        y += h;
    }
    if (sw.show[EC_PRINT_KSHAPE]) {
        const int h = title(area, y, "Tragfähigkeit: Nachweis der Torsionsspannungen"_cp437,
                            EC5_GROUP_TORSION, 140);
        if (g_open[EC5_GROUP_TORSION]) {
            add_picture(area, 9, 16, y + 10, 410, y + 170);
            number(area, 290, y + 90, &s.kshape_slope, "%4.2f");
            number(area, 290, y + 108, &s.kshape_max, "%4.2f");
        }
        y += h;
    }
    if (sw.show[EC_PRINT_WNETFIN]) {
        const int h =
            title(area, y, "Gebrauchstauglichkeit: 3. Teilnachweis", EC5_GROUP_WNETFIN, 160);
        if (g_open[EC5_GROUP_WNETFIN]) {
            add_picture(area, 7, 16, y + 10, 410, y + 140);
            sv_add_radio(area, 160, y + 94, "                  ", 0, BLACK_CI, 1,
                         &s.wnetfin_combination, &g_editable);
            sv_add_radio(area, 160, y + 115, "                  ", 0, BLACK_CI, 2,
                         &s.wnetfin_combination, &g_editable);
        }
        y += h;
    }
    if (sw.show[EC_PRINT_NCI_FACTOR]) {
        const int h = title(area, y, "Biegedrillknicken: Berechnung der bezogenen Kippschlankheit",
                            EC5_GROUP_LTB, 65);
        if (g_open[EC5_GROUP_LTB]) {
            lead(area, y + 25,
                 "DIN EN 1995-1-1 Abschnitt 6.3.3:  Faktor gemäß NCI Zu 6.3.3(2)"_cp437);
            sv_add_text(area, 16, y + 45,
                        "Faktor                   (nur für Brettschichtholz)"_cp437, NAD_FONT_TEXT,
                        BLACK_CI, 0);
            number(area, 76, y + 45, &s.nci_633_factor, "%4.2f");
        }
        y += h;
    }
    g_table_top = y;
    if (sw.show[EC_PRINT_CHAPTER_LIST]) build_table(area, y, s);
    sv_refresh(area);
}
