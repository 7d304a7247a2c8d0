// Timber-to-timber joints by the Johansen failure modes.
#include "design/lateral_exact_timber.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "design/check_texts.h"
#include "design/fastener_yield.h"
#include "design/johansen_modes.h"
#include "design/partial_factors.h"
#include "design/penetration.h"
#include "design/yield_moment.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "util/paired_arithmetic.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>

namespace {

using ModeValue = JohansenModes::Mode;

// Which equations apply: 1 single shear, 2 double shear, 0 no capacity; t2 is replaced by the
// effective length where the fastener does not pass through. Nails, staples and screws classify
// their penetration (and list its messages).
int choose_shear(const DesignCode& dc, const LateralJoint& j, double* t2_used) {
    *t2_used = j.t2;
    const int type = j.type;
    const bool penetration_rules = type == NAIL || type == STAPLE || is_wood_screw_type(type) ||
                                   is_classed_special_nail_type(type) || type == SIMPSON_CNA ||
                                   type == SIMPSON_CSA;
    if (!penetration_rules) {
        if (j.planes == 2) return 2;
        if (j.planes == 1) return 1;
        return 0;
    }
    double t_eff = j.t2;
    int n = 0;
    check_penetration_depth(dc, j.planes, j.d, j.l, j.axis_angle, j.t1, j.t2, &t_eff, &n);
    if (j.planes == 2 && n == 2) return 2;
    if (j.planes == 2 && n == 0) {
        *t2_used = t_eff;
        return 2;
    }
    if ((j.planes == 2 && n == 1) || j.planes == 1) {
        *t2_used = t_eff;
        return 1;
    }
    if (n == 1) {
        *t2_used = t_eff;
        return 1;
    }
    return 0;
}

double din_divisor(int kind, bool accidental) {
    return din_mode_divisor(kind, accidental ? 1 : 0);
}

double annex_divisor(int kind, double gamma) {
    return kind == 0 ? gamma : kind == 1 ? gamma / 1.05 : gamma / 1.15;
}

bool usable(double v) {
    return std::isfinite(v) && v > 0;
}

double fermacell_staple_factor(const LateralJoint& j) {
    return (j.type == STAPLE && j.material1 == FERMACELL && j.d > 1.5) ? 1.5 / j.d : 1.0;
}

// The characteristic embedment strengths of both members (N/mm²) and their check code.
struct JointStrengths {
    double fh1 = 0, fh2 = 0;
    int embedment_code = 0;
};

// The diameter of the failure modes: d, or a wood screw's d_ef with its thread in the shear plane.
double mode_diameter(const LateralJoint& j) {
    return lateral_diameter(j.d, j.d_ef);
}

double embedment_diameter(const LateralJoint& j) {
    return (j.type == BOLT && !j.fitted) ? j.d + 1.0 : mode_diameter(j);
}

// The embedment strengths at the joint's angles; with the joint's form by the rule it found:
// the dowel rule through the form (the same values bit for bit), else the nail rule.
JointStrengths joint_embedment(const LateralJoint& j, const EmbedmentAngleForm* form = nullptr) {
    const EmbedmentPair e =
        !form ? embedment_strengths(j.design_code, j.type, embedment_diameter(j), j.predrilled,
                                    joint_member1(j), joint_member2(j))
        : form->valid
            ? embedment_strengths_at(*form, j.angle1, j.angle2)
            : embedment_strengths_nail_rule(j.design_code, embedment_diameter(j), j.predrilled,
                                            joint_member1(j), joint_member2(j));
    return {e.fh1, e.fh2, e.code};
}

// k90 and f_h,0,k of both members with the embedment diameter (dowel rule), as the result shows
// them whatever rule the embedment took; of the main member the joint's embedment form's (form,
// may be null) where that took them.
JointParallelValues joint_parallel_values(const LateralJoint& j,
                                          const EmbedmentAngleForm* form = nullptr) {
    const double d_emb = embedment_diameter(j);
    JointParallelValues p;
    if (form && form->valid && form->member2.parallel) {
        p.k90_2 = form->member2.k90;
        p.fh0_2 = form->member2.value;
    } else {
        p.k90_2 = k90_factor(d_emb, j.material2);
        p.fh0_2 = embedment_strength_parallel(d_emb, j.rho2);
    }
    p.k90_1 = k90_factor(d_emb, j.material1);
    p.fh0_1 = embedment_strength_parallel(d_emb, j.rho1);
    return p;
}

// M_y,Rk of the joint's fastener (Nmm), a wood screw's with its thread in the shear plane.
double joint_yield_moment(const LateralJoint& j) {
    return wood_screw_thread_moment(
        fastener_yield_moment(j.design_code, j.type, j.d, j.fu, j.stainless, j.threaded), j.fu,
        j.d_ef);
}

// Which equations apply (choose_shear) as both routines of a joint take them.
struct ShearChoice {
    int shear = 0;
    double t2 = 0;
};

ShearChoice shear_choice(const LateralJoint& j) {
    ShearChoice c;
    c.shear = choose_shear(j.design_code, j, &c.t2);
    return c;
}

// The divisors of the three kinds and gamma_m of a joint's modes, by method, annex and situation.
void mode_divisors(TimberModeConstants& c) {
    const bool annex = c.method != 2 && c.annex;
    for (int kind = 0; kind < 3; ++kind) {
        c.divisor[kind] = annex           ? annex_divisor(kind, c.gamma)
                          : c.method == 2 ? 1.0
                                          : din_divisor(kind, c.accidental);
        c.back[kind] = annex ? c.gamma : c.method == 2 ? 1.0 : din_divisor(kind, c.accidental);
    }
    c.gamma_by_mode = !(c.method == 2 || c.annex || c.accidental);
    c.gamma_m = c.method == 2 ? 1.0 : c.annex ? c.gamma : 1.0;
}

// What the characteristic modes take from the joint and its choice alone.
TimberModeConstants mode_constants(const LateralJoint& j, const ShearChoice& choice) {
    TimberModeConstants c;
    const DesignCode& dc = j.design_code;
    c.annex = dc.annex();
    c.accidental = j.accidental != 0;
    c.gamma = gamma_m_connections(dc, j.accidental);
    c.method = j.method;
    c.shear = choice.shear;
    c.t1 = j.t1;
    c.t2 = choice.t2;
    c.d = mode_diameter(j);
    c.factor = fermacell_staple_factor(j);
    // A missing dimension or an unusable partial factor leaves the joint without capacity.
    c.designable = c.shear != 0 && usable(c.d) && usable(c.t1) && usable(c.t2) &&
                   (c.method == 2 || !c.annex || partial_factor_usable(c.gamma));
    mode_divisors(c);
    return c;
}

// A mode divided by its divisor: the order the modes are compared in.
[[gnu::always_inline]] inline double divided_mode(const TimberModeConstants& c,
                                                  const ModeValue& mode) {
    return mode.value / c.divisor[mode.divisor_kind];
}

// The first COUNT modes of m (an even count) divided by their divisors, two quotients at a time:
// one packed division rounds each as the scalar one does, and the divider takes both at once.
template <int COUNT>
[[gnu::always_inline]] inline void divide_modes(const TimberModeConstants& c, JohansenModes& m) {
    static_assert(COUNT % 2 == 0);
    assert(m.count == COUNT);
    for (int i = 0; i < COUNT; i += 2) {
        divide_pair(m.modes[i].value, c.divisor[m.modes[i].divisor_kind], m.modes[i + 1].value,
                    c.divisor[m.modes[i + 1].divisor_kind], &m.divided[i]);
    }
}

// The characteristic modes of a joint with the rope share df taken off the embedment modes, each
// divided by its divisor.
[[gnu::always_inline]] inline JohansenModes
characteristic_modes(const TimberModeConstants& c, const JointStrengths& s, double my, double df) {
    JohansenModes m;
    const double fh1 = s.fh1, fh2 = s.fh2;
    m.fh1 = fh1;
    m.beta = usable(fh1) ? fh2 / fh1 : 0.0;
    // A member without embedment strength leaves the joint without capacity, as what the
    // constants found.
    m.designable = c.designable && usable(fh1) && usable(fh2);
    m.count = 0;
    if (!m.designable) return m;
    // Each shear form divides its own modes, whose count it knows: the quotients then take the
    // values where they were just formed, not read back from memory after the two forms meet.
    if (c.shear == 1) {
        m.count = johansen_single_shear(fh1, m.beta, c.t1, c.t2, c.d, my, df, m.modes);
        divide_modes<6>(c, m);
    } else {
        m.count = johansen_double_shear(fh1, m.beta, c.t1, c.t2, c.d, my, df, m.modes);
        divide_modes<4>(c, m);
    }
    return m;
}

// The governing mode, the modes taken in turn (a later one replaces the one kept only where it
// is smaller), the two embedment modes from embedment with their divided values (the modes' own,
// or those with another share): writes gamma_m, equation_rk and fv_rk, the values the share
// enters.
template <class Out>
[[gnu::always_inline]] inline void
write_governing_mode(const JohansenModes& m, const TimberModeConstants& c,
                     const ModeValue* embedment, const double* divided, Out& result) {
    int code = EQUATION_NO_CAPACITY;
    double capacity = 0.0;
    if (m.designable) {
        double best = divided[0];
        int best_index = 0;
        if (divided[1] < best) {
            best = divided[1];
            best_index = 1;
        }
        for (int i = 2; i < m.count; ++i) {
            if (m.divided[i] < best) {
                best = m.divided[i];
                best_index = i;
            }
        }
        const ModeValue& governing = best_index < 2 ? embedment[best_index] : m.modes[best_index];
        code = governing.code;
        capacity = capacity_or_zero(best * c.back[governing.divisor_kind]);
    }
    capacity *= c.factor;
    result.gamma_m = c.gamma_by_mode ? gamma_m_for_failure_mode(code) : c.gamma_m;
    result.equation_rk = code;
    result.fv_rk = capacity_or_zero(capacity);
}

// What the characteristic routine writes with the strengths s, the yield moment my, the
// constants c and the modes m it found (into a whole result or a fastener's row: the fields of
// the same names).
template <class Out>
[[gnu::always_inline]] inline void
write_characteristic(const LateralJoint& j, const JointStrengths& s, double my,
                     const JointParallelValues& parallel, const TimberModeConstants& c,
                     const JohansenModes& m, Out& result) {
    result.message_code = s.embedment_code;
    write_governing_mode(m, c, m.modes, m.divided, result);
    result.thickness_factor = 1.0;
    result.my_rk = my;
    result.fu_k = j.fu;
    result.fh1_k = s.fh1;
    result.fh2_k = s.fh2;
    // k90 and f_h,0,k of both members as their embedment strengths took them (dowel rule).
    result.k90 = parallel.k90_2;
    result.fh0_k = parallel.fh0_2;
    result.k90_side = parallel.k90_1;
    result.fh0_k_side = parallel.fh0_1;
    result.beta = m.beta;
}

// The characteristic routine with the strengths s, the yield moment my and the constants c; the
// modes it found are returned.
template <class Out>
[[gnu::always_inline]] inline JohansenModes
timber_timber_characteristic(const LateralJoint& j, const JointStrengths& s, double my,
                             const JointParallelValues& parallel, const TimberModeConstants& c,
                             Out& result) {
    const JohansenModes m = characteristic_modes(c, s, my, result.rope_share);
    write_characteristic(j, s, my, parallel, c, m, result);
    return m;
}

// M_y,k of the design-value form: of wood screws 60 d^2.6 (DIN 1052:2008), with the thread in the
// shear plane at most 0.3 f_u,k d_ef^2.6; of every other fastener M_y,Rk (my_k); Nmm.
double design_form_moment(const LateralJoint& j, double my_k) {
    return is_wood_screw_type(j.type)
               ? wood_screw_thread_moment(usable(j.d) ? 60.0 * diameter_pow26(j.d) : 0.0, j.fu,
                                          j.d_ef)
               : my_k;
}

// The moments of a joint's fastener: M_y,Rk as joint_yield_moment gives it and M_y,k as
// design_form_moment gives it (Nmm).
struct JointMoments {
    double characteristic = 0, design_form = 0;
};

// Both moments of a wood screw's joint from its d^2.6 (d26 = diameter_pow26(j.d)), with
// 0.3 f_u,k d_ef^2.6 formed once.
JointMoments wood_screw_moments(const LateralJoint& j, double d26) {
    const double thread = j.d_ef > 0 ? yield_moment_round(j.fu, j.d_ef) : 0.0;
    JointMoments m;
    m.characteristic =
        wood_screw_thread_moment_of(wood_screw_yield_moment(j.d, j.fu, d26), thread, j.d_ef);
    m.design_form = wood_screw_thread_moment_of(usable(j.d) ? 60.0 * d26 : 0.0, thread, j.d_ef);
    return m;
}

// The constants of the design-value routine, with M_y,k of its form (design_form_moment).
TimberDesignConstants design_constants(const LateralDesignFactors& f, const LateralJoint& j,
                                       double mk, const ShearChoice& choice) {
    TimberDesignConstants c;
    c.factors_ok = partial_factor_usable(f.gamma1) && partial_factor_usable(f.gamma2) &&
                   partial_factor_usable(f.gamma_s);
    c.my = c.factors_ok ? capacity_or_zero(mk / f.gamma_s) : 0.0;
    c.d = mode_diameter(j);
    c.designable = choice.shear != 0 && usable(c.d) && usable(j.t1) && usable(choice.t2);
    c.factor = fermacell_staple_factor(j);
    return c;
}

// f_h,k k_mod / gamma_M of both members (N/mm², one packed division); 0 where a factor is unusable.
struct DesignStrengths {
    double fh1 = 0, fh2 = 0;
};
[[gnu::always_inline]] inline DesignStrengths design_strengths(const LateralDesignFactors& f,
                                                               const JointStrengths& s,
                                                               const TimberDesignConstants& c) {
    double fh_d[2];
    divide_pair(s.fh1 * f.kmod1, f.gamma1, s.fh2 * f.kmod2, f.gamma2, fh_d);
    return {c.factors_ok ? capacity_or_zero(fh_d[0]) : 0.0,
            c.factors_ok ? capacity_or_zero(fh_d[1]) : 0.0};
}

// What the design-value routine writes at the strengths fh with beta and its governing mode.
template <class Out>
[[gnu::always_inline]] inline void write_design(const LateralJoint& j, const DesignStrengths& fh,
                                                double beta, const TimberDesignConstants& c,
                                                int code, double capacity, Out& result) {
    capacity *= c.factor;
    result.equation_rd = code;
    result.thickness_factor = 1.0;
    result.my_rd = c.my;
    result.fu_k = j.fu;
    result.fh1_d = fh.fh1;
    result.fh2_d = fh.fh2;
    result.beta = beta;
    result.fv_rd = capacity_or_zero(capacity);
}

// The design-value routine with its constants c (found with the factors f): the modes of the
// design values of embedment and yield moment, without partial factors per mode.
template <class Out>
[[gnu::always_inline]] inline void
timber_timber_design(const LateralDesignFactors& f, const LateralJoint& j, const JointStrengths& s,
                     int shear, double t2, const TimberDesignConstants& c, Out& result) {
    const DesignStrengths fh = design_strengths(f, s, c);
    if (std::fabs(fh.fh1) < 0.00001) {
        result.my_rd = c.my;
        result.fu_k = j.fu;
        result.fh1_d = fh.fh1;
        result.fh2_d = fh.fh2;
        result.fv_rd = 0.0;
        return;
    }
    const double beta = fh.fh2 / fh.fh1;
    int code = EQUATION_NO_CAPACITY;
    double capacity = 0.0;
    if (c.designable && usable(fh.fh2)) {
        ModeValue modes[6];
        const int count = johansen_modes(shear, fh.fh1, beta, j.t1, t2, c.d, c.my, 0, modes);
        int best = 0;
        for (int i = 1; i < count; ++i)
            if (modes[i].value < modes[best].value) best = i;
        code = modes[best].code;
        capacity = capacity_or_zero(modes[best].value);
    }
    write_design(j, fh, beta, c, code, capacity, result);
}

} // namespace

