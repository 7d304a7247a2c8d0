#include "design/section_print.h"

#include "util/codepage.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

namespace {

// Where the cross-section print-outs write and with which indentation: set once by the caller
// for a whole block of print-outs, so that the formula routines need no file argument.
std::FILE* g_file = nullptr;
char g_indent[32] = "";

// Print-font bytes of the Greek letters used as one-byte texts.
constexpr const char* kSigma = "\xCC";
constexpr const char* kTau = "\xD6";

void put(const char* text) {
    if (g_file && text) std::fputs(text, g_file);
}

const char* notch_side_text(int side) {
    switch (side) {
    case 1:
        return "(oben)";
    case 2:
        return "(rechts)";
    case 3:
        return "(unten)";
    case 4:
        return "(links)";
    default:
        return "";
    }
}

bool known_type(int section_type) {
    return section_type > 0;
}

// A zero of either sign prints as 0.00, not -0.00.
double shown(double x) {
    return x == 0.0 ? 0.0 : x;
}

} // namespace

void xs_print_set_file(std::FILE* file) {
    g_file = file;
}
std::FILE* xs_print_file() {
    return g_file;
}

void xs_print_set_indent(const char* prefix) {
    std::size_t n = prefix ? std::strlen(prefix) : 0;
    if (n > sizeof(g_indent) - 1) n = sizeof(g_indent) - 1;
    if (n) std::memcpy(g_indent, prefix, n);
    g_indent[n] = '\0';
}

const char* xs_print_indent() {
    return g_indent;
}

void xs_print_reset() {
    g_file = nullptr;
    g_indent[0] = '\0';
}

int xs_printf(const char* format, ...) {
    if (!g_file || !format) return 0;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(g_file, format, args);
    va_end(args);
    return n < 0 ? 0 : n;
}

void xs_print_section_values(int section_type, const double v[10], bool full, bool shear) {
    if (!g_file || !v) return;
    if (!known_type(section_type)) {
        xs_printf(" %sUnzulässiger Querschnittstyp %d !!!\n"_cp437, g_indent, section_type);
        return;
    }
    xs_printf(" %sKennwerte: "_cp437, g_indent);
    xs_printf("A = %.1f cm╬/2╬r"_cp437, v[XSV_A]);
    if (!full) {
        xs_printf(",  W╬\\o╬r = %.1f cm╬/3╬r,  W╬\\u╬r = %.1f cm╬/3╬r"_cp437,
                  std::fabs(v[XSV_W_Y2]), std::fabs(v[XSV_W_Y1]));
        if (shear) xs_printf(",  A╬\\Q╬r = %.1f cm╬/2╬r"_cp437, v[XSV_A_VZ]);
    } else {
        xs_printf(",  A╬\\Q╬r = %.1f cm╬/2╬r"_cp437, v[XSV_A_VZ]);
        xs_printf(",  W╬\\T╬r = %.1f cm╬/3╬r"_cp437, v[XSV_W_T]);
        xs_printf(",  W╬\\%s-╬r/W╬\\%s+╬r = %.1f/%.1f cm╬/3╬r"_cp437, "y", "y",
                  std::fabs(v[XSV_W_Y2]), std::fabs(v[XSV_W_Y1]));
        xs_printf(",  W╬\\%s-╬r/W╬\\%s+╬r = %.1f/%.1f cm╬/3╬r"_cp437, "z", "z",
                  std::fabs(v[XSV_W_Z2]), std::fabs(v[XSV_W_Z1]));
    }
    put("\n");
}

