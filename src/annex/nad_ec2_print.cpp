#include "annex/nad_ec2_print.h"

#include <cstdarg>

#include "annex/nad_designations.h"
#include "annex/nad_ec2.h"
#include "annex/nad_list.h"
#include "annex/nad_param_print.h"
#include "annex/nad_record.h"
#include "annex/nad_rules.h"
#include "platform/base/zaz_layout.h"
#include "util/codepage.h"

namespace {

constexpr int EC2_SLOT = 2;
// The display switches of the concrete sheet and print: written whole by
// nad_ec2_display_filter before every sheet build and print, so they need no reset of their own.
int g_switch[EC2_DISPLAY_SWITCHES];

bool on(int s) {
    return g_switch[s] != 0;
}

void set(std::initializer_list<int> list) {
    for (int s : list)
        g_switch[s] = 1;
}

void set_range(int from, int to) {
    for (int s = from; s <= to; ++s)
        g_switch[s] = 1;
}

void put(std::FILE* file, const char* text) {
    std::fputs(text, file);
}

[[gnu::format(printf, 2, 3)]] void out(std::FILE* file, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
}

// Section of the print: its values by name, choices and flags.
struct Ec2 {
    const NadEc2Section* s;
    double v(NadEc2Ref r) const { return nad_ec2_value(s, r); }
    double item(int item, int position) const { return v({item, position}); }
    int choice(int c) const { return s->switches[c]; }
    bool rules() const { return s->national_rules != 0; }
};

// Caption block, the half-centimetre step back and the table head; the margins reset where the
// part table asks for it.
void part_head(std::FILE* file, int code, bool with_annex_name, bool reset_margins) {
    nad_print_caption_block(file, code, with_annex_name);
    ZAZ_setYPositionCM(file, 1, -0.5f);
    if (reset_margins) ZAZ_setMarginsCM(file, 1, 0.0f, 0.0f);
    nad_print_table_head(file);
}

// The minimum reinforcement of columns (9.5.2(2)) in both tables.
void column_minimum_lines(std::FILE* file, int choice, double as_min, double min_as) {
    if (choice == 1)
        out(file, " 9.5.2(2)     A\xCE\\s,min\xCEr = %-5.2lf        ", as_min);
    else
        out(file, " 9.5.2(2)     A\xCE\\s,min\xCEr = %5.3lf N\xCE\\Ed\xCEr/f\xCE\\yd\xCEr", as_min);
    if (min_as > 0.0001)
        out(file, "\n                     \xF2 %-5.3lf A\xCE\\c\xCEr     ", min_as);
    put(file, "        Mindestbewehrung für Stützen [cm²]\n"_cp437);
}

// ν_min of 6.2.2(1) in its two forms.
void nu_min_line(std::FILE* file, int choice, double nu_min) {
    if (choice == 1)
        out(file, "              \xC7\xCE\\min\xCEr = %-5.3lf                  \n", nu_min);
    else
        out(file,
            "              \xC7\xCE\\min\xCEr = %6.4lf/\xC0\xCE\\c\xCEr k\xCE/3/2\xCEr "
            "f\xCE\\ck\xCEr\xCE/1/2\xCEr  \n",
            nu_min);
}

// ν_1 of 6.2.3(3) in its two forms, with the meaning.
void nu_1_line(std::FILE* file, int choice, double nu_1) {
    if (choice == 1)
        out(file, "              \xC7\xCE\\1\xCEr = %-5.3lf                    ", nu_1);
    else
        out(file, "              \xC7\xCE\\1\xCEr = %-5.3lf(1 - f\xCE\\ck\xCEr/250)       ", nu_1);
    put(file, "Beiwert zur Ermittlung der maximalen Querkrafttragfähigkeit\n"_cp437);
}

// C_Rd,c, ν_min and k_1 of the shear resistance without shear reinforcement; head is the
// clause column (building or bridge clause).
void shear_resistance_lines(std::FILE* file, const Ec2& e, const char* head, NadEc2Ref c_rdc,
                            int nu_min_choice, NadEc2Ref nu_min, NadEc2Ref k1) {
    put(file, head);
    out(file,
        "C\xCE\\Rd,c\xCEr = %5.2lf / \xC0\xCE\\c\xCEr            Beiwerte zur "
        "Ermittlung des Querkraftwiderstandes\n",
        e.v(c_rdc));
    nu_min_line(file, e.choice(nu_min_choice), e.v(nu_min));
    out(file, "              k\xCE\\1\xCEr = %-5.2lf                    \n", e.v(k1));
}

// Limits of the strut inclination, α_cw and ν_1 of members with shear reinforcement; head is the
// clause column of α_cw.
void strut_lines(std::FILE* file, const Ec2& e, const char* head, NadEc2Ref cot_min,
                 NadEc2Ref cot_max, NadEc2Ref alpha_cw, int nu_1_choice, NadEc2Ref nu_1) {
    out(file,
        " 6.2.3(2)     min cot \xB0 = %-5.2lf             untere Grenze der "
        "Druckstrebenneigung\n",
        e.v(cot_min));
    out(file,
        "              max cot \xB0 = %-5.2lf             obere Grenze der "
        "Druckstrebenneigung\n",
        e.v(cot_max));
    put(file, head);
    out(file, "\xE0\xCE\\cw\xCEr = %-5.2lf                   ", e.v(alpha_cw));
    put(file, "Beiwert zur Berücksichtigung des Spannungszustands im Druckgurt\n"_cp437);
    nu_1_line(file, e.choice(nu_1_choice), e.v(nu_1));
}

void partial_factor_lines(std::FILE* file, const Ec2& e) {
    const bool building = on(EC2_SHOW_BUILDINGS);
    const NadEc2Ref* gc = building ? ec2ref::GAMMA_C : ec2ref::BRIDGE_GAMMA_C;
    const NadEc2Ref* gs = building ? ec2ref::GAMMA_S : ec2ref::BRIDGE_GAMMA_S;
    put(file,
        " 2.4.2.4(1)                                 Teilsicherheitsbeiwerte für Beton und Betonstahl\n"_cp437);
    const char* const situations[4] = {"ständige und vorübergehende Bemessungssituation\n"_cp437,
                                       "Bemessungssituation für Ermüdung\n"_cp437,
                                       "Bemessungssituation für Erdbeben\n"_cp437,
                                       "außergewöhnliche Bemessungssituation\n"_cp437};
    for (int k = 0; k < 4; ++k) {
        if (k > 0 && !on(EC2_SHOW_FURTHER_SITUATIONS)) break;
        out(file, "              \xC0\xCE\\c\xCEr = %-5.2lf  \xC0\xCE\\s\xCEr = %-5.2lf        ",
            e.v(gc[k]), e.v(gs[k]));
        put(file, situations[k]);
    }
    out(file,
        " 2.4.2.4(2)   \xC0\xCE\\c\xCEr = %-5.2lf  \xC0\xCE\\s\xCEr = %-5.2lf        Grenzzustand "
        "der "
        "Gebrauchstauglichkeit\n",
        e.v(ec2ref::GAMMA_C_SLS), e.v(ec2ref::GAMMA_S_SLS));
    if (!on(EC2_SHOW_BRIDGES)) return;
    put(file, " 5.10.9(1)P                                 Streuung der Vorspannkraft\n");
    out(file,
        "              P\xCE\\sup\xCEr = %-5.2lf  P\xCE\\inf\xCEr = %-5.2lf    Sofortiger oder "
        "ohne Verbund\n",
        e.v(ec2ref::R_SUP_PRE), e.v(ec2ref::R_INF_PRE));
    out(file, "              P\xCE\\sup\xCEr = %-5.2lf  P\xCE\\inf\xCEr = %-5.2lf    ",
        e.v(ec2ref::R_SUP_POST), e.v(ec2ref::R_INF_POST));
    put(file, "Nachträglicher Verbund\n"_cp437);
}

void cover_lines(std::FILE* file, const Ec2& e) {
    put(file,
        " 4.4.1.2(5)   Exp.Kl.  C╬\\min,dur╬r  úc╬\\dur,└╬r    Mindestbetondeckung in Abhängigkeit von der\n"_cp437);
    for (int k = 0; k < 12; ++k) {
        const char* format = k == 0   ? "              %5s      %-5.2lf     %-5.2lf    "
                                        "Expositionsklasse C\xCE\\min,dur\xCEr [cm]\n"
                             : k == 1 ? " 4.4.1.2(6)   %5s      %-5.2lf     %-5.2lf    "
                                        "Mindestbetondeckung: additives Sicherheitselement \xA3"
                                        "c\xCE\\dur,\xC0\xCEr [cm]\n"
                                      : "              %5s      %-5.2lf     %-5.2lf    \n";
        char name[sizeof e.s->exposure_names[k] + 1] = {};
        for (std::size_t i = 0; i + 1 < sizeof name && e.s->exposure_names[k][i]; ++i)
            name[i] = e.s->exposure_names[k][i];
        out(file, format, nad_print_caption_text(name).c_str(),
            e.item(ec2ref::COVER_MIN_ITEM, k + 1), e.item(ec2ref::COVER_SAFETY_ITEM, k + 1));
    }
    out(file,
        " 4.4.1.2(7)   \xA3"
        "c\xCE\\dur,st\xCEr  = %-5.2lf             Mindestbetondeckung: Verwendung von rostfreiem "
        "Stahl [cm]\n",
        e.v(ec2ref::DC_DUR_ST));
    out(file,
        " 4.4.1.2(8)   \xA3"
        "c\xCE\\dur,add\xCEr = %-5.2lf             ",
        e.v(ec2ref::DC_DUR_ADD));
    put(file, "Mindestbetondeckung: Beton mit zusätzlichem Schutz [cm]\n"_cp437);
    out(file,
        " 4.4.1.3(1)P  \xA3"
        "c\xCE\\dev\xCEr     = %-5.2lf             ",
        e.v(ec2ref::DC_DEV));
    put(file, "Vorhaltemaß für die Betondeckung [cm]\n"_cp437);
}

void redistribution_lines(std::FILE* file, const Ec2& e) {
    out(file,
        " 5.5(4)       k\xCE\\1\xCEr = %-5.2lf                    Umlagerung: Beiwerte zur "
        "Ermittlung des erlaubten\n",
        e.v(ec2ref::K1_REDIST));
    auto function_line = [&](const char* index, int choice, double value) {
        if (e.choice(choice) == 1)
            out(file, "              k\xCE\\%s\xCEr = %-5.2lf                    ", index, value);
        else
            out(file, "              k\xCE\\%s\xCEr = %-5.2lf(0.6+0.0014/\xBE\xCE\\cu2\xCEr)   ",
                index, value);
    };
    function_line("2", ec2choice::K2, e.v(ec2ref::K2_REDIST));
    put(file, "            Umlagerungsverhältnisses\n"_cp437);
    out(file, "              k\xCE\\3\xCEr = %-5.2lf                                \n",
        e.v(ec2ref::K3_REDIST));
    function_line("4", ec2choice::K4, e.v(ec2ref::K4_REDIST));
    put(file, "            \n");
    out(file, "              k\xCE\\5\xCEr = %-5.2lf                                \n",
        e.v(ec2ref::K5_REDIST));
    out(file, "              k\xCE\\6\xCEr = %-5.2lf                                \n",
        e.v(ec2ref::K6_REDIST));
}

void shear_lines(std::FILE* file, const Ec2& e) {
    const bool building = on(EC2_SHOW_BUILDINGS);
    const int nu_choice = e.choice(ec2choice::NU_SHEAR);
    auto nu_line = [&](const char* head, const char* index, double value) {
        if (nu_choice == 1)
            out(file, "%s\xC7\xCE\\%s\xCEr = %-5.3lf                    ", head, index, value);
        else
            out(file, "%s\xC7\xCE\\%s\xCEr = %-5.3lf(1 - f\xCE\\ck\xCEr/250)       ", head, index,
                value);
    };
    if (!on(EC2_SHOW_SHEAR)) {
        if (on(EC2_SHOW_TORSION)) {
            nu_line(" 6.3.2(4)     ", "T", e.v(ec2ref::NU_TORSION));
            put(file, "Festigkeitsabminderungsbeiwert für Torsion\n"_cp437);
        }
        return;
    }
    if (building) {
        shear_resistance_lines(file, e, " 6.2.2(1)     ", ec2ref::C_RDC, ec2choice::NU_MIN,
                               ec2ref::NU_MIN, ec2ref::K1_SHEAR);
    }
    nu_line(" 6.2.2(6)     ", "V", e.v(ec2ref::NU_SHEAR));
    put(file, "Festigkeitsabminderungsbeiwert für Querkraft\n"_cp437);
    if (on(EC2_SHOW_TORSION)) {
        nu_line(" 6.3.2(4)     ", "T", e.v(ec2ref::NU_TORSION));
        put(file, "Festigkeitsabminderungsbeiwert für Torsion\n"_cp437);
    }
    if (building) {
        strut_lines(file, e, " 6.2.3(3)     ", ec2ref::COT_THETA_MIN, ec2ref::COT_THETA_MAX,
                    ec2ref::ALPHA_CW, ec2choice::NU_1, ec2ref::NU_1);
    }
    if (on(EC2_SHOW_FLANGES)) {
        out(file, " 6.2.4(4)     cot \xB0\xCE\\fz\xCEr = %-5.2lf               ",
            e.v(ec2ref::COT_THETA_FZ));
        put(file, "Anschlüsse: Druckstrebenneigung für Zuggurte\n"_cp437);
        out(file, "              cot \xB0\xCE\\fd\xCEr = %-5.2lf               ",
            e.v(ec2ref::COT_THETA_FD));
        put(file, "Anschlüsse: Druckstrebenneigung für Druckgurte\n"_cp437);
        out(file, " 6.2.4(6)     k = %-5.2lf                     ", e.v(ec2ref::K_FLANGE));
        put(file, "Anschlüsse: Beiwert für die aufnehmbare Zugspannung ohne\n"_cp437);
        put(file, "                                                        Anschlussbewehrung\n");
    }
    if (on(EC2_SHOW_INTERFACES)) {
        for (int k = 0; k < 4; ++k) {
            char name[sizeof e.s->surface_names[k] + 1] = {};
            for (std::size_t i = 0; i + 1 < sizeof name && e.s->surface_names[k][i]; ++i)
                name[i] = e.s->surface_names[k][i];
            const double c = e.item(ec2ref::SURFACE_C_ITEM, 2 * k + 1);
            const double mu = e.item(ec2ref::SURFACE_C_ITEM, 2 * k + 2);
            const double nu = e.item(ec2ref::SURFACE_NU_ITEM, k + 1);
            if (k == 0)
                out(file,
                    " 6.2.5(1)     c = %-4.2lf, ╞ = %-4.2lf, ╟ = %-4.2lf  Fugen: Rauhigkeitsbeiwerte für %se Fugen\n"_cp437,
                    c, mu, nu, nad_print_caption_text(name).c_str());
            else
                out(file,
                    "              c = %-4.2lf, \xC6 = %-4.2lf, \xC7 = %-4.2lf         %se Fugen\n",
                    c, mu, nu, nad_print_caption_text(name).c_str());
        }
    }
}

// A value-or-function line whose national-rules form shows "s. NA-DE" in place of the function.
void minimum_line(std::FILE* file, const Ec2& e, int choice, const char* plain, double value,
                  const char* national, const char* function, const char* meaning) {
    if (e.choice(choice) == 1)
        out(file, plain, value);
    else if (e.rules())
        put(file, national);
    else
        out(file, function, value);
    put(file, meaning);
}

void lightweight_shear_lines(std::FILE* file, const Ec2& e) {
    const int nu_l_choice = e.choice(ec2choice::NU_L);
    auto nu_l_line = [&](const char* head, double value) {
        if (nu_l_choice == 1)
            out(file, "%s\xC7\xCE\\l\xCEr = %-5.3lf \xC1\xCE\\1\xCEr                 ", head,
                value);
        else
            out(file, "%s\xC7\xCE\\l\xCEr = %5.3lf \xC1\xCE\\1\xCEr (1 - f\xCE\\lck\xCEr/250)  ",
                head, value);
    };
    auto torsion = [&] {
        nu_l_line("              ", e.v(ec2ref::NU_L_TORSION));
        put(file, "Leichtbeton: Festigkeitsabminderungsbeiwert für Torsion\n"_cp437);
    };
    if (!on(EC2_SHOW_LIGHTWEIGHT_SHEAR)) {
        if (on(EC2_SHOW_LIGHTWEIGHT_TORSION)) torsion();
        return;
    }
    out(file,
        " 11.6.1(1)    C\xCE\\lRd,c\xCEr = %4.2lf / \xC0\xCE\\c\xCEr            Leichtbeton: "
        "Beiwerte zur Ermittlung des Querkraftwiderstandes\n",
        e.v(ec2ref::C_LRDC));
    if (e.choice(ec2choice::NU_L_MIN) == 1)
        out(file, "              \xC7\xCE\\l,min\xCEr = %-5.3lf                ",
            e.v(ec2ref::NU_L_MIN));
    else
        out(file,
            "              \xC7\xCE\\l,min\xCEr = %6.4lf k\xCE/3/2\xCEr "
            "f\xCE\\lck\xCEr\xCE/1/2\xCEr  ",
            e.v(ec2ref::NU_L_MIN));
    put(file, "             \n");
    out(file, "              k\xCE\\l1\xCEr = %4.2lf                                 \n",
        e.v(ec2ref::K_L1));
    nu_l_line(" 11.6.1(2)    ", e.v(ec2ref::NU_L));
    put(file, "Leichtbeton: Festigkeitsabminderungsbeiwert für Querkraft\n"_cp437);
    if (on(EC2_SHOW_LIGHTWEIGHT_TORSION)) torsion();
    if (e.choice(ec2choice::NU_1L) == 1)
        out(file, " 11.6.2(1)    \xC7\xCE\\1l\xCEr = %-5.3lf \xC1\xCE\\1\xCEr                ",
            e.v(ec2ref::NU_1L));
    else
        out(file,
            " 11.6.2(1)    \xC7\xCE\\1l\xCEr = %5.3lf \xC1\xCE\\1\xCEr (1 - f\xCE\\lck\xCEr/250) ",
            e.v(ec2ref::NU_1L));
    put(file, "Leichtbeton: Beiwert zur Ermittlung der maximalen\n");
    put(file,
        "                                                         Querkrafttragfähigkeit\n"_cp437);
}

} // namespace

