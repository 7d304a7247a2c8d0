// Characteristic embedment strengths after EN 1995-1-1 8.3.1, 8.5.1 (annex mode) and
// DIN 1052:2008 12.3 (DIN mode).
#include "design/embedment.h"
#include "materials/design_standard.h"

#include "materials/material_codes.h"
#include "materials/predicates.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <math.h>
#include <numbers>

namespace {

using embedment_detail::sane;

bool positive(double v) {
    return std::isfinite(v) && v > 0;
}

bool is_plate(int m) {
    return m == STEEL_PLATE || m == ALUMINIUM_PLATE;
}

// Timber and timber-like products with the formulas of solid timber.
bool is_timber_like(int m) {
    switch (m) {
    case SOFTWOOD:
    case HARDWOOD:
    case GLULAM_EC:
    case GLULAM_DIN:
    case BAUBUCHE_GL75:
    case BAUBUCHE_PANEL:
    case STEICO_LVL:
    case STEICO_GLVL:
    case STEICO_WALL:
    case STEICO_JOIST:
        return true;
    default:
        return false;
    }
}

// k90 by material (EN 1995-1-1 eq. (8.33) and the LVL value), without the DIN simplification.
double k90_material(double d, int m) {
    switch (m) {
    case SOFTWOOD_C24:
    case SOFTWOOD:
    case GLULAM_EC:
    case GLULAM_DIN:
        return 1.35 + 0.015 * d;
    case HARDWOOD:
    case BAUBUCHE_GL75:
        return 0.90 + 0.015 * d;
    case KERTO_S:
    case KERTO_Q:
    case LVL:
    case BAUBUCHE_PANEL:
    case STEICO_LVL:
    case STEICO_GLVL:
    case STEICO_WALL:
    case STEICO_JOIST:
        return 1.30 + 0.015 * d;
    default:
        return 0.0;
    }
}

// Nails (the nail rule) of d <= 8 mm in DIN 1052:2008 mode take their embedment strength
// regardless of the angle (k90 = 1). Dowels and bolts of every diameter take the angle through
// k90 in both modes, EN 1995-1-1 eq. (8.31)-(8.33) and the same form of DIN 1052:2008: no
// published clause lets them ignore the angle for small diameters, and k90 = 1 would overstate
// f_h,α,k across the grain (+11 % at 75-85° for d = 8 mm).
bool din_nail_k90_one(bool annex, double d) {
    return !annex && d <= 8.00001;
}

// k90 sin²a + cos²a of sin a and cos a.
double angle_divisor(double k90, double s, double c) {
    return k90 * s * s + c * c;
}

// sin a and cos a from one call: the values std::sin and std::cos give, which the compiler
// does not always merge into one call where the divisor is inlined.
struct SinCos {
    double s, c;
};
SinCos sin_cos(double alpha) {
    SinCos v;
    ::sincos(alpha, &v.s, &v.c);
    return v;
}

double angle_divisor(double k90, double alpha) {
    const SinCos v = sin_cos(alpha);
    return angle_divisor(k90, v.s, v.c);
}

// LVL (Kerto) at an angle: 37 (1 - 0.01 d) / (k90 sin²a + cos²a), k90 = 1.30 + 0.015 d.
// nail_rule: the value is asked for the nail rule (angle-free for small nails in DIN mode).
double kerto_value(bool annex, double d, double alpha, bool nail_rule, int* code) {
    double k90 = 1.30 + 0.015 * d;
    if (nail_rule && din_nail_k90_one(annex, d)) {
        k90 = 1.0;
        *code = EMBEDMENT_K90_ONE;
    }
    return sane(37.0 * (1.0 - 0.01 * d) / angle_divisor(k90, alpha));
}

double user_value(const UserEmbedmentParams* u, double d, double t, double rho) {
    if (!positive(d) || !positive(t) || !positive(rho)) return 0.0;
    return sane(u->factor * std::pow(d, u->exp_d) * std::pow(t, u->exp_t) *
                std::pow(rho, u->exp_rho));
}

struct Member {
    double alpha, t, rho;
    int material, grade;
    const UserEmbedmentParams* user;
    bool annex; // designed after DIN EN 1995-1-1 (else DIN 1052:2008)
};

bool has_user_values(const Member& m) {
    return m.material == USER_VALUES && m.user && m.user->valid;
}

// Nail rule, one member. c24_value: SOFTWOOD_C24 gets the timber formula; kerto_value_allowed:
// the Kerto products get their value.
double nail_rule_value(const Member& m, double d, int pre, bool c24_value, bool kerto_allowed,
                       int* code) {
    if (has_user_values(m)) return user_value(m.user, d, m.t, m.rho);
    const bool annex = m.annex;
    double v = 0.0;
    if (is_timber_like(m.material) || (c24_value && m.material == SOFTWOOD_C24)) {
        v = embedment_strength_nail(d, m.rho, pre);
    } else {
        switch (m.material) {
        case OSB:
        case PARTICLEBOARD:
            // EN 1995-1-1 gives eq. (8.22) for nails whether predrilled or not; the predrilled
            // form eq. (8.37) belongs to bolts and dowels and would overstate nails.
            v = embedment_strength_particleboard(d, m.t, pre && !annex);
            break;
        case GYPSUM_BOARD:
            v = embedment_strength_gypsum(d, m.t);
            break;
        case PLYWOOD:
            // Likewise eq. (8.20) for every nail in plywood under EN 1995-1-1.
            v = embedment_strength_plywood(d, m.rho, pre && !annex);
            break;
        case FIBREBOARD:
            v = embedment_strength_hardboard(d, m.t);
            break;
        case FERMACELL:
            // Gypsum fibreboard after its approval: 7 d^-0.7 t^0.9.
            v = positive(d) && positive(m.t) ? 7.0 * std::pow(d, -0.7) * std::pow(m.t, 0.9) : 0;
            break;
        case KERTO_S:
        case KERTO_Q:
            v = kerto_allowed ? kerto_value(m.annex, d, m.alpha, true, code) : 0.0;
            // EN 1995-1-1 eq. (8.15)/(8.16) hold for nails in LVL as in timber (DIN 1052 the
            // same); the LVL dowel form is kept where it is the smaller value.
            if (v > 0 && positive(m.rho)) v = std::min(v, embedment_strength_nail(d, m.rho, pre));
            break;
        default:
            v = 0.0;
        }
    }
    if (pre && (m.material == STEICO_JOIST || m.material == STEICO_WALL ||
                m.material == STEICO_GLVL || m.material == STEICO_LVL))
        v *= 0.8;
    if ((m.material == STEICO_JOIST || m.material == STEICO_WALL) && m.grade != 0 && m.t < 3.1)
        v /= 3.0;
    if (m.material == BAUBUCHE_GL75 && m.grade == 1 && d > 7.9) v *= 0.8;
    return sane(v);
}

// Dowel rule, one member, without its angle: the value, or f_h,0,k and k90 of the form
// f_h,0,k / (k90 sin²a + cos²a). Inline, so that a form is filled from registers: a form
// returned through memory and copied on at once is read back across its separate stores.
[[gnu::always_inline]] inline EmbedmentAngleForm::Member dowel_rule_form(const Member& m,
                                                                        double d) {
    if (has_user_values(m)) return {false, user_value(m.user, d, m.t, m.rho), 0.0};
    if (is_timber_like(m.material)) // EN 1995-1-1 eq. (8.31)
        return {true, embedment_strength_parallel(d, m.rho), k90_material(d, m.material), true};
    switch (m.material) {
    case PLYWOOD:
        return {false, embedment_strength_plywood(d, m.rho, 1), 0.0};
    case OSB:
    case PARTICLEBOARD:
        return {false, embedment_strength_particleboard(d, m.t, 1), 0.0};
    case FERMACELL:
        return {false,
                positive(d) && positive(m.t) ? sane(7.0 * std::pow(d, -0.7) * std::pow(m.t, 0.9))
                                             : 0.0,
                0.0};
    case KERTO_S:
    case KERTO_Q: // the LVL value of kerto_value outside the nail rule
        return {true, 37.0 * (1.0 - 0.01 * d), 1.30 + 0.015 * d};
    default:
        return {false, 0.0, 0.0};
    }
}

double dowel_rule_at(const EmbedmentAngleForm::Member& f, double alpha) {
    return f.by_angle ? embedment_detail::at_angle(f, alpha) : f.value;
}

// Dowel rule, one member.
double dowel_rule_value(const Member& m, double d) {
    return dowel_rule_at(dowel_rule_form(m, d), m.alpha);
}

// The rules for a pair of members after both values: a metal plate takes the other member's
// value or none, a member without a value gets its code.
[[gnu::always_inline]] inline EmbedmentPair pair_rules(double f1, double f2, int material1,
                                                       int material2, bool nail_rule, int code) {
    if (is_plate(material1) && is_plate(material2)) {
        f1 = f2 = 0.0;
    } else if (is_plate(material1)) {
        f1 = f2;
    } else if (is_plate(material2)) {
        f2 = nail_rule ? 0.0 : f1;
    }
    if (f1 <= 0.001 && !is_plate(material1)) code = EMBEDMENT_SIDE_MISSING;
    if (f2 <= 0.001 && !is_plate(material2)) code = EMBEDMENT_MAIN_MISSING;
    return {f1, f2, code};
}

Member member_of(const EmbedmentMember& m, bool annex) {
    return {m.alpha, m.t, m.rho, m.material, m.grade, m.user, annex};
}

// The nail rule's pair of embedment_strengths (pre: 0 or 1).
[[gnu::always_inline]] inline EmbedmentPair nail_rule_pair(const DesignCode& dc, double d, int pre,
                                                           const EmbedmentMember& member1,
                                                           const EmbedmentMember& member2) {
    const double rho1 = member1.rho, rho2 = member2.rho;
    int code = 0;
    double f1 = 0.0, f2 = 0.0;
    if (positive(d)) {
        if (is_solid_timber_material(member1.material) &&
            is_solid_timber_material(member2.material)) {
            // Both members of solid timber: one value with the smaller density.
            const double rho = rho1 < rho2 ? rho1 : rho2;
            f1 = f2 = sane(embedment_strength_nail(d, rho, pre));
        } else {
            // Every other pair (also two members of the same product): each member with its own
            // density, thickness and grade, as EN 1995-1-1 and DIN 1052 compute f_h,1,k and
            // f_h,2,k.
            f1 = nail_rule_value(member_of(member1, dc.annex()), d, pre, false, true, &code);
            f2 = nail_rule_value(member_of(member2, dc.annex()), d, pre, false, true, &code);
        }
    }
    return pair_rules(f1, f2, member1.material, member2.material, true, code);
}

} // namespace

