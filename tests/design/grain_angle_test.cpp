// The force angles a fastener's design takes: their sines and cosines from the components of the
// force (as the fastener checks have them), and the design at them against the design at the
// angles' degrees.
#include "annex/nad_record.h"
#include "design/design_case.h"
#include "design/grain_angle.h"
#include "design/group_design.h"
#include "materials/material_codes.h"

#include "support/design_records.h"
#include "support/reset_all.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

constexpr double DEG = 180.0 / std::numbers::pi;

// sin and cos of the acute angle between the force and the grain, from the components along and
// across it: a 3-4-5 force at every sign, and a force along and across the grain.
TEST(GrainAngle, SineAndCosineOfTheComponents) {
    struct Case {
        double along, across, length, sin, cos;
    } const cases[] = {
        {3, 4, 5, 0.8, 0.6},   {-3, 4, 5, 0.8, 0.6}, {3, -4, 5, 0.8, 0.6},
        {-3, -4, 5, 0.8, 0.6}, {2, 0, 2, 0.0, 1.0},  {0, -7, 7, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        const double degrees = std::atan2(std::fabs(c.across), std::fabs(c.along)) * DEG;
        const GrainAngle a = grain_angle_of_components(degrees, c.along, c.across, c.length);
        EXPECT_DOUBLE_EQ(a.sin, c.sin) << c.along << " " << c.across;
        EXPECT_DOUBLE_EQ(a.cos, c.cos) << c.along << " " << c.across;
        EXPECT_DOUBLE_EQ(a.rad, degrees / DEG);
        // Within the last bits of the library's sine and cosine of the degrees.
        const GrainAngle by_degrees = grain_angle_of_degrees(degrees);
        EXPECT_NEAR(a.sin, by_degrees.sin, 4e-16);
        EXPECT_NEAR(a.cos, by_degrees.cos, 4e-16);
    }
}

// A force without a length or a direction takes the sine and cosine of its degrees (the fold gives
// a zero force the angle 0, one without a finite value 90°).
TEST(GrainAngle, AForceWithoutLengthTakesItsDegrees) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const GrainAngle zero = grain_angle_of_components(0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(zero.sin, 0.0);
    EXPECT_EQ(zero.cos, 1.0);
    for (const double length : {nan, inf}) {
        const GrainAngle none = grain_angle_of_components(90.0, nan, nan, length);
        EXPECT_EQ(none.sin, 1.0);
        EXPECT_NEAR(none.cos, 0.0, 1e-16);
    }
}

class GrainAngleDesign : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_all_state();
        nad_activate_defaults_for_tests(1);
    }
    void TearDown() override { test_support::reset_all_state(); }
};

// A bolt M12 in double shear, softwood rho_k 350 kg/m³, annex: the embedment strength by the
// angle, f_h,0,k = 0.082 (1 - 0.01 d) rho_k with d = 13 mm (the hole's clearance) = 24.969 N/mm²,
// k90 = 1.35 + 0.015 d = 1.545, f_h,α,k = f_h,0,k / (k90 sin²α + cos²α). A fastener of its group
// at a 3-4-5 force in a collar group (both members' grain along x: sin² 0.64, cos² 0.36) and at a
// force along x in a rafter group turned by 30° (the main member sin² 0.25, cos² 0.75).
TEST_F(GrainAngleDesign, BoltAtTheComponentsOfItsForce) {
    FastenerCalcRecord r = test_support::softwood_fastener(BOLT, 12);
    r.shear_planes = 2;
    r.t1 = 40;
    r.t2 = 80;
    r.length = 2 * 40 + 80 + 40;
    r.fu_k = 400;
    const GroupDesign group(r, GroupDesign::Spacings::LEFT_OUT);
    ASSERT_TRUE(group.reads_force_angles());
    const double fh0 = 0.082 * (1 - 0.13) * 350, k90 = 1.35 + 0.015 * 13;
    const double turn = 30 / DEG;
    struct Case {
        double fx, fy, turn;
        double fh1, fh2;
    } const cases[] = {
        {3, 4, 0, fh0 / (k90 * 0.64 + 0.36), fh0 / (k90 * 0.64 + 0.36)},
        {2, 0, turn, fh0, fh0 / (k90 * 0.25 + 0.75)},
    };
    for (const Case& c : cases) {
        const double f = std::hypot(c.fx, c.fy);
        const double st = std::sin(c.turn), ct = std::cos(c.turn);
        FastenerCalcRecord fastener = r;
        fastener.angle_side = std::atan2(c.fy, c.fx) * DEG;
        fastener.angle_main = std::fabs(fastener.angle_side - c.turn * DEG);
        ForceAngles angles;
        angles.side = grain_angle_of_components(fastener.angle_side, c.fx, c.fy, f);
        angles.main = grain_angle_of_components(fastener.angle_main, c.fx * ct + c.fy * st,
                                                c.fx * st - c.fy * ct, f);
        FastenerRow row;
        design(fastener, group, angles, row);
        ASSERT_EQ(row.code, 0);
        EXPECT_NEAR(row.values.fh1_k, c.fh1, 1e-12 * c.fh1);
        EXPECT_NEAR(row.values.fh2_k, c.fh2, 1e-12 * c.fh2);
        // The whole result: the design at the degrees within the last bits, the same codes.
        const FastenerDesign at_components = design_of_row(group, row);
        const FastenerDesign at_degrees = design(fastener, group);
        EXPECT_EQ(at_components.code, at_degrees.code);
        EXPECT_TRUE(at_components.messages == at_degrees.messages);
        EXPECT_EQ(at_components.result.equation_rk, at_degrees.result.equation_rk);
        EXPECT_NEAR(at_components.result.f_rd, at_degrees.result.f_rd,
                    1e-14 * at_degrees.result.f_rd);
        EXPECT_GT(at_components.result.f_rd, 0);
    }
}

} // namespace
