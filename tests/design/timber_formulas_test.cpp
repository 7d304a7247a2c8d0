// General timber-design formulas, checked by hand.
#include "design/design_case.h"
#include "design/timber_formulas.h"
#include "materials/material_codes.h"
#include "util/program_state.h"

#include "../materials/design_code.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class TimberFormulas : public DesignCodeTest {};

// EN 1995-1-1 Table 8.1 for d = 4: a1 >= 14 d: 1.0; 10 d: 0.85; 7 d: 0.7; 4 d: 0.5 predrilled,
// 0.7 * 4/7 = 0.4 not predrilled; 12 d: 0.85 + 0.15 * 2/4 = 0.925.
TEST_F(TimberFormulas, NailRowExponent) {
    struct Row {
        double a1;
        int predrilled;
        double k;
    };
    const Row rows[] = {{60, 0, 1.0},  {56, 0, 0.85 + 0.15}, {48, 0, 0.925},
                        {40, 0, 0.85}, {28, 0, 0.7},         {16, 1, 0.5},
                        {16, 0, 0.4},  {8, 1, 0.25},         {22, 1, 0.6}};
    for (const Row& r : rows)
        EXPECT_NEAR(r.k, nail_row_exponent(4, r.a1, r.predrilled), 1e-12) << r.a1;
    EXPECT_EQ(-1.0, nail_row_exponent(0, 10, 0));
}

// DIN 1052:2008 eq. (212): n = 4, d = 12, a1 = 60, a3 = 84: 4^0.9 (60*84/(50*144))^0.25 =
// 3.4822 * 0.91469 = 3.1851 along the grain; at 90 degrees n.
TEST_F(TimberFormulas, EffectiveNumberDowels) {
    EXPECT_NEAR(3.1851, effective_number_dowels_din(12, 4, 60, 84, 0), 1e-3);
    EXPECT_DOUBLE_EQ(4.0, effective_number_dowels_din(12, 4, 60, 84, 90));
    EXPECT_DOUBLE_EQ(1.0, effective_number_dowels_din(12, 1, 60, 84, 0));
    EXPECT_NEAR(std::pow(5, 0.9), group_exponent(5), 1e-12);
    EXPECT_DOUBLE_EQ(1.5, group_exponent(1.5));
}

// EN 1995-1-1 6.1.5: softwood, l1 >= 2h: k_c,90 = 1.25; b = 100, l = 120, overhangs 50 and 10:
// A = 100 (120 + 30 + 30) + 100 (120 + 30 + 10) = 34000 mm²; 1.25 * 2.5 * 34000 = 106250 N.
TEST_F(TimberFormulas, CompressionPerpendicular) {
    // family, l1, h, e, f, l, b, n, f_c90
    const CompressionPerpArea two{0, 500, 200, 50, 10, 120, 100, 2, 2.5};
    EXPECT_NEAR(106250, compression_perp_capacity(two), 1e-6);
    // Three loaded areas: + 60 * 100; l1 < 2h: k = 1.
    const CompressionPerpArea three{0, 300, 200, 50, 10, 120, 100, 3, 2.5};
    EXPECT_NEAR(2.5 * 40000, compression_perp_capacity(three), 1e-6);
    use_code(Code::EC5);
    EXPECT_DOUBLE_EQ(1.0, compression_perp_share(current_design_code(), two, 1, 1));
    use_code(Code::DIN1052);
    EXPECT_NEAR(106250.0 / (106250 + 50000),
                compression_perp_share(current_design_code(), two, 1000, 50), 1e-12);
    // Utilisation with the same k A = 106250 N, l = 1, m = 0.5, o = 50000:
    // Q = 50000 / (25000 + 106250) = 0.380952; Q / o = 7.61905e-6.
    double q = 0;
    EXPECT_NEAR(0.380952 / 50000, compression_perp_utilisation(two, 1, 0.5, 50000, &q), 1e-11);
    EXPECT_NEAR(0.380952, q, 1e-6);
    EXPECT_EQ(-1.0, compression_perp_utilisation(two, 1, 0.5, 0, &q));
    CompressionPerpArea no_strength = two;
    no_strength.f_c90 = 0;
    EXPECT_EQ(-1.0, compression_perp_utilisation(no_strength, 1, 0, 50000, nullptr));
    EXPECT_DOUBLE_EQ(0.75, notch_depth_reduction(current_design_code(), 60, 100, 0));
    EXPECT_DOUBLE_EQ(1.0, notch_depth_reduction(current_design_code(), 50, 100, 1));
}