bool embedment_uses_nail_rule(const DesignCode& dc, int type, double d, int predrilled,
                              int* predrilled_used) {
    int pre = predrilled ? 1 : 0;
    bool nail = false;
    if (type == NAIL || type == STAPLE || is_special_nail_type(type)) {
        nail = true;
    } else if (is_wood_screw_type(type)) {
        if (dc.annex()) {
            nail = d <= 6.01; // EN 1995-1-1 8.7.1(4)
        } else {
            // DIN 1052:2008 12.6: wood screws up to 8 mm bear like nails, with the embedment
            // strength of the holes as they are made (eq. of 12.5: 0.082 ρ_k d^-0.3 without,
            // 0.082 (1 - 0.01 d) ρ_k with pre-drilling); only screws above 8 mm must be
            // pre-drilled, and they bear like dowels. A screw of 8 mm driven without
            // pre-drilling keeps the lower value (the pre-drilled one is 72 % higher).
            nail = d <= 8.01;
        }
    } else if (is_product_screw_type(type)) {
        nail = !pre || d <= 8.01;
    }
    if (predrilled_used) *predrilled_used = pre;
    return nail;
}

namespace {

// embedment_angle_form where the dowel rule is known to apply.
[[gnu::always_inline]] inline EmbedmentAngleForm dowel_angle_form(const DesignCode& dc, double d,
                                                                  const EmbedmentMember& member1,
                                                                  const EmbedmentMember& member2) {
    EmbedmentAngleForm f;
    f.material1 = member1.material;
    f.material2 = member2.material;
    f.valid = true;
    if (positive(d)) {
        f.member1 = dowel_rule_form(member_of(member1, dc.annex()), d);
        f.member2 = dowel_rule_form(member_of(member2, dc.annex()), d);
    }
    return f;
}

} // namespace