int lateral_capacity_timber_timber(const LateralJoint& j, FastenerDesignResult& result) {
    const ShearChoice choice = shear_choice(j);
    timber_timber_characteristic(j, joint_embedment(j), joint_yield_moment(j),
                                 joint_parallel_values(j), mode_constants(j, choice), result);
    return 0;
}

int lateral_capacity_timber_timber_design(const LateralDesignFactors& f, const LateralJoint& j,
                                          FastenerDesignResult* result) {
    if (!result) return 0;
    const ShearChoice choice = shear_choice(j);
    timber_timber_design(
        f, j, joint_embedment(j), choice.shear, choice.t2,
        design_constants(f, j, design_form_moment(j, joint_yield_moment(j)), choice), *result);
    return 0;
}

int lateral_capacity_timber_timber_both(const LateralDesignFactors& f, const LateralJoint& j,
                                        FastenerDesignResult& result) {
    timber_joint_capacity(timber_joint(f, j), j.angle1, j.angle2, result);
    return 0;
}

TimberJoint timber_joint(const LateralDesignFactors& f, const LateralJoint& j) {
    TimberJoint t;
    prepare_timber_joint(f, j, t);
    return t;
}

namespace {

// Both moments of the joint j, each formed once: of a wood screw with d^2.6 formed once, of a
// nail where found (the required thicknesses of its anchorage, may be null) holds it: the same
// yield_moment_round of the same f_u and d, as joint_yield_moment takes it.
JointMoments joint_moments(const LateralJoint& j, const AnchorageThicknesses* found) {
    if (is_wood_screw_type(j.type)) return wood_screw_moments(j, diameter_pow26(j.d));
    JointMoments m;
    if (j.type == NAIL && found && found->found_moment) {
        const double my = found->my_middle;
        m.characteristic =
            wood_screw_thread_moment(std::isfinite(my) && my > 0 ? my : 0.0, j.fu, j.d_ef);
    } else {
        m.characteristic = joint_yield_moment(j);
    }
    m.design_form = m.characteristic;
    return m;
}

} // namespace

