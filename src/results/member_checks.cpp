// Member and plate checks per internal-force combination.
#include "results/member_checks.h"
#include "design/plate_bearing.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "design/check_texts.h"
#include "design/design_helpers.h"
#include "design/fastener_record.h"
#include "design/hole_deductions.h"
#include "design/layout_state.h"
#include "design/member_strengths.h"
#include "design/net_sections.h"
#include "design/partial_factors.h"
#include "materials/catalogue_access.h"
#include "materials/crack_factor.h"
#include "materials/material_codes.h"
#include "materials/material_getters.h"
#include "materials/predicates.h"
#include "printlist/headings.h"
#include "printlist/paragraph.h"
#include "results/run_input.h"
#include "util/codepage.h"
#include "util/utilisation.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <initializer_list>
#include <numbers>

namespace {

// One-byte glyphs of the print fonts.
constexpr char SIGMA[] = "\xCC";
constexpr char TAU[] = "\xD6";
constexpr char LE[] = {cp437::LESS_EQUAL, '\0'};

bool all_finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool index_valid(int group, int combination) {
    return group >= 0 && group < LOAD_GROUPS && combination >= 0 && combination < LOAD_COMBINATIONS;
}

int truncated_count(double v) {
    if (!(v > 0)) return 0;
    return v > LAYOUT_POSITIONS ? LAYOUT_POSITIONS : static_cast<int>(v);
}

int type_index(const ConnectionInput& in) {
    const int t = in.fastener_type;
    return t >= 0 && t < FASTENER_TYPE_COUNT ? t : 0;
}

} // namespace

double utilisation_max(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::nan("");
    return std::max(a, b);
}

void write_utilisation_check_line(std::FILE* file, const std::string& subject, double u,
                                  const char* met_text) {
    if (!file) return;
    char text[1024];
    if (!std::isfinite(u)) {
        zaz_format(text, sizeof text,
                   "%s => \xCE"
                   "b%s!\xCE"
                   "r",
                   subject.c_str(), member_not_designable_text());
        zaz_write_check_line(file, text, 0);
        return;
    }
    const bool met = utilisation_met(u);
    if (met)
        zaz_format(text, sizeof text,
                   "%s = %.2lf %s 1 => \xCE"
                   "b%s\xCE"
                   "r",
                   subject.c_str(), u, LE, met_text);
    else
        zaz_format(text, sizeof text,
                   "%s = %.2lf > 1 => \xCE"
                   "bNachweis nicht erf\x81llt\xCE"
                   "r",
                   subject.c_str(), u);
    zaz_write_check_line(file, text, met ? 1 : 0);
}

MemberCheckRecord connection_member_record(const DesignCode& dc, int family, int grade,
                                           double gamma_m, double kmod, double size1_mm,
                                           double size2_mm, int annex_flag) {
    return connection_member_record(make_run_input(dc), family, grade, gamma_m, kmod, size1_mm,
                                    size2_mm, annex_flag);
}

MemberCheckRecord connection_member_record(const RunInput& ri, int family, int grade,
                                           double gamma_m, double kmod, double size1_mm,
                                           double size2_mm, int annex_flag) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    MemberCheckRecord r;
    r.flags = XS_FROM_CONNECTION | (annex_flag && dc.ec5 ? XS_ANNEX : 0);
    r.k_mod = kmod;
    r.material_code = family;
    r.gamma_m = gamma_m;
    double fm = 0, ft = 0, fc = 0, fv = 0;
    const int direction = member_strength_direction(family);
    material_strength_values(dc, family, grade, 2, direction, size1_mm, size2_mm, &fm, &ft, &fc,
                             &fv, nullptr, nullptr);
    r.f_m_y_k = fm / 1000.0;
    r.f_m_z_k = fm / 1000.0;
    r.f_c_0_k = fc / 1000.0;
    r.f_v_k = fv / 1000.0;
    r.f_t_0_k = reduced_tensile_strength_char(dc, in.fastener_type, in.predrilled ? 0 : 1, family,
                                              grade, direction, size1_mm, size2_mm, nullptr);
    return r;
}

double side_member_kmod(const DesignCode& dc, const LoadGroupHeader& header) {
    return side_member_kmod(make_run_input(dc), header);
}

double side_member_kmod(const RunInput& ri, const LoadGroupHeader& header) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    if (in.connection_type == CONNECTION_SIDE_PLATES) return header.kmod;
    if (in.side_family == in.main_family && in.side_grade == in.main_grade) return header.kmod;
    return member_kmod(dc, in.side_family, in.side_grade, in.service_class, header.duration_class,
                       header.kmod_auto, header.kmod);
}

const char* missing_member_value(const MemberCheckRecord& record) {
    const auto missing = [](double v) { return !(std::isfinite(v) && v > 0.0); };
    if (missing(record.k_mod)) return "k_mod";
    if (!partial_factor_usable(record.gamma_m)) return "gamma_M";
    if (missing(record.f_c_0_k)) return "f_c,0,k";
    if (missing(record.f_t_0_k)) return "f_t,0,k";
    if (missing(record.f_m_y_k)) return "f_m,k";
    if (missing(record.f_v_k)) return "f_v,k";
    return nullptr;
}