EmbedmentAngleForm embedment_angle_form(const DesignCode& dc, int type, double d, int predrilled,
                                        const EmbedmentMember& member1,
                                        const EmbedmentMember& member2) {
    if (embedment_uses_nail_rule(dc, type, d, predrilled, nullptr)) {
        EmbedmentAngleForm f;
        f.material1 = member1.material;
        f.material2 = member2.material;
        return f;
    }
    return dowel_angle_form(dc, d, member1, member2);
}

namespace {

// The dowel rule's pair of embedment_strengths, by the angle-free form.
[[gnu::always_inline]] inline EmbedmentPair dowel_rule_pair(const DesignCode& dc, double d,
                                                            const EmbedmentMember& member1,
                                                            const EmbedmentMember& member2) {
    return embedment_strengths_at(dowel_angle_form(dc, d, member1, member2), member1.alpha,
                                  member2.alpha);
}

} // namespace

EmbedmentPair embedment_pair_rules(double f1, double f2, int material1, int material2) {
    return pair_rules(f1, f2, material1, material2, false, 0);
}

EmbedmentPair embedment_strengths_at_pair(const EmbedmentAngleForm& form, double alpha1,
                                          double alpha2) {
    return pair_rules(dowel_rule_at(form.member1, alpha1), dowel_rule_at(form.member2, alpha2),
                      form.material1, form.material2, false, 0);
}

