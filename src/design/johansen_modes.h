// The Johansen failure modes of a timber-to-timber joint, of one fastener (double) or of two
// fasteners of one joint side by side (ModePair: element l is fastener l). Each mode is formed by
// the same products, sums, quotients and roots in the same order for both value types; packed
// arithmetic rounds every element as the scalar operation rounds it and nothing is contracted
// into a multiply-add, so a pair's element has the bits of the fastener formed alone.
#pragma once

#include "design/lateral_exact_timber.h"
#include "util/paired_arithmetic.h"

#include <cmath>
#include <type_traits>

// Two doubles in one register with the ordinary operators, element by element.
using ModePair = double __attribute__((vector_size(16)));

// A mode of value type V: its equation code, value (N) and divisor kind (0: embedment, 1: mixed,
// 2: yield).
template <class V> struct ModeOf {
    int code;
    V value;
    int divisor_kind;
};

namespace johansen_detail {

// sqrt(x) for x > 0, 0 for every other x (0, negative, NaN).
inline double root(double x) {
    return x > 0 ? std::sqrt(x) : 0.0;
}
inline ModePair root(ModePair x) {
    return _mm_and_pd(_mm_cmpgt_pd(x, _mm_setzero_pd()), _mm_sqrt_pd(x));
}

// q[0] = n0 / d0, q[1] = n1 / d1: of one fastener in one packed division, of a pair in one each.
inline void divide_two(double n0, double d0, double n1, double d1, double* q) {
    divide_pair(n0, d0, n1, d1, q);
}
inline void divide_two(ModePair n0, ModePair d0, ModePair n1, ModePair d1, ModePair* q) {
    q[0] = n0 / d0;
    q[1] = n1 / d1;
}

// r[0] = root(x0), r[1] = root(x1), as divide_two.
inline void root_two(double x0, double x1, double* r) {
    root_pair(x0, x1, r);
}
inline void root_two(ModePair x0, ModePair x1, ModePair* r) {
    r[0] = root(x0);
    r[1] = root(x1);
}

} // namespace johansen_detail

// The two embedment modes, the only ones the rope share df is taken off: EN 1995-1-1 eq. (8.6)
// (a), (b) in single shear, eq. (8.7) (g), (h) in double shear; f_h,1 in N/mm², t and d in mm,
// df in N; N.
template <class V, class M>
[[gnu::always_inline]] inline void johansen_embedment_modes(int shear, V fh1, V beta, double t1,
                                                            double t2, double d,
                                                            std::type_identity_t<V> df, M* out) {
    if (shear == 1) {
        out[0] = {1, fh1 * t1 * d - df, 0};
        out[1] = {2, beta * fh1 * t2 * d - df, 0};
    } else {
        out[0] = {7, fh1 * t1 * d - df, 0};
        out[1] = {8, 0.5 * beta * fh1 * t2 * d - df, 0};
    }
}

// EN 1995-1-1 eq. (8.6) (a)-(f) without the factors 1.05 / 1.15 and without F_ax,Rk/4; f_h,1 in
// N/mm², t and d in mm, M_y in Nmm, df in N; N.
template <class V, class M>
[[gnu::always_inline]] inline int johansen_single_shear(V fh1, V beta, double t1, double t2,
                                                        double d, double my,
                                                        std::type_identity_t<V> df, M* out) {
    using johansen_detail::root;
    const double r = t2 / t1;
    johansen_embedment_modes(1, fh1, beta, t1, t2, d, df, out);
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

// EN 1995-1-1 eq. (8.7) (g), (h), (j), (k) without the factors and without F_ax,Rk/4; units as
// above; N. Inline in both routines of every dowel or bolt in two shear planes (the modes stay
// in registers).
template <class V, class M>
[[gnu::always_inline]] inline int johansen_double_shear(V fh1, V beta, double t1, double t2,
                                                        double d, double my,
                                                        std::type_identity_t<V> df, M* out) {
    using johansen_detail::root;
    johansen_embedment_modes(2, fh1, beta, t1, t2, d, df, out);
    // (j) fh1 t1 d / (2 + beta) (root(2 beta (1 + beta) + 4 beta (2 + beta) my / (fh1 d t1²)) -
    // beta) (k) root(2 beta / (1 + beta)) root(2 my fh1 d) with the independent quotients and roots
    // two at a time (the same bits as one by one).
    V q[2], r[2];
    johansen_detail::divide_two(fh1 * t1 * d, 2 + beta, 2 * beta, 1 + beta, q);
    johansen_detail::root_two(
        2 * beta * (1 + beta) + 4 * beta * (2 + beta) * my / (fh1 * d * t1 * t1), q[1], r);
    out[2] = {9, q[0] * (r[0] - beta), 1};
    out[3] = {10, r[1] * root(2 * my * fh1 * d), 2};
    return 4;
}

// The modes of a joint in one shear plane (shear 1, EN 1995-1-1 eq. (8.6)) or two (eq. (8.7)), as
// johansen_single_shear and johansen_double_shear form them; their count.
template <class V, class M>
[[gnu::always_inline]] inline int johansen_modes(int shear, V fh1, V beta, double t1, double t2,
                                                 double d, double my, std::type_identity_t<V> df,
                                                 M* out) {
    return shear == 1 ? johansen_single_shear(fh1, beta, t1, t2, d, my, df, out)
                      : johansen_double_shear(fh1, beta, t1, t2, d, my, df, out);
}

// The index of the smallest of count modes (count >= 1; value(i): the value of mode i), the
// modes taken in turn and a later one replacing the one kept only where it is smaller.
template <class Value> [[gnu::always_inline]] inline int smallest_mode(int count, Value value) {
    int best = 0;
    for (int i = 1; i < count; ++i)
        if (value(i) < value(best)) best = i;
    return best;
}