void prepare_timber_joint(const LateralDesignFactors& f, const LateralJoint& j, TimberJoint& t) {
    prepare_timber_joint(f, j, nullptr, t);
}

void prepare_timber_joint(const LateralDesignFactors& f, const LateralJoint& j,
                          const AnchorageThicknesses* found, TimberJoint& t) {
    t.joint = j;
    t.factors = f;
    // The records below are made where they are kept (an assignment makes each on the stack
    // first and copies it over; they hold nothing that needs ending).
    ::new (&t.form)
        EmbedmentAngleForm(embedment_angle_form(j.design_code, j.type, embedment_diameter(j),
                                                j.predrilled, joint_member1(j), joint_member2(j)));
    t.reads_angles = embedment_strengths_read_angles(t.form);
    if (!t.reads_angles) {
        const JointStrengths s = joint_embedment(j, &t.form);
        t.fh1 = s.fh1;
        t.fh2 = s.fh2;
        t.embedment_code = s.embedment_code;
    }
    const JointMoments moments = joint_moments(j, found);
    t.my = moments.characteristic;
    ::new (&t.parallel) JointParallelValues(joint_parallel_values(j, &t.form));
    // Each routine on its own classifies the penetration and lists its messages: listed twice.
    const CheckMessageMark from = check_messages_mark();
    const ShearChoice choice = shear_choice(j);
    check_messages_list_again(from, check_messages_mark());
    t.t2 = choice.t2;
    ::new (&t.modes) TimberModeConstants(mode_constants(j, choice));
    ::new (&t.design) TimberDesignConstants(design_constants(f, j, moments.design_form, choice));
}

