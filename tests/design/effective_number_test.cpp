// Effective number of fasteners in a row against hand calculations after EN 1995-1-1
// eqs. (8.17), (8.34), (8.71) and DIN 1052:2008, and the group wrappers on a placed layout.
#include "design/effective_number.h"

#include "annex/nad_record.h"
#include "design/force_distribution.h"
#include "design/layout_state.h"
#include "materials/material_codes.h"
#include "util/program_state.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace {

class EffectiveNumber : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_all_state();
    }
    void TearDown() override { test_support::reset_all_state(); }
};

TEST_F(EffectiveNumber, NoneOrOneFastenerCountsAsItself) {
    for (int annex : {0, 1}) {
        if (annex)
            nad_activate_defaults_for_tests();
        else
            nad_deactivate_for_tests();
        for (int n : {0, 1}) {
            EXPECT_EQ(effective_number_bolts(current_design_code(), 12, n, 60, 0), n);
            EXPECT_EQ(effective_number_reduced(current_design_code(), n, 0), n);
            EXPECT_EQ(effective_number_nails(4, 0, n, 40, 0), n);
        }
    }
}

TEST_F(EffectiveNumber, BoltsUnderAnAnnex) {
    nad_activate_defaults_for_tests();
    // n = 4, a1 = 5 d: n_red = min(4, 4^0.9 (5/13)^0.25) = 3.4822 · 0.78750 = 2.7422
    const double n_red = std::pow(4.0, 0.9) * std::pow(5.0 / 13.0, 0.25);
    EXPECT_NEAR(n_red, 2.74, 0.005);
    EXPECT_NEAR(effective_number_bolts(current_design_code(), 12, 4, 60, 0), n_red, 1e-12);
    EXPECT_NEAR(effective_number_bolts(current_design_code(), 12, 4, 60, 90), 4.0, 1e-12);
    const double at45 = (n_red + 4.0) / 2;
    for (double a : {45.0, 135.0, 225.0, -45.0})
        EXPECT_NEAR(effective_number_bolts(current_design_code(), 12, 4, 60, a), at45, 1e-12) << a;
    // Large spacing: never more than n (a1 = 30 d: 4^0.9 (30/13)^0.25 = 4.30 -> 4).
    EXPECT_DOUBLE_EQ(effective_number_bolts(current_design_code(), 12, 4, 360, 0), 4.0);
}

TEST_F(EffectiveNumber, BoltsUnderDin1052UseTenDiameters) {
    nad_deactivate_for_tests();
    // 4^0.9 (5/10)^0.25 = 3.4822 · 0.84090 = 2.9282
    EXPECT_NEAR(effective_number_bolts(current_design_code(), 12, 4, 60, 0), 2.93, 0.005);
    EXPECT_NEAR(effective_number_bolts(current_design_code(), 12, 4, 60, 0),
                std::pow(4.0, 0.9) * std::pow(0.5, 0.25), 1e-12);
    EXPECT_NEAR(effective_number_bolts(current_design_code(), 12, 4, 60, 90), 4.0, 1e-12);
}

TEST_F(EffectiveNumber, BoltsRefuseInputsWithoutValue) {
    nad_activate_defaults_for_tests();
    EXPECT_EQ(effective_number_bolts(current_design_code(), 0, 4, 60, 0), 0.0);
    EXPECT_EQ(effective_number_bolts(current_design_code(), std::nan(""), 4, 60, 0), 0.0);
    EXPECT_EQ(effective_number_bolts(current_design_code(), 12, 4, std::nan(""), 0), 0.0);
    EXPECT_EQ(effective_number_bolts(current_design_code(), 12, 4, 60, std::nan("")), 0.0);
    EXPECT_EQ(effective_number_nails(4, 0, 4, std::nan(""), 0), 0.0);
}

TEST_F(EffectiveNumber, ConnectorsInBothModes) {
    // n = 6: 2 + (1 - 6/20)(6 - 2) = 4.8
    nad_activate_defaults_for_tests();
    for (double a : {0.0, 45.0, 90.0})
        EXPECT_NEAR(effective_number_reduced(current_design_code(), 6, a), 4.8, 1e-12);
    nad_deactivate_for_tests();
    EXPECT_NEAR(effective_number_reduced(current_design_code(), 6, 0), 4.8, 1e-12);
    EXPECT_NEAR(effective_number_reduced(current_design_code(), 6, 90), 6.0, 1e-12);
    EXPECT_NEAR(effective_number_reduced(current_design_code(), 6, 45), 5.4, 1e-12);
    // n = 12 at 90°: 12, capped at 10.
    EXPECT_NEAR(effective_number_reduced(current_design_code(), 12, 90), 10.0, 1e-12);
    // n = 12 at 0°: 2 + 0.4 · 10 = 6
    EXPECT_NEAR(effective_number_reduced(current_design_code(), 12, 0), 6.0, 1e-12);
}