SectionCheckResult connection_member_stresses(const MemberCheckRecord& record, double b, double h,
                                              double a_n, double w_n, double i_n, double n,
                                              double v, double m) {
    double overrides[XSV_I_Y + 1] = {};
    overrides[XSV_A] = a_n;
    overrides[XSV_W_Y1] = w_n;
    overrides[XSV_W_Y2] = w_n;
    overrides[XSV_I_Y] = i_n;
    SectionCheckInput input = record;
    input.overrides = overrides;
    input.override_count = XSV_I_Y + 1;
    input.override_mask = (1 << XSV_A) | (1 << XSV_W_Y1) | (1 << XSV_W_Y2) | (1 << XSV_I_Y);
    SectionShape shape;
    shape.dims[0] = static_cast<float>(b);
    shape.dims[1] = static_cast<float>(h);
    SectionForces forces;
    forces.n = n;
    forces.v_z = v;
    forces.m_y = m;
    SectionCheckResult result;
    xs_check_stresses(forces, input, SECTION_RECTANGLE, shape, &result);
    return result;
}

double section_utilisation(const SectionCheckResult& r) {
    // The section check marks input it cannot design with a large finite number; that is no
    // utilisation, and it must never be reported as one.
    if (r.code & XS_CODE_NOT_DESIGNABLE) return std::nan("");
    return utilisation_max(utilisation_max(r.u_compression, r.u_tension), r.u_shear);
}

double section_bending_stress(const SectionCheckResult& r) {
    return std::fabs(r.sigma_m_y[0]) > std::fabs(r.sigma_m_y[1]) ? r.sigma_m_y[0] : r.sigma_m_y[1];
}

MemberCheckRecord rafter_member_record(const RunInput& ri, double kmod, double gamma_m, double kc) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    MemberCheckRecord record;
    record.flags = XS_FROM_CONNECTION | (dc.ec5 ? XS_ANNEX : 0);
    if (kc < 1.0) record.flags |= XS_STABILITY_Y;
    record.k_mod = kmod;
    record.material_code = in.main_family;
    record.gamma_m = gamma_m;
    double fm = 0, ft = 0, fc = 0, fv = 0;
    material_strength_values(dc, in.main_family, in.main_grade, 2, DIR_DESIGN_PARALLEL,
                             ri.member_width_mm, ri.rafter_height_mm, &fm, &ft, &fc, &fv, nullptr,
                             nullptr);
    record.f_m_y_k = record.f_m_z_k = fm / 1000.0;
    record.f_t_0_k = ft / 1000.0;
    record.f_c_0_k = fc / 1000.0;
    record.f_v_k = fv / 1000.0;
    record.k_c_y = kc;
    // The rafter's shear takes the crack factor as every member of the connection does.
    set_annex_crack_factor(dc, record);
    return record;
}

MemberCheckRecord side_member_record(const RunInput& ri, const PartialFactors& factors,
                                     double side_kmod) {
    const ConnectionInput& in = ri.in;
    MemberCheckRecord record = connection_member_record(
        ri, in.side_family, in.side_grade, factors.side, side_kmod, ri.collar_height_mm,
        ri.side_thickness_mm, in.connection_type == CONNECTION_SIDE_TIMBERS ? 1 : 0);
    set_annex_crack_factor(ri.dc, record);
    return record;
}

MemberCheckRecord collar_beam_record(const RunInput& ri, const PartialFactors& factors,
                                     double kmod) {
    const ConnectionInput& in = ri.in;
    MemberCheckRecord record =
        connection_member_record(ri, in.main_family, in.main_grade, factors.main, kmod,
                                 ri.member_width_mm, ri.collar_height_mm, 1);
    set_annex_crack_factor(ri.dc, record);
    return record;
}

void write_member_design_strengths(std::FILE* file, const char* name,
                                   const MemberCheckRecord& record) {
    if (!file) return;
    const SectionDesignStrengths f = xs_design_strengths(record);
    // A member without a usable partial factor or k_mod has no strength (its check says so).
    const auto shown = [](double v) { return std::isfinite(v) ? v : 0.0; };
    const std::string line =
        std::string(name ? "%s: " : "%s") +
        "f╬\\t,d╬r = %.2lf N/mm╬/2╬r, f╬\\m,d╬r = %.2lf N/mm╬/2╬r, f╬\\c,d╬r = %.2lf "
        "N/mm╬/2╬r, f╬\\v,d╬r = %.2lf N/mm╬/2╬r"_cp437.c_str();
    zaz_write_text_line(file, line.c_str(), name ? name : "", shown(f.f_t_0_d), shown(f.f_m_y_d),
                        shown(f.f_c_0_d), shown(f.f_v_d));
}

