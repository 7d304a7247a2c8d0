// Net sections of the members against hand calculations with the parallel-axis theorem, and the
// plate steel's design strengths.
#include "design/net_sections.h"

#include "annex/nad_record.h"
#include "design/hole_deductions.h"
#include "design/input_thickness.h"
#include "design/layout_state.h"
#include "materials/material_codes.h"
#include "support/reset_all.h"
#include "util/program_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class NetSections : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_all_state();
        ConnectionInput& in = g_state.input;
        in.connection_type = CONNECTION_SIDE_TIMBERS;
        in.fastener_type = BOLT;
        in.fastener_d = 12;
        in.member_width = 12;
        in.side_thickness = 4;
        in.collar_height = 20;
        in.rafter_height = 24;
        in.notch_depth = 4;
        in.connection_angle = 45;
    }
    void TearDown() override { test_support::reset_all_state(); }
    // The side member's thickness and the member width in mm, as a run's run input holds them.
    static double side_mm() { return input_side_thickness_mm(g_state.input); }
    static double width_mm() { return input_member_width_mm(g_state.input); }
    static double hole(double t_mm) {
        const ConnectionInput& in = g_state.input;
        return fastener_hole_deduction(current_design_code(), in.fastener_type, in.fastener_d,
                                       in.catalogue_record, in.connector_bolt_index, in.predrilled,
                                       in.as_fitted_bolt, t_mm) /
               100.0;
    }
};

TEST_F(NetSections, WithoutFastenersTheGrossValues) {
    double a[9];
    for (double& v : a)
        v = -1;
    compute_net_section_values(current_design_code(), program_layout(), g_state.input, side_mm(),
                               width_mm(), &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7],
                               &a[8]);
    // side 4 × 20, collar 12 × 20, rafter 12 × (24 - 4)
    EXPECT_NEAR(a[0], 80, 1e-9);
    EXPECT_NEAR(a[2], 4 * 8000 / 12.0, 1e-9);
    EXPECT_NEAR(a[1], 2 * a[2] / 20, 1e-9);
    EXPECT_NEAR(a[3], 240, 1e-9);
    EXPECT_NEAR(a[5], 12 * 8000 / 12.0, 1e-9);
    EXPECT_NEAR(a[6], 240, 1e-9);
    EXPECT_NEAR(a[8], 8000, 1e-9);
    EXPECT_NEAR(a[7], 800, 1e-9);
}