TEST_F(EffectiveNumber, LongConnectorRowsNeverFallBelowTwentyOrBelowZero) {
    // The formula gives 2 at n = 20, 1.05 at 21, 0 at 22 and -3.25 at 25; beyond 20 the value of
    // 20 holds (2 + 0 · 18 = 2).
    for (int annex : {0, 1}) {
        if (annex)
            nad_activate_defaults_for_tests();
        else
            nad_deactivate_for_tests();
        for (double a : {0.0, 30.0, 90.0}) {
            const double at20 = effective_number_reduced(current_design_code(), 20, a);
            for (int n : {21, 22, 25, 60}) {
                const double v = effective_number_reduced(current_design_code(), n, a);
                EXPECT_GE(v, at20) << n << " " << a;
                EXPECT_GT(v, 0.0);
            }
        }
        EXPECT_NEAR(effective_number_reduced(current_design_code(), 21, 0), 2.0, 1e-12);
        EXPECT_NEAR(effective_number_reduced(current_design_code(), 25, 0), 2.0, 1e-12);
    }
}

// The effective number by fastener type. n = 4 with a1 = 5 d (10 d for the nail rows) along
// the grain:
//   bolt rule, annex: 4^0.9 (5/13)^0.25 = 3.482202 * 0.787511 = 2.74227; DIN 1052:2008:
//   4^0.9 (5/10)^0.25 = 3.482202 * 0.840896 = 2.92817;
//   nail rule at a1 = 10 d: k_ef = 0.85, 4^0.85 = 3.24901;
//   connectors (EN 1995-1-1 eq. (8.71)): 2 + (1 - 4/20)(4 - 2) = 3.6; DIN 1052:2008 at 90°: 4.
// Screws over 6 mm take the bolt rule (EN 1995-1-1 8.7.1(4)), screws up to 6 mm the nail rule
// (8.7.1(5)); every type at 90° counts n except the connectors under an annex.
TEST_F(EffectiveNumber, GeneralByFastenerType) {
    struct Case {
        int type;
        double d;
        double a1;
        int annex;
        double alpha;
        double expected;
    };
    const Case cases[] = {
        {BOLT, 12, 60, 1, 0, 2.74227},
        {DOWEL, 12, 60, 1, 0, 2.74227},
        {BOLT, 12, 60, 0, 0, 2.92817},
        {SCREW_1A, 8, 40, 1, 0, 2.74227},
        {13, 8, 40, 1, 0, 2.74227},
        {SPAX_USER, 8, 40, 1, 0, 2.74227},
        {ASSY_USER, 8, 40, 0, 0, 2.92817},
        {SCREW_1A, 6, 60, 1, 0, 3.24901},
        {13, 6, 60, 1, 0, 3.24901},
        {NAIL, 4, 40, 1, 0, 3.24901},
        {STAPLE, 4, 40, 0, 0, 3.24901},
        {16, 4, 40, 1, 0, 3.24901},
        {RING_A1, 65, 0, 1, 0, 3.6},
        {RING_A1, 65, 0, 1, 90, 3.6},
        {26, 65, 0, 0, 0, 3.6},
        {26, 65, 0, 0, 90, 4.0},
        {BOLT, 12, 60, 1, 90, 4.0},
        {SCREW_1A, 6, 60, 1, 90, 4.0},
        {GLUED, 0, 0, 1, 0, 4.0},
        {NO_CONNECTION, 0, 0, 0, 0, 4.0},
        {BOLT, 12, 60, 1, 45, (2.74227 + 4) / 2},
    };
    for (const Case& c : cases) {
        if (c.annex)
            nad_activate_defaults_for_tests();
        else
            nad_deactivate_for_tests();
        EXPECT_NEAR(
            effective_number_general(current_design_code(), c.type, c.d, 0, 4, c.a1, c.alpha),
            c.expected, 5e-5)
            << "type " << c.type << " d " << c.d << " annex " << c.annex << " at " << c.alpha;
    }
    // One fastener or none counts as itself for every type.
    nad_activate_defaults_for_tests();
    for (int type : {NAIL, SCREW_1A, BOLT, RING_A1, GLUED})
        for (int n : {0, 1})
            EXPECT_EQ(effective_number_general(current_design_code(), type, 8, 0, n, 40, 0), n)
                << type;
}