// The check line of the rafter's stresses (N/mm²) and utilisation.
void render_rafter_stresses(std::FILE* file, const RafterStressRecord& rec) {
    if (!file || !rec.checked) return;
    const double sigma_m = rec.sigma_m, tau = rec.tau, u = rec.utilisation;
    char text[512];
    if (!all_finite({rec.sigma_n, sigma_m, tau, u})) {
        zaz_format(text, sizeof text,
                   "%s => \xCE"
                   "b%s!\xCE"
                   "r",
                   "Spannungsnachweis Sparren", member_not_designable_text());
        zaz_write_check_line(file, text, 0);
    } else if (!utilisation_met(u)) {
        zaz_format(text, sizeof text,
                   "%s╬\\c,d╬r = %.2lf N/mm╬/2╬r, %s╬\\m,d╬r = %.2lf N/mm╬/2╬r, %s╬\\d╬r = "
                   "%.2lf N/mm╬/2╬r (k╬\\cr╬r = %.2lf) => U = %.2lf > 1 => ╬bNachweis nicht "
                   "erfüllt╬r"_cp437,
                   SIGMA, rec.sigma_n, SIGMA, sigma_m, TAU, tau, rec.k_cr, u);
        zaz_write_check_line(file, text, 0);
    } else {
        zaz_format(text, sizeof text,
                   "%s╬\\c,d╬r = %.2lf N/mm╬/2╬r, %s╬\\m,d╬r = %.2lf N/mm╬/2╬r, %s╬\\d╬r = "
                   "%.2lf N/mm╬/2╬r (k╬\\cr╬r = %.2lf) => U = %.2lf  %s 1 => ╬bNachweis "
                   "erfüllt╬r"_cp437,
                   SIGMA, rec.sigma_n, SIGMA, sigma_m, TAU, tau, rec.k_cr, u, LE);
        zaz_write_check_line(file, text, 1);
    }
}

NetSectionValues net_section_values(const RunInput& ri) {
    NetSectionValues v;
    compute_net_section_values(ri.dc, ri.layout_view(), ri.in, ri.side_thickness_mm,
                               ri.member_width_mm, &v.a_side, &v.w_side, &v.i_side, &v.a_collar,
                               &v.w_collar, &v.i_collar, &v.a_rafter, &v.w_rafter, &v.i_rafter);
    return v;
}

double check_rafter_stresses(const DesignCode& dc, std::FILE* file, int group, int combination,
                             int lower) {
    if (!index_valid(group, combination)) return 0.0;
    const RunInput ri = make_run_input(dc);
    return check_rafter_stresses(ri, file, group, combination, lower, net_section_values(ri));
}

double check_rafter_stresses(const RunInput& ri, std::FILE* file, int group, int combination,
                             int lower, const NetSectionValues& net) {
    const RafterStressRecord rec = compute_rafter_stresses(ri, group, combination, lower, net);
    render_rafter_stresses(file, rec);
    return rec.utilisation;
}

RafterStressRecord compute_rafter_stresses(const RunInput& ri, int group, int combination,
                                           int lower, const NetSectionValues& net) {
    RafterStressRecord rec;
    rec.pair = {group, combination};
    rec.lower = lower;
    if (!index_valid(group, combination)) return rec;
    const ConnectionInput& in = ri.in;
    const LoadTable& table = ri.rafter_forces(lower);
    const LoadGroup& g = table.groups[group];
    const LoadCombination& c = g.combinations[combination];
    const double kmod = g.header.kmod;
    const PartialFactors& factors = ri.factors(c.accidental);
    double m = c.M;
    // The half notch shifts the axial force off the axis of the remaining section.
    if (in.notch_depth > 0) m += c.N * in.notch_depth / 200.0;
    const double kc = lower ? in.kc_lower : in.kc_upper;
    const MemberCheckRecord record = rafter_member_record(ri, kmod, factors.main, kc);
    const SectionCheckResult r =
        connection_member_stresses(record, in.member_width, in.rafter_height - in.notch_depth,
                                   net.a_rafter, net.w_rafter, net.i_rafter, c.N, c.V, m);
    rec.checked = true;
    rec.sigma_n = r.sigma_n;
    rec.sigma_m = section_bending_stress(r);
    rec.tau = r.tau_v;
    rec.k_cr = member_crack_factor(record);
    rec.utilisation = section_utilisation(r);
    return rec;
}

