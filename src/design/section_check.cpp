#include "design/section_check.h"

#include <algorithm>
#include <cmath>

namespace {

// A stress below this (N/mm²) counts as none when it meets a strength of 0.
constexpr double kStressZero = 1e-9;

bool is_num(double x) {
    return std::isfinite(x);
}

bool forces_finite(const SectionForces& f) {
    return is_num(f.n) && is_num(f.v_y) && is_num(f.v_z) && is_num(f.t) && is_num(f.m_y) &&
           is_num(f.m_z);
}

bool fire_exposed(int exposure) {
    return (exposure >= 0 && exposure <= 4) || exposure == 1000;
}

bool in_unit_range(double k) {
    return is_num(k) && k >= 0.0 && k <= 1.0 + 1e-9;
}

// Input values that no check may pass with: non-finite numbers, a partial factor or k_mod of 0 or
// less, negative strengths or factors, buckling factors outside 0..1.
bool input_designable(const SectionCheckInput& in) {
    if (!is_num(in.gamma_m) || in.gamma_m <= 0.0) return false;
    if (!is_num(in.k_mod) || in.k_mod <= 0.0) return false;
    if (!is_num(in.k_m) || in.k_m < 0.0) return false;
    for (double f : {in.f_m_y_k, in.f_m_z_k, in.f_t_0_k, in.f_c_0_k, in.f_v_k}) {
        if (!is_num(f) || f < 0.0) return false;
    }
    for (double k : {in.k_c_y, in.k_c_z, in.k_crit_y, in.k_crit_z}) {
        if (!in_unit_range(k)) return false;
    }
    if (!is_num(in.notch_depth) || !is_num(in.charring_depth)) return false;
    for (double d : in.side_charring) {
        if (!is_num(d)) return false;
    }
    if (in.flags & XS_EC_FACTORS) {
        for (double f : {in.factor_f_m_y, in.factor_f_m_z, in.factor_f_t_0}) {
            if (!is_num(f) || f <= 0.0) return false;
        }
        if (!is_num(in.torsion_factor) || in.torsion_factor < 0.0) return false;
        // 0 means "not given"; a negative crack factor is no factor at all.
        if (!is_num(in.shear_area_factor_y) || !is_num(in.shear_area_factor_z) ||
            in.shear_area_factor_y < 0.0 || in.shear_area_factor_z < 0.0)
            return false;
    }
    // A notch on no known side would be dropped silently.
    if (in.notch_depth > 0.0 && (in.notch_side < 0 || in.notch_side > 4)) return false;
    // In fire only the two methods of EN 1995-1-2 (reduced properties, reduced cross-section).
    if ((in.flags & XS_FIRE) && fire_exposed(in.fire_exposure) && in.fire_method != 1 &&
        in.fire_method != 2)
        return false;
    return true;
}

void mark_not_designable(SectionCheckResult* r) {
    r->code |= XS_CODE_NOT_DESIGNABLE;
    r->u_compression = XS_UTILISATION_NOT_DESIGNABLE;
    r->u_tension = XS_UTILISATION_NOT_DESIGNABLE;
    r->u_shear = XS_UTILISATION_NOT_DESIGNABLE;
    r->u_max = XS_UTILISATION_NOT_DESIGNABLE;
}

// Every value of the result that a caller prints or compares must be a number.
bool result_finite(const SectionCheckResult& r) {
    const double values[] = {r.f_m_y_d,        r.f_m_z_d,      r.f_t_0_d,      r.f_c_0_d,
                             r.f_v_d,          r.f_tor_d,      r.sigma_n,      r.sigma_m_y[0],
                             r.sigma_m_y[1],   r.sigma_m_z[0], r.sigma_m_z[1], r.sigma_edge_min,
                             r.sigma_edge_max, r.tau_tor,      r.tau_v,        r.u_compression,
                             r.u_tension,      r.u_shear,      r.u_max};
    for (double v : values) {
        if (!is_num(v)) return false;
    }
    return true;
}

// value factor: 'scale' / value, 1e6 in place of a division by zero.
double stress_factor(double scale, double value) {
    return value == 0.0 ? 1e6 : scale / value;
}

double signed_square(double x) {
    return x < 0.0 ? -x * x : x * x;
}

// Running maximum of the interactions: the first always counts, later ones only when larger.
struct Governing {
    bool any = false;
    double value = 0.0;
    int code = 0;
    void offer(double u, int c) {
        if (!any || u > value) {
            any = true;
            value = u;
            code = c;
        }
    }
};

// k_fi by material code for the DIN and the EC form.
double k_fi_din(int material) {
    if (material == 0 || material == 1) return 1.25;
    if (material == 2) return 1.15;
    return 1.0;
}

// EN 1995-1-2 Table 2.1.
double k_fi_ec(int material) {
    switch (material) {
    case 0:
    case 1:
        return 1.25;
    case 2:
        return 1.15;
    case 4:
        return 1.1;
    default:
        return 1.0;
    }
}

// Heated perimeter of the residual section (cm).
double heated_perimeter(int exposure, int sides, double h, double b) {
    switch (exposure) {
    case 0:
        return 2.0 * b + 2.0 * h;
    case 1:
    case 3:
        return 2.0 * h + b;
    case 2:
    case 4:
        return 2.0 * b + h;
    case 1000: {
        double p = 0.0;
        if (sides & 1) p += b;
        if (sides & 2) p += h;
        if (sides & 4) p += b;
        if (sides & 8) p += h;
        return p;
    }
    default:
        return 0.0;
    }
}

// Fire strengths k_fi f_k k_mod,fi of bending, compression and tension with k_mod,fi = 1 - c r
// (reduced properties, method 1; r = p / A_r of the residual section in cm⁻¹, c per cm);
// method 2 keeps k_mod,fi = 1. 2 (and f_k x 0.0001) when a strength is not above 0.
int fire_strengths(double k_fi, const double c[3], const FireSection& sec,
                   const FireStrengths& f_k, FireStrengths* f_fi) {
    double factor[3] = {1.0, 1.0, 1.0};
    const double h = sec.h, b = sec.b;
    bool ok = is_num(h) && is_num(b) && h > 0.0 && b > 0.0;
    if (ok && sec.method == 1) {
        // r = p / A_r with p and A_r in cm and cm²: p[m] / A_r[m²] = 100 r.
        const double r =
            std::min(heated_perimeter(sec.exposure, sec.sides, h, b) / (b * h), 9999.0);
        for (int i = 0; i < 3; ++i)
            factor[i] = 1.0 - c[i] * r;
    }
    const double fm = k_fi * f_k.f_m * factor[0];
    const double fc = k_fi * f_k.f_c * factor[1];
    const double ft = k_fi * f_k.f_t * factor[2];
    if (!ok || !(fm > 0.0) || !(fc > 0.0) || !(ft > 0.0)) {
        if (f_fi) *f_fi = FireStrengths{f_k.f_m * 0.0001, f_k.f_c * 0.0001, f_k.f_t * 0.0001};
        return 2;
    }
    if (f_fi) *f_fi = FireStrengths{fm, fc, ft};
    return 0;
}

} // namespace