EmbedmentPair embedment_strengths(const DesignCode& dc, int type, double d, int predrilled,
                                  const EmbedmentMember& member1, const EmbedmentMember& member2) {
    int pre = 0;
    const bool nail_rule = embedment_uses_nail_rule(dc, type, d, predrilled, &pre);
    if (nail_rule) return nail_rule_pair(dc, d, pre, member1, member2);
    return dowel_rule_pair(dc, d, member1, member2);
}

EmbedmentPair embedment_strengths_nail_rule(const DesignCode& dc, double d, int predrilled,
                                            const EmbedmentMember& member1,
                                            const EmbedmentMember& member2) {
    return nail_rule_pair(dc, d, predrilled ? 1 : 0, member1, member2);
}

EmbedmentValue embedment_strength_single(const DesignCode& dc, int type, double d, int predrilled,
                                         const EmbedmentMember& member) {
    const Member m = member_of(member, dc.annex());
    int code = 0, pre = 0;
    double f = 0.0;
    const bool nail_rule = embedment_uses_nail_rule(dc, type, d, predrilled, &pre);
    if (positive(d))
        f = nail_rule ? nail_rule_value(m, d, pre, true, false, &code) : dowel_rule_value(m, d);
    if (f <= 0.001) code = EMBEDMENT_SIDE_MISSING;
    return {f, code};
}

double embedment_strength_nail(double d, double rho, int predrilled) {
    if (!positive(d) || !positive(rho)) return 0.0;
    if (predrilled) return sane(0.082 * (1.0 - 0.01 * d) * rho); // eq. (8.16)
    return sane(0.082 * rho * std::pow(d, -0.3));                // eq. (8.15)
}

double embedment_strength_parallel(double d, double rho) {
    if (!positive(d) || !positive(rho)) return 0.0;
    return sane(0.082 * (1.0 - 0.01 * d) * rho);
}

double k90_factor(double d, int material) {
    return k90_material(d, material);
}