namespace {

// The terms of the German form of the transverse-tension capacity, which DIN 1052:2008 11.1.5
// gives and DIN EN 1995-1-1/NA NCI 8.1.4 (NA.6) took over (h_e there is a here).
struct CrossConnectionTerms {
    double a_r_over_h = 0, k_s = 0, k_r = 0, f_t90_d = 0, f90_rd = 0; // -, -, -, N/mm², kN
};

// R_90,d = k_s k_r (6.5 + 18 a²/h²) (t_ef h)^0.8 f_t,90,d (N; a, h, t_ef mm; f_t,90,d N/mm²)
// with k_s = max(1, 0.7 + 1.4 a_r/h) and k_r = n / Σ (h_1/h_i)², h_1 = h − a the distance of the
// farthest row from the unloaded edge, h_i those of the n rows.
// gamma_m_main: gamma_M of the main members in the combination's design situation.
CrossConnectionTerms cross_connection_capacity(const RunInput& ri, double h, double a, double t_ef,
                                               double kmod, double gamma_m_main, double alpha,
                                               int columns) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    const ConnectionLayout& lay = ri.layout;
    CrossConnectionTerms t;
    // a_r: distance of the outermost fasteners parallel to the grain (mm).
    t.a_r_over_h = ri.rafter_rows_extent_mm / h;
    t.k_s = std::max(1.0, 1.4 * t.a_r_over_h + 0.7);
    t.f_t90_d = design_value_two_kmod(tension_perp_strength(dc, in.main_family, in.main_grade),
                                      kmod, kmod, gamma_m_main);
    const double h_1 = h - a;
    double sum = 0.0;
    for (int i = 0; i < columns; ++i) {
        // Stays in cm until the end: i s sin α 10 rounds otherwise than i (10 s) sin α.
        const double h_i = h_1 + i * lay.rafter_abs_column_spacing * std::sin(alpha) * 10.0;
        sum += (h_1 / h_i) * (h_1 / h_i);
    }
    t.k_r = columns / sum;
    const double ratio = a / h;
    t.f90_rd =
        t.k_s * t.k_r * (6.5 + 18.0 * ratio * ratio) * std::pow(t_ef * h, 0.8) * t.f_t90_d / 1000.0;
    return t;
}

// Depth t_pen (mm) to which a nail, staple or screw reaches into the rafter past the side member
// or plate it fastens.
double nail_penetration_mm(const RunInput& ri) {
    const ConnectionInput& in = ri.in;
    const double t_1 =
        in.connection_type == CONNECTION_SIDE_PLATES ? ri.plate_thickness_mm : ri.side_thickness_mm;
    return in.fastener_length - t_1;
}

// Effective depth t_ef of the German form (DIN 1052:2008 11.1.5, taken over by the annex's NCI)
// in the rafter of width b (mm): per loaded side min(t_pen, 12 d) for nails, staples and screws,
// 6 d for dowels and bolts; twice that with a side member on both sides of the rafter; never more
// than b. Connectors take b.
double german_effective_depth(const RunInput& ri, double b) {
    const ConnectionInput& in = ri.in;
    const double d = in.fastener_d;
    const double sides = in.connection_type == CONNECTION_ONE_SIDED_TONG ? 1.0 : 2.0;
    double per_side = b;
    if (is_nail_staple_or_screw_type(in.fastener_type))
        per_side = std::min(nail_penetration_mm(ri), 12.0 * d);
    else if (in.fastener_type == DOWEL || in.fastener_type == BOLT)
        per_side = 6.0 * d;
    return std::max(0.0, std::min(b, sides * per_side));
}

// The texts of the German form in one design code.
struct CrossConnectionTexts {
    const char* not_needed; // format with a/h
    const char* heading;
    const char* values; // format with a/h, k_s, k_r, t_ef, f_t,90,d, R_90,d, F_90,d, U
    const char* short_term;
    const char* reinforce;
};

constexpr CrossConnectionTexts DIN_1052_TEXTS = {
    "a/h = %.1lf > 0,7 => gemäß DIN 1052:2008, 11.1.5 Nachweis nicht erforderlich"_cp437.c_str(),
    "Querzugkraft im Sparren/Stütze gemäß DIN 1052:2008, 11.1.5"_cp437.c_str(),
    "a/h = %.2lf, k╬\\s╬r = %.2lf, k╬\\r╬r = %.2lf, t╬\\ef╬r = %.1lf, f╬\\t,90,d╬r = %.2lf, "
    "R╬\\90,d╬r = %.2lf kN, F╬\\90,d╬r = %.2lf kN => U = %.2lf"_cp437.c_str(),
    "╬bDer Anschluss darf gemäß DIN 1052:2008, 11.1.5 nur durch kurze Lasteinwirkungen "
    "beansprucht werden"_cp437.c_str(),
    "╬bDer Anschluss ist gemäß DIN 1052:2008, 11.1.5 gegen Querzug zu verstärken (U > 0,5 und "
    "a╬\\r╬r/h > 1)"_cp437.c_str(),
};

constexpr CrossConnectionTexts NATIONAL_ANNEX_TEXTS = {
    "h╬\\e╬r/h = %.1lf > 0,7 => gemäß DIN EN 1995-1-1/NA:2013-08, NCI zu 8.1.4 (NA.6) Nachweis "
    "nicht erforderlich"_cp437.c_str(),
    "Querzugkraft im Sparren/Stütze gemäß DIN EN 1995-1-1/NA:2013-08, NCI zu 8.1.4"_cp437.c_str(),
    "h╬\\e╬r/h = %.2lf, k╬\\s╬r = %.2lf, k╬\\r╬r = %.2lf, t╬\\ef╬r = %.1lf, f╬\\t90,d╬r = %.2lf, "
    "F╬\\90,Rd╬r = %.2lf kN, F╬\\v,Ed╬r = %.2lf kN => U = %.2lf"_cp437.c_str(),
    "╬bDer Anschluss darf gemäß DIN EN 1995-1-1/NA:2013-08, NCI zu 8.1.4 (NA.6) nur durch kurze "
    "Lasteinwirkungen beansprucht werden"_cp437.c_str(),
    "╬bDer Anschluss ist gemäß DIN EN 1995-1-1/NA:2013-08, NCI zu 8.1.4 gegen Querzug zu "
    "verstärken (U > 0,5 und a╬\\r╬r/h > 1)"_cp437.c_str(),
};