int xs_fire_strengths_din(const FireSection& section, const FireStrengths& f_k,
                          FireStrengths* f_fi) {
    // 1/225, 1/125, 1/333 per metre, with r in cm⁻¹ (x 100).
    static constexpr double c[3] = {0.4444444444444444, 0.8, 0.3003003003003003};
    return fire_strengths(k_fi_din(section.material), c, section, f_k, f_fi);
}

int xs_fire_strengths_ec(const FireSection& section, const FireStrengths& f_k,
                         FireStrengths* f_fi) {
    // EN 1995-1-2, 4.2.3 (reduced properties): 1/200, 1/125, 1/330 per metre.
    static constexpr double c[3] = {0.5, 0.8, 0.30303030303030304};
    return fire_strengths(k_fi_ec(section.material), c, section, f_k, f_fi);
}

namespace {

// A notch of depth c (cm) on side 1 to 4 of a rectangle: the section loses c on that side, its
// centroid moves c / 2 away from it. False for no notch or an unknown side.
bool notch_reduction(int notch_side, double c, SectionReduction& r) {
    if (!(c > 0.0)) return false;
    switch (notch_side) {
    case 1:
        r.delta_h -= c;
        r.e_z = -c / 2.0;
        return true;
    case 2:
        r.delta_b -= c;
        r.e_y = c / 2.0;
        return true;
    case 3:
        r.delta_h -= c;
        r.e_z = c / 2.0;
        return true;
    case 4:
        r.delta_b -= c;
        r.e_y = -c / 2.0;
        return true;
    default:
        return false;
    }
}

// One charring depth d (cm) on four sides (exposure 0) or on three (exposure 1 to 4: that side
// unexposed), with the exposed-sides code.
void uniform_charring(int exposure, double d, SectionReduction& r) {
    switch (exposure) {
    case 0:
        r.delta_b -= 2.0 * d;
        r.delta_h -= 2.0 * d;
        r.sides = 15;
        break;
    case 1:
        r.delta_b -= 2.0 * d;
        r.delta_h -= d;
        r.e_z += d / 2.0;
        r.sides = 14;
        break;
    case 2:
        r.delta_b -= d;
        r.delta_h -= 2.0 * d;
        r.e_y -= d / 2.0;
        r.sides = 13;
        break;
    case 3:
        r.delta_b -= 2.0 * d;
        r.delta_h -= d;
        r.e_z -= d / 2.0;
        r.sides = 11;
        break;
    case 4:
        r.delta_b -= d;
        r.delta_h -= 2.0 * d;
        r.e_y += d / 2.0;
        r.sides = 7;
        break;
    default:
        break;
    }
}

// A charring depth of its own on each side 1 to 4 (cm), each grown by 'grow'; true when any side
// chars.
bool per_side_charring(const double side_depths[4], double grow, SectionReduction& r) {
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        const double s = side_depths[i] > 0.0 ? side_depths[i] + grow : 0.0;
        if (!(s > 0.0)) continue;
        changed = true;
        r.sides |= 1 << i;
        switch (i) {
        case 0:
            r.delta_h -= s;
            r.e_z -= s / 2.0;
            break;
        case 1:
            r.delta_b -= s;
            r.e_y += s / 2.0;
            break;
        case 2:
            r.delta_h -= s;
            r.e_z += s / 2.0;
            break;
        default:
            r.delta_b -= s;
            r.e_y -= s / 2.0;
            break;
        }
    }
    return changed;
}

} // namespace