// Two equal spans of 4 m, line load 5 (kN/m given as N/mm * 1000): end B = 0.375, A = 0.354166.
TEST_F(TimberFormulas, ContinuousBeam) {
    // |g| a e / L + h + B l_s u q / 1000 + l_s q (w - u) / 1000 A.
    const double end = continuous_beam_end_reaction(0, 8000, 4000, 0, 5, 0, 0, 1, 1);
    EXPECT_NEAR(0.375 * 4000 * 5 / 1000, end, 1e-9);
    const double inner = continuous_beam_inner_reaction(0, 8000, 4000, 0, 5, 0, 0, 1, 2);
    EXPECT_NEAR(1.25 * 4000 * 5 / 1000 + 4000 * 5 * 1.0 / 1000 * 0.625, inner, 1e-9);
    // Eight spans: A = 0.0546333 * 8 at the end support.
    EXPECT_NEAR(0.4 * 20 + 20 * 0.0546333 * 8,
                continuous_beam_end_reaction(0, 32000, 4000, 0, 5, 0, 0, 1, 2), 1e-9);
    EXPECT_EQ(-1.0, continuous_beam_end_reaction(0, 8000, 0, 0, 5, 0, 0, 1, 1));
}

// EN 1995-1-1 eq. (7.5): l = 4 m, EI = 2e6 Nm²/m, m = 50 kg/m²: pi/32 * sqrt(40000) = 19.635 Hz.
TEST_F(TimberFormulas, FloorFrequency) {
    EXPECT_NEAR(19.635, floor_frequency_one_way(4, 2e6, 50), 1e-3);
    EXPECT_NEAR(19.635 * std::sqrt(1 + 1e5 * 256 / (1296 * 2e6)),
                floor_frequency_two_way(4, 6, 2e6, 1e5, 50), 1e-3);
    EXPECT_EQ(-1.0, floor_frequency_one_way(4, 2e6, 0));
}

TEST_F(TimberFormulas, AngleAndSmallHelpers) {
    EXPECT_NEAR(24.0, strength_at_angle(0, 24, 2.5, 4), 1e-12);
    EXPECT_NEAR(5.0, strength_at_angle(M_PI / 2, 24, 2.5, 4), 1e-9);
    EXPECT_EQ(0.0, strength_at_angle(0.3, 24, 0, 4));
    EXPECT_NEAR(1.0, interpolation_over_angle(2, 1, 1, 0), 1e-12);
    EXPECT_EQ(1e-7, interpolation_over_angle(2, 0, 1, 0.5));
    EXPECT_DOUBLE_EQ(13, bolt_hole_diameter(12));
    EXPECT_DOUBLE_EQ(22, bolt_hole_diameter(20));
    EXPECT_DOUBLE_EQ(30, bolt_hole_diameter(27));
    EXPECT_DOUBLE_EQ(150, limit_by_ratio(0.5));
    EXPECT_DOUBLE_EQ(80, limit_by_ratio(2));
    EXPECT_DOUBLE_EQ(-1, limit_by_ratio(5));
    EXPECT_DOUBLE_EQ(-1, limit_by_ratio(NAN));
    EXPECT_NEAR(0.9225, piecewise_linear_factor(0.15), 1e-12);
    EXPECT_DOUBLE_EQ(2.0, piecewise_linear_factor(0.95));
    EXPECT_NEAR(1.55743, ratio_polynomial(0, 1), 1e-12);
    EXPECT_EQ(-1.0, ratio_polynomial(1, 0));
    EXPECT_DOUBLE_EQ(1.45, torsion_shape_factor(0, 100, 300));
    EXPECT_DOUBLE_EQ(1.2, torsion_shape_factor(1, 100, 300));
    EXPECT_DOUBLE_EQ(4, factor_by_value(200));
    EXPECT_DOUBLE_EQ(2.75, factor_by_value(500));
    EXPECT_DOUBLE_EQ(1.0, root_450_factor(300));
    EXPECT_NEAR(std::sqrt(0.5), root_450_factor(900), 1e-12);
    double p = 0;
    EXPECT_DOUBLE_EQ(0.5, utilisation_percent(-40, 80, 100, &p));
    EXPECT_DOUBLE_EQ(50, p);
    EXPECT_EQ(-1.0, utilisation_percent(1, 0, 1, &p));
}