void xs_print_section_description(int section_type, const SectionShape& s, int notch_side,
                                  double notch_depth, int exposure, double uniform_depth,
                                  const double side_depths[4], double e_n) {
    if (!g_file) return;
    const auto& d = s.dims;
    switch (section_type) {
    case SECTION_RECTANGLE:
        xs_printf(" %sRechteck:  b = %.1f cm,  h = %.1f cm\n"_cp437, g_indent, d[0], d[1]);
        break;
    case SECTION_T_BEAM:
        xs_printf(" %sPlattenbalken:  b╬\\w╬r = %.1f cm,  h╬\\w╬r = %.1f cm,  "
                  "b╬\\f╬r = %.1f cm,  h╬\\f╬r = %.1f cm\n"_cp437,
                  g_indent, d[0], d[3], d[2], d[1]);
        break;
    case SECTION_DOUBLE_T:
        xs_printf(" %sDoppel-T:  b╬\\w╬r = %.1f cm,  h╬\\w╬r = %.1f cm,  "
                  "b╬\\o╬r/h╬\\o╬r = %.1f/%.1f cm,  b╬\\u╬r/h╬\\u╬r = "
                  "%.1f/%.1f cm\n"_cp437,
                  g_indent, d[0], d[1], d[3], d[2], d[5], d[4]);
        break;
    case SECTION_CIRCULAR:
        xs_printf(" %sKreis:     d = %.1f cm"_cp437, g_indent, d[0]);
        if (d[1] > 0.0f) xs_printf(",  d╬\\i╬r = %.1f cm"_cp437, d[1]);
        put("\n");
        break;
    case SECTION_GENERAL:
        xs_printf(" %sAllgemeiner Querschnitt\n"_cp437, g_indent);
        break;
    default:
        if (!known_type(section_type)) {
            xs_printf(" %sUnzulässiger Querschnittstyp %d !!!\n"_cp437, g_indent, section_type);
            return;
        }
        xs_printf(" %sBenutzerdefinierter Querschnitt:  A = %.1f cm╬/2╬r\n"_cp437, g_indent,
                  d[0] * 1e4);
        break;
    }
    if (section_type == SECTION_RECTANGLE && notch_depth > 0.0 && notch_side >= 1 &&
        notch_side <= 4)
        xs_printf(" %sEinkerbung:  e = %.1f cm %s\n"_cp437, g_indent, notch_depth,
                  notch_side_text(notch_side));
    if (exposure >= 0 && exposure <= 4 && uniform_depth > 0.0) {
        xs_printf(" %sBrandbeanspruchung:  t = %.1f cm\n"_cp437, g_indent, uniform_depth);
    } else if (exposure == 1000 && side_depths) {
        xs_printf(" %sBrandbeanspruchung:  t╬\\1╬r = %.1f cm,  t╬\\2╬r = %.1f cm,  "
                  "t╬\\3╬r = %.1f cm,  t╬\\4╬r = %.1f cm\n"_cp437,
                  g_indent, side_depths[0], side_depths[1], side_depths[2], side_depths[3]);
    }
    if (e_n != 0.0) xs_printf(" %sAusmitte der Normalkraft:  e = %.1f cm\n"_cp437, g_indent, e_n);
}

void xs_print_material(const char* grade, const char* condition) {
    xs_printf(" %sMaterial:  Holz %s %s\n"_cp437, g_indent, grade ? grade : "",
              condition ? condition : "");
}

void xs_print_material_two_codes(const char* grade_din, const char* grade_ec,
                                 const char* condition) {
    if (grade_din && grade_ec && std::strcmp(grade_din, grade_ec) == 0) {
        xs_print_material(grade_din, condition);
        return;
    }
    xs_printf(" %sMaterial (DIN 1052-2008):  Holz %s %s\n"_cp437, g_indent,
              grade_din ? grade_din : "", condition ? condition : "");
    xs_printf(" %sMaterial (DIN EN 1995):  Holz %s %s\n"_cp437, g_indent, grade_ec ? grade_ec : "",
              condition ? condition : "");
}