bool xs_reduced_section(int section_type, int notch_side, double notch_depth, int exposure,
                        int method, double uniform_depth, const double side_depths[4],
                        SectionReduction* out) {
    SectionReduction r;
    bool changed = false;
    if (section_type == SECTION_RECTANGLE) {
        changed = notch_reduction(notch_side, notch_depth, r);
        // The reduced cross-section method adds 0.7 cm to every charring depth.
        const double grow = (method == 2) ? 0.7 : 0.0;
        const double d = uniform_depth > 0.0 ? uniform_depth + grow : uniform_depth;
        if (exposure >= 0 && exposure <= 4 && d > 0.0) {
            changed = true;
            uniform_charring(exposure, d, r);
        } else if (exposure == 1000 && side_depths) {
            if (per_side_charring(side_depths, grow, r)) changed = true;
        }
    }
    if (out) *out = r;
    return changed;
}

int xs_check_stresses(const SectionForces& forces, const SectionCheckInput& input, int section_type,
                      const SectionShape& shape, SectionCheckResult* result) {
    return xs_stress_check(forces, input, nullptr, section_type, shape, result);
}

namespace {

// The section the check works on: reduced by a notch or charring, or taken from the fire record.
struct WorkSection {
    SectionShape shape;
    int type = 0;
    double e_y = 0.0; // eccentricities of the residual section, cm
    double e_z = 0.0;
    int sides = 0; // exposed-sides code
};

// Working section of the check (dimensions in cm).
WorkSection working_section(const SectionCheckInput& in, const SectionFireRecord* fire,
                            int section_type, const SectionShape& shape) {
    WorkSection w;
    w.shape = shape;
    w.type = section_type;
    if (fire) {
        w.type = fire->section_type;
        w.e_y = fire->e_y;
        w.e_z = fire->e_z;
        w.sides = fire->sides;
        if (w.type == SECTION_RECTANGLE) {
            w.shape.dims[0] = static_cast<float>(fire->b);
            w.shape.dims[1] = static_cast<float>(fire->h);
        }
    } else {
        SectionReduction red;
        if (xs_reduced_section(w.type, in.notch_side, in.notch_depth, in.fire_exposure,
                               in.fire_method, in.charring_depth, in.side_charring, &red)) {
            w.shape.dims[0] = static_cast<float>(w.shape.dims[0] + red.delta_b);
            w.shape.dims[1] = static_cast<float>(w.shape.dims[1] + red.delta_h);
        }
        w.e_y = red.e_y;
        w.e_z = red.e_z;
        w.sides = red.sides;
    }
    return w;
}

// Section values v[0..9] of the check (cm², cm³): shear areas, overrides, a given net area, the
// edge signs of the moduli. False when the values cannot be designed.
bool check_section_values(const SectionCheckInput& in, const WorkSection& w, double v[10]) {
    xs_section_values(w.type, w.shape, v, 10);
    // The check takes 2/3 A for both shear areas (1.5 V/A, the rectangle). For the other shapes
    // the smaller of that and the section's own shear area is used, so that a thin web or ring is
    // not designed with the shear stress of a rectangle.
    const double av_rect = 2.0 / 3.0 * v[XSV_A];
    const bool own_shear_area =
        w.type == SECTION_T_BEAM || w.type == SECTION_DOUBLE_T || w.type == SECTION_CIRCULAR;
    v[XSV_A_VY] = own_shear_area && v[XSV_A_VY] > 0.0 ? std::min(v[XSV_A_VY], av_rect) : av_rect;
    v[XSV_A_VZ] = own_shear_area && v[XSV_A_VZ] > 0.0 ? std::min(v[XSV_A_VZ], av_rect) : av_rect;
    const double a_gross = v[XSV_A];
    bool shear_area_given[2] = {false, false};
    if (in.overrides) {
        for (int i = 0; i < 10 && i < in.override_count; ++i) {
            if (!(in.override_mask & (1 << i))) continue;
            v[i] = in.overrides[i];
            if (i == XSV_A_VY) shear_area_given[0] = true;
            if (i == XSV_A_VZ) shear_area_given[1] = true;
        }
    }
    // A given net area (holes, notch: EN 1995-1-1 eq. (6.60) takes tau = 1.5 V / (b h_ef)) also
    // carries the shear unless shear areas are given themselves.
    if (v[XSV_A] != a_gross && std::isfinite(v[XSV_A]) && v[XSV_A] > 0.0 && a_gross > 0.0) {
        const double ratio = v[XSV_A] / a_gross;
        if (!shear_area_given[0]) v[XSV_A_VY] *= ratio;
        if (!shear_area_given[1]) v[XSV_A_VZ] *= ratio;
    }
    for (int i = 0; i < 10; ++i)
        if (!is_num(v[i])) return false;
    if (!(v[XSV_A] > 0.0) || v[XSV_W_T] < 0.0 || v[XSV_A_VY] < 0.0 || v[XSV_A_VZ] < 0.0)
        return false;
    // The moduli carry the sign of their edge; given values of either sign are put on that rule,
    // so that both edges of a section always get opposite bending stresses.
    v[XSV_W_Y1] = std::fabs(v[XSV_W_Y1]);
    v[XSV_W_Y2] = -std::fabs(v[XSV_W_Y2]);
    v[XSV_W_Z1] = std::fabs(v[XSV_W_Z1]);
    v[XSV_W_Z2] = -std::fabs(v[XSV_W_Z2]);
    return true;
}

// Normal, bending, shear and torsion stresses σ = N/A + M/W, τ = V/A_v (forces kN, kNm,
// eccentricities m, section values cm², cm³ -> N/mm²).
void section_stresses(const SectionForces& forces, const SectionCheckInput& in, const double v[10],
                      double e_y, double e_z, SectionCheckResult& r) {
    const double k_a = stress_factor(10.0, v[XSV_A]);
    const double k_t = stress_factor(1000.0, v[XSV_W_T]);
    const double k_y1 = stress_factor(1000.0, v[XSV_W_Y1]);
    const double k_y2 = stress_factor(1000.0, v[XSV_W_Y2]);
    const double k_z1 = v[XSV_W_Z1] == 0.0 ? 1e6 : -1000.0 / v[XSV_W_Z1];
    const double k_z2 = v[XSV_W_Z2] == 0.0 ? 1e6 : -1000.0 / v[XSV_W_Z2];
    const double k_vy = stress_factor(10.0, v[XSV_A_VY]) / xs_crack_factor(in, false);
    const double k_vz = stress_factor(10.0, v[XSV_A_VZ]) / xs_crack_factor(in, true);
    r.sigma_n = forces.n * k_a;
    const double m_y = forces.m_y + forces.n * e_z;
    r.sigma_m_y[0] = m_y * k_y2;
    r.sigma_m_y[1] = m_y * k_y1;
    const double m_z = forces.m_z - forces.n * e_y;
    r.sigma_m_z[0] = m_z * k_z1;
    r.sigma_m_z[1] = m_z * k_z2;
    r.tau_tor = std::fabs(forces.t) * k_t;
    const double tv_y = forces.v_y * k_vy, tv_z = forces.v_z * k_vz;
    r.tau_v = std::sqrt(tv_y * tv_y + tv_z * tv_z);
    r.sigma_edge_min = r.sigma_edge_max = r.sigma_n + r.sigma_m_y[0] + r.sigma_m_z[0];
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const double s = r.sigma_n + r.sigma_m_y[i] + r.sigma_m_z[j];
            r.sigma_edge_min = std::min(r.sigma_edge_min, s);
            r.sigma_edge_max = std::max(r.sigma_edge_max, s);
        }
    }
}