// The axial stage alone: smooth nail d 4, d_k 8, t1 40, t2 100 (penetration 60 of a 100 mm nail)
// under an annex: 548.8 N (see the axial tests); with the kN flag 0.5488 kN.
TEST_F(TimberFormulas, AxialStandalone) {
    reset_program_state(g_state);
    use_code(Code::EC5);
    FastenerCalcRecord r;
    r.design_code = current_design_code();
    r.type = NAIL;
    r.d = 4;
    r.length = 100;
    r.head_diameter = 8;
    r.shear_planes = 1;
    r.side_grade = r.main_grade = 5;
    r.t1 = 40;
    r.t2 = 100;
    r.axis_angle = 90;
    r.gamma_m_side = r.gamma_m_main = 1.3;
    r.kmod = 0.8;
    r.fu_k = 600;
    FastenerDesignResult res;
    res.fv_rk = 5;
    CheckMessageLists messages;
    axial_capacity_standalone(r, res, messages);
    EXPECT_NEAR(548.8, res.fax_rk, 0.1);
    EXPECT_NEAR(0.8 * 548.8 / 1.3, res.fax_rd, 0.1);
    EXPECT_EQ(0.0, res.fv_rk);
    r.kn_flag = 1;
    axial_capacity_standalone(r, res, messages);
    EXPECT_NEAR(0.5488, res.fax_rk, 1e-4);
}

} // namespace

