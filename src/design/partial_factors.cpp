#include "design/partial_factors.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "design/input_check.h"
#include "materials/material_codes.h"
#include "materials/material_lists.h"
#include "util/codepage.h"
#include "util/program_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double gamma_m_connections(const DesignCode& dc, int accidental) {
    const NadEc5Section* annex = dc.ec5;
    if (accidental) return annex ? annex->gamma_m_accidental : 1.0;
    return annex ? annex->gamma_m_joints : 1.3;
}

double gamma_m_fastener_bending(double gamma_m_steel, int accidental) {
    if (!partial_factor_usable(gamma_m_steel) || accidental) return gamma_m_steel;
    return std::max(gamma_m_steel, 1.1); // DIN 1052:2008 Table 1, steel fasteners in bending
}

double gamma_m_for_failure_mode(int mode) {
    switch (mode) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
    case 11:
    case 13:
    case 16:
    case 19:
    case 21:
    case 23:
    case 25:
    case 27:
        return 1.3;
    case 4:
    case 5:
    case 9:
    case 14:
    case 17:
    case 28:
        return 1.2;
    case 6:
    case 10:
    case 12:
    case 15:
    case 18:
    case 20:
    case 22:
    case 24:
    case 26:
    case 29:
        return 1.1;
    default:
        return -1.0;
    }
}

double gamma_m_for_material(const NadEc5Section* annex, int family, int grade, int accidental) {
    // Only a member of a known material has a factor; "Ohne" has none, and a user's own material
    // is no kind the annex's table names (DIN 1052:2008 Table 1 gives every timber and
    // wood-based material 1.3, and 1.0 accidental).
    const bool user = family == FREE || family == USER_VALUES;
    if (family == NONE || (annex && user)) return GAMMA_M_NONE;
    const bool known = user || family == SOFTWOOD_C24 || family == STEICO_GLVL ||
                       family == STEICO_WALL || family == STEICO_JOIST ||
                       (family >= SOFTWOOD && family <= STEICO_LVL);
    if (!known) return GAMMA_M_NONE;
    if (accidental) return annex ? annex->gamma_m_accidental : 1.0;
    if (!annex) return 1.3;
    switch (family) {
    case SOFTWOOD:
    case HARDWOOD:
    case SOFTWOOD_C24:
        return annex->gamma_m_solid;
    case GLULAM_EC:
    case GLULAM_DIN:
    case KERTO_S:
    case KERTO_Q:
    case BAUBUCHE_GL75:
    case BAUBUCHE_PANEL:
    case STEICO_LVL:
    case STEICO_GLVL:
    case STEICO_WALL:
    case STEICO_JOIST:
        return annex->gamma_m_glulam;
    case LVL: // EN 1995-1-1 Table 2.3: LVL, plywood, OSB
    case OSB:
    case PLYWOOD:
        return annex->gamma_m_lvl_plywood_osb;
    case GYPSUM_BOARD:
    case FERMACELL:
        return annex->gamma_m_gypsum;
    case PARTICLEBOARD:
        return annex->gamma_m_particleboard;
    case FIBREBOARD:
        if (grade == 0) return annex->gamma_m_hardboard;
        if (grade == 1) return annex->gamma_m_medium_board;
        return annex->gamma_m_softboard;
    case STEEL_PLATE:
        return annex->gamma_m_steel_in_connections;
    case ALUMINIUM_PLATE:
        // The aluminium section is not bound by the design-code switch; it belongs to the same
        // annex record as the timber section.
        return nad_get_ec9()->gamma_m1;
    default:
        return GAMMA_M_NONE;
    }
}

int check_member_partial_factors(const DesignCode& dc, int connection_type, int main_family,
                                 int main_grade, int side_family, int side_grade) {
    const struct {
        const char* member;
        int family, grade;
        bool used;
    } members[] = {
        {"Sparren/Kehlbalken", main_family, main_grade, true},
        {connection_type == CONNECTION_SIDE_TIMBERS ? "Seitenhölzer"_cp437.c_str() : "Zangen",
         side_family, side_grade, connection_type != CONNECTION_SIDE_PLATES},
    };
    for (const auto& m : members) {
        if (!m.used) continue;
        for (int accidental : {0, 1}) {
            if (partial_factor_usable(gamma_m_for_material(dc.ec5, m.family, m.grade, accidental)))
                continue;
            return refuse_input("%s: für den Baustoff \"%s\" (Baustoffgruppe %d) ist kein "
                                "Teilsicherheitsbeiwert gamma_M bekannt"_cp437,
                                m.member, material_display_name(m.family, m.grade), m.family);
        }
    }
    return 0;
}