// Design strengths f_d = k_mod f_k / γ_M (EN 1995-1-1 eq. (2.14)), in fire the reduced-property
// strengths (N/mm²; b, h of the residual section in cm). False when no strength is left in fire.
bool design_strengths(const SectionCheckInput& in, const SectionFireRecord* fire, bool ec,
                      int sides, double h, double b, SectionCheckResult& r) {
    const SectionDesignStrengths cold = xs_design_strengths(in);
    r.f_m_y_d = cold.f_m_y_d;
    r.f_m_z_d = cold.f_m_z_d;
    r.f_t_0_d = cold.f_t_0_d;
    r.f_c_0_d = cold.f_c_0_d;
    r.f_v_d = cold.f_v_d;
    r.f_tor_d = cold.f_tor_d;
    // Fire strengths only for an exposed section (or a fire record); without exposure the fire
    // check is not carried out and the cold design strengths (the lower ones) stay.
    if ((in.flags & XS_FIRE) && (fire || fire_exposed(in.fire_exposure))) {
        // Both bending strengths take the fire value of the smaller characteristic one.
        const double f_m_k = std::min(in.f_m_y_k, in.f_m_z_k);
        FireStrengths f_fi;
        int rc = 0;
        if (fire) {
            f_fi = FireStrengths{fire->f_m_fi, fire->f_c_fi, fire->f_t_fi};
            rc = (is_num(f_fi.f_m) && is_num(f_fi.f_c) && is_num(f_fi.f_t) && f_fi.f_m > 0.0 &&
                  f_fi.f_c > 0.0 && f_fi.f_t > 0.0)
                     ? 0
                     : 2;
        } else {
            const FireSection sec{in.fire_method, in.material_code, in.fire_exposure, sides, h, b};
            const FireStrengths f_k{f_m_k, in.f_c_0_k, in.f_t_0_k};
            rc = ec ? xs_fire_strengths_ec(sec, f_k, &f_fi)
                    : xs_fire_strengths_din(sec, f_k, &f_fi);
        }
        // No strength is left in fire: the cold design strengths must not stand in for it.
        if (rc != 0) return false;
        r.f_m_y_d = f_fi.f_m * (ec ? in.factor_f_m_y : 1.0);
        r.f_m_z_d = f_fi.f_m * (ec ? in.factor_f_m_z : 1.0);
        r.f_t_0_d = f_fi.f_t * (ec ? in.factor_f_t_0 : 1.0);
        r.f_c_0_d = f_fi.f_c;
    }
    return true;
}