namespace {

// An angle of the joint in radians: as it is, or of a grain angle.
double radians(double alpha) {
    return alpha;
}
double radians(const GrainAngle& a) {
    return a.rad;
}

// The embedment strengths of the joint t at the angles a1, a2 (radians, or grain angles with
// their sines and cosines).
template <class Angle>
[[gnu::always_inline]] inline JointStrengths strengths_at(const TimberJoint& t, const Angle& a1,
                                                          const Angle& a2) {
    JointStrengths s{t.fh1, t.fh2, t.embedment_code};
    if (t.reads_angles) {
        if (t.form.valid) {
            const EmbedmentPair e = embedment_strengths_at(t.form, a1, a2);
            s = {e.fh1, e.fh2, e.code};
        } else {
            LateralJoint j = t.joint;
            j.angle1 = radians(a1);
            j.angle2 = radians(a2);
            s = joint_embedment(j);
        }
    }
    return s;
}

// Both routines of the joint t at the angles a1, a2 into result.
template <class Angle, class Out>
[[gnu::always_inline]] inline JohansenModes capacity_at(const TimberJoint& t, const Angle& a1,
                                                        const Angle& a2, Out& result) {
    const JointStrengths s = strengths_at(t, a1, a2);
    const JohansenModes m =
        timber_timber_characteristic(t.joint, s, t.my, t.parallel, t.modes, result);
    timber_timber_design(t.factors, t.joint, s, t.modes.shear, t.t2, t.design, result);
    return m;
}

// The share's modes of the joint t into result.
template <class Out>
void share_of(const TimberJoint& t, const JohansenModes& m, double df, Out& result) {
    const TimberModeConstants& c = t.modes;
    ModeValue embedment[2];
    double divided[2] = {};
    if (m.designable) {
        johansen_embedment_modes(c.shear, m.fh1, m.beta, c.t1, c.t2, c.d, df, embedment);
        divided[0] = divided_mode(c, embedment[0]);
        divided[1] = divided_mode(c, embedment[1]);
    }
    write_governing_mode(m, c, embedment, divided, result);
}

} // namespace

JohansenModes timber_joint_capacity(const TimberJoint& t, double alpha1, double alpha2,
                                    FastenerDesignResult& result) {
    return capacity_at(t, alpha1, alpha2, result);
}

JohansenModes timber_joint_capacity(const TimberJoint& t, const GrainAngle& a1,
                                    const GrainAngle& a2, FastenerRowValues& row) {
    return capacity_at(t, a1, a2, row);
}

JohansenModes timber_joint_capacity(const TimberJoint& t, const GrainAngle& a1,
                                    const GrainAngle& a2, FastenerDesignResult& result) {
    return capacity_at(t, a1, a2, result);
}

void timber_joint_share(const TimberJoint& t, const JohansenModes& m, double df,
                        FastenerDesignResult& result) {
    share_of(t, m, df, result);
}

void timber_joint_share(const TimberJoint& t, const JohansenModes& m, double df,
                        FastenerRowValues& row) {
    share_of(t, m, df, row);
}
