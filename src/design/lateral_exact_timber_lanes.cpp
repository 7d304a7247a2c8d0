// Timber-to-timber joints of a group's fasteners two at a time: the embedment strengths, the
// characteristic modes and the design-value modes of both fasteners formed side by side, every
// quotient, root and product of the two one packed operation that rounds each element as the
// fastener's own scalar operation (nothing contracted, nothing reordered). A pair that leaves the
// commonest road anywhere (an angle the same for both members, a member or mode without capacity,
// unusable factors) is designed fastener by fastener by timber_joint_capacity. The values every
// design of the joint writes alike are written once into a lane (timber_joint_lanes_start).
#include "design/lateral_exact_timber.h"

#include "design/johansen_modes.h"
#include "design/partial_factors.h"

#include <bit>
#include <emmintrin.h>
#include <math.h>

namespace {

constexpr int N = TIMBER_JOINT_LANES;
static_assert(N == 2, "the lanes' values are formed as pairs");

using Mask = long long __attribute__((vector_size(16)));

// capacity_or_zero of both elements: v where |v| < 1e300 (never for NaN), else 0.
[[gnu::always_inline]] inline ModePair capacities_or_zero(ModePair v) {
    const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), v);
    return _mm_and_pd(_mm_cmplt_pd(magnitude, _mm_set1_pd(1e300)), v);
}

// capacity_or_zero of one value, by the same comparison without a branch.
[[gnu::always_inline]] inline double capacity_of(double v) {
    const __m128d x = _mm_set_sd(v);
    const __m128d keep = _mm_cmplt_sd(_mm_andnot_pd(_mm_set1_pd(-0.0), x), _mm_set_sd(1e300));
    return _mm_cvtsd_f64(_mm_and_pd(keep, x));
}

// The two bits of a mask of both elements (bit l: element l).
[[gnu::always_inline]] inline int bits(Mask m) {
    return _mm_movemask_pd(_mm_castsi128_pd(__m128i(m)));
}

// Both fasteners' embedment strengths (embedment_strengths_at's road of two members by the angle
// at two angles): the sane values of each member of both fasteners, member by member.
struct LaneStrengths {
    ModePair fh1, fh2;
};
[[gnu::always_inline]] inline LaneStrengths lane_strengths(const EmbedmentAngleForm& form,
                                                           const double* alpha1,
                                                           const double* alpha2) {
    double s1[N], c1[N], s2[N], c2[N];
    for (int l = 0; l < N; ++l) {
        ::sincos(alpha1[l], &s1[l], &c1[l]);
        ::sincos(alpha2[l], &s2[l], &c2[l]);
    }
    const ModePair sin1 = {s1[0], s1[1]}, cos1 = {c1[0], c1[1]};
    const ModePair sin2 = {s2[0], s2[1]}, cos2 = {c2[0], c2[1]};
    const ModePair k1 = {form.member1.k90, form.member1.k90};
    const ModePair k2 = {form.member2.k90, form.member2.k90};
    const ModePair v1 = {form.member1.value, form.member1.value};
    const ModePair v2 = {form.member2.value, form.member2.value};
    const ModePair q1 = v1 / (k1 * sin1 * sin1 + cos1 * cos1);
    const ModePair q2 = v2 / (k2 * sin2 * sin2 + cos2 * cos2);
    // sane: a finite positive value, else 0 (NaN fails both comparisons).
    const ModePair inf = {HUGE_VAL, HUGE_VAL};
    const ModePair zero = {};
    return {_mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(q1, zero), _mm_cmplt_pd(q1, inf)), q1),
            _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(q2, zero), _mm_cmplt_pd(q2, inf)), q2)};
}

// The check code of a fastener's strengths as embedment_strengths_at sets it.
[[gnu::always_inline]] inline int strength_code(double fh1, double fh2) {
    int code = 0;
    if (fh1 <= 0.001) code = EMBEDMENT_SIDE_MISSING;
    if (fh2 <= 0.001) code = EMBEDMENT_MAIN_MISSING;
    return code;
}