// A stress (N/mm²) that meets a strength or buckling factor of 0 cannot be designed.
bool strength_missing(const SectionForces& forces, const SectionCheckInput& in,
                      const SectionCheckResult& r) {
    const bool has_n = std::fabs(r.sigma_n) > kStressZero;
    const bool has_my =
        std::fabs(r.sigma_m_y[0]) > kStressZero || std::fabs(r.sigma_m_y[1]) > kStressZero;
    const bool has_mz =
        std::fabs(r.sigma_m_z[0]) > kStressZero || std::fabs(r.sigma_m_z[1]) > kStressZero;
    const bool has_tau = r.tau_v > kStressZero || r.tau_tor > kStressZero;
    if (has_n && forces.n >= 0.0 && !(r.f_t_0_d > 0.0)) return true;
    if (has_n && forces.n < 0.0 && !(r.f_c_0_d > 0.0 && in.k_c_y > 0.0 && in.k_c_z > 0.0))
        return true;
    if (has_n && (in.flags & XS_AXIAL_AS_BENDING) && !(r.f_m_y_d > 0.0 && r.f_m_z_d > 0.0))
        return true;
    if (has_my && !(r.f_m_y_d > 0.0 && in.k_crit_y > 0.0)) return true;
    if (has_mz && !(r.f_m_z_d > 0.0 && in.k_crit_z > 0.0)) return true;
    if (has_tau && !(r.f_v_d > 0.0)) return true;
    return false;
}