// The German form: F_90,d <= R_90,d for a/h <= 0.7 (a and t_ef in mm). Fills the record's terms
// and U; a/h >= 0.7 marks the check as not needed (U = 0, no check line).
void german_transverse_tension(const RunInput& ri, TransverseTensionRecord& rec, double h,
                               double a, double t_ef_mm, double kmod, double gamma_m_main,
                               double alpha, int columns) {
    const ConnectionInput& in = ri.in;
    rec.ratio = a / h;
    if (rec.ratio >= 0.69999) {
        rec.form = TransverseTensionRecord::NOT_NEEDED;
        rec.utilisation = 0.0;
        return;
    }
    rec.form = TransverseTensionRecord::GERMAN;
    rec.t_ef = effective_thickness_mm(in.fastener_type, in.side_family, in.main_family, t_ef_mm);
    const CrossConnectionTerms t =
        cross_connection_capacity(ri, h, a, rec.t_ef, kmod, gamma_m_main, alpha, columns);
    rec.k_s = t.k_s;
    rec.k_r = t.k_r;
    rec.f_t90_d = t.f_t90_d;
    rec.f90_rd = t.f90_rd;
    rec.utilisation = t.f90_rd > 0.0 ? rec.f_ved / t.f90_rd : std::nan("");
    rec.short_term_only = rec.ratio < 0.2;
    // A connection loaded beyond half its capacity over a long row is reinforced (both codes).
    rec.reinforce = rec.utilisation > 0.5 && t.a_r_over_h > 1.0;
}

// h_e: distance of the farthest rafter fastener from the loaded edge (mm) in a rafter of depth
// h (mm). The columns of the rafter group run parallel to the rafter's grain: they are the rows of
// fasteners of EN 1995-1-1 8.1.4 at different distances from the loaded edge; the outer column
// lies the layout's distance E (along the collar beam) from the far edge, which the run input
// gives as its distance from the loaded edge, a single one at mid-depth.
double loaded_edge_distance(const RunInput& ri, double h, int columns) {
    return columns <= 1 ? h / 2.0 : ri.rafter_outer_column_edge_mm;
}

// EN 1995-1-1 8.1.4 (2)P without the German rule: F_v,Ed (kN) against F_90,Rd with eq. (8.4),
// w = 1: F_90,Rk = 14 b sqrt(h_e / (1 - h_e/h)) (N; b, h, h_e mm).
void standard_transverse_tension(TransverseTensionRecord& rec, double b, double h, double h_e,
                                 double kmod, double gamma_m) {
    rec.form = TransverseTensionRecord::STANDARD;
    rec.ratio = h_e / h;
    rec.f90_rk = 14.0 * b * std::sqrt(h_e / (1.0 - rec.ratio)) / 1000.0;
    rec.f90_rd = design_value_two_kmod(rec.f90_rk, kmod, kmod, gamma_m);
    rec.utilisation = rec.f90_rd > 0.0 ? rec.f_ved / rec.f90_rd : std::nan("");
}

} // namespace

double check_transverse_tension(const DesignCode& dc, std::FILE* file, int group, int combination) {
    return check_transverse_tension(make_run_input(dc), file, group, combination);
}

double check_transverse_tension(const RunInput& ri, std::FILE* file, int group, int combination) {
    const TransverseTensionRecord rec = compute_transverse_tension(ri, group, combination);
    render_transverse_tension(file, rec);
    return rec.utilisation;
}

TransverseTensionRecord compute_transverse_tension(const RunInput& ri, int group,
                                                   int combination) {
    TransverseTensionRecord rec;
    rec.pair = {group, combination};
    if (!index_valid(group, combination)) return rec;
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    const LoadGroup& g = ri.collar_forces.groups[group];
    const LoadCombination& c = g.combinations[combination];
    const double kmod = g.header.kmod;
    const double b = ri.member_width_mm;
    const double h = ri.rafter_height_mm;
    if (b < 0.0001 || h < 0.0001) return rec;
    const double alpha = in.connection_angle * std::numbers::pi / 180.0;
    // Component of the collar-beam force perpendicular to the rafter, towards its loaded edge (kN).
    rec.f_ved = c.V * std::cos(alpha) + c.N * std::sin(alpha);
    if (rec.f_ved <= 0.0 || kmod <= 1e-6) return rec;
    const PartialFactors& factors = ri.factors(c.accidental);
    rec.checked = true;

    const int columns = truncated_count(in.rafter_columns[type_index(in)]);
    const double h_e = loaded_edge_distance(ri, h, columns);
    const NadEc5Section* annex = dc.ec5;
    rec.national = annex && annex->national_rules != 0;
    if (!annex) {
        // DIN 1052:2008 11.1.5, for any number of rows.
        german_transverse_tension(ri, rec, h, h_e, german_effective_depth(ri, b), kmod,
                                  factors.main, alpha, std::max(columns, 1));
    } else if (!rec.national) {
        // Without the German rule every group takes the standard's own form, which EN 1995-1-1
        // 8.1.4 (2) gives for every connection.
        standard_transverse_tension(rec, b, h, h_e, kmod, factors.main);
    } else {
        // With the German rule every group takes it, one column of fasteners included: the NCI
        // to 8.1.4 replaces eq. (8.4), which gives up to 60 % more for one bolt at mid-depth.
        // The annex's depth is DIN 1052's. Nails have long been counted here with the penetration
        // of one side only, which stays where it is the smaller depth.
        double t_ef = german_effective_depth(ri, b);
        if (is_nail_staple_or_screw_type(in.fastener_type))
            t_ef = std::min(t_ef, nail_penetration_mm(ri));
        // DIN EN 1995-1-1/NA NCI 8.1.4 eq. (NA.6).
        german_transverse_tension(ri, rec, h, h_e, t_ef, kmod, factors.main, alpha,
                                  std::max(columns, 1));
    }
    return rec;
}