TEST_F(EffectiveNumber, NailExponents) {
    // Table 8.1: a1 >= 14 d -> 1.0; 10 d -> 0.85; 7 d -> 0.7; 4 d predrilled -> 0.5;
    // 3.5 d not predrilled -> 0.7 · 3.5 / 7 = 0.35.
    const double d = 4;
    EXPECT_DOUBLE_EQ(nail_row_exponent(d, 14 * d + 1e-9, 0), 1.0);
    EXPECT_NEAR(nail_row_exponent(d, 14 * d, 0), 1.0, 1e-12);
    EXPECT_NEAR(nail_row_exponent(d, 10 * d, 0), 0.85, 1e-12);
    EXPECT_NEAR(nail_row_exponent(d, 7 * d, 0), 0.7, 1e-12);
    EXPECT_NEAR(nail_row_exponent(d, 4 * d, 1), 0.5, 1e-12);
    EXPECT_NEAR(nail_row_exponent(d, 3.5 * d, 0), 0.35, 1e-12);
    EXPECT_NEAR(nail_row_exponent(d, 12 * d, 0), 0.925, 1e-12);
    // n = 10 at a1 = 14 d: n_ef = n; at 10 d: 10^0.85 = 7.0795; at 90°: n.
    for (int annex : {0, 1}) {
        if (annex)
            nad_activate_defaults_for_tests();
        else
            nad_deactivate_for_tests();
        EXPECT_NEAR(effective_number_nails(d, 0, 10, 14 * d, 0), 10.0, 1e-12);
        EXPECT_NEAR(effective_number_nails(d, 0, 10, 10 * d, 0), std::pow(10.0, 0.85), 1e-12);
        EXPECT_NEAR(effective_number_nails(d, 0, 10, 10 * d, 90), 10.0, 1e-12);
        // An angle outside 0..90 never gives more than n nor less than the value at 0°.
        EXPECT_LE(effective_number_nails(d, 0, 10, 10 * d, 135), 10.0);
        EXPECT_NEAR(effective_number_nails(d, 0, 10, 10 * d, -20), std::pow(10.0, 0.85), 1e-12);
    }
}

// A rafter group of 2 columns × 3 rows placed by hand, forces along the rafter grain.
class EffectiveNumberWrappers : public EffectiveNumber {
protected:
    void SetUp() override {
        EffectiveNumber::SetUp();
        nad_activate_defaults_for_tests();
        ConnectionInput& in = g_state.input;
        in.connection_type = CONNECTION_SIDE_TIMBERS;
        in.fastener_type = BOLT;
        in.fastener_d = 12;
        in.connection_angle = 45;
        in.shear_planes = 2;
        in.rows[BOLT] = 3;
        in.rafter_columns[BOLT] = 2;
        in.collar_columns[BOLT] = 2;
        ConnectionLayout& lay = connection_layout();
        lay.rafter_count = 6;
        for (int k = 0; k < 6; ++k)
            rafter_positions_for_writing()[k] = {k * 1.0, k * 1.0};
        lay.rafter_ip = 0; // no moment share: every fastener takes N/n, V/n
    }
};

TEST_F(EffectiveNumberWrappers, ForcesAlongTheRafterGrain) {
    // A force of direction 45° (N = V = 10 kN) runs along the rafter grain at θ = 45°:
    // angle to the rafter grain 0°, to the side member's grain 45°.
    LoadCombination& c = g_state.collar_beam_forces.groups[1].combinations[2];
    c.N = 10;
    c.V = 10;
    int n = 0;
    double angle = -1;
    const double nef =
        effective_number_bolts_rafter_grain(current_design_code(), g_state.input, program_layout(),
                                            g_state.collar_beam_forces, 1, 2, 60, &n, &angle);
    EXPECT_EQ(n, 3);
    EXPECT_NEAR(angle, 0.0, 1e-9);
    EXPECT_NEAR(nef, effective_number_bolts(current_design_code(), 12, 3, 60, 0), 1e-12);
    effective_number_bolts_side_grain(current_design_code(), g_state.input, program_layout(),
                                      g_state.collar_beam_forces, 1, 2, 60, &n, &angle);
    EXPECT_EQ(n, 2);
    EXPECT_NEAR(angle, 45.0, 1e-9);
    // Two connectors in a row count fully.
    g_state.input.fastener_type = RING_A1;
    g_state.input.rafter_columns[RING_A1] = 2;
    EXPECT_EQ(effective_number_connectors_side_grain(current_design_code(), g_state.input,
                                                     program_layout(), g_state.collar_beam_forces,
                                                     1, 2, &n, &angle),
              2.0);
}