// Both fasteners of a joint of SHEAR shear planes at the strengths s, as timber_joint_capacity
// designs each, where both design-value routines form their modes (and so every strength is
// positive): else false, nothing written.
template <int SHEAR>
[[gnu::always_inline]] inline bool lanes_designed(const TimberJoint& t, const LaneStrengths& s,
                                                  FastenerDesignResult* const* results,
                                                  JohansenModes* m) {
    // m may be null: the modes are kept only where a rope share is taken off them.
    const TimberModeConstants& c = t.modes;
    const TimberDesignConstants& dc = t.design;
    const LateralDesignFactors& f = t.factors;
    const LateralJoint& j = t.joint;
    // The design-value strengths first: where they leave a fastener without its modes, the pair
    // is designed fastener by fastener.
    const ModePair fh1_d =
        capacities_or_zero(s.fh1 * ModePair{f.kmod1, f.kmod1} / ModePair{f.gamma1, f.gamma1});
    const ModePair fh2_d =
        capacities_or_zero(s.fh2 * ModePair{f.kmod2, f.kmod2} / ModePair{f.gamma2, f.gamma2});
    // !(|fh1_d| < 0.00001) and fh2_d usable (positive; it is finite).
    const Mask small = _mm_castpd_si128(
        _mm_cmplt_pd(_mm_andnot_pd(_mm_set1_pd(-0.0), fh1_d), _mm_set1_pd(0.00001)));
    if (bits(small) != 0 || bits(fh2_d > ModePair{}) != 3) return false;

    // The characteristic modes with each fastener's rope share.
    const ModePair beta = s.fh2 / s.fh1;
    const ModePair df = {results[0]->rope_share, results[1]->rope_share};
    ModeOf<ModePair> modes[6];
    constexpr int count = SHEAR == 1 ? 6 : 4;
    if constexpr (SHEAR == 1)
        johansen_single_shear(s.fh1, beta, c.t1, c.t2, c.d, t.my, df, modes);
    else
        johansen_double_shear(s.fh1, beta, c.t1, c.t2, c.d, t.my, df, modes);
    ModePair divided[count];
#pragma GCC unroll 6
    for (int i = 0; i < count; ++i)
        divided[i] = modes[i].value / c.divisor[modes[i].divisor_kind];

    // The design-value modes.
    const ModePair beta_d = fh2_d / fh1_d;
    ModeOf<ModePair> design[6];
    if constexpr (SHEAR == 1)
        johansen_single_shear(fh1_d, beta_d, j.t1, t.t2, dc.d, dc.my, ModePair{}, design);
    else
        johansen_double_shear(fh1_d, beta_d, j.t1, t.t2, dc.d, dc.my, ModePair{}, design);

#pragma GCC unroll 2
    for (int l = 0; l < N; ++l) {
        if (m) {
            JohansenModes& ml = m[l];
            ml.designable = true;
            ml.count = count;
            ml.fh1 = s.fh1[l];
            ml.beta = beta[l];
#pragma GCC unroll 6
            for (int i = 0; i < count; ++i) {
                ml.modes[i] = {modes[i].code, modes[i].value[l], modes[i].divisor_kind};
                ml.divided[i] = divided[i][l];
            }
        }
        // The governing characteristic mode (write_governing_mode): the modes in turn, a later one
        // replacing the one kept only where it is smaller.
        double best = divided[0][l];
        int code = modes[0].code;
        double back = c.back[modes[0].divisor_kind];
#pragma GCC unroll 6
        for (int i = 1; i < count; ++i) {
            if (divided[i][l] < best) {
                best = divided[i][l];
                code = modes[i].code;
                back = c.back[modes[i].divisor_kind];
            }
        }
        double capacity = capacity_of(best * back);
        capacity *= c.factor;
        FastenerDesignResult& r = *results[l];
        const double fh1 = s.fh1[l], fh2 = s.fh2[l];
        r.message_code = strength_code(fh1, fh2);
        r.gamma_m = c.gamma_by_mode ? gamma_m_for_failure_mode(code) : c.gamma_m;
        r.equation_rk = code;
        r.fv_rk = capacity_of(capacity);
        r.fh1_k = fh1;
        r.fh2_k = fh2;
        // The governing design-value mode (smallest_mode).
        double smallest = design[0].value[l];
        int code_d = design[0].code;
#pragma GCC unroll 6
        for (int i = 1; i < count; ++i) {
            if (design[i].value[l] < smallest) {
                smallest = design[i].value[l];
                code_d = design[i].code;
            }
        }
        double capacity_d = capacity_of(smallest);
        capacity_d *= dc.factor;
        r.equation_rd = code_d;
        r.fh1_d = fh1_d[l];
        r.fh2_d = fh2_d[l];
        r.beta = beta_d[l];
        r.fv_rd = capacity_of(capacity_d);
    }
    return true;
}

} // namespace

void timber_joint_lanes_start(const TimberJoint& t, FastenerDesignResult& r) {
    // As write_characteristic and write_design write them: the characteristic routine writes
    // each on every road, the design-value routine thickness_factor, fu_k and my_rd alike.
    r.thickness_factor = 1.0;
    r.my_rk = t.my;
    r.fu_k = t.joint.fu;
    r.k90 = t.parallel.k90_2;
    r.fh0_k = t.parallel.fh0_2;
    r.k90_side = t.parallel.k90_1;
    r.fh0_k_side = t.parallel.fh0_1;
    r.my_rd = t.design.my;
}

void timber_joint_capacity_lanes(const TimberJoint& t, const double* alpha1, const double* alpha2,
                                 FastenerDesignResult* const* results, JohansenModes* modes) {
    const EmbedmentAngleForm& form = t.form;
    const auto differ = [](double a, double b) {
        return std::bit_cast<unsigned long long>(a) != std::bit_cast<unsigned long long>(b);
    };
    // The commonest road: two members by the angle at two angles each, every strength positive,
    // both routines forming their modes.
    if (t.reads_angles && form.valid && form.member1.by_angle && form.member2.by_angle &&
        differ(alpha1[0], alpha2[0]) && differ(alpha1[1], alpha2[1]) && t.modes.designable &&
        t.design.factors_ok && t.design.designable &&
        (t.modes.shear == 1 || t.modes.shear == 2)) {
        // A strength of 0 leaves a design-value strength of 0, which lanes_designed declines.
        const LaneStrengths s = lane_strengths(form, alpha1, alpha2);
        if (t.modes.shear == 1 ? lanes_designed<1>(t, s, results, modes)
                               : lanes_designed<2>(t, s, results, modes))
            return;
    }
    for (int l = 0; l < N; ++l) {
        const JohansenModes m = timber_joint_capacity(t, alpha1[l], alpha2[l], *results[l]);
        if (modes) modes[l] = m;
    }
}