void render_transverse_tension(std::FILE* file, const TransverseTensionRecord& rec) {
    if (!file || !rec.checked) return;
    const double u = rec.utilisation;
    if (rec.form == TransverseTensionRecord::STANDARD) {
        zaz_write_heading(
            file, 3, "%s",
            "Querzugkraft im Sparren/Stütze gemäß DIN EN 1995-1-1, 8.1.4 (2)P"_cp437.c_str());
        if (all_finite({rec.ratio, rec.f90_rk, rec.f90_rd, rec.f_ved, u}))
            zaz_write_text_line(file,
                                "h╬\\e╬r/h = %.2lf, F╬\\90,Rk╬r = %.3lf kN, F╬\\90,Rd╬r = %.3lf "
                                "kN, F╬\\v,Ed╬r = %.3lf kN => U = %.2lf"_cp437,
                                rec.ratio, rec.f90_rk, rec.f90_rd, rec.f_ved, u);
    } else {
        const CrossConnectionTexts& texts = rec.national ? NATIONAL_ANNEX_TEXTS : DIN_1052_TEXTS;
        if (rec.form == TransverseTensionRecord::NOT_NEEDED) {
            zaz_write_text_line(file, texts.not_needed, rec.ratio);
            return;
        }
        zaz_write_heading(file, 3, "%s", texts.heading);
        if (all_finite({rec.ratio, rec.k_s, rec.k_r, rec.t_ef, rec.f_t90_d, rec.f90_rd, rec.f_ved,
                        u}))
            zaz_write_text_line(file, texts.values, rec.ratio, rec.k_s, rec.k_r, rec.t_ef,
                                rec.f_t90_d, rec.f90_rd, rec.f_ved, u);
        if (rec.short_term_only) zaz_write_text_line(file, "%s", texts.short_term);
        if (rec.reinforce) zaz_write_text_line(file, "%s", texts.reinforce);
        // A German form that gives no tension at all has no check line.
        if (u == 0.0) return;
    }
    write_utilisation_check_line(
        file, "Maximale Ausnutzung der Querzugkraft im Sparren/Stütze U╬\\max╬r"_cp437, u,
        "Nachweis erfüllt"_cp437);
}

double check_tongs(const DesignCode& dc, std::FILE* file, int group, int combination) {
    if (!index_valid(group, combination)) return 0.0;
    const RunInput ri = make_run_input(dc);
    return check_tongs(ri, file, group, combination, net_section_values(ri));
}

double check_tongs(const RunInput& ri, std::FILE* file, int group, int combination,
                   const NetSectionValues& net) {
    const TongsRecord rec = compute_tongs(ri, group, combination, net);
    render_tongs(file, rec);
    return rec.utilisation;
}

TongsRecord compute_tongs(const RunInput& ri, int group, int combination,
                          const NetSectionValues& net) {
    TongsRecord rec;
    rec.pair = {group, combination};
    if (!index_valid(group, combination)) return rec;
    const ConnectionInput& in = ri.in;
    const LoadGroup& g = ri.collar_forces.groups[group];
    const LoadCombination& c = g.combinations[combination];
    const PartialFactors& factors = ri.factors(c.accidental);
    const bool one_sided = in.connection_type == CONNECTION_ONE_SIDED_TONG;
    const MemberCheckRecord record =
        side_member_record(ri, factors, side_member_kmod(ri, g.header));
    double a = in.collar_height * in.side_thickness;
    if (one_sided) a *= 0.5;
    double b_net = a != 0 ? 2.0 * in.side_thickness * net.a_side / a : 0.0;
    if (one_sided) b_net *= 0.5;
    const SectionCheckResult r =
        connection_member_stresses(record, b_net, in.collar_height, 2.0 * net.a_side,
                                   2.0 * net.w_side, 2.0 * net.i_side, c.N, c.V, 0.0);
    rec.checked = true;
    rec.compression = c.N < 0;
    rec.sigma_n = r.sigma_n;
    rec.tau = r.tau_v;
    rec.k_cr = member_crack_factor(record);
    rec.utilisation = section_utilisation(r);
    return rec;
}

