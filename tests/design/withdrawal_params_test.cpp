// Withdrawal, head pull-through and washer parameters after EN 1995-1-1 8.3.2 / 8.5.2 (annex
// mode) and DIN 1052:2008 (DIN mode). Units: N/mm², mm², kg/m³.
#include "design/withdrawal_params.h"

#include "annex/nad_record.h"
#include "materials/material_codes.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double PI = 3.14159265359;

class Withdrawal : public ::testing::Test {
protected:
    void TearDown() override { test_support::reset_all_state(); }
};

TEST_F(Withdrawal, NailParameters) {
    nad_activate_defaults_for_tests(1);
    // eq. (8.25) with rho capped at 500: 20e-6 · 500² = 5.0
    EXPECT_NEAR(withdrawal_parameter_nails(current_design_code(), NAIL, 12, 0, 0, 600), 5.0, 1e-12);
    // eq. (8.26): 70e-6 · 350² = 8.575
    EXPECT_NEAR(head_parameter_nails(current_design_code(), NAIL, 0, 350), 8.575, 1e-12);
    EXPECT_NEAR(head_parameter_nails(current_design_code(), NAIL, 1, 350), 8.575 * 2 / 3, 1e-12);
    // Staples driven wet: × 2/3
    EXPECT_NEAR(withdrawal_parameter_nails(current_design_code(), STAPLE, 25, 0, 0, 350),
                20e-6 * 350 * 350 * 2 / 3, 1e-12);
    // Special nails: class 2 (type 19) 40e-6 rho², 0 when predrilled under an annex;
    // class 3 (22) 50e-6 rho² × 0.7 with a core-sized hole.
    EXPECT_NEAR(withdrawal_parameter_nails(current_design_code(), 19, 12, 0, 0, 350), 4.9, 1e-12);
    EXPECT_EQ(withdrawal_parameter_nails(current_design_code(), 19, 12, 1, 0, 350), 0.0);
    EXPECT_NEAR(withdrawal_parameter_nails(current_design_code(), 22, 12, 0, 1, 350), 0.7 * 6.125,
                1e-12);
    nad_activate_defaults_for_tests(0);
    EXPECT_EQ(withdrawal_parameter_nails(current_design_code(), 22, 12, 0, 0, 350), 0.0);
    EXPECT_EQ(head_parameter_nails(current_design_code(), 16, 0, 350), 0.0);
    nad_deactivate_for_tests();
    // DIN 1052: f1,k = 18e-6 rho², f2,k = 60e-6 rho²
    EXPECT_NEAR(withdrawal_parameter_nails(current_design_code(), NAIL, 12, 0, 0, 350), 2.205,
                1e-12);
    EXPECT_NEAR(head_parameter_nails(current_design_code(), NAIL, 0, 350), 7.35, 1e-12);
    EXPECT_NEAR(withdrawal_parameter_nails(current_design_code(), 19, 12, 1, 0, 350), 4.9, 1e-12);
    EXPECT_EQ(withdrawal_parameter_nails(current_design_code(), NAIL, 12, 0, 0, -1), 0.0);
    EXPECT_EQ(withdrawal_parameter_nails(current_design_code(), NAIL, 12, 0, 0,
                                         std::numeric_limits<double>::quiet_NaN()),
              0.0);
}

// The axial stages show 0 without asking withdrawal_parameter_nails where nail_withdrawal_type
// says it has no value: for every type code, in DIN 1052 mode and under an annex with and without
// national rules, a type outside the set gets 0 and a nail, a staple or a classed special nail
// gets its value (unpredrilled, dry, at ρ_k = 350 kg/m³: at least 18e-6 · 350² of a staple).
TEST_F(Withdrawal, NailParameterOnlyForNailTypes) {
    for (int mode : {-1, 0, 1}) {
        if (mode < 0)
            nad_deactivate_for_tests();
        else
            nad_activate_defaults_for_tests(mode);
        for (int type = -2; type <= SIMPSON_CSA + 1; ++type) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", type " << type);
            const double f = withdrawal_parameter_nails(current_design_code(), type, 12, 0, 0, 350);
            if (!nail_withdrawal_type(type)) {
                EXPECT_EQ(f, 0.0);
            } else if (mode != 0 || special_nail_class(type) != 3) {
                EXPECT_GE(f, 18e-6 * 350 * 350);
            }
        }
    }
}

TEST_F(Withdrawal, ScrewParameters) {
    nad_deactivate_for_tests();
    // Wood screw class 3 (type 4, 7, 10 heads): above rho 500 the value at 500, 25 N/mm².
    EXPECT_NEAR(head_parameter_screws(current_design_code(), 4, SOFTWOOD, 520, 40, 10, 0), 25.0,
                1e-12);
    EXPECT_NEAR(head_parameter_screws(current_design_code(), 2, SOFTWOOD, 400, 40, 10, 0), 9.6,
                1e-12);
    EXPECT_NEAR(withdrawal_parameter_screws(current_design_code(), 8, 0, 0, 600, 6),
                80e-6 * 500 * 500, 1e-12);
    EXPECT_EQ(withdrawal_parameter_screws(current_design_code(), 11, 0, 0, 350, 5), 14.0);
    EXPECT_EQ(withdrawal_parameter_screws(current_design_code(), 11, 0, 0, 350, 8.001), 12.0);
    EXPECT_NEAR(withdrawal_parameter_screws(current_design_code(), 14, 0, 0, 350, 8),
                80e-6 * 350 * 350, 1e-12);
    // Screw line 11 by head diameter: 27 − d_h up to 16.1; line 12: 29 − d_h.
    EXPECT_NEAR(head_parameter_screws(current_design_code(), 11, SOFTWOOD, 350, 40, 14, 0), 13.0,
                1e-12);
    EXPECT_NEAR(head_parameter_screws(current_design_code(), 12, SOFTWOOD, 350, 40, 14, 0), 15.0,
                1e-12);
    // Panels 12 to 20 mm: 8; thinner OSB below 8 mm: 0.
    EXPECT_EQ(head_parameter_screws(current_design_code(), 11, OSB, 600, 15, 14, 0), 8.0);
    EXPECT_EQ(head_parameter_screws(current_design_code(), 11, OSB, 600, 6, 4, 0), 0.0);
    nad_activate_defaults_for_tests(1);
    EXPECT_EQ(withdrawal_parameter_screws(current_design_code(), 14, 0, 0, 350, 4), 12.0);
    nad_activate_defaults_for_tests(0);
    EXPECT_EQ(withdrawal_parameter_screws(current_design_code(), 4, 0, 0, 350, 5), 0.0);
    EXPECT_EQ(head_parameter_screws(current_design_code(), 4, SOFTWOOD, 520, 40, 10, 0), 0.0);
}

