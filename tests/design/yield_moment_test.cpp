// Yield moments and required thicknesses against hand calculations after EN 1995-1-1 eq. (8.14)
// and (8.30) and the required thicknesses of DIN 1052:2008. Units: mm, N/mm², Nmm.
#include "design/yield_moment.h"

#include "annex/nad_record.h"
#include "design/check_texts.h"
#include "design/embedment.h"
#include "design/lateral_joint.h"
#include "design/lateral_simplified.h"
#include "materials/material_codes.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The timber member of a plate joint (grade 0, carbon steel, with hole clearance); angle in
// radians.
PlateJoint timber_beside_plate(int type, int planes, int predrilled, double d, double t,
                               double angle, double fu, int material, double rho) {
    PlateJoint p;
    p.type = type;
    p.planes = planes;
    p.predrilled = predrilled;
    p.d = d;
    p.t = t;
    p.angle = angle;
    p.fu = fu;
    p.material = material;
    p.rho = rho;
    p.design_code = current_design_code();
    return p;
}

constexpr double RIGHT = std::numbers::pi / 2.0;

class YieldMoment : public ::testing::Test {
protected:
    void TearDown() override { test_support::reset_all_state(); }
};

TEST_F(YieldMoment, RoundFastenersHandCalculation) {
    // eq. (8.14)/(8.30): M_y,Rk = 0.3 f_u,k d^2.6
    // bolt d = 16, f_u,k = 400: 120 · 16^2.6 = 120 · 1351.18 = 162141 Nmm
    EXPECT_NEAR(yield_moment_round(400, 16), 162141.13, 0.05);
    // nail d = 4, f_u,k = 600: 180 · 4^2.6 = 180 · 36.7583 = 6616.5 Nmm
    EXPECT_NEAR(yield_moment_round(600, 4), 6616.50, 0.01);
    EXPECT_NEAR(yield_moment_half(600, 4), 3308.25, 0.01);
    EXPECT_DOUBLE_EQ(yield_moment_cubic(2), 1200.0);
    EXPECT_EQ(yield_moment_round(400, 0), 0.0);
    EXPECT_EQ(yield_moment_round(400, std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST_F(YieldMoment, ScrewAndRodTables) {
    nad_deactivate_for_tests();
    EXPECT_EQ(yield_moment_spax(current_design_code(), 12), 48000.0);
    EXPECT_EQ(yield_moment_spax(current_design_code(), 11.99), 30000.0);
    EXPECT_EQ(yield_moment_spax(current_design_code(), 2.4), 0.0);
    EXPECT_EQ(yield_moment_spax_stainless(current_design_code(), 8), 0.0);
    nad_activate_defaults_for_tests(1);
    EXPECT_NEAR(yield_moment_spax(current_design_code(), 8), 90 * std::pow(8, 2.6), 1e-6);
    EXPECT_NEAR(yield_moment_spax_stainless(current_design_code(), 8), 60 * std::pow(8, 2.6), 1e-6);
    EXPECT_EQ(yield_moment_assy(3.9), 3300.0);
    EXPECT_EQ(yield_moment_assy(3.89), 1700.0);
    EXPECT_EQ(yield_moment_assy_stainless(10), 20000.0);
    EXPECT_EQ(yield_moment_simpson(4.0, 0), 3500.0);
    EXPECT_EQ(yield_moment_simpson(4.1, 0), 5000.0);
    EXPECT_EQ(yield_moment_simpson(4.0, 2), 4270.0);
    EXPECT_DOUBLE_EQ(threaded_rod_effective_diameter(16), 14.8);
    EXPECT_DOUBLE_EQ(threaded_rod_effective_diameter(36), 30.6);
    EXPECT_DOUBLE_EQ(threaded_rod_effective_diameter(5), 4.25);
    EXPECT_EQ(screw_value_table_b(current_design_code(), 7), 13000.0);
    nad_deactivate_for_tests();
    EXPECT_EQ(screw_value_table_b(current_design_code(), 7), 7500.0);
    EXPECT_EQ(screw_value_table_c(12, 1), 45000.0);
    EXPECT_EQ(screw_value_table_c(12, 0), 41000.0);
    EXPECT_EQ(screw_value_table_c(3, 0), 2800.0);
    EXPECT_EQ(screw_value_table_d(3), 1800.0);
    EXPECT_EQ(screw_value_table_d(10), 19000.0);
    EXPECT_EQ(screw_diameter_table_value(1, 6.05), 4.0);
    EXPECT_EQ(screw_diameter_table_value(2, 4.5), 2.5);
    EXPECT_EQ(screw_diameter_table_value(1, 9), -1.0);
}

// Members given by user embedment values f_h = c (all exponents 0).
struct UserPair {
    UserEmbedmentParams u1{10.0, 0, 0, 0, 1};
    UserEmbedmentParams u2{15.0, 0, 0, 0, 1};
};

// Two softwood members t1 = 30, t2 = 40 (rho_k 350) with a fastener of f_u,k = 400 under the
// code in force now; the tests change what their case needs.
LateralJoint softwood_joint(int type, double d) {
    LateralJoint j;
    j.type = type;
    j.d = d;
    j.t1 = 30;
    j.t2 = 40;
    j.rho1 = j.rho2 = 350;
    j.material1 = j.material2 = SOFTWOOD;
    j.fu = 400;
    j.design_code = current_design_code();
    return j;
}

TEST_F(YieldMoment, RequiredThicknessesOfTimberMembers) {
    nad_activate_defaults_for_tests(1);
    UserPair u;
    LateralJoint j = softwood_joint(NAIL, 4);
    j.material1 = j.material2 = USER_VALUES;
    j.user1 = &u.u1;
    j.user2 = &u.u2;
    // NAIL d = 4, f_u,k = 400: M_y = 0.3 · 400 · 4^2.6 = 4410.9 Nmm; f_h,1 = 10, f_h,2 = 15,
    // beta = 1.5.
    // side member: 1.15 (2 sqrt(1.5/2.5) + 2) sqrt(4410.9 / 40) = 1.15 · 3.5492 · 10.501 = 42.86
    EXPECT_NEAR(required_thickness_side_member(j, 0), 42.861, 0.001);
    // Without the plate rule the same; with f_h,2 in the root and M_y = 0.3 f_u d^2.6:
    // 1.15 · 3.5492 · sqrt(4410.9 / 60) = 1.15 · 3.5492 · 8.5741 = 35.00
    EXPECT_NEAR(required_thickness_single_shear(j, 0), 42.861, 0.001);
    EXPECT_NEAR(required_thickness_side_member_alt(j, 0),
                1.15 * (2 * std::sqrt(1.5 / 2.5) + 2) * std::sqrt(4410.9 / 60), 0.01);
    // middle member in double shear (the nail passes through): 1.15 · 4 / sqrt(2.5) ·
    // sqrt(4410.9 / 60) = 1.15 · 2.5298 · 8.574 = 24.94
    j.l = 200;
    EXPECT_NEAR(required_thickness_middle_member(j, 2, 0), 24.945, 0.001);
    // The nail ends in the middle member (single shear):
    // 1.15 (2 sqrt(1/2.5) + 2) sqrt(4410.9 / 60) = 1.15 · 3.2649 · 8.574 = 32.19
    j.l = 60;
    EXPECT_NEAR(required_thickness_middle_member(j, 2, 0),
                1.15 * (2 * std::sqrt(1 / 2.5) + 2) * std::sqrt(4410.9 / 60), 0.01);
}

TEST_F(YieldMoment, SpecialCasesOfTheThicknessRules) {
    nad_activate_defaults_for_tests(1);
    // A steel side plate needs 0.1 mm; connectors max(24, 3 h) and max(24, 5 h).
    LateralJoint plate = softwood_joint(NAIL, 4);
    plate.t1 = 3;
    plate.rho1 = 0;
    plate.material1 = STEEL_PLATE;
    EXPECT_EQ(required_thickness_side_member(plate, 0), 0.1);
    EXPECT_EQ(required_thickness_side_member(softwood_joint(RING_A1, 65), 40), 120.0);
    EXPECT_EQ(required_thickness_middle_member(softwood_joint(RING_A1, 65), 2, 40), 200.0);
    // A stainless screw of the first approved line gives 0 in DIN mode.
    nad_deactivate_for_tests();
    LateralJoint spax = softwood_joint(SPAX_CSK_PART_THREAD, 8);
    spax.predrilled = 1;
    spax.stainless = 1;
    spax.fu = 600;
    EXPECT_EQ(required_thickness_side_member(spax, 0), 0.0);
    EXPECT_EQ(required_thickness_next_to_steel(spax, joint_member2(spax)), 0.0);
    // An approved screw of d = 12 in OSB as member 1: at least 1.2 d = 14.4 mm.
    nad_activate_defaults_for_tests(1);
    LateralJoint osb = softwood_joint(ASSY_VG_CSK, 12);
    osb.predrilled = 1;
    osb.fu = 800;
    osb.t1 = 18;
    osb.t2 = 80;
    osb.rho1 = 600;
    osb.material1 = OSB;
    EXPECT_GE(required_thickness_side_member(osb, 0), 14.4);
    // No NaN from missing values.
    EXPECT_EQ(required_thickness_side_member(softwood_joint(NAIL, 0), 0), 0.0);
}

// 4.6 sqrt(M_y/(f_h,k d)) of a bolt d = 12 in softwood t = 60 (rho_k 350) at 0° and at 0.9 rad
// to the grain (f_h,a = f_h,0,k / (k90 sin^2 a + cos^2 a), k90 = 1.35 + 0.015 d of the embedment's
// d), from a joint record and a timber member, and from the timber member of a plate joint: both
// give the hand value, and the joint's own members play no part.
TEST_F(YieldMoment, ThicknessNextToSteelTakesTheGivenTimberMember) {
    nad_activate_defaults_for_tests(1);
    struct Case {
        int fitted, threaded;
        double my; // 0.3 f_u,k d^2.6 with d or the rod's d_ef = 10.9
        double de; // the embedment's d: 13 with clearance, else 12
    };
    const Case cases[] = {
        {0, 0, 0.3 * 400 * std::pow(12, 2.6), 13},
        {1, 1, 0.3 * 400 * std::pow(10.9, 2.6), 12},
    };
    for (const Case& c : cases) {
        for (double angle : {0.0, 0.9}) {
            const double s = std::sin(angle), co = std::cos(angle);
            const double fh =
                0.082 * (1 - 0.01 * c.de) * 350 / ((1.35 + 0.015 * c.de) * s * s + co * co);
            const double expected = 4.6 * std::sqrt(c.my / (fh * 12));
            LateralJoint j = softwood_joint(BOLT, 12);
            j.predrilled = 1;
            j.fitted = c.fitted;
            j.threaded = c.threaded;
            j.rho2 = 500; // not the member next to the plate
            j.t2 = 10;
            EXPECT_NEAR(required_thickness_next_to_steel(j, {angle, 60, 350, SOFTWOOD, 0, nullptr}),
                        expected, 1e-9)
                << c.fitted << " " << angle;
            PlateJoint p = timber_beside_plate(BOLT, 1, 1, 12, 60, angle, 400, SOFTWOOD, 350);
            p.fitted = c.fitted;
            p.threaded = c.threaded;
            EXPECT_NEAR(required_thickness_next_to_steel(p), expected, 1e-9)
                << c.fitted << " " << angle;
        }
    }
}

TEST_F(YieldMoment, SimplifiedSteelCapacityOfANailUsesTheNailEmbedment) {
    nad_deactivate_for_tests();
    SteelPlateSimplifiedValues v;
    // Nail d = 4, f_u 600, softwood rho 350, t = 40, one plane:
    // M_y = 0.3 · 600 · 4^2.6 = 6616.5; f_h = 0.082 · 350 · 4^-0.3 = 18.935 (nail rule)
    // t_req = 1.15 (2 + sqrt 2) sqrt(6616.5 / (18.935 · 4)) = 3.92635 · 9.3464 = 36.70 < 40
    // R = sqrt(2 · 6616.5 · 18.935 · 4) = 1001.1 N
    const double my = 0.3 * 600 * std::pow(4, 2.6);
    const double fh = 0.082 * 350 * std::pow(4, -0.3);
    const double r = simplified_capacity_steel(
        timber_beside_plate(NAIL, 1, 0, 4, 40, 0.3, 600, SOFTWOOD, 350), &v);
    EXPECT_NEAR(r, std::sqrt(2 * my * fh * 4), 1e-6);
    EXPECT_NEAR(r, 1001.1, 0.1);
    EXPECT_NEAR(v.t_req_side, 3.926345596729059 * std::sqrt(my / (fh * 4)), 1e-9);
    EXPECT_DOUBLE_EQ(v.thickness_factor, 1.0);
    // A dowel d = 12 at 90° in DIN mode with a thin member t = 30: k90 = 1.53,
    // f_h,90 = 0.082 · 0.88 · 350 / 1.53 = 16.507; t_req (two planes) = 3.25269 sqrt(M/(f_h d))
    // with f_h the same value; R = (30 / t_req) sqrt(2 M f_h d).
    const double my12 = 0.3 * 400 * std::pow(12, 2.6);
    const double fh90 = 0.082 * 0.88 * 350 / 1.53;
    const double treq = 3.2526911934581184 * std::sqrt(my12 / (fh90 * 12));
    EXPECT_NEAR(simplified_capacity_steel(
                    timber_beside_plate(DOWEL, 2, 1, 12, 30, RIGHT, 400, SOFTWOOD, 350), nullptr),
                30 / treq * std::sqrt(2 * my12 * fh90 * 12), 1e-6);
    // OSB has no k90: no division by zero, the panel's own value.
    const double osb = simplified_capacity_steel(
        timber_beside_plate(DOWEL, 1, 1, 12, 18, RIGHT, 400, OSB, 600), nullptr);
    EXPECT_TRUE(std::isfinite(osb));
    EXPECT_GT(osb, 0.0);
}

} // namespace

// Both powers of the diameter are kept from the last call: a change of diameter between calls,
// and back, must give each diameter its own value.
// M_y,Rk = 0.3 f_u d^2.6 (EN 1995-1-1 eq. 8.14); f_h,k = 0.082 rho_k d^-0.3 (eq. 8.15).
TEST(DiameterPowers, AlternatingDiametersEachGetTheirOwnPower) {
    const double fu = 600.0, rho = 350.0;
    for (const double d : {4.0, 6.0, 4.0, 3.1, 3.1, 6.0, 4.0}) {
        SCOPED_TRACE(d);
        EXPECT_DOUBLE_EQ(yield_moment_round(fu, d), 0.3 * fu * std::pow(d, 2.6));
        EXPECT_DOUBLE_EQ(embedment_strength_nail(d, rho, 0), 0.082 * rho * std::pow(d, -0.3));
    }
    // d = 4 mm by hand: 4^2.6 = 36.758, M_y,Rk = 0.3 * 600 * 36.758 = 6616.5 Nmm;
    // 4^-0.3 = 0.65975, f_h,k = 0.082 * 350 * 0.65975 = 18.935 N/mm².
    EXPECT_NEAR(yield_moment_round(fu, 4.0), 6616.5, 0.5);
    EXPECT_NEAR(embedment_strength_nail(4.0, rho, 0), 18.935, 0.005);
    EXPECT_EQ(yield_moment_round(fu, 0.0), 0.0);
    EXPECT_EQ(embedment_strength_nail(0.0, rho, 0), 0.0);
}