void render_tongs(std::FILE* file, const TongsRecord& rec) {
    if (!file || !rec.checked) return;
    const double u = rec.utilisation;
    if (all_finite({rec.sigma_n, rec.tau, u}))
        zaz_write_text_line(file,
                            rec.compression
                                ? "%s╬\\c,d╬r = %.2lf N/mm╬/2╬r, %s╬\\d╬r = %.2lf N/mm╬/2╬r "
                                  "(k╬\\cr╬r = %.2lf) => U = %.2lf"_cp437.c_str()
                                : "%s╬\\t,d╬r = %.2lf N/mm╬/2╬r, %s╬\\d╬r = %.2lf N/mm╬/2╬r "
                                  "(k╬\\cr╬r = %.2lf) => U = %.2lf"_cp437.c_str(),
                            SIGMA, rec.sigma_n, TAU, rec.tau, rec.k_cr, u);
    write_utilisation_check_line(file, "Maximale Ausnutzung der Zangen U╬\\max╬r"_cp437, u,
                                 "Nachweis erfüllt"_cp437);
}

int effective_thickness_mm(int /*fastener_type*/, int /*side_family*/, int /*main_family*/,
                           double t_mm) {
    if (!std::isfinite(t_mm)) return 0;
    if (t_mm > 1e9) return 1000000000;
    if (t_mm < -1e9) return -1000000000;
    return static_cast<int>(t_mm);
}

void plate_net_section_values(double* a_n, double* i_n, double* w_n) {
    // The plate's section does not depend on the design code.
    plate_net_section_values(make_run_input(DesignCode{}), a_n, i_n, w_n);
}

void plate_net_section_values(const RunInput& ri, double* a_n, double* i_n, double* w_n) {
    const ConnectionInput& in = ri.in;
    const double t = in.plate_thickness;
    const double h_p = in.plate_height;
    double inertia = t * h_p * h_p * h_p / 12.0;
    double area = h_p * t;
    // The hole of the plate is the one the layout and the bearing check take; the connectors
    // deduct what their product data define.
    const int type = in.fastener_type;
    const int fitted = plate_hole_fitted_bolt(in);
    double hole_d = 0;
    double hole_area = 0;
    if (is_connector_type(type)) {
        hole_area =
            plate_hole_deduction(type, in.fastener_d, in.catalogue_record, in.connector_bolt_index,
                                 in.predrilled, fitted, ri.plate_thickness_mm, &hole_d) /
            100.0;
    } else {
        hole_d = plate_hole_diameter(in);
        // The section is in cm; t (cm) d_0 / 10 would round otherwise than (10 t) d_0 / 100.
        hole_area = ri.plate_thickness_mm * hole_d / 100.0;
    }
    hole_d /= 10.0;
    const int rows = std::min(truncated_count(in.rows[type_index(in)]), ri.layout.collar_count);
    double centroid = 0, static_moment = 0;
    const PositionsView pos = ri.collar_positions();
    for (int j = 0; j < rows; ++j)
        add_hole_to_section(&inertia, &centroid, &static_moment, &area, pos[j].y - hole_d / 2,
                            pos[j].y + hole_d / 2, hole_area, 0.0);
    if (a_n) *a_n = area;
    if (i_n) *i_n = inertia;
    if (w_n) *w_n = h_p != 0 ? 2.0 * inertia / h_p : 0.0;
}

void plate_stresses(double n, double v, double m, double* sigma, double* tau, double* sigma_v) {
    plate_stresses(make_run_input(DesignCode{}), n, v, m, sigma, tau, sigma_v);
}

void plate_stresses(const RunInput& ri, double n, double v, double m, double* sigma, double* tau,
                    double* sigma_v) {
    double a_n = 0, i_n = 0, w_n = 0;
    plate_net_section_values(ri, &a_n, &i_n, &w_n);
    const double c = 2.0; // the two plates
    if (c * a_n > -1e-5 && c * a_n < 1e-5) return;
    // EN 1993-1-1 6.2.1 (7): sigma = N / A ± M / W at the extreme fibre where the bending stress
    // adds to the axial one, |sigma| = |N| / A + |M| / W, with the sign of N (a plate in
    // compression is checked at its compression fibre); tau = 1.5 V / A (N/mm² from kN, kNm, cm)
    // and the von Mises comparison stress of 6.2.1 (5).
    const double axial = n * 10.0 / (c * a_n);
    const double bending = m * 1000.0 / (w_n * c);
    const double s = n > 0.0   ? axial + std::fabs(bending)
                     : n < 0.0 ? axial - std::fabs(bending)
                               : bending;
    const double t = 15.0 * v / (c * a_n);
    if (sigma) *sigma = s;
    if (tau) *tau = t;
    if (sigma_v) *sigma_v = std::sqrt(3.0 * t * t + s * s);
}