TEST_F(NetSections, HolesOfTheFirstColumnAndOfEveryRafterColumn) {
    // Collar group: 2 rows at y = ±5 cm; each hole a spread over d0 = 1.3 cm:
    //   A = b h - 2 a, I = b h³/12 - 2 (a d0²/12 + a 5²) (the centroid stays at 0).
    ConnectionInput& in = g_state.input;
    in.rows[BOLT] = 2;
    in.collar_columns[BOLT] = 2;
    in.rafter_columns[BOLT] = 1;
    ConnectionLayout& lay = connection_layout();
    lay.collar_count = 4;
    collar_positions_for_writing()[0] = {30, -5};
    collar_positions_for_writing()[1] = {30, 5};
    collar_positions_for_writing()[2] = {40, -5};
    collar_positions_for_writing()[3] = {40, 5};
    // Rafter: one column, its first fastener at the centroid: one hole at z = 0.
    lay.rafter_count = 2;
    lay.rafter_xs = 1;
    lay.rafter_ys = 2;
    rafter_positions_for_writing()[0] = {1, 2};
    rafter_positions_for_writing()[1] = {3, 4};
    const double d0 = 1.3;
    const double a_side = hole(40), a_collar = 2 * hole(60), a_rafter = 2 * hole(60);
    ASSERT_GT(a_side, 0);
    double A_s, W_s, I_s, A_c, W_c, I_c, A_r, W_r, I_r;
    compute_net_section_values(current_design_code(), program_layout(), g_state.input, side_mm(),
                               width_mm(), &A_s, &W_s, &I_s, &A_c, &W_c, &I_c, &A_r, &W_r, &I_r);
    EXPECT_NEAR(A_s, 80 - 2 * a_side, 1e-9);
    EXPECT_NEAR(I_s, 4 * 8000 / 12.0 - 2 * (a_side * d0 * d0 / 12 + a_side * 25), 1e-9);
    EXPECT_NEAR(W_s, 2 * I_s / 20, 1e-12);
    EXPECT_NEAR(A_c, 240 - 2 * a_collar, 1e-9);
    EXPECT_NEAR(I_c, 8000 - 2 * (a_collar * d0 * d0 / 12 + a_collar * 25), 1e-9);
    EXPECT_NEAR(A_r, 240 - a_rafter, 1e-9);
    EXPECT_NEAR(I_r, 8000 - a_rafter * d0 * d0 / 12, 1e-9);
    EXPECT_NEAR(W_r, 2 * I_r / 20, 1e-12);
    // σ_N = 10 N / A, σ_M = 1000 M / W, τ = 15 V / A on the rafter.
    double sn = 0, sm = 0, tau = 0;
    net_section_stresses(current_design_code(), program_layout(), g_state.input, width_mm(), -10, 4,
                         2, &sn, &sm, &tau);
    EXPECT_NEAR(sn, -100 / A_r, 1e-12);
    EXPECT_NEAR(sm, 2000 / W_r, 1e-12);
    EXPECT_NEAR(tau, 60 / A_r, 1e-12);
    side_net_section_stresses_nv(current_design_code(), program_layout(), g_state.input, side_mm(),
                                 -10, 4, &sn, &tau);
    EXPECT_NEAR(sn, -50 / A_s, 1e-12);
    EXPECT_NEAR(tau, 30 / A_s, 1e-12);
}

TEST_F(NetSections, OneSidedTongHalvesTheSideMemberAndHasNoCollarValues) {
    g_state.input.connection_type = CONNECTION_ONE_SIDED_TONG;
    double A_s, W_s, I_s, A_c = -1, W_c = -1, I_c = -1;
    compute_net_section_values(current_design_code(), program_layout(), g_state.input, side_mm(),
                               width_mm(), &A_s, &W_s, &I_s, &A_c, &W_c, &I_c, nullptr, nullptr,
                               nullptr);
    EXPECT_NEAR(A_s, 40, 1e-9);
    EXPECT_NEAR(I_s, 0.5 * 4 * 8000 / 12.0, 1e-9);
    EXPECT_NEAR(W_s, 2 * I_s / 20, 1e-12);
    EXPECT_EQ(A_c, -1);
    EXPECT_EQ(W_c, -1);
    EXPECT_EQ(I_c, -1);
}