void xs_print_allowable_check(const AllowableStressInput& in, const AllowableStressResult& r,
                              bool torsion) {
    if (!g_file) return;
    xs_printf(" %sBemessung für "_cp437, g_indent);
    xs_printf("Normalkraft, Biegung und Querkraft%s"_cp437, torsion ? ", " : "");
    if (torsion) xs_printf("Torsion (m=%.0f)"_cp437, r.allowable[ZUL_TORSION_M]);
    put("\n");
    xs_print_material(xs_allowable_grade_name(in.grade_type),
                      xs_service_condition_name(in.condition));
    xs_printf(" %sZulässige Spannungen:  "_cp437, g_indent);
    xs_printf("zul %s╬\\Z╬r = %.2f,  "_cp437, kSigma, r.allowable[ZUL_TENSION]);
    xs_printf("zul %s╬\\D╬r = %.2f,  "_cp437, kSigma, r.allowable[ZUL_COMPRESSION]);
    xs_printf("zul %s╬\\B╬r = %.2f,  "_cp437, kSigma, r.allowable[ZUL_BENDING]);
    xs_printf("zul %s╬\\Q╬r = %.2f,  "_cp437, kTau, r.allowable[ZUL_SHEAR]);
    xs_printf("zul %s╬\\T╬r = %.2f MN/m╬/2╬r  (M = %.2f)\n"_cp437, kTau, r.allowable[ZUL_TORSION],
              in.factor);
    if (r.code & XS_CODE_NOT_DESIGNABLE) {
        xs_printf(" %s╬bQuerschnitt nicht bemessbar╬r\n"_cp437, g_indent);
        return;
    }
    if (r.code & XS_CODE_COMPRESSION) {
        xs_printf(" %s%s╬\\D╬r/zul %s╬\\D╬r = %.2f/%.2f = %.3f\n"_cp437, g_indent, kSigma, kSigma,
                  std::fabs(r.sigma_n), r.allowable[ZUL_COMPRESSION],
                  std::fabs(r.sigma_n) / r.allowable[ZUL_COMPRESSION]);
    } else {
        xs_printf(" %s%s╬\\Z╬r/zul %s╬\\Z╬r = %.2f/%.2f = %.3f\n"_cp437, g_indent, kSigma, kSigma,
                  r.sigma_n, r.allowable[ZUL_TENSION], r.sigma_n / r.allowable[ZUL_TENSION]);
    }
    xs_printf(" %s%s╬\\B╬r/zul %s╬\\B╬r = %.2f/%.2f = %.3f\n"_cp437, g_indent, kSigma, kSigma,
              r.sigma_b, r.allowable[ZUL_BENDING], r.sigma_b / r.allowable[ZUL_BENDING]);
    xs_printf(" %s%s╬\\Q╬r/zul %s╬\\Q╬r = %.2f/%.2f = %.3f\n"_cp437, g_indent, kTau, kTau, r.tau_q,
              r.allowable[ZUL_SHEAR], r.tau_q / r.allowable[ZUL_SHEAR]);
    if (torsion)
        xs_printf(" %s%s╬\\T╬r/zul %s╬\\T╬r = %.2f/%.2f = %.3f\n"_cp437, g_indent, kTau, kTau,
                  r.tau_t, r.allowable[ZUL_TORSION], r.tau_t / r.allowable[ZUL_TORSION]);
    xs_printf(" %sAusnutzung:  Normalspannungen U = %.3f,  Schubspannungen U = %.3f\n"_cp437,
              g_indent, r.u_normal, r.u_shear);
}

void xs_print_strengths(double k_m, double k_h, const SectionCheckResult& r) {
    if (!g_file) return;
    xs_printf(" %sReduktionsfaktoren für Normalspannungsnachweis:  k╬\\m╬r = %.3f,  "_cp437,
              g_indent, k_m);
    xs_printf("k╬\\h╬r = %.3f\n"_cp437, k_h);
    xs_printf(" %sFestigkeitskennwerte in MN/m╬/2╬r:"_cp437, g_indent);
    xs_printf("  f╬\\m,%s,d╬r = %.2f"_cp437, "y", r.f_m_y_d);
    xs_printf(",  f╬\\m,%s,d╬r = %.2f"_cp437, "z", r.f_m_z_d);
    xs_printf(",  f╬\\t,0,d╬r = %.2f"_cp437, r.f_t_0_d);
    xs_printf(",  f╬\\c,0,d╬r = %.2f"_cp437, r.f_c_0_d);
    xs_printf(",  f╬\\v,d╬r = %.2f"_cp437, r.f_v_d);
    xs_printf(",  f╬\\tor,d╬r = %.2f\n"_cp437, r.f_tor_d);
}