// Factors of the axial stress in the two interactions (mm²/N): 1 / f_t,0,d in tension,
// 1 / (k_c f_c,0,d) in compression; with XS_AXIAL_AS_BENDING the bending strengths take their
// place, and the axial factors of the own check are kept beside them.
struct AxialFactors {
    double a1 = 0.0, a2 = 0.0;             // in the interactions
    double a1_axial = 0.0, a2_axial = 0.0; // of the axial stress alone
};

AxialFactors axial_factors(const SectionCheckInput& in, bool compression,
                           const SectionCheckResult& r) {
    AxialFactors f;
    if (!compression) {
        if (r.f_t_0_d != 0.0) f.a1 = f.a2 = 1.0 / r.f_t_0_d;
    } else {
        if (in.k_c_y != 0.0 && r.f_c_0_d != 0.0) f.a1 = 1.0 / (in.k_c_y * r.f_c_0_d);
        if (in.k_c_z != 0.0 && r.f_c_0_d != 0.0) f.a2 = 1.0 / (in.k_c_z * r.f_c_0_d);
    }
    f.a1_axial = f.a1;
    f.a2_axial = f.a2;
    if (in.flags & XS_AXIAL_AS_BENDING) {
        f.a1 = f.a2 = 0.0;
        if (!compression) {
            if (r.f_m_y_d != 0.0) f.a1 = 1.0 / r.f_m_y_d;
            if (r.f_m_z_d != 0.0) f.a2 = 1.0 / r.f_m_z_d;
        } else if (r.f_m_y_d != 0.0) {
            if (in.k_c_y != 0.0) f.a1 = 1.0 / (in.k_c_y * r.f_m_y_d);
            if (in.k_c_z != 0.0) f.a2 = 1.0 / (in.k_c_z * r.f_m_y_d);
        }
    }
    return f;
}

// Bending terms of both edges: σ_m / (k_crit f_m,d) and k_m times it; in the second pass with
// bending about both axes, the k_m terms squared (sign kept).
struct BendingTerms {
    double ty[2], tz[2];   // σ_m,y / (k_crit,y f_m,y,d), σ_m,z / (k_crit,z f_m,z,d)
    double kty[2], ktz[2]; // k_m times those
};

BendingTerms bending_terms(const SectionCheckInput& in, bool second, const SectionCheckResult& r) {
    const double b_y =
        (in.k_crit_y != 0.0 && r.f_m_y_d != 0.0) ? 1.0 / (in.k_crit_y * r.f_m_y_d) : 0.0;
    const double b_z =
        (in.k_crit_z != 0.0 && r.f_m_z_d != 0.0) ? 1.0 / (in.k_crit_z * r.f_m_z_d) : 0.0;
    BendingTerms t;
    for (int i = 0; i < 2; ++i) {
        t.ty[i] = r.sigma_m_y[i] * b_y;
        t.tz[i] = r.sigma_m_z[i] * b_z;
        t.kty[i] = in.k_m * t.ty[i];
        t.ktz[i] = in.k_m * t.tz[i];
    }
    if (second) {
        const bool sig_y = std::fabs(r.sigma_m_y[0]) >= 0.001 * r.f_m_y_d ||
                           std::fabs(r.sigma_m_y[1]) >= 0.001 * r.f_m_y_d;
        const bool sig_z = std::fabs(r.sigma_m_z[0]) >= 0.001 * r.f_m_z_d ||
                           std::fabs(r.sigma_m_z[1]) >= 0.001 * r.f_m_z_d;
        if (sig_y && sig_z) {
            for (int i = 0; i < 2; ++i) {
                t.kty[i] = signed_square(t.kty[i]);
                t.ktz[i] = signed_square(t.ktz[i]);
            }
        }
    }
    return t;
}