double embedment_strength_plywood(double d, double rho, int predrilled) {
    if (!positive(d) || !positive(rho)) return 0.0;
    if (predrilled) return sane(0.11 * (1.0 - 0.01 * d) * rho);
    return sane(0.11 * rho * std::pow(d, -0.3));
}

double embedment_strength_particleboard(double d, double t, int dowel_rule) {
    if (!positive(d) || !positive(t)) return 0.0;
    if (dowel_rule) return sane(50.0 * std::pow(d, -0.6) * std::pow(t, 0.2));
    return sane(65.0 * std::pow(d, -0.7) * std::pow(t, 0.1));
}

double embedment_strength_hardboard(double d, double t) {
    if (!positive(d) || !positive(t)) return 0.0;
    return sane(30.0 * std::pow(d, -0.3) * std::pow(t, 0.6));
}

double embedment_strength_gypsum(double d, double t) {
    if (!positive(d) || !positive(t)) return 0.0;
    return sane(3.9 * std::pow(d, -0.6) * std::pow(t, 0.7));
}

double embedment_strength_lvl(double d) {
    if (!positive(d)) return 0.0;
    return sane(37.0 * (1.0 - 0.01 * d));
}

double embedment_strength_three_angles(double d, double rho, double alpha, double beta,
                                       double gamma) {
    if (!positive(d) || !positive(rho)) return 0.0;
    const double sa = std::sin(alpha), ca = std::cos(alpha);
    const double sb = std::sin(beta), cb = std::cos(beta);
    const double sg = std::sin(gamma), cg = std::cos(gamma);
    const double div = ((0.024 * d + 0.5) * sa * sa + ca * ca) * (1.2 * cb * cb + sb * sb) *
                       (2.5 * cg * cg + sg * sg);
    return sane(0.082 * rho * std::pow(d, -0.15) / div);
}

double embedment_strength_angled(int type, int planes, double rho, double d, int predrilled,
                                 double alpha, double beta, double gamma, double* divisor,
                                 double* k_out) {
    const double k = 1.15 + 0.015 * d;
    if (k_out) *k_out = k;
    double o = 0.0, f = 0.0;
    if (positive(d) && positive(rho) && std::isfinite(alpha) && std::isfinite(beta) &&
        std::isfinite(gamma)) {
        const double r = rho < 550.0 ? rho : 550.0;
        const double sa = std::sin(alpha), ca = std::cos(alpha);
        const double sb = std::sin(beta), cb = std::cos(beta);
        const double sg = std::sin(gamma), cg = std::cos(gamma);
        const double base =
            predrilled ? 0.082 * (1.0 - 0.01 * d) * r : 0.082 * r * std::pow(d, -0.3);
        const double o_bolt = std::max(1.15, d > 2.0 ? d / (d - 2.0) : 1.15);
        if (type == NAIL || type == STAPLE || is_special_nail_type(type)) {
            o = planes == 1 ? 1.0
                            : (1.0 - 2.0 / d > 0.333 ? 1.0 / (1.0 - 2.0 / d) : 3.003003003003003);
            f = base / (o * cb * cb + sb * sb);
        } else if (is_wood_screw_type(type)) {
            if (d <= 12.0) {
                o = planes == 1 ? 1.0 : 3.0;
                f = base / ((o * cb * cb + sb * sb) * (2.5 * cg * cg + sg * sg));
            } else if (!predrilled && d >= 12.1) {
                o = o_bolt;
                f = 0.0;
            } else {
                o = o_bolt;
                f = base /
                    ((o * cb * cb + sb * sb) * (2.5 * cg * cg + sg * sg) * (k * sa * sa + ca * ca));
            }
        } else if (type == DOWEL || type == BOLT) {
            o = o_bolt;
            f = 0.082 * (1.0 - 0.01 * d) * r / ((k * sa * sa + ca * ca) * (o * cb * cb + sb * sb));
        }
    }
    if (divisor) *divisor = o;
    return sane(f);
}