// A collar beam in compression: the forces point beyond the rafter axis (angle to the rafter
// grain larger than θ). Two fasteners at x = -1 and +1 cm about the centroid, I_p = 2 cm²,
// e_r = 0.04 kNm (M_e = 4 kN·cm), N = -40 kN, V = 8 kN, two shear planes, θ = 45°:
//   F_x = -40 / 2 / 2 = -10 kN; F_y = 8 / 4 ± 4 · 1 / 2 / 2 = 2 ± 1 = 1 and 3 kN.
//   Angle to the side member's grain (x): atan(1/10) = 5.7106°, atan(3/10) = 16.6992°;
//   to the rafter grain 45° + those = 50.7106°, 61.6992°; |θ - angle| gives them back.
// The governing (smallest) angle is 5.7106°. Row of 3 bolts d = 12, a1 = 60 mm (EN 1995-1-1
// eq. (8.34)): n_red = min(3, 3^0.9 (60/156)^0.25) = 2.116732;
//   n_ef = 3 · 5.7106/90 + 2.116732 · 84.2894/90 = 2.172776
// (at 16.6992°, the larger angle: 2.280620, +5.0 % too much).
TEST_F(EffectiveNumberWrappers, SideGrainTakesTheSmallestAngleWhenForcesPassTheRafterAxis) {
    ConnectionInput& in = g_state.input;
    in.rafter_columns[BOLT] = 3;
    in.rows[BOLT] = 3;
    ConnectionLayout& lay = connection_layout();
    lay.rafter_count = 2;
    rafter_positions_for_writing()[0] = {-1.0, 0.0};
    rafter_positions_for_writing()[1] = {1.0, 0.0};
    lay.rafter_xs = 0;
    lay.rafter_ys = 0;
    lay.rafter_ip = 2;
    LoadCombination& c = g_state.collar_beam_forces.groups[0].combinations[0];
    c.N = -40;
    c.V = 8;
    c.M = 0;
    c.work[WORK_RAFTER_ECCENTRIC] = 0.04;
    int n = 0;
    double angle = -1;
    const double nef =
        effective_number_bolts_side_grain(current_design_code(), g_state.input, program_layout(),
                                          g_state.collar_beam_forces, 0, 0, 60, &n, &angle);
    EXPECT_EQ(n, 3);
    EXPECT_NEAR(angle, 5.710593, 1e-5);
    EXPECT_NEAR(nef, 2.172776, 1e-5);
    // The rafter-grain row: the smallest angle to the rafter grain, 50.7106°.
    effective_number_bolts_rafter_grain(current_design_code(), g_state.input, program_layout(),
                                        g_state.collar_beam_forces, 0, 0, 60, &n, &angle);
    EXPECT_NEAR(angle, 50.710593, 1e-5);
    // Nails and connectors take the same angle.
    effective_number_nails_side_grain(g_state.input, program_layout(), g_state.collar_beam_forces,
                                      0, 0, 60, &n, &angle);
    EXPECT_NEAR(angle, 5.710593, 1e-5);
    g_state.input.fastener_type = RING_A1;
    g_state.input.rafter_columns[RING_A1] = 3;
    effective_number_connectors_side_grain(current_design_code(), g_state.input, program_layout(),
                                           g_state.collar_beam_forces, 0, 0, &n, &angle);
    EXPECT_NEAR(angle, 5.710593, 1e-5);
}