double& nad_ec2_value(NadEc2Section* section, NadEc2Ref ref) {
    static double spare; // the place an unknown reference writes to, zeroed on every use
    const int i = nad_ec2_value_index(ref.item, ref.position);
    if (i < 0) return spare = 0.0;
    return section->values[i];
}

double nad_ec2_value(const NadEc2Section* section, NadEc2Ref ref) {
    const int i = nad_ec2_value_index(ref.item, ref.position);
    return i >= 0 ? section->values[i] : 0.0;
}

void nad_ec2_display_filter() {
    for (int& s : g_switch)
        s = 0;
    if (nad_app_has_rules()) {
        for (int p = 0; p < EC2_DISPLAY_SWITCHES; ++p)
            g_switch[p] = nad_rule_enabled(EC2_SLOT, p) ? 1 : 0;
        if (!on(EC2_SHOW_BUILDINGS) && !on(EC2_SHOW_BRIDGES)) g_switch[EC2_SHOW_BUILDINGS] = 1;
        return;
    }
    set({0, 2, 30});
    switch (nad_app_current()) {
    case 58:
        set({3, 4, 6, 10, 14, 18, 21, 24});
        break;
    case 56:
        set({1, 3, 4, 10, 14, 18, 24, 26});
        break;
    case 50:
    case 54:
        set({1, 3, 4, 5, 21, 31});
        set_range(10, 18);
        set_range(24, 29);
        break;
    case 104:
        set({1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24});
        break;
    case 114:
        set({1, 3, 10, 11, 17, 18, 21, 24, 31});
        g_switch[EC2_SHOW_BUILDINGS] = 0;
        break;
    case 105:
        set({1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25, 26});
        break;
    case 115:
        set({1, 3, 10, 11, 17, 18, 21, 24, 25, 26, 31});
        g_switch[EC2_SHOW_BUILDINGS] = 0;
        break;
    case 32:
        set({1, 3, 4, 6, 7, 10, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 27, 29});
        break;
    case 94:
        set({1, 3, 4, 8, 18, 25, 26});
        break;
    case 33:
    case 84:
        set({1, 3, 4, 10, 11, 12, 14, 17, 18, 24, 25, 27, 28});
        break;
    case 220:
        set({1, 3, 4, 9, 10, 14, 17, 18, 21, 24, 25});
        break;
    case 121:
        set({1, 3, 4, 10, 14, 17, 18, 21, 24});
        break;
    case 242:
        set({1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25});
        break;
    case 103:
        set({1, 3, 4, 10, 14, 17, 18, 21, 24, 25, 26});
        break;
    default:
        break;
    }
    if (nad_app_selection().show_all == 1)
        for (int p = 0; p < EC2_DISPLAY_SWITCHES; ++p)
            if (p != EC2_SHOW_BUILDINGS) g_switch[p] = 1;
}