// One pass of the interactions of normal force and biaxial bending: tension EN 1995-1-1 eq.
// (6.17)/(6.18), compression (6.19)/(6.20) or the stability form (6.23)/(6.24); stresses and
// strengths in N/mm². Offers every edge pair to gov.
void interaction_pass(const SectionForces& forces, const SectionCheckInput& in, bool ec,
                      bool second, const SectionCheckResult& r, Governing& gov) {
    const bool compression = forces.n < 0.0;
    const int form_bit = compression ? XS_CODE_COMPRESSION : XS_CODE_TENSION;
    int pass_bit = 0;
    if (ec ? second : (in.flags & XS_SECOND_PASS) != 0) pass_bit = XS_CODE_SECOND_PASS;

    const AxialFactors a = axial_factors(in, compression, r);
    double c1 = a.a1 * r.sigma_n, c2 = a.a2 * r.sigma_n;
    const int linear_flags = XS_STABILITY_Y | XS_STABILITY_Z | XS_SECOND_PASS | XS_AXIAL_AS_BENDING;
    // A buckling factor below 1 asks for the stability form (EN 1995-1-1 eq. (6.23),
    // (6.24)); squaring a term divided by k_c would fall below it.
    const bool buckling = in.k_c_y < 1.0 || in.k_c_z < 1.0;
    const bool squared = compression && !(in.flags & linear_flags) && !buckling;
    if (squared) {
        c1 = signed_square(c1);
        c2 = signed_square(c2);
    }
    const BendingTerms t = bending_terms(in, second, r);

    const int code1 = (compression && (in.flags & XS_STABILITY_Y))
                          ? (XS_CODE_STABILITY | XS_CODE_INTERACTION_1)
                          : XS_CODE_INTERACTION_1;
    const int code2 = (compression && (in.flags & XS_STABILITY_Z))
                          ? (XS_CODE_STABILITY | XS_CODE_INTERACTION_2)
                          : XS_CODE_INTERACTION_2;
    static constexpr int edge_pairs[4][3] = {
        {0, 0, XS_CODE_EDGE_Y1 | XS_CODE_EDGE_Z1},
        {0, 1, XS_CODE_EDGE_Y1 | XS_CODE_EDGE_Z2},
        {1, 0, XS_CODE_EDGE_Y2 | XS_CODE_EDGE_Z1},
        {1, 1, XS_CODE_EDGE_Y2 | XS_CODE_EDGE_Z2},
    };
    for (const auto& pair : edge_pairs) {
        const int i = pair[0], j = pair[1];
        gov.offer(std::fabs(c1 + t.ty[i] + t.ktz[j]), pair[2] | code1 | form_bit | pass_bit);
        gov.offer(std::fabs(c2 + t.kty[i] + t.tz[j]), pair[2] | code2 | form_bit | pass_bit);
    }
    // Compression alone, sigma_c,0,d / f_c,0,d <= 1 (EN 1995-1-1 eq. (6.2); DIN 1052:2008 the
    // same), holds beside the interactions with bending: their squared axial term stands for it
    // only where it reaches 1, and below that it is the smaller (0.42 squared is 0.17).
    if (squared) {
        gov.offer(std::fabs(a.a1_axial * r.sigma_n),
                  XS_CODE_COMPRESSION_ALONE | XS_CODE_INTERACTION_1 | form_bit | pass_bit);
        gov.offer(std::fabs(a.a2_axial * r.sigma_n),
                  XS_CODE_COMPRESSION_ALONE | XS_CODE_INTERACTION_2 | form_bit | pass_bit);
    }
    if (in.flags & XS_AXIAL_AS_BENDING) {
        gov.offer(std::fabs(a.a1_axial * r.sigma_n),
                  XS_CODE_AXIAL_AS_BENDING | XS_CODE_INTERACTION_1 | form_bit | pass_bit);
        gov.offer(std::fabs(a.a2_axial * r.sigma_n),
                  XS_CODE_AXIAL_AS_BENDING | XS_CODE_INTERACTION_2 | form_bit | pass_bit);
    }
}