TEST_F(NetSections, TongsLoseTheHolesOfTheRafterFastenersNeverThoseOfAnEarlierLayout) {
    // The shipped example: tongs 2 × 6/22 cm, four M12 bolts (not fitted) in 2 rows × 2 rafter
    // columns, rows at y = ±7.4 cm (edge distance 3d = 3.6 cm from the tong's edges).
    // Hole per tong: d0 = d + 1 = 13 mm through t = 60 mm: a = 60 × 13 = 780 mm² = 7.8 cm².
    // A section across the tong meets each row once (the columns run along the rafter):
    //   A_n = 6 × 22 − 2 × 7.8 = 116.40 cm²
    //   I_n = 6 × 22³/12 − 2 (7.8 × 1.3²/12 + 7.8 × 7.4²) = 5324 − 856.453 = 4467.547 cm⁴
    //   W_n = 2 I_n / 22 = 406.141 cm³
    ConnectionInput& in = g_state.input;
    in.connection_type = CONNECTION_TONGS;
    in.side_thickness = 6;
    in.collar_height = 22;
    in.rows[BOLT] = 2;
    in.rafter_columns[BOLT] = 2;
    ConnectionLayout& lay = connection_layout();
    lay.rafter_count = 4;
    rafter_positions_for_writing()[0] = {-3, -7.4};
    rafter_positions_for_writing()[1] = {4, 7.4};
    rafter_positions_for_writing()[2] = {5, -7.4};
    rafter_positions_for_writing()[3] = {12, 7.4};
    // What a side-timber layout left in the collar table: never read for tongs.
    lay.collar_count = 6;
    for (int j = 0; j < 6; ++j)
        collar_positions_for_writing()[j] = {30.0 + j, -9.0 + 3 * j};
    double A, W, I;
    compute_net_section_values(current_design_code(), program_layout(), g_state.input, side_mm(),
                               width_mm(), &A, &W, &I, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
    EXPECT_NEAR(A, 116.40, 1e-9);
    EXPECT_NEAR(I, 4467.547, 1e-3);
    EXPECT_NEAR(W, 406.141, 1e-3);

    // One-sided tong of the full width: the same holes, and the halving of the one-sided form.
    in.connection_type = CONNECTION_ONE_SIDED_TONG;
    compute_net_section_values(current_design_code(), program_layout(), g_state.input, side_mm(),
                               width_mm(), &A, &W, &I, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
    EXPECT_NEAR(A, 0.5 * 116.40, 1e-9);
    EXPECT_NEAR(I, 0.5 * 4467.547, 1e-3);

    // Dowels are drilled to d: a = 60 × 12 = 720 mm², A_n = 132 − 2 × 7.2 = 117.6 cm².
    in.connection_type = CONNECTION_TONGS;
    in.fastener_type = DOWEL;
    in.rows[DOWEL] = 2;
    compute_net_section_values(current_design_code(), program_layout(), g_state.input, side_mm(),
                               width_mm(), &A, &W, &I, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
    EXPECT_NEAR(A, 117.6, 1e-9);
    EXPECT_NEAR(I, 5324 - 2 * (7.2 * 1.2 * 1.2 / 12 + 7.2 * 7.4 * 7.4), 1e-9);

    // A layout that placed no rafter fastener leaves the gross section.
    lay.rafter_count = 0;
    compute_net_section_values(current_design_code(), program_layout(), g_state.input, side_mm(),
                               width_mm(), &A, &W, &I, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
    EXPECT_NEAR(A, 132, 1e-9);
}

TEST_F(NetSections, NoAreaLeavesTheStressesUnwritten) {
    g_state.input.member_width = 0;
    double sn = 7, sm = 7, tau = 7;
    net_section_stresses(current_design_code(), program_layout(), g_state.input, width_mm(), -10, 4,
                         2, &sn, &sm, &tau);
    EXPECT_EQ(sn, 7);
    EXPECT_EQ(sm, 7);
    EXPECT_EQ(tau, 7);
}

TEST_F(NetSections, PlateSteelStrengths) {
    // S235 under an annex: f_y = 235; γ_M = 1.1: 213.64, / √3: 123.34 N/mm².
    nad_activate_defaults_for_tests();
    g_state.input.plate_steel_grade = 0;
    EXPECT_DOUBLE_EQ(
        plate_design_strength(current_design_code(), g_state.input.plate_steel_grade, 1, 1.1),
        235.0);
    EXPECT_NEAR(
        plate_design_strength(current_design_code(), g_state.input.plate_steel_grade, 0, 1.1),
        213.6, 0.05);
    EXPECT_NEAR(
        steel_shear_strength(current_design_code(), g_state.input.plate_steel_grade, 0, 1.1), 123.3,
        0.05);
    // No design strength without a positive partial factor.
    EXPECT_EQ(plate_design_strength(current_design_code(), g_state.input.plate_steel_grade, 0, 0.0),
              0.0);
    EXPECT_EQ(plate_design_strength(current_design_code(), g_state.input.plate_steel_grade, 0,
                                    std::nan("")),
              0.0);
    // DIN table: 240.
    nad_deactivate_for_tests();
    EXPECT_DOUBLE_EQ(
        plate_design_strength(current_design_code(), g_state.input.plate_steel_grade, 1, 1.1),
        240.0);
}

} // namespace