namespace {

TEST_F(TimberFormulas, SmallestOfThreeAndFactors) {
    use_code(Code::DIN1052);
    int i = -1;
    // A = 100 * 2 / 4 = 50, U = 3 * min(5, 10) * 2 * 1 = 30, W = 35 * 9 * 10 * 2 / 100 = 63.
    SmallestOfThree three;
    EXPECT_DOUBLE_EQ(30, smallest_of_three_a(current_design_code(),
                                             SmallestOfThreeArgs{100, 10, 5, 3, 2, 1, 4, 100, 0, 0},
                                             &three));
    EXPECT_EQ(1, three.index);
    EXPECT_DOUBLE_EQ(50, three.values[0]);
    EXPECT_DOUBLE_EQ(30, three.values[1]);
    EXPECT_DOUBLE_EQ(63, three.values[2]);
    const SmallestOfThreeArgs no_h{1, 1, 1, 1, 1, 1, 0, 1, 0, 0};
    EXPECT_EQ(-1.0, smallest_of_three_a(current_design_code(), no_h, nullptr));
    // O = 10 / 5 = 2, H = 1 * 2 * 3 = 6, M = 20 * 1 * 2 * 3 / 4 = 30.
    EXPECT_DOUBLE_EQ(2, smallest_of_three_b(10, 3, 1, 2, 5, 4, &i, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, i);
    // a e / (0.75 b) = 0.75 / 0.75 = 1, a e² / c = 0: 1 / sqrt(2).
    EXPECT_NEAR(1 / std::sqrt(2.0), interaction_factor_limited(1, 1, 1e9, 0.75), 1e-9);
    EXPECT_NEAR(1 / std::sqrt(1.25), interaction_factor(1, 1, 1e9, 0.75), 1e-9);
    double alpha = 0, beta = 0;
    // a 200, b 50, c 20: alpha = 0.9, beta = 130 / 180; beta (2 (1 - beta)² + 1)(2 - alpha).
    const double b = 130.0 / 180.0;
    EXPECT_NEAR(b * (2 * (1 - b) * (1 - b) + 1) * 1.1, notch_terms(200, 50, 20, &alpha, &beta),
                1e-12);
    EXPECT_DOUBLE_EQ(0.9, alpha);
    EXPECT_EQ(-1.0, notch_terms(20, 1, 20, nullptr, nullptr));
    double e = 0;
    EXPECT_DOUBLE_EQ(0.5 * 10, cubic_term(2, 1, 10, &e));
    EXPECT_DOUBLE_EQ(0.5, e);
    EXPECT_DOUBLE_EQ(0.5 * 1.3 * 10, cubic_term_complement(2, 1, 10, &e));
    EXPECT_DOUBLE_EQ(2, mean_or_weighted(0, 1, 3));
    EXPECT_DOUBLE_EQ(0.353 + 1.5, mean_or_weighted(1, 1, 3));
    EXPECT_DOUBLE_EQ(-1, mean_or_weighted(2, 1, 3));
    EXPECT_DOUBLE_EQ(2.5, smaller_with_allowance(1, 1, 3, 10));
    EXPECT_DOUBLE_EQ(1, reduction_beyond(10, 2, 3));
    EXPECT_DOUBLE_EQ((1 - 2.0 * 6 / 40) * 2.5, reduction_beyond(10, 4, 2));
    EXPECT_EQ(3, flags_by_fastener_type(0));
    EXPECT_EQ(3, flags_by_fastener_type(46));
    EXPECT_EQ(0, flags_by_fastener_type(29));
    EXPECT_EQ(0, flags_by_fastener_type(-1));
    EXPECT_EQ(1, spacing_test_a(10, 5, 5, 40));
    EXPECT_EQ(0, spacing_test_a(11, 5, 5, 40));
    EXPECT_EQ(1, spacing_test_b(50, 10, 10));
}

} // namespace

namespace {

// The closed forms with small numbers worked by hand.
TEST_F(TimberFormulas, ClosedFormulas) {
    // (2*10 + 10*2 + 2*10 + 10*3) * 4 / 8 / 100 * 5 = 90 * 4 / 8 / 100 * 5 = 2.25.
    EXPECT_DOUBLE_EQ(2.25, closed_formula_a(10, 2, 3, 4, 8, 5, 10));
    // 40 / 4 / 5 * 3 / 2 = 3.
    EXPECT_DOUBLE_EQ(3.0, closed_formula_b(2, 3, 4, 5, 40));
    // (2 + 64 / 4) * 2/3 * 3 / 2 / 4 = 18 * 2 / 8 = 4.5.
    EXPECT_DOUBLE_EQ(4.5, closed_formula_c(2, 4, 3, 2, 4));
    // 2 * 4 * 3 / 2 * 6 / 1.2 / 1 / 2 / 5 = 72 / 1.2 / 10 = 6.
    EXPECT_NEAR(6.0, closed_formula_d(2, 3, 4, 6, 1, 2, 5), 1e-12);
    // Zero divisors give -1, never infinity.
    EXPECT_EQ(-1.0, closed_formula_a(10, 2, 3, 4, 0, 5, 10));
    EXPECT_EQ(-1.0, closed_formula_a(10, 2, 3, 4, 8, 5, 0));
    EXPECT_EQ(-1.0, closed_formula_b(0, 3, 4, 5, 40));
    EXPECT_EQ(-1.0, closed_formula_c(2, 4, 3, 0, 4));
    EXPECT_EQ(-1.0, closed_formula_d(2, 3, 4, 6, 1, 2, 0));

    // flag 0: 10 + (100 - 2 * 3 * (10 - 4)) / 5 / 2 = 10 + 64 / 10 = 16.4.
    EXPECT_DOUBLE_EQ(16.4, effective_value_limited(0, 10, 4, 100, 2, 3, 5));
    // flag 1: min(2 * 10, 10 + 50 / 5 / 2) = 15; with c = 300 the limit 2 a = 20 holds.
    EXPECT_DOUBLE_EQ(15.0, effective_value_limited(1, 10, 4, 50, 2, 3, 5));
    EXPECT_DOUBLE_EQ(20.0, effective_value_limited(1, 10, 4, 300, 2, 3, 5));
    EXPECT_EQ(-1.0, effective_value_limited(0, 10, 4, 100, 0, 3, 5));
    EXPECT_EQ(-1.0, effective_value_limited(1, 10, 4, 100, 2, 3, 0));
    EXPECT_EQ(-1.0, effective_value_limited(1, 10, 4, std::nan(""), 2, 3, 5));
}

// a 0.1, b 1, c 4, e 0.5, f 2: numerator 0.1 (1.1 * 1 / 2 + 1) = 0.155; denominator
// 2 (sqrt(0.25) + sqrt(2 - 0.25) * 0.8 * 2 / 4) = 2 (0.5 + 1.3228757 * 0.4) = 2.0583006;
// 0.155 / 2.0583006 = 0.0753048. A large a is held at 1.
TEST_F(TimberFormulas, VibrationFactor) {
    EXPECT_NEAR(0.0753048, vibration_factor(0.1, 1, 4, 0.5, 2), 1e-7);
    EXPECT_DOUBLE_EQ(1.0, vibration_factor(100, 1, 4, 0.5, 2));
    EXPECT_EQ(-1.0, vibration_factor(0.1, 1, 0, 0.5, 2));
    EXPECT_EQ(-1.0, vibration_factor(0.1, 1, 4, 0, 2));
    EXPECT_EQ(-1.0, vibration_factor(0.1, 1, 4, 1.2, 2));
    EXPECT_EQ(-1.0, vibration_factor(0.1, 1, 4, std::nan(""), 2));
    EXPECT_EQ(-1.0, vibration_factor(0.1, -1, 4, 0.5, 2)); // b^1.5 of a negative b
}

TEST_F(TimberFormulas, SmallHelpersWithLimits) {
    // (3 - 1/4) * 2 * 1 / (4 * 2) = 2.75 / 4 = 0.6875.
    EXPECT_DOUBLE_EQ(0.6875, three_minus_ratio_term(2, 1, 2));
    EXPECT_EQ(-1.0, three_minus_ratio_term(2, 1, 0.001));
    EXPECT_DOUBLE_EQ(2.0, ratio_times_0008(500, 2));
    EXPECT_EQ(-1.0, ratio_times_0008(500, 0.001));
    EXPECT_DOUBLE_EQ(60.0, half_product(2, 3, 4, 5));
    for (int i = 0; i < 4; ++i) {
        double v[4] = {2, 3, 4, 5};
        v[i] = 0.001;
        EXPECT_EQ(-1.0, half_product(v[0], v[1], v[2], v[3])) << i;
    }
    // 1.84 (2/2 + 1)(64/2)^0.2 = 1.84 * 2 * 2 = 7.36; e <= 0.001 gives 1.
    EXPECT_NEAR(7.36, factor_184(2, 2, 64), 1e-12);
    EXPECT_DOUBLE_EQ(1.0, factor_184(2, 0.001, 64));
    EXPECT_EQ(-1.0, factor_184(2, 2, -64)); // a negative root has no value
}

} // namespace

namespace {

// Arguments without a finite value give -1 (outside the routine's range), never NaN or infinity.
TEST_F(TimberFormulas, NonFiniteArgumentsGiveMinusOne) {
    for (double x : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(-1.0, group_exponent(x)) << x;
        EXPECT_EQ(-1.0, bolt_hole_diameter(x)) << x;
        EXPECT_EQ(-1.0, torsion_shape_factor(0, x, 100)) << x;
        EXPECT_EQ(-1.0, factor_by_value(x)) << x;
        EXPECT_EQ(-1.0, mean_or_weighted(0, x, 1)) << x;
        EXPECT_EQ(-1.0, mean_or_weighted(1, 1, x)) << x;
        EXPECT_EQ(-1.0, smaller_with_allowance(0, x, 1, 0)) << x;
        EXPECT_EQ(-1.0, smaller_with_allowance(1, 1, 1, x)) << x;
        EXPECT_EQ(-1.0, effective_value_limited(0, x, 1, 1, 1, 1, 1)) << x;
        EXPECT_EQ(-1.0, vibration_factor(1, 1, 1, 0.5, x)) << x;
        EXPECT_EQ(-1.0, closed_formula_b(2, x, 4, 5, 40)) << x;
    }
    // The circular section keeps its factor whatever the dimensions.
    EXPECT_DOUBLE_EQ(1.2, torsion_shape_factor(1, std::nan(""), 1));
}

} // namespace