namespace {

// Hole bearing diameter d_L (mm) of the fastener in a side plate: the plate's hole d_0, the one
// the layout places the fasteners for. Ring connectors in no plate keep their d.
double bearing_diameter(const ConnectionInput& in) {
    if (in.connection_type != CONNECTION_SIDE_PLATES) return in.fastener_d;
    return plate_hole_diameter(in);
}

// Shank diameter d_Sch (mm) that bears on the hole: the fastener's d for dowel-type fasteners;
// the disc connectors bear with their hub, whose hole is d_L.
double bearing_shank_diameter(const ConnectionInput& in, double d_l) {
    const int type = in.fastener_type;
    if (type == DISC_B1 || type == DISC_C2 || type == DISC_C11) return d_l;
    return in.fastener_d;
}

// DIN 18800-1 Table 7 (Element 805): alpha_l of the hole distances e (spacing), e1 (end), e2
// (edge), e3 (row spacing), all in mm, for the hole diameter d_L; at most 3. 0 or the code of
// distances too small.
int hole_distance_factor(const ConnectionInput& in, double d_l, double e, double e1, double e2,
                         double e3, double* alpha_l) {
    // DIN 18800-1 Table 7: the upper line holds for e2 >= 1.5 d_L and e3 >= 3.0 d_L, the lower
    // one for e2 >= 1.2 d_L and e3 >= 2.4 d_L; in between alpha_l is interpolated linearly. The
    // row spacing e3 counts only with more than one row; when both distances lie between the
    // lines, the smaller of the two interpolated values holds.
    const double u = std::min(e, 3.5 * d_l) / d_l;
    const double v = 0.72 * u - 0.51;
    double w = 1.08 * u - 0.77;
    const double big_b = std::min(e1, 3.0 * d_l) / d_l;
    double k = 1.1 * big_b - 0.3;
    const double b2 = 0.73 * big_b - 0.2;
    const double r = e2 / d_l;
    const double s3 = e3 / d_l;
    const bool one_row = truncated_count(in.rows[type_index(in)]) <= 1;
    if (r + 1e-6 < 1.2) return CHECK_PLATE_EDGE_E2_E3;
    if (!one_row && !(s3 + 1e-6 >= 2.4)) return CHECK_PLATE_EDGE_E2_E3;
    double a_l;
    if (r > 1.5) {
        a_l = std::min(w, k);
    } else {
        const double w2 = v + (r - 1.2) * (w - v) / 0.3;
        const double k2 = b2 + (r - 1.2) * (k - b2) / 0.3;
        a_l = std::min(w2, k2);
    }
    if (!one_row && s3 < 3.0) {
        const double w3 = v + (s3 - 2.4) * (w - v) / 0.6;
        const double k3 = b2 + (s3 - 2.4) * (k - b2) / 0.6;
        a_l = std::min({a_l, w3, k3});
    }
    *alpha_l = std::min(a_l, 3.0);
    return 0;
}

} // namespace

int plate_bearing_capacity(const DesignCode& dc, double* v_lrd, double* alpha_l, double e,
                           double e1, double e2, double e3, int accidental, double gamma_m_steel) {
    return plate_bearing_capacity(make_run_input(dc), v_lrd, alpha_l, e, e1, e2, e3, accidental,
                                  gamma_m_steel);
}

int plate_bearing_capacity(const RunInput& ri, double* v_lrd, double* alpha_l, double e, double e1,
                           double e2, double e3, int accidental, double gamma_m_steel) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    // A refused plate leaves no capacity that anyone could divide by.
    if (v_lrd) *v_lrd = std::nan("");
    if (alpha_l) *alpha_l = std::nan("");
    const double f_yd = plate_design_strength(dc, in.plate_steel_grade, accidental, gamma_m_steel);
    const double t = ri.plate_thickness_mm;
    if (t < 0.3) return CHECK_PLATE_BELOW_3MM;
    const double d_l = bearing_diameter(in);
    double a_l = 0;
    if (const int code = hole_distance_factor(in, d_l, e, e1, e2, e3, &a_l)) return code;
    if (alpha_l) *alpha_l = a_l;
    // DIN 18800-1 El. (805): V_l,R,d = alpha_l t d_Sch f_y,d, the distances measured in hole
    // diameters d_L, the bearing width the shank's (kN; t, d mm; f_y,d N/mm²).
    if (v_lrd) *v_lrd = f_yd * a_l * t * bearing_shank_diameter(in, d_l) / 1000.0;
    return 0;
}

void set_annex_crack_factor(const DesignCode& dc, MemberCheckRecord& record) {
    const double k_cr = crack_factor_kcr(dc, record.material_code, record.f_v_k);
    // DIN 1052:2008's own shear strengths hold the cracks (k_cr = 1): their records stay as
    // they are.
    if (!dc.ec5 && k_cr == 1.0) return;
    record.flags |= XS_EC_FACTORS;
    record.shear_area_factor_y = record.shear_area_factor_z = k_cr;
}

double member_crack_factor(const MemberCheckRecord& record) {
    return xs_crack_factor(record, true);
}
