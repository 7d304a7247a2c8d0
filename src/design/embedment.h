// Characteristic embedment strength f_h,k of the members around a dowel-type fastener.
//
// Units: d and t in mm, rho_k in kg/m³, angles in radians, f_h,k in N/mm². The design code is
// the caller's (DesignCode).
#pragma once

#include "design/check_texts.h"
#include "design/grain_angle.h"
#include "materials/design_standard.h"
#include "materials/material_codes.h"
#include "util/paired_arithmetic.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <math.h>

// User embedment parameters of a member of family USER_VALUES: f_h,k = c · d^a · t^b · rho^e.
struct UserEmbedmentParams {
    double factor = 0;  // c
    double exp_d = 0;   // a
    double exp_t = 0;   // b
    double exp_rho = 0; // e
    int valid = 0;      // non-zero when the parameters are set
};

// Check codes of the embedment routines.
// DIN 1052 mode, nails d <= 8 in LVL: k90 = 1.
inline constexpr int EMBEDMENT_K90_ONE = HINT_K90_SET_TO_1;
// Member 1 has no embedment strength.
inline constexpr int EMBEDMENT_SIDE_MISSING = CHECK_EMBEDMENT_SIDE_UNDETERMINED;
// Member 2 has no embedment strength.
inline constexpr int EMBEDMENT_MAIN_MISSING = CHECK_EMBEDMENT_MIDDLE_UNDETERMINED;

// One member around the fastener as its embedment strength takes it.
struct EmbedmentMember {
    double alpha = 0; // force to grain, radians
    double t = 0;     // thickness, mm
    double rho = 0;   // characteristic density, kg/m³
    int material = 0; // MaterialFamily
    int grade = 0;
    const UserEmbedmentParams* user = nullptr; // parameters of a USER_VALUES member
};

// A metal plate: no embedment strength of its own.
inline EmbedmentMember plate_embedment_member(int material) {
    return {0.0, 0.0, 0.0, material, -1, nullptr};
}

// f_h,1,k and f_h,2,k (N/mm²) and the check code: 0, EMBEDMENT_K90_ONE, EMBEDMENT_SIDE_MISSING
// or EMBEDMENT_MAIN_MISSING.
struct EmbedmentPair {
    double fh1 = 0, fh2 = 0;
    int code = 0;
};
// Both members of one shear plane (member 1 the side member). d is the diameter used for the
// embedment (d + 1 for bolts with hole clearance), mm.
EmbedmentPair embedment_strengths(const DesignCode& dc, int type, double d, int predrilled,
                                  const EmbedmentMember& member1, const EmbedmentMember& member2);
// embedment_strengths where the nail rule applies (embedment_uses_nail_rule is true for the
// design code, type, d and predrilling; the type is read by nothing else): the same pair.
EmbedmentPair embedment_strengths_nail_rule(const DesignCode& dc, double d, int predrilled,
                                            const EmbedmentMember& member1,
                                            const EmbedmentMember& member2);

// The embedment strengths of a pair of members without their force angles, under the dowel rule
// (valid; under the nail rule the form is not valid): per member its value, or f_h,0,k and k90 of
// f_h,0,k / (k90 sin²α + cos²α) (EN 1995-1-1 eq. (8.31), the LVL value alike). The fasteners of
// a group differ only in their angles: the group takes the form once.
struct EmbedmentAngleForm {
    struct Member {
        bool by_angle = false;
        double value = 0; // f_h,k, or f_h,0,k where by_angle (N/mm²)
        double k90 = 0;
        // value and k90 are embedment_strength_parallel and k90_factor of the member's density and
        // material with the form's d (timber and timber-like products).
        bool parallel = false;
    };
    bool valid = false;
    Member member1, member2;
    int material1 = 0, material2 = 0;
};
// The form of embedment_strengths with these arguments; the members' angles are not read.
EmbedmentAngleForm embedment_angle_form(const DesignCode& dc, int type, double d, int predrilled,
                                        const EmbedmentMember& member1,
                                        const EmbedmentMember& member2);
// embedment_strengths_at below where it is not the commonest case (two members by the angle).
EmbedmentPair embedment_strengths_at_pair(const EmbedmentAngleForm& form, double alpha1,
                                          double alpha2);