// Shear with torsion: τ_tor / f_tor,d + (τ_v / f_v,d)² <= 1 (DIN 1052:2008 interaction of shear
// and torsion; alone EN 1995-1-1 eq. (6.13) and (6.14)); U solves t'/U + (v'/U)² = 1 (N/mm²).
double shear_torsion_utilisation(SectionCheckResult& r) {
    double u_shear = 0.0;
    if (r.f_v_d != 0.0) {
        r.code |= XS_CODE_SHEAR;
        const double t = r.tau_tor, vv = r.tau_v;
        if (r.f_tor_d == 0.0) {
            u_shear = (std::sqrt(t * t + 4.0 * vv * vv) + t) / 2.0 / r.f_v_d;
        } else {
            const double tp = t / r.f_tor_d, vp = vv / r.f_v_d;
            u_shear = (tp + std::sqrt(tp * tp + 4.0 * vp * vp)) / 2.0;
        }
    }
    return u_shear;
}

int not_designable(SectionCheckResult* result) {
    mark_not_designable(result);
    return XS_CHECK_NOT_DESIGNABLE;
}

} // namespace

SectionDesignStrengths xs_design_strengths(const SectionCheckInput& in) {
    const double k = in.k_mod / in.gamma_m;
    SectionDesignStrengths s;
    s.f_m_y_d = k * in.f_m_y_k;
    s.f_m_z_d = k * in.f_m_z_k;
    s.f_t_0_d = k * in.f_t_0_k;
    s.f_c_0_d = k * in.f_c_0_k;
    s.f_v_d = k * in.f_v_k;
    s.f_tor_d = s.f_v_d;
    if (in.flags & XS_EC_FACTORS) {
        s.f_m_y_d *= in.factor_f_m_y;
        s.f_m_z_d *= in.factor_f_m_z;
        s.f_t_0_d *= in.factor_f_t_0;
        s.f_tor_d *= in.torsion_factor;
    }
    return s;
}

double xs_crack_factor(const SectionCheckInput& in, bool z_axis) {
    const double k = z_axis ? in.shear_area_factor_z : in.shear_area_factor_y;
    if (!(in.flags & XS_EC_FACTORS) || !(k > 0.0)) return 1.0;
    return std::min(k, 1.0);
}

int xs_stress_check(const SectionForces& forces, const SectionCheckInput& in,
                    const SectionFireRecord* fire, int section_type, const SectionShape& shape,
                    SectionCheckResult* result) {
    if (!result) return XS_CHECK_NO_RESULT;
    *result = SectionCheckResult{};
    SectionCheckResult& r = *result;
    const bool ec = (in.flags & XS_EC_FACTORS) != 0;

    if (!forces_finite(forces) || !input_designable(in) ||
        (fire && !(is_num(fire->e_y) && is_num(fire->e_z) && is_num(fire->b) && is_num(fire->h))))
        return not_designable(result);

    const WorkSection w = working_section(in, fire, section_type, shape);
    const double b = w.shape.dims[0], h = w.shape.dims[1];
    // A notch or charring that leaves no section.
    if (w.type == SECTION_RECTANGLE && !(b > 0.0 && h > 0.0)) return not_designable(result);

    double v[10];
    if (!check_section_values(in, w, v)) return not_designable(result);
    section_stresses(forces, in, v, w.e_y * 0.01, w.e_z * 0.01, r);
    if (!design_strengths(in, fire, ec, w.sides, h, b, r)) return not_designable(result);
    if (strength_missing(forces, in, r)) return not_designable(result);

    const int passes = (ec && (in.flags & XS_SECOND_PASS)) ? 2 : 1;
    Governing gov;
    for (int pass = 0; pass < passes; ++pass)
        interaction_pass(forces, in, ec, pass == 1, r, gov);
    if (forces.n < 0.0)
        r.u_compression = gov.value;
    else
        r.u_tension = gov.value;
    r.code = gov.code;

    r.u_shear = shear_torsion_utilisation(r);
    r.u_max = std::max({0.0, gov.value, r.u_shear});

    if (!result_finite(r)) {
        const int code = r.code;
        *result = SectionCheckResult{};
        result->code = code;
        return not_designable(result);
    }
    return XS_CHECK_DONE;
}