namespace {

// EN 1995-1-1 8.2.2: (a)-(h) and (j), (k), without "i"; 8.2.3: (a)-(h) for one plate or a plate in
// the middle (codes 11-18), (j)-(m) for two outer plates (19-22), again without "i". The thick
// single plate's modes of eq. (8.10) come in the order f_h t d (13), the bending mode with
// f_h t d (14), two hinges (15), which the equation calls (e), (c), (d).
constexpr char mode_letter(int number) {
    if (number == 13) return 'e';
    if (number == 14) return 'c';
    if (number == 15) return 'd';
    const int letter = number <= 8    ? number + 96
                       : number <= 10 ? number + 97
                       : number <= 18 ? number + 86
                                      : number + 87;
    return static_cast<char>(letter);
}

// The labels of the numbers a design gives, written once: "Gl.(n)" and "Gl.(letter)".
constexpr int LABELS = 64;
struct Label {
    char text[8] = {};
};
struct LabelTable {
    Label din[LABELS];
    Label annex[LABELS];
};
constexpr LabelTable make_labels() {
    LabelTable t;
    for (int number = 0; number < LABELS; ++number) {
        char* din = t.din[number].text;
        int n = 0;
        for (char ch : {'G', 'l', '.', '('}) {
            din[n] = ch;
            t.annex[number].text[n] = ch;
            ++n;
        }
        t.annex[number].text[4] = mode_letter(number);
        t.annex[number].text[5] = ')';
        if (number >= 10) din[n++] = static_cast<char>('0' + number / 10);
        din[n++] = static_cast<char>('0' + number % 10);
        din[n] = ')';
    }
    return t;
}
constexpr LabelTable LABEL_TEXTS = make_labels();

} // namespace

const char* equation_label(const DesignCode& dc, int number) {
    if (number == 30) return "Alu-Lochleibungsspannung";
    if (number >= 0 && number < LABELS)
        return dc.ec5 ? LABEL_TEXTS.annex[number].text : LABEL_TEXTS.din[number].text;
    static char text[32];
    if (!dc.ec5)
        std::snprintf(text, sizeof text, "Gl.(%d)", number);
    else
        std::snprintf(text, sizeof text, "Gl.(%c)", mode_letter(number));
    return text;
}

const char* calc_method_label(int method, int annex_reference) {
    switch (method) {
    case 0:
        return annex_reference ? "Vereinfachter Nachweis nach NAD 8.2.1" : "Vereinfachter Nachweis";
    case 1:
        return annex_reference ? "Genauer Nachweis nach DIN EN 1995, 8.2.2" : "Genauer Nachweis";
    case 2:
        return "Bemessungswerte-Verfahren";
    default:
        return "";
    }
}

void add_hole_to_section(double* inertia, double* centroid, double* static_moment, double* area,
                         double z1, double z2, double hole_area, double factor) {
    const double i0 = inertia ? *inertia : 0.0;
    const double zs = centroid ? *centroid : 0.0;
    const double s0 = static_moment ? *static_moment : 0.0;
    const double a0 = area ? *area : 0.0;
    const double delta = hole_area * (factor - 1.0);
    const double a1 = a0 + delta;
    const double s1 = s0 + delta * (z1 + z2) / 2.0;
    // Parallel-axis theorem: carry I to the reference axis, add the strip, move to the new
    // centroid. A section without area left has neither centroid nor inertia about it.
    const double zs1 = a1 != 0.0 ? s1 / a1 : 0.0;
    const double i1 =
        i0 + zs * zs * a0 + delta * (z1 * z1 + z1 * z2 + z2 * z2) / 3.0 - a1 * zs1 * zs1;
    if (inertia) *inertia = i1;
    if (centroid) *centroid = zs1;
    if (static_moment) *static_moment = s1;
    if (area) *area = a1;
}
