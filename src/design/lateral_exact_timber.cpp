// Timber-to-timber joints by the Johansen failure modes.
#include "design/lateral_exact_timber.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "design/check_texts.h"
#include "design/fastener_yield.h"
#include "design/partial_factors.h"
#include "design/penetration.h"
#include "design/yield_moment.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

using ModeValue = TimberCharacteristicModes::Mode;

double root(double x) {
    return x > 0 ? std::sqrt(x) : 0.0;
}

// Which equations apply: 1 single shear, 2 double shear, 0 no capacity; t2 is replaced by the
// effective length where the fastener does not pass through.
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

// The two embedment modes, the only ones the rope share df is taken off: EN 1995-1-1 eq. (8.6)
// (a), (b) in single shear, eq. (8.7) (g), (h) in double shear; N.
void embedment_modes(int shear, double fh1, double beta, double t1, double t2, double d, double df,
                     ModeValue* out) {
    if (shear == 1) {
        out[0] = {1, fh1 * t1 * d - df, 0};
        out[1] = {2, beta * fh1 * t2 * d - df, 0};
    } else {
        out[0] = {7, fh1 * t1 * d - df, 0};
        out[1] = {8, 0.5 * beta * fh1 * t2 * d - df, 0};
    }
}

// EN 1995-1-1 eq. (8.6) (a)-(f) without the factors 1.05 / 1.15 and without F_ax,Rk/4; N.
int single_shear_modes(double fh1, double beta, double t1, double t2, double d, double my,
                       double df, ModeValue* out) {
    const double r = t2 / t1;
    embedment_modes(1, fh1, beta, t1, t2, d, df, out);
    out[2] = {3,
              fh1 * t1 * d / (1 + beta) *
                  (root(beta + 2 * beta * beta * (1 + r + r * r) + beta * beta * beta * r * r) -
                   beta * (1 + r)),
              0};
    out[3] = {
        4,
        fh1 * t1 * d / (2 + beta) *
            (root(2 * beta * (1 + beta) + 4 * beta * (2 + beta) * my / (fh1 * d * t1 * t1)) - beta),
        1};
    out[4] = {5,
              fh1 * t2 * d / (1 + 2 * beta) *
                  (root(2 * beta * beta * (1 + beta) +
                        4 * beta * (1 + 2 * beta) * my / (fh1 * d * t2 * t2)) -
                   beta),
              1};
    out[5] = {6, root(2 * beta / (1 + beta)) * root(2 * my * fh1 * d), 2};
    return 6;
}