namespace embedment_detail {
// A value that is NaN, infinite or not positive counts as "no value".
inline double sane(double v) {
    return std::isfinite(v) && v > 0 ? v : 0.0;
}
// f_h,0,k / (k90 sin²a + cos²a) of a member by the angle, sin a and cos a from one call: the
// values std::sin and std::cos give.
inline double at_angle(const EmbedmentAngleForm::Member& f, double alpha) {
    double s, c;
    ::sincos(alpha, &s, &c);
    return sane(f.value / (f.k90 * s * s + c * c));
}
// at_angle of two members at their angles, both quotients in one packed division (each rounded
// as alone): into fh[0] and fh[1].
inline void at_angles(const EmbedmentAngleForm::Member& f1, double alpha1,
                      const EmbedmentAngleForm::Member& f2, double alpha2, double* fh) {
    double s1, c1, s2, c2;
    ::sincos(alpha1, &s1, &c1);
    ::sincos(alpha2, &s2, &c2);
    divide_pair(f1.value, f1.k90 * s1 * s1 + c1 * c1, f2.value, f2.k90 * s2 * s2 + c2 * c2, fh);
    fh[0] = sane(fh[0]);
    fh[1] = sane(fh[1]);
}
} // namespace embedment_detail

// embedment_strengths of a valid form at the angles alpha1 and alpha2 (radians): bit for bit
// the value embedment_strengths gives with the members at those angles. Two members by the angle
// (timber, LVL: never a metal plate), the fasteners of a group, take their values here, the pair
// rules reduced to the codes of a missing value; every other case the full rules.
inline EmbedmentPair embedment_strengths_at(const EmbedmentAngleForm& form, double alpha1,
                                            double alpha2) {
    if (form.member1.by_angle && form.member2.by_angle) {
        EmbedmentPair p;
        double fh[2];
        embedment_detail::at_angles(form.member1, alpha1, form.member2, alpha2, fh);
        p.fh1 = fh[0];
        p.fh2 = fh[1];
        if (p.fh1 <= 0.001) p.code = EMBEDMENT_SIDE_MISSING;
        if (p.fh2 <= 0.001) p.code = EMBEDMENT_MAIN_MISSING;
#ifndef NDEBUG
        // The full pair rules give the same: a member by the angle is no plate.
        const EmbedmentPair q = embedment_strengths_at_pair(form, alpha1, alpha2);
        assert(
            std::bit_cast<unsigned long long>(q.fh1) == std::bit_cast<unsigned long long>(p.fh1) &&
            std::bit_cast<unsigned long long>(q.fh2) == std::bit_cast<unsigned long long>(p.fh2) &&
            q.code == p.code);
#endif
        return p;
    }
    return embedment_strengths_at_pair(form, alpha1, alpha2);
}

// The dowel rule's pair rules after both members' values f1 and f2 (N/mm²): a metal plate takes
// the other member's value or none, a member without a value gets its code.
EmbedmentPair embedment_pair_rules(double f1, double f2, int material1, int material2);

namespace embedment_detail {
// f_h,0,k / (k90 sin²a + cos²a) of a member by the angle at the grain angle a; else its value.
inline double at_grain_angle(const EmbedmentAngleForm::Member& f, const GrainAngle& a) {
    return f.by_angle ? sane(f.value / (f.k90 * a.sin * a.sin + a.cos * a.cos)) : f.value;
}
} // namespace embedment_detail

// embedment_strengths of a valid form at the grain angles a1 and a2, with their sines and cosines
// as they are: two members by the angle (timber, LVL: never a metal plate) take both quotients in
// one packed division (each rounded as alone), every other pair the pair rules of the values.
inline EmbedmentPair embedment_strengths_at(const EmbedmentAngleForm& form, const GrainAngle& a1,
                                            const GrainAngle& a2) {
    const EmbedmentAngleForm::Member &m1 = form.member1, &m2 = form.member2;
    if (m1.by_angle && m2.by_angle) {
        EmbedmentPair p;
        double fh[2];
        divide_pair(m1.value, m1.k90 * a1.sin * a1.sin + a1.cos * a1.cos, m2.value,
                    m2.k90 * a2.sin * a2.sin + a2.cos * a2.cos, fh);
        p.fh1 = embedment_detail::sane(fh[0]);
        p.fh2 = embedment_detail::sane(fh[1]);
        if (p.fh1 <= 0.001) p.code = EMBEDMENT_SIDE_MISSING;
        if (p.fh2 <= 0.001) p.code = EMBEDMENT_MAIN_MISSING;
        return p;
    }
    return embedment_pair_rules(embedment_detail::at_grain_angle(m1, a1),
                                embedment_detail::at_grain_angle(m2, a2), form.material1,
                                form.material2);
}