int xs_stress_check_print(const SectionForces& f, const SectionCheckInput& in, int section_type,
                          const SectionShape& shape, SectionCheckResult* result) {
    const int rc = xs_stress_check(f, in, nullptr, section_type, shape, result);
    if (!g_file || !result) return rc;
    const SectionCheckResult& r = *result;
    const bool fire = (in.flags & XS_FIRE) != 0;
    xs_printf(" %sNachweis der Tragfähigkeit%s\n"_cp437, g_indent, fire ? " (Brandschutz)" : "");
    if (fire) {
        const bool exposed =
            (in.fire_exposure >= 0 && in.fire_exposure <= 4) || in.fire_exposure == 1000;
        if (!exposed)
            xs_printf(" %sBrandschutznachweis wird nicht geführt\n"_cp437, g_indent);
        else
            xs_printf(" %sBrandschutznachweis:  Methode mit %s\n"_cp437, g_indent,
                      in.fire_method == 2 ? "reduziertem Querschnitt"
                                          : "reduzierten Eigenschaften");
    }
    if (in.flags & (XS_STABILITY_Y | XS_STABILITY_Z))
        xs_printf(" %sBeiwerte für Stabilität: k╬\\c,y╬r = %.3f,  k╬\\c,z╬r = "
                  "%.3f,  k╬\\crit,y╬r = %.3f,  k╬\\crit,z╬r = %.3f\n"_cp437,
                  g_indent, in.k_c_y, in.k_c_z, in.k_crit_y, in.k_crit_z);
    xs_printf(" %sSchnittkräfte:  N = %.2f kN,  V╬\\y╬r = %.2f kN,  V╬\\z╬r = %.2f kN\n"_cp437,
              g_indent, f.n, f.v_y, f.v_z);
    xs_printf(" %sMomente:  M╬\\T╬r = %.2f kNm,  M╬\\y╬r = %.2f kNm,  "
              "M╬\\z╬r = %.2f kNm\n"_cp437,
              g_indent, f.t, f.m_y, f.m_z);
    if (r.code & XS_CODE_NOT_DESIGNABLE) {
        xs_printf(" %s╬bQuerschnitt nicht bemessbar╬r\n"_cp437, g_indent);
        return rc;
    }
    xs_print_strengths(in.k_m, (in.flags & XS_EC_FACTORS) ? in.factor_f_m_y : 1.0, r);
    xs_printf(" %sSpannung aus Normalkraft:  %s╬\\N╬r = %.2f MN/m╬/2╬r\n"_cp437, g_indent, kSigma,
              shown(r.sigma_n));
    xs_printf(" %sNormalspannungen:  %s╬\\m,y╬r = %.2f/%.2f,  %s╬\\m,z╬r = %.2f/%.2f,"
              "  %s╬\\min╬r/%s╬\\max╬r = %.2f/%.2f MN/m╬/2╬r\n"_cp437,
              g_indent, kSigma, shown(r.sigma_m_y[0]), shown(r.sigma_m_y[1]), kSigma,
              shown(r.sigma_m_z[0]), shown(r.sigma_m_z[1]), kSigma, kSigma, shown(r.sigma_edge_min),
              shown(r.sigma_edge_max));
    xs_printf(" %sSchubspannungen:  %s╬\\V╬r = %.2f,  %s╬\\T╬r = %.2f MN/m╬/2╬r\n"_cp437, g_indent,
              kTau, r.tau_v, kTau, r.tau_tor);
    if (f.n < 0.0)
        xs_printf(" %sAusnutzung Druck und Biegung:  U = %.3f\n"_cp437, g_indent, r.u_compression);
    else
        xs_printf(" %sAusnutzung Zug und Biegung:  U = %.3f\n"_cp437, g_indent, r.u_tension);
    xs_printf(" %sAusnutzung Schub und Torsion:  U = %.3f\n"_cp437, g_indent, r.u_shear);
    return rc;
}