// EN 1995-1-1 eq. (8.7) (g), (h), (j), (k) without the factors and without F_ax,Rk/4; N. Inline
// in both passes of every dowel or bolt in two shear planes (the modes stay in registers).
[[gnu::always_inline]] inline int double_shear_modes(double fh1, double beta, double t1, double t2,
                                                     double d, double my, double df,
                                                     ModeValue* out) {
    embedment_modes(2, fh1, beta, t1, t2, d, df, out);
    out[2] = {
        9,
        fh1 * t1 * d / (2 + beta) *
            (root(2 * beta * (1 + beta) + 4 * beta * (2 + beta) * my / (fh1 * d * t1 * t1)) - beta),
        1};
    out[3] = {10, root(2 * beta / (1 + beta)) * root(2 * my * fh1 * d), 2};
    return 4;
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

// The characteristic embedment strengths of both members and the yield moment of a joint, which
// the characteristic and the design-value routine both start from.
struct JointStrengths {
    double fh1 = 0, fh2 = 0; // N/mm²
    int embedment_code = 0;
    double my = 0;                // M_y,Rk, Nmm
    JointParallelValues parallel; // k90 and f_h,0,k of both members, for the result
};

// The diameter of the failure modes: d, or a wood screw's d_ef with its thread in the shear plane.
double mode_diameter(const LateralJoint& j) {
    return lateral_diameter(j.d, j.d_ef);
}

double embedment_diameter(const LateralJoint& j) {
    return (j.type == BOLT && !j.fitted) ? j.d + 1.0 : mode_diameter(j);
}

bool same_factors(const LateralDesignFactors& a, const LateralDesignFactors& b) {
    return same_bits(a.gamma1, b.gamma1) && same_bits(a.gamma2, b.gamma2) &&
           same_bits(a.gamma_s, b.gamma_s) && same_bits(a.kmod1, b.kmod1) &&
           same_bits(a.kmod2, b.kmod2);
}

[[maybe_unused]] bool same_constants(const TimberModeConstants& a, const TimberModeConstants& b) {
    bool same = a.annex == b.annex && a.accidental == b.accidental &&
                a.designable == b.designable && a.gamma_by_mode == b.gamma_by_mode &&
                a.method == b.method && a.shear == b.shear && same_bits(a.gamma, b.gamma) &&
                same_bits(a.t1, b.t1) && same_bits(a.t2, b.t2) && same_bits(a.d, b.d) &&
                same_bits(a.factor, b.factor) && same_bits(a.gamma_m, b.gamma_m);
    for (int kind = 0; kind < 3; ++kind)
        same = same && same_bits(a.divisor[kind], b.divisor[kind]) &&
               same_bits(a.back[kind], b.back[kind]);
    return same;
}

// The form of the joint's embedment strengths without the angles (valid under the dowel rule).
EmbedmentAngleForm joint_embedment_form(const LateralJoint& j) {
    return embedment_angle_form(j.design_code, j.type, embedment_diameter(j), j.predrilled,
                                joint_member1(j), joint_member2(j));
}

// The embedment strengths alone (my left 0); where form is given, the joint's form (under the
// dowel rule embedment_strengths takes the strengths of that form at the joint's angles).
JointStrengths joint_embedment(const LateralJoint& j, const EmbedmentAngleForm* form = nullptr) {
    JointStrengths s;
    const EmbedmentPair e =
        form && form->valid ? embedment_strengths_at(*form, j.angle1, j.angle2)
                            : embedment_strengths(j.design_code, j.type, embedment_diameter(j),
                                                  j.predrilled, joint_member1(j), joint_member2(j));
    s.fh1 = e.fh1;
    s.fh2 = e.fh2;
    s.embedment_code = e.code;
    return s;
}

// k90 and f_h,0,k of both members with the embedment diameter (dowel rule), as the result shows
// them whatever rule the embedment took.
JointParallelValues joint_parallel_values(const LateralJoint& j) {
    const double d_emb = embedment_diameter(j);
    JointParallelValues p;
    p.k90_2 = k90_factor(d_emb, j.material2);
    p.fh0_2 = embedment_strength_parallel(d_emb, j.rho2);
    // Two members of one material and density (the commonest joint) have the same values.
    if (j.material1 == j.material2 && same_bits(j.rho1, j.rho2)) {
        p.k90_1 = p.k90_2;
        p.fh0_1 = p.fh0_2;
    } else {
        p.k90_1 = k90_factor(d_emb, j.material1);
        p.fh0_1 = embedment_strength_parallel(d_emb, j.rho1);
    }
    return p;
}

JointStrengths joint_strengths(const LateralJoint& j, const EmbedmentAngleForm* form = nullptr) {
    JointStrengths s = joint_embedment(j, form);
    s.my = wood_screw_thread_moment(
        fastener_yield_moment(j.design_code, j.type, j.d, j.fu, j.stainless, j.threaded), j.fu,
        j.d_ef);
    s.parallel = joint_parallel_values(j);
    return s;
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

// The divisors of the three kinds and the factor gamma_m of a joint's modes, by the method, the
// annex, gamma and the design situation.
[[gnu::always_inline]] inline void mode_divisors(TimberModeConstants& c) {
    for (int kind = 0; kind < 3; ++kind) {
        c.divisor[kind] = c.method == 2 ? 1.0
                          : c.annex     ? annex_divisor(kind, c.gamma)
                                        : din_divisor(kind, c.accidental);
        c.back[kind] = c.method == 2 ? 1.0 : c.annex ? c.gamma : din_divisor(kind, c.accidental);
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

// The constants of kept modes (their divisors and gamma_m), as mode_constants found them.
TimberModeConstants mode_constants(const TimberCharacteristicModes& m) {
    TimberModeConstants c;
    c.annex = m.annex;
    c.accidental = m.accidental;
    c.gamma = m.gamma;
    c.method = m.method;
    mode_divisors(c);
    return c;
}

// A mode divided by its divisor: the order the modes are compared in.
[[gnu::always_inline]] inline double divided_mode(const TimberModeConstants& c,
                                                  const ModeValue& mode) {
    return mode.value / c.divisor[mode.divisor_kind];
}

// The modes of a joint with the rope share df taken off the embedment modes, and what decides
// between them; each mode divided by its divisor where keep_divided.
[[gnu::always_inline]] inline void
characteristic_modes(const TimberModeConstants& c, const JointStrengths& s, double my, double df,
                     TimberCharacteristicModes& m, bool keep_divided) {
    const double fh1 = s.fh1, fh2 = s.fh2;
    if (keep_divided) {
        // What lateral_capacity_timber_timber_share reads of kept modes besides the modes.
        m.annex = c.annex;
        m.accidental = c.accidental;
        m.gamma = c.gamma;
        m.method = c.method;
        m.shear = c.shear;
        m.fh1 = fh1;
        m.t1 = c.t1;
        m.t2 = c.t2;
        m.d = c.d;
    }
    m.beta = usable(fh1) ? fh2 / fh1 : 0.0;
    m.factor = c.factor;
    // A member without embedment strength leaves the joint without capacity, as what the
    // constants found.
    m.designable = c.designable && usable(fh1) && usable(fh2);
    m.count = 0;
    if (!m.designable) return;
    m.count = c.shear == 1 ? single_shear_modes(fh1, m.beta, c.t1, c.t2, c.d, my, df, m.modes)
                           : double_shear_modes(fh1, m.beta, c.t1, c.t2, c.d, my, df, m.modes);
    if (!keep_divided) return;
    // Both shear forms have the two embedment modes first and at least two more.
    m.divided[0] = divided_mode(c, m.modes[0]);
    m.divided[1] = divided_mode(c, m.modes[1]);
    for (int i = 2; i < m.count; ++i)
        m.divided[i] = divided_mode(c, m.modes[i]);
}

// The governing mode, the modes taken in turn (a later one replaces the one kept only where it
// is smaller), the two embedment modes from embedment (the modes' own, or those with another
// share): writes gamma_m, equation_rk and fv_rk, the fields that depend on the share. The
// values compared are those of divided where given (for the embedment modes) and those the
// modes keep where kept_divided, else each mode divided by its divisor (c: the modes' constants).
[[gnu::always_inline]] inline void
write_governing_mode(const TimberCharacteristicModes& m, const TimberModeConstants& c,
                     const ModeValue* embedment, const double* divided, bool kept_divided,
                     FastenerDesignResult& result) {
    int code = EQUATION_NO_CAPACITY;
    double capacity = 0.0;
    if (m.designable) {
        double best = divided ? divided[0] : divided_mode(c, embedment[0]);
        int best_index = 0;
        const double second = divided ? divided[1] : divided_mode(c, embedment[1]);
        if (second < best) {
            best = second;
            best_index = 1;
        }
        for (int i = 2; i < m.count; ++i) {
            const double value = kept_divided ? m.divided[i] : divided_mode(c, m.modes[i]);
            if (value < best) {
                best = value;
                best_index = i;
            }
        }
        const ModeValue& governing = best_index < 2 ? embedment[best_index] : m.modes[best_index];
        code = governing.code;
        capacity = capacity_or_zero(best * c.back[governing.divisor_kind]);
    }
    capacity *= m.factor;
    result.gamma_m = c.gamma_by_mode ? gamma_m_for_failure_mode(code) : c.gamma_m;
    result.equation_rk = code;
    result.fv_rk = capacity_or_zero(capacity);
}

// The characteristic capacity; the modes go to modes, divided by their divisors where keep.
[[gnu::always_inline]] inline int
timber_timber_characteristic(const LateralJoint& j, const JointStrengths& s,
                             const TimberModeConstants& c, FastenerDesignResult& result,
                             TimberCharacteristicModes& modes, bool keep) {
    result.message_code = s.embedment_code;
    characteristic_modes(c, s, s.my, result.rope_share, modes, keep);
    write_governing_mode(modes, c, modes.modes, keep ? modes.divided : nullptr, keep, result);
    result.thickness_factor = 1.0;
    result.my_rk = s.my;
    result.fu_k = j.fu;
    result.fh1_k = s.fh1;
    result.fh2_k = s.fh2;
    // k90 and f_h,0,k of both members as their embedment strengths took them (dowel rule).
    result.k90 = s.parallel.k90_2;
    result.fh0_k = s.parallel.fh0_2;
    result.k90_side = s.parallel.k90_1;
    result.fh0_k_side = s.parallel.fh0_1;
    result.beta = modes.beta;
    return 0;
}

[[gnu::always_inline]] inline int timber_timber_characteristic(const LateralJoint& j,
                                                                const JointStrengths& s,
                                                                const TimberModeConstants& c,
                                                                FastenerDesignResult& result) {
    TimberCharacteristicModes modes;
    return timber_timber_characteristic(j, s, c, result, modes, false);
}

// The constants of the design-value routine.
TimberDesignConstants design_constants(const LateralDesignFactors& f, const LateralJoint& j,
                                       double my_k, const ShearChoice& choice) {
    TimberDesignConstants c;
    c.known = true;
    c.factors = f;
    c.factors_ok = partial_factor_usable(f.gamma1) && partial_factor_usable(f.gamma2) &&
                   partial_factor_usable(f.gamma_s);
    // Wood screws: M_y,k = 60 d^2.6 in the design-value form (DIN 1052:2008), with the thread in
    // the shear plane at most 0.3 f_u,k d_ef^2.6.
    const double mk = is_wood_screw_type(j.type)
                          ? wood_screw_thread_moment(
                                usable(j.d) ? 60.0 * diameter_pow26(j.d) : 0.0, j.fu, j.d_ef)
                          : my_k;
    c.my = c.factors_ok ? capacity_or_zero(mk / f.gamma_s) : 0.0;
    c.d = mode_diameter(j);
    c.designable = choice.shear != 0 && usable(c.d) && usable(j.t1) && usable(choice.t2);
    c.factor = fermacell_staple_factor(j);
    return c;
}

[[maybe_unused]] bool same_design_constants(const TimberDesignConstants& a,
                                            const TimberDesignConstants& b) {
    return a.known == b.known && same_factors(a.factors, b.factors) &&
           a.factors_ok == b.factors_ok && a.designable == b.designable &&
           same_bits(a.my, b.my) && same_bits(a.d, b.d) && same_bits(a.factor, b.factor);
}

// The design-value routine with its constants c (found with the factors f).
[[gnu::always_inline]] inline int timber_timber_design(const LateralDesignFactors& f,
                                                        const LateralJoint& j,
                                                        const JointStrengths& s,
                                                        const ShearChoice& choice,
                                                        const TimberDesignConstants& c,
                                                        FastenerDesignResult* result) {
    if (!result) return 0;
    const double fh1k = s.fh1, fh2k = s.fh2;
    const bool factors_ok = c.factors_ok;
    const double fh1 = factors_ok ? capacity_or_zero(fh1k * f.kmod1 / f.gamma1) : 0.0;
    const double fh2 = factors_ok ? capacity_or_zero(fh2k * f.kmod2 / f.gamma2) : 0.0;
    const double my = c.my;
    const double t2 = choice.t2;
    const int shear = choice.shear;
    const double d = c.d;

    if (std::fabs(fh1) < 0.00001) {
        result->my_rd = my;
        result->fu_k = j.fu;
        result->fh1_d = fh1;
        result->fh2_d = fh2;
        result->fv_rd = 0.0;
        return 0;
    }
    const double beta = fh2 / fh1;
    int code = EQUATION_NO_CAPACITY;
    double capacity = 0.0;
    if (c.designable && usable(fh2)) {
        ModeValue modes[6];
        const int count = shear == 1 ? single_shear_modes(fh1, beta, j.t1, t2, d, my, 0, modes)
                                     : double_shear_modes(fh1, beta, j.t1, t2, d, my, 0, modes);
        int best = 0;
        for (int i = 1; i < count; ++i)
            if (modes[i].value < modes[best].value) best = i;
        code = modes[best].code;
        capacity = capacity_or_zero(modes[best].value);
    }
    capacity *= c.factor;
    result->equation_rd = code;
    result->thickness_factor = 1.0;
    result->my_rd = my;
    result->fu_k = j.fu;
    result->fh1_d = fh1;
    result->fh2_d = fh2;
    result->beta = beta;
    result->fv_rd = capacity_or_zero(capacity);
    return 0;
}

// Whether memo holds the joint's kept values (all fields but the angles, the user values by
// value).
bool memo_holds(const TimberJointMemo& memo, const LateralJoint& j) {
    return memo.known && same_joint_but_angles_and_users(memo.joint, j) &&
           memo.user1.same(j.user1) && memo.user2.same(j.user2);
}

// The last joints this thread evaluated through a memo, with the annex's national-rules flag they
// were evaluated under (the only annex value the kept parts read, the minimum penetration; compared
// by value since a section may be changed where it lies). A fastener does not change between the
// load combinations of a run: the next combination's design (or group) starts from a fresh memo
// and finds its joint here. Only what
// does not read the rope share or the partial factor of connections is taken from here: the
// embedment strengths, the yield moment, the choice of equations with its messages, and the
// design values (compared with their factors).
struct ThreadTimberJoints {
    static constexpr int SLOTS = 4;
    TimberJointMemo slots[SLOTS];
    int national_rules[SLOTS] = {};
    int next = 0;
};
ThreadTimberJoints& thread_timber_joints() {
    thread_local ThreadTimberJoints kept;
    return kept;
}

// The thread's slot holding the joint, or null.
TimberJointMemo* thread_timber_joint(const LateralJoint& j, int* index) {
    ThreadTimberJoints& thread = thread_timber_joints();
    const int rules = j.design_code.national_rules();
    for (int i = 0; i < ThreadTimberJoints::SLOTS; ++i) {
        if (memo_holds(thread.slots[i], j) && thread.national_rules[i] == rules) {
            *index = i;
            return &thread.slots[i];
        }
    }
    return nullptr;
}

// Keeps what memo holds now among the thread's joints (in the slot found, else the next).
void keep_thread_timber_joint(const TimberJointMemo& memo, const LateralJoint& j, int index) {
    ThreadTimberJoints& thread = thread_timber_joints();
    if (index < 0) {
        index = thread.next;
        thread.next = (thread.next + 1) % ThreadTimberJoints::SLOTS;
    }
    thread.slots[index] = memo;
    thread.national_rules[index] = j.design_code.national_rules();
}

} // namespace

int lateral_capacity_timber_timber(const LateralJoint& j, FastenerDesignResult& result) {
    const JointStrengths s = joint_strengths(j);
    return timber_timber_characteristic(j, s, mode_constants(j, shear_choice(j)), result);
}

int lateral_capacity_timber_timber_design(const LateralDesignFactors& f, const LateralJoint& j,
                                          FastenerDesignResult* result) {
    if (!result) return 0;
    const JointStrengths s = joint_strengths(j);
    const ShearChoice choice = shear_choice(j);
    return timber_timber_design(f, j, s, choice, design_constants(f, j, s.my, choice), result);
}

int lateral_capacity_timber_timber_both(const LateralDesignFactors& f, const LateralJoint& j,
                                        FastenerDesignResult& result) {
    return lateral_capacity_timber_timber_both(f, j, result, nullptr);
}

namespace {

// The strengths and the choice of a memo that holds the joint of the call but (perhaps) its
// angles alpha1, alpha2; the memo is left holding the joint at these angles. j: the joint of the
// call, read only where the embedment strengths read the angles without a form (null: the memo
// has a form or its strengths do not read the angles). Returns whether the memo changed.
[[gnu::always_inline]] inline bool held_strengths(TimberJointMemo& memo, double alpha1,
                                                  double alpha2, const LateralJoint* j,
                                                  JointStrengths& s, ShearChoice& choice) {
    bool renewed = false;
    if ((same_bits(memo.joint.angle1, alpha1) && same_bits(memo.joint.angle2, alpha2)) ||
        !memo.reads_angles) {
        s = {memo.fh1, memo.fh2, memo.embedment_code, memo.my, memo.parallel};
    } else {
        if (memo.form.valid) {
            // The same arguments as the kept joint's but the angles: the kept form.
            const EmbedmentPair e = embedment_strengths_at(memo.form, alpha1, alpha2);
            s = {e.fh1, e.fh2, e.code, 0.0, {}};
        } else {
            assert(j);
            s = joint_embedment(*j);
        }
        s.my = memo.my;
        s.parallel = memo.parallel;
        memo.design_known = false;
        renewed = true;
        memo.joint.angle1 = alpha1;
        memo.joint.angle2 = alpha2;
        memo.fh1 = s.fh1;
        memo.fh2 = s.fh2;
        memo.embedment_code = s.embedment_code;
    }
    choice = {memo.shear, memo.t2};
    // Lists nothing where the choice listed nothing (most joints).
    if (memo.messages.error_count != 0 || memo.messages.hint_count != 0) {
        check_messages_list_again(memo.messages);
        check_messages_list_again(memo.messages);
    }
    return renewed;
}

// Both routines on the strengths and the choice found, through the memo where there is one
// (the design values kept in it where its factors are f); keeps what the memo holds then among
// the thread's joints where keeps_thread (renewed: the memo changed in this call).
[[gnu::always_inline]] inline int
both_routines(const LateralDesignFactors& f, const LateralJoint& j, const JointStrengths& s,
              const ShearChoice& choice, const TimberModeConstants& c,
              FastenerDesignResult& result, TimberJointMemo* memo, bool keep_modes,
              bool keeps_thread, bool renewed, int thread_index, bool held_constants = false) {
    if (memo && keep_modes)
        timber_timber_characteristic(j, s, c, result, memo->modes, true);
    else
        timber_timber_characteristic(j, s, c, result);
    if (memo && memo->design_known && same_factors(memo->factors, f)) {
        // The fields the routine writes: all of them, or the five of a side member without
        // design embedment strength.
        if (!(std::fabs(memo->fh1_d) < 0.00001)) {
            result.equation_rd = memo->equation_rd;
            result.thickness_factor = memo->thickness_factor;
            result.beta = memo->beta;
        }
        result.my_rd = memo->my_rd;
        result.fu_k = memo->fu_k;
        result.fh1_d = memo->fh1_d;
        result.fh2_d = memo->fh2_d;
        result.fv_rd = memo->fv_rd;
        if (keeps_thread && renewed) keep_thread_timber_joint(*memo, j, thread_index);
        return 0;
    }
    int code = 0;
    if (!memo) {
        code = timber_timber_design(f, j, s, choice, design_constants(f, j, s.my, choice), &result);
    } else {
        // The memo keeps the constants for the fasteners of a group that take its joint; where
        // it held them (held_constants) they are the joint's with other factors at most.
        TimberDesignConstants& c = memo->design_constants;
        if (!held_constants || !same_factors(c.factors, f))
            c = design_constants(f, j, s.my, choice);
        assert(same_design_constants(c, design_constants(f, j, s.my, choice)));
        code = timber_timber_design(f, j, s, choice, c, &result);
    }
    if (memo && memo->known) {
        memo->design_known = true;
        memo->factors = f;
        memo->equation_rd = result.equation_rd;
        memo->thickness_factor = result.thickness_factor;
        memo->my_rd = result.my_rd;
        memo->fu_k = result.fu_k;
        memo->fh1_d = result.fh1_d;
        memo->fh2_d = result.fh2_d;
        memo->beta = result.beta;
        memo->fv_rd = result.fv_rd;
        if (keeps_thread) keep_thread_timber_joint(*memo, j, thread_index);
    }
    return code;
}

} // namespace

int lateral_capacity_timber_timber_both(const LateralDesignFactors& f, const LateralJoint& j,
                                        FastenerDesignResult& result, TimberJointMemo* memo,
                                        bool keep_modes, bool one_joint) {
    // One choice of the equations for both routines. Each routine on its own lists the
    // penetration messages of that choice, so they are listed twice, as before. Neither the
    // choice nor the yield moment reads the force angles; the embedment strengths read them
    // unless the nail rule gives them.
    JointStrengths s;
    ShearChoice choice;
    // Where the memo does not hold the joint, the thread's may (index: its slot, -1 none); what
    // this call changes in the memo is kept there again. Only a memo that did not hold the joint
    // is kept there (the later calls through the same memo, the fasteners of a group, find it in
    // the memo).
    int thread_index = -1;
    bool renewed = false;
    // Every call through a memo leaves it holding that call's joint but the angles or not knowing
    // one (a fresh memo, or messages it could not keep): with one joint only, knowing is holding.
    assert(!memo || !one_joint || memo->known == memo_holds(*memo, j));
    const bool keeps_thread = memo && !(one_joint ? memo->known : memo_holds(*memo, j));
    bool held = memo && !keeps_thread;
    if (keeps_thread) {
        if (const TimberJointMemo* kept = thread_timber_joint(j, &thread_index)) {
            *memo = *kept;
            held = true;
        }
    }
    if (held) {
        renewed = held_strengths(*memo, j.angle1, j.angle2, &j, s, choice);
    } else {
        // The memo keeps the form of the embedment strengths, which they are taken from.
        if (memo) memo->form = joint_embedment_form(j);
        s = joint_strengths(j, memo ? &memo->form : nullptr);
        const CheckMessageMark mark = check_messages_mark();
        choice = shear_choice(j);
        const CheckMessageMark end = check_messages_mark();
        if (memo) memo->known = check_messages_since(mark, memo->messages);
        check_messages_list_again(mark, end);
        if (memo) {
            memo->design_known = false;
            memo->joint = j;
            memo->joint.user1 = memo->joint.user2 = nullptr;
            memo->user1.keep(j.user1);
            memo->user2.keep(j.user2);
            memo->fh1 = s.fh1;
            memo->fh2 = s.fh2;
            memo->embedment_code = s.embedment_code;
            memo->my = s.my;
            memo->parallel = s.parallel;
            memo->reads_angles = embedment_strengths_read_angles(memo->form);
            memo->shear = choice.shear;
            memo->t2 = choice.t2;
            renewed = true;
        }
    }
    if (!memo) return both_routines(f, j, s, choice, mode_constants(j, choice), result, nullptr,
                                    keep_modes, false, false, -1);
    // The memo keeps the constants for the fasteners of a group that take its joint.
    memo->constants = mode_constants(j, choice);
    return both_routines(f, j, s, choice, memo->constants, result, memo, keep_modes, keeps_thread,
                         renewed, thread_index);
}

bool timber_joint_memo_holds(const TimberJointMemo& memo, const LateralJoint& joint) {
    return memo_holds(memo, joint);
}

int lateral_capacity_timber_timber_held(const LateralDesignFactors& f, double alpha1,
                                        double alpha2, FastenerDesignResult& result,
                                        TimberJointMemo& memo) {
    assert(memo.known && timber_joint_memo_by_angles(memo));
    JointStrengths s;
    ShearChoice choice;
    held_strengths(memo, alpha1, alpha2, nullptr, s, choice);
    // The memo's joint is the caller's now, angles included, but for the user values, which only
    // the embedment strengths read (through the kept form or the kept values).
    // The constants of the joint held, which the call that left the memo knowing it set (a
    // group's memo lives for one combination: the annex and the design situation stay).
    assert(same_constants(memo.constants, mode_constants(memo.joint, choice)));
    return both_routines(f, memo.joint, s, choice, memo.constants, result, &memo, false, false,
                         false, -1, memo.design_constants.known);
}

void lateral_capacity_timber_timber_share(const TimberJointMemo& memo, double df,
                                          FastenerDesignResult& result) {
    const TimberCharacteristicModes& m = memo.modes;
    const TimberModeConstants c = mode_constants(m);
    ModeValue embedment[2];
    double divided[2];
    if (m.designable) {
        embedment_modes(m.shear, m.fh1, m.beta, m.t1, m.t2, m.d, df, embedment);
        divided[0] = divided_mode(c, embedment[0]);
        divided[1] = divided_mode(c, embedment[1]);
    }
    write_governing_mode(m, c, embedment, divided, true, result);
}