// The angles of every quantity taken from the smallest angles formed with the shares are those
// of the scan over the shares, bit for bit: a 4 x 5 grid whose moment turns the forces through
// every direction, at connection angles inside (0, 90°] and outside it (where the smallest
// angle to the side member's grain lies between the two angles next to theta and the scan
// must be taken), with and without a moment and with forces without value.
TEST_F(EffectiveNumberWrappers, FormedSmallestAnglesAreThoseOfTheScan) {
    ConnectionLayout& lay = connection_layout();
    lay.rafter_count = lay.collar_count = 20;
    for (int k = 0; k < 20; ++k) {
        rafter_positions_for_writing()[k] = {-3.0 + 2.0 * (k % 4) + 0.37 * (k / 4),
                                             -4.0 + 2.0 * (k / 4)};
        collar_positions_for_writing()[k] = rafter_positions()[k];
    }
    lay.rafter_xs = lay.collar_xs = 0.1;
    lay.rafter_ys = lay.collar_ys = -0.2;
    LoadCombination& c = g_state.collar_beam_forces.groups[0].combinations[0];
    struct Forces {
        double N, V, e, ip;
    };
    const Forces forces[] = {{-4, 3, 0.5, 60}, {2, -1, 2.0, 60}, {-40, 8, 0.01, 60},
                             {5, 5, 0.3, 0}, {std::nan(""), 1, 0.5, 60}, {1e308, 1e308, 0.5, 60}};
    for (const double degrees : {45.0, 90.0, 30.0, 1e-3, 0.0, 150.0, -20.0, 91.0}) {
        g_state.input.connection_angle = degrees;
        for (const Forces& f : forces) {
            c.N = f.N;
            c.V = f.V;
            c.work[WORK_RAFTER_ECCENTRIC] = c.work[WORK_COLLAR_ECCENTRIC] = f.e;
            lay.rafter_ip = lay.collar_ip = f.ip;
            GroupForceShares rafter, collar;
            group_force_shares_rafter(program_layout(), g_state.input, g_state.collar_beam_forces,
                                      0, 0, 20, rafter);
            group_force_shares_collar(program_layout(), g_state.input, g_state.collar_beam_forces,
                                      0, 0, 20, collar);
            ASSERT_TRUE(rafter.smallest.formed);
            ASSERT_TRUE(collar.smallest.formed);
            GroupForceShares rafter_scan = rafter, collar_scan = collar;
            rafter_scan.smallest.formed = collar_scan.smallest.formed = false;
            // The smallest angle each effective number of a group's shares takes.
            using Effective = double (*)(const DesignCode&, const ConnectionInput&,
                                         const GroupForceShares&, double, int*, double*);
            const auto angle_of = [](Effective effective, const GroupForceShares& s) {
                int n = 0;
                double angle = -1;
                effective(current_design_code(), g_state.input, s, 60, &n, &angle);
                return angle;
            };
            const std::pair<Effective, bool> quantities[] = {
                {&effective_number_bolts_side_grain, true},
                {&effective_number_bolts_rafter_grain, true},
                {&effective_number_bolts_collar_group, false}};
            for (const auto& [effective, of_rafter] : quantities) {
                const double formed = angle_of(effective, of_rafter ? rafter : collar);
                const double scanned = angle_of(effective, of_rafter ? rafter_scan : collar_scan);
                EXPECT_EQ(std::memcmp(&formed, &scanned, sizeof formed), 0)
                    << degrees << "° N " << f.N << ": " << formed << " against " << scanned;
            }
        }
    }
}

TEST_F(EffectiveNumberWrappers, EmptyGroupGivesNinetyDegrees) {
    connection_layout().collar_count = 0;
    int n = 0;
    double angle = 0;
    const double nef =
        effective_number_bolts_collar_group(current_design_code(), g_state.input, program_layout(),
                                            g_state.collar_beam_forces, 0, 0, 60, &n, &angle);
    EXPECT_EQ(angle, 90.0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(nef, 2.0);
}

TEST_F(EffectiveNumberWrappers, ForcesWithoutValueGiveTheParallelValue) {
    LoadCombination& c = g_state.collar_beam_forces.groups[0].combinations[0];
    c.N = std::nan("");
    c.V = 10;
    int n = 0;
    double angle = -1;
    const double nef =
        effective_number_bolts_rafter_grain(current_design_code(), g_state.input, program_layout(),
                                            g_state.collar_beam_forces, 0, 0, 60, &n, &angle);
    EXPECT_EQ(angle, 0.0);
    EXPECT_NEAR(nef, effective_number_bolts(current_design_code(), 12, 3, 60, 0), 1e-12);
    EXPECT_LT(nef, 3.0);
    // No shear plane: the same.
    c.N = 10;
    g_state.input.shear_planes = 0;
    effective_number_bolts_rafter_grain(current_design_code(), g_state.input, program_layout(),
                                        g_state.collar_beam_forces, 0, 0, 60, &n, &angle);
    EXPECT_EQ(angle, 0.0);
    // Shares of the other group say nothing about the rafter grain: the same.
    g_state.input.shear_planes = 2;
    connection_layout().collar_count = 6;
    GroupForceShares collar;
    ASSERT_EQ(group_force_shares_collar(program_layout(), g_state.input, g_state.collar_beam_forces,
                                        0, 0, 6, collar),
              0);
    effective_number_bolts_side_grain(current_design_code(), g_state.input, collar, 60, &n, &angle);
    EXPECT_EQ(angle, 0.0);
}

} // namespace
