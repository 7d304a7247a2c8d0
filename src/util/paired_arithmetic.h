// Two independent quotients or roots formed by one packed instruction. Each element is rounded
// exactly as the scalar operation rounds it (IEEE division and square root are correctly rounded
// per element, and nothing here may be contracted into a multiply-add), so a pair gives the bits
// of the two scalar operations; it only lets a chain of divisions and roots wait half as long.
#pragma once

#include <emmintrin.h>

// out[0] = n0 / d0, out[1] = n1 / d1.
[[gnu::always_inline]] inline void divide_pair(double n0, double d0, double n1, double d1,
                                               double* out) {
    _mm_storeu_pd(out, _mm_div_pd(_mm_set_pd(n1, n0), _mm_set_pd(d1, d0)));
}

// out[0] = root(x0), out[1] = root(x1), where root(x) = sqrt(x) for x > 0 and 0 for every other
// x (0, negative, NaN).
[[gnu::always_inline]] inline void root_pair(double x0, double x1, double* out) {
    const __m128d x = _mm_set_pd(x1, x0);
    _mm_storeu_pd(out, _mm_and_pd(_mm_cmpgt_pd(x, _mm_setzero_pd()), _mm_sqrt_pd(x)));
}