// f_h,k of one member (N/mm²) and the check code: 0, EMBEDMENT_K90_ONE or
// EMBEDMENT_SIDE_MISSING.
struct EmbedmentValue {
    double fh = 0;
    int code = 0;
};
// One member alone (no pair rules).
// Whether embedment_strengths with the arguments of this form reads the members' force angles:
// not under the nail rule, unless a member is Kerto (its nail value goes by the angle).
inline bool embedment_strengths_read_angles(const EmbedmentAngleForm& form) {
    // The form is valid exactly under the dowel rule; under the nail rule the Kerto products take
    // the only value with the angle.
    if (form.valid) return true;
    auto kerto = [](int m) { return m == KERTO_S || m == KERTO_Q; };
    return kerto(form.material1) || kerto(form.material2);
}
EmbedmentValue embedment_strength_single(const DesignCode& dc, int type, double d, int predrilled,
                                         const EmbedmentMember& member);
// True when the fastener is embedded by the nail rule (no angle dependence) rather than the
// dowel rule, in the design code dc; *predrilled_used receives the predrilling that applies.
bool embedment_uses_nail_rule(const DesignCode& dc, int type, double d, int predrilled,
                              int* predrilled_used);

// Nails in timber: EN 1995-1-1 eq. (8.15) 0.082 rho d^-0.3, predrilled eq. (8.16)
// 0.082 (1 - 0.01 d) rho.
double embedment_strength_nail(double d, double rho, int predrilled);
// Dowels and bolts parallel to the grain: EN 1995-1-1 eq. (8.32) 0.082 (1 - 0.01 d) rho.
double embedment_strength_parallel(double d, double rho);
// k90 of EN 1995-1-1 eq. (8.33) (DIN 1052:2008 the same) by material, for every diameter and in
// both modes; 0 for materials without a value.
double k90_factor(double d, int material);
// Plywood: EN 1995-1-1 eq. (8.20) 0.11 rho d^-0.3; predrilled 0.11 (1 - 0.01 d) rho (eq. (8.36)).
double embedment_strength_plywood(double d, double rho, int predrilled);
// Particleboard and OSB: dowel rule eq. (8.37) 50 d^-0.6 t^0.2, else eq. (8.22) 65 d^-0.7 t^0.1.
double embedment_strength_particleboard(double d, double t, int dowel_rule);
// Hardboard: EN 1995-1-1 eq. (8.21) 30 d^-0.3 t^0.6.
double embedment_strength_hardboard(double d, double t);
// Gypsum plasterboard: 3.9 d^-0.6 t^0.7 (DIN 1052:2008).
double embedment_strength_gypsum(double d, double t);
// LVL parallel to the grain: 37 (1 - 0.01 d).
double embedment_strength_lvl(double d);
// Screws at three angles: 0.082 rho d^-0.15 / ([(0.024 d + 0.5) sin²a + cos²a]
// [1.2 cos²b + sin²b] [2.5 cos²g + sin²g]).
double embedment_strength_three_angles(double d, double rho, double alpha, double beta,
                                       double gamma);
// Embedment strength of a fastener at the angles alpha (force to grain), beta (fastener axis to
// grain) and gamma, with rho capped at 550: nails and staples divide the nail value by
// (m cos²b + sin²b), wood screws also by (2.5 cos²g + sin²g), dowels and bolts by
// (k sin²a + cos²a)(o cos²b + sin²b) with k = 1.15 + 0.015 d. divisor (m or o) and k may be null.
double embedment_strength_angled(int type, int planes, double rho, double d, int predrilled,
                                 double alpha, double beta, double gamma, double* divisor,
                                 double* k);