const int* nad_ec2_switches() {
    return g_switch;
}

int nad_ec2_print(std::FILE* file) {
    if (!file) return 0;
    ZAZ_setFlags(file, 896);
    ZAZ_reserveSpaceCM(file, 6.0f);
    nad_print_heading_block(file);
    ZAZ_setYPositionCM(file, 1, -0.5f);
    nad_ec2_display_filter();
    nad_ec2_1_1_print(file);
    if (on(EC2_SHOW_FIRE)) nad_ec2_1_2_print(file);
    if (on(EC2_SHOW_BRIDGES)) nad_ec2_2_print(file);
    return 1;
}

void nad_ec2_1_1_print(std::FILE* file) {
    const NadEc2Section* section = nad_get_ec2();
    if (!file || !section) return;
    nad_ec2_display_filter();
    const Ec2 e{section};
    const bool building = on(EC2_SHOW_BUILDINGS);
    part_head(file, 4, true, false);
    if (on(EC2_SHOW_PARTIAL_FACTORS)) partial_factor_lines(file, e);
    if (building && on(EC2_SHOW_ALPHA_CC))
        out(file,
            " 3.1.6(1)P    α╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp437,
            e.v(ec2ref::ALPHA_CC));
    if (building && on(EC2_SHOW_ALPHA_CT))
        out(file,
            " 3.1.6(2)P    α╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp437,
            e.v(ec2ref::ALPHA_CT));
    if (on(EC2_SHOW_COVER)) cover_lines(file, e);
    if (on(EC2_SHOW_IMPERFECTION))
        out(file,
            " 5.2(6)       \xB0\xCE\\0\xCEr = 1/%-5.0lf                  Imperfektion: Grundwert "
            "der Schiefstellung\n",
            e.v(ec2ref::THETA0_INVERSE));
    if (on(EC2_SHOW_REDISTRIBUTION)) redistribution_lines(file, e);
    if (on(EC2_SHOW_LAMBDA_LIM)) {
        const double lim = e.v(ec2ref::LAMBDA_LIM);
        if (e.choice(ec2choice::LAMBDA_LIM) == 1)
            out(file, " 5.8.3.1(1)   \xC5\xCE\\lim\xCEr = %-5.2lf                  ", lim);
        else if (e.rules())
            put(file, " 5.8.3.1(1)   \xC5\xCE\\lim\xCEr s. NA-DE                 ");
        else
            out(file, " 5.8.3.1(1)   \xC5\xCE\\lim\xCEr = %-5.2lf / n\xCE/1/2\xCEr           ",
                lim);
        put(file, "Grenzwert der Schlankheit für Einzeldruckglieder\n"_cp437);
    }
    if (on(EC2_SHOW_GAMMA_CE)) {
        out(file, " 5.8.6(3)     \xC0\xCE\\cE\xCEr = %-5.2lf                   ",
            e.v(ec2ref::GAMMA_CE));
        put(file, "Teilsicherheitsbeiwert für den E-Modul beim Nachweis\n"_cp437);
        put(file, "                                            der Knicksicherheit (Th. II. O. im "
                  "Zust. 2)\n");
    }
    shear_lines(file, e);
    if (on(EC2_SHOW_FATIGUE)) {
        out(file, " 6.8.4(1)     \xC0\xCE\\F,fat\xCEr = %-5.2lf                ",
            e.v(ec2ref::GAMMA_F_FAT));
        put(file, "Ermüdung: Sicherheitsbeiwert für die Einwirkungen\n"_cp437);
        if (building) {
            out(file, " 6.8.7(1)     k\xCE\\1\xCEr = %-5.2lf                    ",
                e.v(ec2ref::K1_FATIGUE));
            put(file, "Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n"_cp437);
            put(file, "                                                      Betons\n");
        }
    }
    if (on(EC2_SHOW_CRACKS)) {
        const char* const meaning =
            "Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n"
            "                                                   abgeschlossenem Rissbild\n";
        out(file, " 7.3.4(3)     k\xCE\\3\xCEr = %-5.2lf                    %s",
            e.v(ec2ref::K3_CRACK), meaning);
        out(file, "              k\xCE\\4\xCEr = %-5.3lf                    %s",
            e.v(ec2ref::K4_CRACK), meaning);
    }
    if (on(EC2_SHOW_DEFLECTION)) {
        const char* const systems[5] = {"Einfeld", "Endfeld", "Mittelfeld", "Flachdecke",
                                        "Kragträger"_cp437};
        for (int k = 0; k < 5; ++k) {
            const double K = e.item(ec2ref::DEFLECTION_K_ITEM, k + 1);
            if (k == 0)
                out(file,
                    " 7.4.2(2)     K\xCE\\%-11.11s\xCEr = %-5.2lf          Verformungen ohne "
                    "direkte Berechnung (Biegeschlankheit):\n",
                    systems[k], K);
            else if (k == 1)
                out(file,
                    "              K╬\\%-11.11s╬r = %-5.2lf          Beiwert zur Berücksichtigung des statischen Systems\n"_cp437,
                    systems[k], K);
            else
                out(file, "              K\xCE\\%-11.11s\xCEr = %-5.2lf\n", systems[k], K);
        }
    }
    if (on(EC2_SHOW_BAR_SPACING)) {
        out(file, " 8.2(2)       k\xCE\\1\xCEr = %-5.2lf                    ",
            e.v(ec2ref::K1_BAR_SPACING));
        put(file, "Stababstände: Beiwert für den lichten Abstand zwischen\n"_cp437);
        put(file,
            "                                                          parallelen Betonstählen oder Stahllagen\n"_cp437);
    }
    if (on(EC2_SHOW_BEAM_MINIMUM))
        minimum_line(file, e, ec2choice::AS_MIN_BEAM,
                     " 9.2.1.1(1)   A\xCE\\s,min\xCEr = %-5.2lf cm\xFD            ",
                     e.v(ec2ref::AS_MIN_BEAM),
                     " 9.2.1.1(1)   A\xCE\\s,min\xCEr s. NA-DE               ",
                     " 9.2.1.1(1)   A\xCE\\s,min\xCEr = %5.2lf f\xCE\\ctm\xCEr/f\xCE\\yk\xCEr "
                     "b\xCE\\t\xCEr d\n"
                     "                     \xF2 0.0013 b\xCE\\t\xCEr d          ",
                     "Mindestbewehrung für Balken und Platten [cm²]\n"_cp437);
    if (on(EC2_SHOW_BETA1)) {
        out(file, " 9.2.1.2(1)   \xBB\xCE\\1\xCEr = %-5.2lf                    ",
            e.v(ec2ref::BETA1));
        put(file, "Mindeststützmomente an gelenkigen Endauflagern:\n"_cp437);
        put(file,
            "                                            Anteil des größten Feldmoments am Stützmoment\n"_cp437);
    }
    if (on(EC2_SHOW_BETA2)) {
        out(file, " 9.2.1.4(1)   \xBB\xCE\\2\xCEr = %-5.2lf                    ",
            e.v(ec2ref::BETA2));
        put(file, "Verankerung der unteren Bewehrung an Endauflagern:\n");
        put(file,
            "                                            Mindestanteil der größten Feldbewehrung an der unteren Bew.\n"_cp437);
    }
    if (on(EC2_SHOW_SHEAR_MINIMUM))
        minimum_line(file, e, ec2choice::RHO_W_MIN,
                     " 9.2.2(5)     \xCB\xCE\\w,min\xCEr = %-5.3lf                ",
                     e.v(ec2ref::RHO_W_MIN),
                     " 9.2.2(5)     \xCB\xCE\\w,min\xCEr s. NA-DE               ",
                     " 9.2.2(5)     \xCB\xCE\\w,min\xCEr = %5.3lf f\xCE\\ck\xCEr\xCE/1/2\xCEr / "
                     "f\xCE\\yk\xCEr   ",
                     "Mindestbewehrungsgrad der Querkraftbewehrung\n");
    if (on(EC2_SHOW_COLUMN_MINIMUM) && building)
        column_minimum_lines(file, e.choice(ec2choice::AS_MIN_COLUMN), e.v(ec2ref::AS_MIN_COLUMN),
                             e.v(ec2ref::MIN_AS_COLUMN));
    if (on(EC2_SHOW_WALL_MINIMUM))
        minimum_line(file, e, ec2choice::AS_VMIN_WALL,
                     " 9.6.2(1)     A\xCE\\s,vmin\xCEr = %-5.2lf               ",
                     e.v(ec2ref::AS_VMIN_WALL),
                     " 9.6.2(1)     A\xCE\\s,vmin\xCEr s. NA-DE              ",
                     " 9.6.2(1)     A\xCE\\s,vmin\xCEr = %5.3lf A\xCE\\c\xCEr            ",
                     "Vertikale Mindestbewehrung für Wände [cm²]\n"_cp437);
    if (on(EC2_SHOW_LIGHTWEIGHT_ALPHA)) {
        out(file, " 11.3.5(1)    \xE0\xCE\\lcc\xCEr = %-5.2lf                  ",
            e.v(ec2ref::ALPHA_LCC));
        put(file, "Leichtbeton: Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp437);
        out(file, " 11.3.5(2)    \xE0\xCE\\lct\xCEr = %-5.2lf                  ",
            e.v(ec2ref::ALPHA_LCT));
        put(file, "Leichtbeton: Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp437);
    }
    lightweight_shear_lines(file, e);
    if (on(EC2_SHOW_PLAIN_ALPHA)) {
        out(file, " 12.3.1(1)    \xE0\xCE\\cc,pl\xCEr = %-5.2lf                ",
            e.v(ec2ref::ALPHA_CC_PL));
        put(file, "unbew.Beton: Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp437);
        out(file, "              \xE0\xCE\\ct,pl\xCEr = %-5.2lf                ",
            e.v(ec2ref::ALPHA_CT_PL));
        put(file, "unbew.Beton: Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp437);
    }
    if (on(EC2_SHOW_PLAIN_SHEAR)) {
        if (e.rules())
            put(file, " 12.6.3(2)    k\xCE\\p\xCEr s. NA-DE                   ");
        else
            out(file, " 12.6.3(2)    k\xCE\\p\xCEr = %-5.2lf                    ",
                e.v(ec2ref::K_P));
        put(file, "unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n");
        put(file, "                                                         bei der "
                  "Querkraftbemessung\n");
    }
    put(file, "#END_OF_TEXT\n");
}

void nad_ec2_1_2_print(std::FILE* file) {
    const NadEc2Section* section = nad_get_ec2();
    if (!file || !section || !on(EC2_SHOW_FIRE)) return;
    const Ec2 e{section};
    ZAZ_reserveSpaceCM(file, 4.0f);
    part_head(file, 10, false, true);
    out(file,
        " 2.3(2)       \xC0\xCE\\M,fi\xCEr = %-5.2lf                 Materialsicherheitsbeiwert\n",
        e.v(ec2ref::GAMMA_M_FI));
    out(file,
        " 3.2.3(5)     Klasse %16s       Betonstahl-Klasse zur Beschreibung der "
        "Spannungs-Dehnungs-\n",
        e.choice(ec2choice::STEEL_CLASS) == 1 ? "X (Tabelle 3.2b)" : "N (Tabelle 3.2a)");
    put(file,
        "                                            beziehung bei erhöhten Temperaturen\n"_cp437);
    if (e.choice(ec2choice::LAMBDA_C) == 1) {
        put(file, " 3.3.3(1)     \xC5\xCE\\c\xCEr = \xC5\xCE\\co\xCEr oder \xC5\xCE\\cu\xCEr       "
                  "      ");
        put(file, "thermische Leitfähigkeit des Betons\n"_cp437);
        put(file, "              s. Bemessungsoptionen         \xC5\xCE\\co\xCEr oberer Grenzwert, "
                  "\xC5\xCE\\cu\xCEr unterer Grenzwert n. 3.3.3(2)\n");
    } else {
        out(file,
            " 3.3.3(1)     \xC5\xCE\\c\xCEr = \xC5\xCE\\cu\xCEr + %5.3lf "
            "(\xC5\xCE\\co\xCEr-\xC5\xCE\\cu\xCEr)    ",
            e.v(ec2ref::LAMBDA_C));
        put(file, "thermische Leitfähigkeit des Betons\n"_cp437);
        put(file, "                                            \xC5\xCE\\co\xCEr oberer Grenzwert, "
                  "\xC5\xCE\\cu\xCEr unterer Grenzwert n. 3.3.3(2)\n");
    }
    out(file,
        " 6.1(5)       Klasse %1d (Tabelle 6.1N)       hochfester Beton: Beton-Klasse zur "
        "Beschreibung der\n",
        e.choice(ec2choice::HIGH_STRENGTH_CLASS));
    put(file,
        "                                                              Festigkeitsreduktion\n");
    if (on(EC2_SHOW_FIRE_K)) {
        out(file, " 6.4.2.1(3)   k = %-5.3lf                     ", e.v(ec2ref::K_FIRE));
        put(file, "hochfester Beton: Beiwert für die Querschnittsreduktion\n"_cp437);
    }
    if (on(EC2_SHOW_FIRE_KM)) {
        out(file, " 6.4.2.2(2)   k\xCE\\m\xCEr = %-5.3lf                    ",
            e.v(ec2ref::KM_FIRE));
        put(file, "hochfester Beton: Beiwert für die Momententragfähigkeit\n"_cp437);
        put(file, "                                                              bei "
                  "Brandbeanspruchung in der Zugzone\n");
    }
    put(file, "#END_OF_TEXT\n");
}

void nad_ec2_2_print(std::FILE* file) {
    const NadEc2Section* section = nad_get_ec2();
    if (!file || !section || !on(EC2_SHOW_BRIDGES)) return;
    const Ec2 e{section};
    ZAZ_reserveSpaceCM(file, 4.0f);
    part_head(file, 21, false, true);
    if (on(EC2_SHOW_ALPHA_CC))
        out(file,
            " 3.1.6(101)P  α╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp437,
            e.v(ec2ref::BRIDGE_ALPHA_CC));
    if (on(EC2_SHOW_ALPHA_CT))
        out(file,
            " 3.1.6(102)P  α╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp437,
            e.v(ec2ref::BRIDGE_ALPHA_CT));
    if (on(EC2_SHOW_SHEAR)) {
        shear_resistance_lines(file, e, " 6.2.2(101)   ", ec2ref::BRIDGE_C_RDC,
                               ec2choice::BRIDGE_NU_MIN, ec2ref::BRIDGE_NU_MIN,
                               ec2ref::BRIDGE_K1_SHEAR);
        strut_lines(file, e, " 6.2.3(103)   ", ec2ref::BRIDGE_COT_THETA_MIN,
                    ec2ref::BRIDGE_COT_THETA_MAX, ec2ref::BRIDGE_ALPHA_CW, ec2choice::BRIDGE_NU_1,
                    ec2ref::BRIDGE_NU_1);
    }
    if (on(EC2_SHOW_FATIGUE)) {
        out(file, " 6.8.7(101)   k\xCE\\1\xCEr = %-5.2lf                    ",
            e.v(ec2ref::BRIDGE_K1_FATIGUE));
        put(file, "Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n"_cp437);
        put(file, "                                                      Betons\n");
    }
    if (on(EC2_SHOW_ALPHA_CC)) {
        auto k = [&](int i) { return e.item(ec2ref::BRIDGE_STRESS_K_ITEM, i); };
        out(file,
            " 7.2(102)     k\xCE\\1\xCEr = %-5.2lf                    Beiwert zur Ermittlung der "
            "zul. Betondruckspannung\n",
            k(1));
        out(file,
            " 7.2(3)       k╬\\2╬r = %-5.2lf                    Beiwert zur Ermittlung der Betondruckspannung für\n"_cp437,
            k(2));
        put(file, "                                                        lineares Kriechen\n");
        out(file,
            " 7.2(3)       k\xCE\\3\xCEr = %-5.2lf                    Beiwert zur Ermittlung der "
            "Stahlspannung\n",
            k(3));
        out(file,
            " 7.2(3)       k╬\\4╬r = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung für\n"_cp437,
            k(4));
        put(file,
            "                                                        indirekte Einwirkungen\n");
        out(file,
            " 7.2(3)       k\xCE\\5\xCEr = %-5.2lf                    Beiwert zur Ermittlung der "
            "Spannstahlspannung\n",
            k(5));
    }
    if (on(EC2_SHOW_COLUMN_MINIMUM))
        column_minimum_lines(file, e.choice(ec2choice::BRIDGE_AS_MIN_COLUMN),
                             e.v(ec2ref::BRIDGE_AS_MIN_COLUMN), e.v(ec2ref::BRIDGE_MIN_AS_COLUMN));
    put(file, "#END_OF_TEXT\n");
}