TEST_F(Withdrawal, PanelHeadParameters) {
    EXPECT_EQ(head_parameter_panels(18, 0, 6, 30, SOFTWOOD), 13.0);
    EXPECT_EQ(head_parameter_panels(20, 0, 6, 30, SOFTWOOD), 10.0);
    EXPECT_EQ(head_parameter_panels(18, 0, 6, 15, OSB), 8.0);
    EXPECT_EQ(head_parameter_panels(10, 0, 6, 30, SOFTWOOD), 0.0); // d_h < 1.8 d
    EXPECT_EQ(head_parameter_approved_screws(11, 0, 14, 6, 0, 40, SOFTWOOD), 13.0);
    EXPECT_EQ(head_parameter_approved_screws(12, 0, 14, 6, 0, 40, SOFTWOOD), 15.0);
    EXPECT_EQ(head_parameter_approved_screws(12, 0, 33, 6, 0, 40, SOFTWOOD), 0.0);
    EXPECT_NEAR(head_parameter_approved_screws_b(12, 0, 33, 6, 0, 40, SOFTWOOD), 7.8, 1e-12);
}

TEST_F(Withdrawal, WasherBearingArea) {
    nad_deactivate_for_tests();
    EXPECT_EQ(washer_bearing_area(current_design_code(), 16, 56), 2670.0);
    // d_u = 50 outside the table: π/4 · 50² + 50 · min(64 − 50, 60) − π/4 · 18² = 2409.03
    EXPECT_NEAR(washer_bearing_area(current_design_code(), 16, 50),
                PI / 4 * 2500 + 50 * 14 - PI / 4 * 324, 1e-9);
    EXPECT_NEAR(washer_bearing_area(current_design_code(), 16, 50), 2409.03, 0.01);
    nad_activate_defaults_for_tests(1);
    // EN 1995-1-1 8.5.2(2): 3 f_c,90 on the washer area: 3 · π/4 · (40² − 14²) = 3308.10
    EXPECT_NEAR(washer_bearing_area(current_design_code(), 12, 40), 3308.10, 0.01);
    EXPECT_EQ(washer_bearing_area(current_design_code(), 12, 0), 0.0);
    EXPECT_NEAR(washer_area_given(12, 40), 0.7853981633975 * (1600 - 169), 1e-9);
    EXPECT_NEAR(washer_area_limited(12, 0, 3), 0.7853981633975 * (36 * 36 - 169), 1e-9);
}

TEST_F(Withdrawal, RopeEffect) {
    nad_activate_defaults_for_tests(1);
    EXPECT_EQ(rope_effect_permitted(current_design_code(), STAPLE, 0, 0, 0, SOFTWOOD, SOFTWOOD), 0);
    EXPECT_EQ(rope_effect_permitted(current_design_code(), STAPLE, 1, 0, 0, SOFTWOOD, SOFTWOOD), 1);
    EXPECT_EQ(rope_effect_permitted(current_design_code(), BOLT, 0, 0, 0, GYPSUM_BOARD, SOFTWOOD),
              0);
    EXPECT_EQ(rope_effect_permitted(current_design_code(), BOLT, 0, 0, 0, SOFTWOOD, SOFTWOOD), 1);
    EXPECT_EQ(rope_effect_permitted(current_design_code(), DOWEL, 0, 0, 0, SOFTWOOD, SOFTWOOD), 0);
    EXPECT_EQ(rope_effect_permitted(current_design_code(), NAIL, 0, 1, 0, SOFTWOOD, SOFTWOOD), 0);
    EXPECT_EQ(rope_effect_permitted(current_design_code(), NAIL, 0, 0, 0, SOFTWOOD, SOFTWOOD), 1);
    EXPECT_EQ(rope_effect_permitted(current_design_code(), NAIL, 0, 0, 0, LVL, SOFTWOOD), 0);
    EXPECT_EQ(rope_effect_permitted(current_design_code(), SCREW_1A, 0, 0, 0, KERTO_S, STEEL_PLATE),
              0);
    nad_deactivate_for_tests();
    EXPECT_EQ(rope_effect_permitted(current_design_code(), NAIL, 0, 0, 0, SOFTWOOD, SOFTWOOD), 0);
    EXPECT_EQ(rope_effect_permitted(current_design_code(), NAIL, 0, 0, 0, FERMACELL, SOFTWOOD), 1);
    EXPECT_EQ(rope_effect_permitted(current_design_code(), 22, 0, 0, 0, SOFTWOOD, SOFTWOOD), 0);
    EXPECT_EQ(rope_effect_permitted(current_design_code(), 22, 0, 0, 0, OSB, SOFTWOOD), 1);
}

} // namespace
