// Embedment strengths against hand calculations after EN 1995-1-1 8.3.1 / 8.5.1 (annex mode)
// and DIN 1052:2008 (DIN mode). Units: d, t in mm, rho in kg/m³, angles in rad, f_h in N/mm².
#include "design/embedment.h"

#include "annex/nad_record.h"
#include "materials/material_codes.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>

namespace {

constexpr double DEG = std::numbers::pi / 180.0;

class Embedment : public ::testing::Test {
protected:
    void TearDown() override { test_support::reset_all_state(); }
    static void annex(int national_rules = 1) { nad_activate_defaults_for_tests(national_rules); }
    static void din() { nad_deactivate_for_tests(); }
    // Both members at once, the same angle in both.
    static int pair(double* f1, double* f2, int type, double d, int pre, double alpha, double rho1,
                    double rho2, int m1 = SOFTWOOD, int m2 = SOFTWOOD, double t1 = 30,
                    double t2 = 60) {
        const EmbedmentPair e = embedment_strengths(current_design_code(), type, d, pre,
                                                    {alpha, t1, rho1, m1, 0, nullptr},
                                                    {alpha, t2, rho2, m2, 0, nullptr});
        *f1 = e.fh1;
        *f2 = e.fh2;
        return e.code;
    }
};

TEST_F(Embedment, NailsInSoftwoodTakeTheSmallerDensity) {
    for (bool annex_mode : {true, false}) {
        annex_mode ? annex() : din();
        double f1 = -1, f2 = -1;
        // eq. (8.15): 0.082 · 350 · 4^-0.3 = 18.935 N/mm² (rho = min(350, 380))
        EXPECT_EQ(pair(&f1, &f2, NAIL, 4, 0, 0, 350, 380), 0);
        EXPECT_NEAR(f1, 18.935, 0.001);
        EXPECT_NEAR(f2, 18.935, 0.001);
        // eq. (8.16): 0.082 · (1 − 0.04) · 350 = 27.552 N/mm²
        EXPECT_EQ(pair(&f1, &f2, NAIL, 4, 1, 0, 350, 380), 0);
        EXPECT_NEAR(f1, 27.552, 0.001);
        EXPECT_NEAR(f2, 27.552, 0.001);
    }
}

TEST_F(Embedment, DowelAcrossTheGrainInSoftwood) {
    annex();
    double f1 = 0, f2 = 0;
    // eq. (8.32)/(8.31)/(8.33): f_h,0 = 0.082 (1 − 0.12) rho; k90 = 1.35 + 0.015 · 12 = 1.53
    // member 1: 25.256 / 1.53 = 16.507; member 2: 27.421 / 1.53 = 17.922
    EXPECT_EQ(pair(&f1, &f2, DOWEL, 12, 1, 90 * DEG, 350, 380), 0);
    EXPECT_NEAR(f1, 16.507, 0.001);
    EXPECT_NEAR(f2, 17.922, 0.001);
}

TEST_F(Embedment, HandCalculationsFromTheStandard) {
    annex();
    // eq. (8.15), d = 3.1, rho = 420: 0.082 · 420 · 3.1^-0.3 = 34.44 · 0.712183 = 24.528
    EXPECT_NEAR(embedment_strength_nail(3.1, 420, 0), 24.5276, 1e-3);
    // eq. (8.16), d = 5, rho = 380: 0.082 · 0.95 · 380 = 29.602
    EXPECT_NEAR(embedment_strength_nail(5, 380, 1), 29.602, 1e-9);
    // Bolt d = 16 at 30° in softwood rho 350: f_h,0 = 0.082 · 0.84 · 350 = 24.108 (8.32);
    // k90 = 1.35 + 0.24 = 1.59 (8.33); f_h,30 = 24.108 / (1.59 · 0.25 + 0.75) = 21.009 (8.31)
    double f1 = 0, f2 = 0;
    EXPECT_EQ(pair(&f1, &f2, BOLT, 16, 0, 30 * DEG, 350, 350), 0);
    EXPECT_NEAR(f1, 21.0092, 1e-3);
    EXPECT_NEAR(f2, 21.0092, 1e-3);
    // Hardwood: k90 = 0.90 + 0.015 · 12 = 1.08; 0.082 · 0.88 · 680 / 1.08 = 45.434 at 90°
    EXPECT_NEAR(k90_factor(12, HARDWOOD), 1.08, 1e-12);
    EXPECT_EQ(pair(&f1, &f2, DOWEL, 12, 1, 90 * DEG, 680, 680, HARDWOOD, HARDWOOD), 0);
    EXPECT_NEAR(f1, 45.4341, 1e-3);
    // LVL k90 = 1.30 + 0.015 d
    EXPECT_NEAR(k90_factor(10, KERTO_S), 1.45, 1e-12);
}

// DIN 1052:2008 mode: dowels and bolts take k90 at every diameter, as under an annex
// (f_h,α,k = f_h,0,k / (k90 sin²α + cos²α), k90 = 1.35 + 0.015 d for softwood). No angle-free
// rule for small dowels is kept: it would overstate f_h across the grain.
//   d = 6 at 90°, rho 350: f_h,0 = 0.082 · 0.94 · 350 = 26.978; k90 = 1.44; f_h = 18.7347
//   d = 8 at 80°: f_h,0 = 26.404; k90 = 1.47; f_h = 26.404 / (1.47 sin²80° + cos²80°) = 18.1368
//   (k90 = 1 would give 26.404, +45.6 %; at the pair level +11 % on F_v,Rk).
TEST_F(Embedment, DinModeKeepsK90ForSmallDowels) {
    double f1 = 0, f2 = 0;
    for (bool annex_mode : {false, true}) {
        if (annex_mode)
            annex();
        else
            din();
        EXPECT_EQ(pair(&f1, &f2, DOWEL, 6, 1, 90 * DEG, 350, 350), 0);
        EXPECT_NEAR(f1, 18.7347, 1e-4);
        EXPECT_NEAR(f2, 18.7347, 1e-4);
        EXPECT_EQ(pair(&f1, &f2, BOLT, 8, 0, 80 * DEG, 350, 350), 0);
        EXPECT_NEAR(f1, 18.1368, 1e-4);
        EXPECT_NEAR(k90_factor(8, SOFTWOOD), 1.47, 1e-12);
        // d = 8.005: the normal k90 = 1.35 + 0.120075
        EXPECT_EQ(pair(&f1, &f2, DOWEL, 8.005, 1, 90 * DEG, 350, 350), 0);
        EXPECT_NEAR(f1, 0.082 * (1 - 0.08005) * 350 / (1.35 + 0.015 * 8.005), 1e-9);
    }
}

TEST_F(Embedment, RuleSelectionForScrews) {
    int pre = -1;
    annex();
    EXPECT_TRUE(embedment_uses_nail_rule(current_design_code(), SCREW_1A, 6.005, 0, &pre));
    EXPECT_FALSE(embedment_uses_nail_rule(current_design_code(), SCREW_1A, 6.02, 0, &pre));
    EXPECT_TRUE(embedment_uses_nail_rule(current_design_code(), SPAX_CSK_PART_THREAD, 10, 0, &pre));
    EXPECT_FALSE(
        embedment_uses_nail_rule(current_design_code(), SPAX_CSK_PART_THREAD, 10, 1, &pre));
    din();
    EXPECT_TRUE(embedment_uses_nail_rule(current_design_code(), SCREW_1A, 8, 0, &pre));
    EXPECT_EQ(pre, 0);
    EXPECT_TRUE(embedment_uses_nail_rule(current_design_code(), SCREW_1A, 8, 1, &pre));
    EXPECT_EQ(pre, 1);
    EXPECT_FALSE(embedment_uses_nail_rule(current_design_code(), SCREW_1A, 8.02, 1, &pre));
    EXPECT_TRUE(embedment_uses_nail_rule(current_design_code(), SPAX_CSK_PART_THREAD, 10, 0, &pre));
    // DIN 1052:2008 requires pre-drilling only above 8 mm: a wood screw of 8 mm without it bears
    // like a nail without it, f_h,k = 0.082 ρ_k d^-0.3 = 0.082 x 350 x 8^-0.3 = 15.380 N/mm²;
    // pre-drilled, 0.082 (1 - 0.01 d) ρ_k = 0.082 x 0.92 x 350 = 26.404 N/mm².
    double f1 = 0, f2 = 0;
    pair(&f1, &f2, SCREW_1A, 8, 0, 0, 350, 350);
    EXPECT_NEAR(f1, 15.380, 1e-3);
    pair(&f1, &f2, SCREW_1A, 8, 1, 0, 350, 350);
    EXPECT_NEAR(f1, 26.404, 1e-3);
}

TEST_F(Embedment, PlatesAndMissingValues) {
    annex();
    double f1 = 0, f2 = 0;
    // Steel plate as member 1 takes the timber's value.
    EXPECT_EQ(pair(&f1, &f2, DOWEL, 12, 1, 0, 0, 410, STEEL_PLATE, GLULAM_EC), 0);
    EXPECT_NEAR(f1, 0.082 * 0.88 * 410, 1e-9);
    EXPECT_DOUBLE_EQ(f1, f2);
    // Steel plate as member 2: 0 under the nail rule, member 1's value under the dowel rule.
    EXPECT_EQ(pair(&f1, &f2, NAIL, 4, 0, 0, 350, 0, SOFTWOOD, STEEL_PLATE), 0);
    EXPECT_EQ(f2, 0.0);
    EXPECT_EQ(pair(&f1, &f2, DOWEL, 12, 1, 0, 350, 0, SOFTWOOD, STEEL_PLATE), 0);
    EXPECT_DOUBLE_EQ(f2, f1);
    // Gypsum board has no dowel-rule value: 158 as member 1, 159 as member 2.
    EXPECT_EQ(pair(&f1, &f2, DOWEL, 12, 1, 0, 700, 350, GYPSUM_BOARD, SOFTWOOD), 158);
    EXPECT_EQ(f1, 0.0);
    EXPECT_EQ(pair(&f1, &f2, DOWEL, 12, 1, 0, 350, 700, SOFTWOOD, GYPSUM_BOARD), 159);
    // Zero, negative or NaN inputs never give NaN or infinity.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double d : {0.0, -4.0, nan}) {
        f1 = f2 = -7;
        EXPECT_EQ(pair(&f1, &f2, NAIL, d, 0, 0, 350, 350), 159);
        EXPECT_EQ(f1, 0.0);
        EXPECT_EQ(f2, 0.0);
    }
    EXPECT_EQ(pair(&f1, &f2, NAIL, 4, 0, 0, 350, 350, OSB, OSB, -1, nan), 159);
    EXPECT_EQ(f1, 0.0);
    EXPECT_EQ(f2, 0.0);
    EXPECT_EQ(embedment_strength_gypsum(0, 12.5), 0.0);
    EXPECT_EQ(embedment_strength_particleboard(4, -3, 0), 0.0);
}

TEST_F(Embedment, SameProductPairsKeepTheirOwnDensities) {
    annex();
    double f1 = 0, f2 = 0;
    // Two glulam members of different grades: each its own eq. (8.15) value,
    // 0.082 · 410 · 4^-0.3 = 22.181 and 0.082 · 380 · 4^-0.3 = 20.558; taking member 1's
    // density for both would overstate member 2.
    EXPECT_EQ(pair(&f1, &f2, NAIL, 4, 0, 0, 410, 380, GLULAM_EC, GLULAM_EC), 0);
    EXPECT_NEAR(f1, 22.1809, 1e-3);
    EXPECT_NEAR(f2, 20.5579, 1e-3);
    // Plywood likewise: 0.11 · 500 · 4^-0.3 = 36.286 and 0.11 · 450 · 4^-0.3 = 32.658.
    EXPECT_EQ(pair(&f1, &f2, NAIL, 4, 0, 0, 500, 450, PLYWOOD, PLYWOOD), 0);
    EXPECT_NEAR(f1, 36.2865, 1e-3);
    EXPECT_NEAR(f2, 36.2865 * 0.9, 1e-3);
}

TEST_F(Embedment, PredrilledNailsInPanelsUnderAnAnnex) {
    // EN 1995-1-1 has one nail formula per panel: eq. (8.22) 65 d^-0.7 t^0.1 for OSB and
    // particleboard (d = 4, t = 15: 32.291) and eq. (8.20) 0.11 rho d^-0.3 for plywood
    // (rho 500: 36.286); the predrilled forms (37.407, 52.8) would overstate nails.
    annex();
    double f1 = 0, f2 = 0;
    pair(&f1, &f2, NAIL, 4, 1, 0, 600, 600, OSB, OSB, 15, 15);
    EXPECT_NEAR(f1, 32.2909, 1e-3);
    pair(&f1, &f2, NAIL, 4, 1, 0, 500, 500, PLYWOOD, PLYWOOD, 15, 15);
    EXPECT_NEAR(f1, 36.2865, 1e-3);
    // DIN mode keeps its predrilled forms.
    din();
    pair(&f1, &f2, NAIL, 4, 1, 0, 600, 600, OSB, OSB, 15, 15);
    EXPECT_NEAR(f1, 37.4069, 1e-3);
}

TEST_F(Embedment, FactorsAndUserValues) {
    annex();
    double f = 0;
    // One member alone: f_h,k into f, the check code returned.
    auto single = [&f](int type, double d, int pre, const EmbedmentMember& m) {
        const EmbedmentValue v = embedment_strength_single(current_design_code(), type, d, pre, m);
        f = v.fh;
        return v.code;
    };
    // Baubuche GL75 grade 1 with d = 8.5: 0.8 × eq. (8.15); grade 0 unreduced.
    const double plain = 0.082 * 730 * std::pow(8.5, -0.3);
    EXPECT_EQ(single(NAIL, 8.5, 0, {0, 40, 730, BAUBUCHE_GL75, 1, nullptr}), 0);
    EXPECT_NEAR(f, 0.8 * plain, 1e-9);
    single(NAIL, 8.5, 0, {0, 40, 730, BAUBUCHE_GL75, 0, nullptr});
    EXPECT_NEAR(f, plain, 1e-9);
    // User parameters: c d^a t^b rho^e = 2 · 4^-0.3 · 20^0.5 · 1
    UserEmbedmentParams u{2.0, -0.3, 0.5, 0.0, 1};
    EXPECT_EQ(single(NAIL, 4, 0, {0, 20, 350, USER_VALUES, 0, &u}), 0);
    EXPECT_NEAR(f, 2 * std::pow(4, -0.3) * std::sqrt(20.0), 1e-12);
    u.valid = 0;
    EXPECT_EQ(single(NAIL, 4, 0, {0, 20, 350, USER_VALUES, 0, &u}), 158);
    // SOFTWOOD_C24 alone gets the timber value under the nail rule.
    single(NAIL, 4, 0, {0, 20, 350, SOFTWOOD_C24, 0, nullptr});
    EXPECT_NEAR(f, 18.935, 0.001);
}

TEST_F(Embedment, NailsInLvlNeverExceedTheNailFormula) {
    annex();
    double f1 = 0, f2 = 0;
    // Kerto-S, nail d 4 at 0°, rho_k 480: eq. (8.15) 0.082 · 480 · 4^-0.3 = 25.968 is below the
    // LVL dowel form 37 (1 − 0.04) = 35.52.
    pair(&f1, &f2, NAIL, 4, 0, 0, 480, 480, KERTO_S, KERTO_S);
    EXPECT_NEAR(f1, 0.082 * 480 * std::pow(4, -0.3), 1e-9);
    EXPECT_NEAR(f1, 25.968, 0.001);
    // Predrilled: eq. (8.16) 0.082 · 0.96 · 480 = 37.79 > 35.52: the LVL value stays.
    pair(&f1, &f2, NAIL, 4, 1, 0, 480, 480, KERTO_S, KERTO_S);
    EXPECT_NEAR(f1, 37 * 0.96, 1e-9);
    // Across the grain the angle form governs: 35.52 / (1.36 · 1) = 26.118 (predrilled).
    pair(&f1, &f2, NAIL, 4, 1, 90 * DEG, 480, 480, KERTO_S, KERTO_S);
    EXPECT_NEAR(f1, 37 * 0.96 / 1.36, 1e-9);
}

TEST_F(Embedment, AngledForms) {
    double o = -1, k = -1;
    // Nail, one plane, axis across the grain (beta = 90°): the plain nail value, m = 1.
    EXPECT_NEAR(embedment_strength_angled(NAIL, 1, 350, 4, 0, 0, 90 * DEG, 0, &o, &k), 18.935,
                0.001);
    EXPECT_EQ(o, 1.0);
    EXPECT_NEAR(k, 1.21, 1e-12);
    // Dowel d 12 at alpha 90°, beta 90°, rho capped at 550:
    // 0.082 · 0.88 · 550 / (1.33 · 1) = 29.841
    EXPECT_NEAR(embedment_strength_angled(DOWEL, 2, 600, 12, 1, 90 * DEG, 90 * DEG, 0, &o, &k),
                0.082 * 0.88 * 550 / 1.33, 1e-9);
    EXPECT_NEAR(o, 1.2, 1e-12); // max(1.15, 12 / 10)
    // An unpredrilled wood screw above 12.1 mm and unknown types give 0; k is written.
    EXPECT_EQ(embedment_strength_angled(SCREW_1A, 1, 350, 12.5, 0, 0, 0, 0, nullptr, nullptr), 0);
    k = -1;
    EXPECT_EQ(embedment_strength_angled(RING_A1, 1, 350, 12, 0, 0, 0, 0, nullptr, &k), 0);
    EXPECT_NEAR(k, 1.33, 1e-12);
    EXPECT_EQ(embedment_strength_angled(NAIL, 1, 350, 0, 0, 0, 0, 0, nullptr, nullptr), 0);
}

} // namespace

// Each member takes its own angle and kind: a pair alike but in one of them gives each member its
// own value. Bolt d = 16, rho = 350: f_h,0 = 0.082 · 0.84 · 350 = 24.108 (8.32).
//   softwood k90 = 1.35 + 0.24 = 1.59, hardwood k90 = 0.90 + 0.24 = 1.14 (8.33), then (8.31):
//   softwood 30°: 24.108 / (1.59 · 0.25 + 0.75) = 21.0092; 60°: 24.108 / (1.59 · 0.75 + 0.25)
//   = 16.7127; hardwood 30°: 24.108 / (1.14 · 0.25 + 0.75) = 23.2928.
TEST_F(Embedment, EachMemberTakesItsOwnAngleAndKind) {
    annex();
    struct Case {
        double alpha2;
        int material2;
        double f2;
    } const cases[] = {
        {30 * DEG, SOFTWOOD, 21.0092},
        {60 * DEG, SOFTWOOD, 16.7127},
        {30 * DEG, HARDWOOD, 23.2928},
    };
    for (const Case& c : cases) {
        const EmbedmentPair e =
            embedment_strengths(current_design_code(), BOLT, 16, 0, {30 * DEG, 30, 350, SOFTWOOD, 0},
                                {c.alpha2, 60, 350, c.material2, 0});
        EXPECT_EQ(e.code, 0);
        EXPECT_NEAR(e.fh1, 21.0092, 1e-3);
        EXPECT_NEAR(e.fh2, c.f2, 1e-3) << c.alpha2 << " " << c.material2;
    }
}

// The dowel rule's form without the angles gives, at any pair of angles, the values of the pair
// at those angles (to the bit those of each member on its own): a form taken at 0° must not keep
// its angles. Bolt d = 16 (d_emb 16), rho 350:
//   softwood: f_h,0 = 0.082 · 0.84 · 350 = 24.108, k90 = 1.59; at 60°: 24.108 / (1.59 · 0.75 +
//   0.25) = 16.7127 (8.31)-(8.33);
//   Kerto-S: 37 (1 - 0.16) = 31.08, k90 = 1.30 + 0.24 = 1.54; at 60°: 31.08 / (1.54 · 0.75 +
//   0.25) = 22.1210, at 90°: 31.08 / 1.54 = 20.1818;
//   plywood (dowel rule, angle-free): 0.11 · 0.84 · 350 = 32.34 (8.36);
//   steel plate side member: takes the main member's value.
// Under the nail rule the form is not valid (nails go by the pair rules of their own).
TEST_F(Embedment, AngleFreeFormGivesTheValuesOfEveryAngle) {
    struct Case {
        int material1, material2;
        double alpha1, alpha2, f1, f2;
    } const cases[] = {
        {SOFTWOOD, KERTO_S, 60 * DEG, 60 * DEG, 16.7127, 22.1210},
        {SOFTWOOD, SOFTWOOD, 60 * DEG, 60 * DEG, 16.7127, 16.7127},
        {SOFTWOOD, KERTO_S, 0.0, 90 * DEG, 24.108, 20.1818},
        {PLYWOOD, SOFTWOOD, 30 * DEG, 60 * DEG, 32.34, 16.7127},
        {STEEL_PLATE, KERTO_S, 10 * DEG, 90 * DEG, 20.1818, 20.1818},
    };
    for (bool annex_mode : {true, false}) {
        annex_mode ? annex() : din();
        const DesignCode dc = current_design_code();
        for (const Case& c : cases) {
            const EmbedmentMember m1{0.0, 20, 350, c.material1, 0, nullptr};
            const EmbedmentMember m2{0.0, 60, 350, c.material2, 0, nullptr};
            const EmbedmentAngleForm form = embedment_angle_form(dc, BOLT, 16, 0, m1, m2);
            ASSERT_TRUE(form.valid);
            EmbedmentMember at1 = m1, at2 = m2;
            at1.alpha = c.alpha1;
            at2.alpha = c.alpha2;
            const EmbedmentPair direct = embedment_strengths(dc, BOLT, 16, 0, at1, at2);
            const EmbedmentPair e = embedment_strengths_at(form, c.alpha1, c.alpha2);
            EXPECT_NEAR(e.fh1, c.f1, 1e-3) << c.material1 << " " << c.material2;
            EXPECT_NEAR(e.fh2, c.f2, 1e-3) << c.material1 << " " << c.material2;
            EXPECT_EQ(e.code, 0);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(direct.fh1),
                      std::bit_cast<std::uint64_t>(e.fh1));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(direct.fh2),
                      std::bit_cast<std::uint64_t>(e.fh2));
            EXPECT_EQ(direct.code, e.code);
            // Each member on its own (one sine and cosine per member) to the bit, also where
            // both members share the angle's.
            for (const auto& [m, f] : {std::pair{at1, e.fh1}, std::pair{at2, e.fh2}}) {
                if (m.material == STEEL_PLATE) continue;
                EXPECT_EQ(
                    std::bit_cast<std::uint64_t>(embedment_strength_single(dc, BOLT, 16, 0, m).fh),
                    std::bit_cast<std::uint64_t>(f))
                    << m.material;
            }
        }
        // A member without a value keeps its code at every angle.
        const EmbedmentAngleForm missing = embedment_angle_form(
            dc, BOLT, 16, 0, {0.0, 20, 350, SOFTWOOD, 0, nullptr}, {0.0, 60, 350, -5, 0, nullptr});
        EXPECT_EQ(embedment_strengths_at(missing, 0.3, 1.1).code, EMBEDMENT_MAIN_MISSING);
        // Two members by the angle at two angles (the fasteners of a group), one or both without
        // a density: the code of the member without a value, the main member's where neither
        // has one; the other member keeps its value. Softwood / glulam, bolt d = 16, rho 350:
        // f_h,0 = 24.108, k90 = 1.59; at 0.3 rad: 24.108 / (1.59 sin²0.3 + cos²0.3) = 22.9267,
        // at 1.1 rad: 24.108 / (1.59 sin²1.1 + cos²1.1) = 16.4155.
        struct Missing {
            double rho1, rho2, f1, f2;
            int code;
        } const missing_cases[] = {
            {350, 350, 22.9267, 16.4155, 0},
            {350, 0, 22.9267, 0, EMBEDMENT_MAIN_MISSING},
            {0, 350, 0, 16.4155, EMBEDMENT_SIDE_MISSING},
            {0, 0, 0, 0, EMBEDMENT_MAIN_MISSING},
        };
        for (const Missing& m : missing_cases) {
            const EmbedmentAngleForm by_angle =
                embedment_angle_form(dc, BOLT, 16, 0, {0.0, 20, m.rho1, SOFTWOOD, 0, nullptr},
                                     {0.0, 60, m.rho2, GLULAM_EC, 0, nullptr});
            ASSERT_TRUE(by_angle.member1.by_angle && by_angle.member2.by_angle);
            const EmbedmentPair e = embedment_strengths_at(by_angle, 0.3, 1.1);
            EXPECT_EQ(e.code, m.code) << m.rho1 << " " << m.rho2;
            EXPECT_NEAR(e.fh1, m.f1, 1e-3) << m.rho1 << " " << m.rho2;
            EXPECT_NEAR(e.fh2, m.f2, 1e-3) << m.rho1 << " " << m.rho2;
        }
        EXPECT_FALSE(embedment_angle_form(dc, NAIL, 4, 0, {0.0, 20, 350, KERTO_S, 0, nullptr},
                                          {0.0, 60, 350, SOFTWOOD, 0, nullptr})
                         .valid);
    }
}

namespace {

std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// Both members at one angle by the dowel rule (the required thicknesses take both at π/2): each
// value is the one of its member alone, which forms the sine and cosine afresh, bit for bit, at
// π/2, beside it and at the float nearest to it (whose values differ from those at π/2).
TEST_F(Embedment, BothMembersAtOneAngleTakeTheSineAndCosineOfThatAngle) {
    constexpr double right = std::numbers::pi / 2.0;
    const double angles[] = {right,
                             std::nextafter(right, 0.0),
                             std::nextafter(right, 4.0),
                             right - 1e-6,
                             right + 1e-6,
                             static_cast<double>(static_cast<float>(right)),
                             90 * DEG,
                             0.0,
                             1.0,
                             -right};
    const std::pair<int, int> members[] = {
        {SOFTWOOD, SOFTWOOD}, {SOFTWOOD, GLULAM_EC}, {HARDWOOD, KERTO_S}};
    for (bool annex_mode : {true, false}) {
        annex_mode ? annex() : din();
        const DesignCode dc = current_design_code();
        for (const double alpha : angles) {
            for (const auto& [material1, material2] : members) {
                for (const auto& [type, d] : {std::pair{SCREW_1A, 10.0}, std::pair{DOWEL, 12.0}}) {
                    const EmbedmentMember m1{alpha, 40, 350, material1, 0, nullptr};
                    const EmbedmentMember m2{alpha, 200, 380, material2, 0, nullptr};
                    const EmbedmentPair e = embedment_strengths(dc, type, d, 0, m1, m2);
                    EXPECT_EQ(bits(e.fh1), bits(embedment_strength_single(dc, type, d, 0, m1).fh))
                        << alpha << " " << material1 << " " << type;
                    EXPECT_EQ(bits(e.fh2), bits(embedment_strength_single(dc, type, d, 0, m2).fh))
                        << alpha << " " << material2 << " " << type;
                    EXPECT_EQ(e.code, 0);
                }
            }
        }
    }
}

// The nail rule's entry gives embedment_strengths' pair wherever the nail rule applies: solid
// timber, panels, plates, Kerto, missing densities, with and without predrilling.
TEST_F(Embedment, NailRuleEntryGivesThePairOfEmbedmentStrengths) {
    struct Case {
        int type;
        double d;
        int material1, material2;
        double rho1, rho2;
    } const cases[] = {
        {NAIL, 4, SOFTWOOD, HARDWOOD, 350, 380},  {NAIL, 4, PLYWOOD, SOFTWOOD, 500, 350},
        {NAIL, 4, STEEL_PLATE, SOFTWOOD, 0, 350}, {NAIL, 4, KERTO_S, SOFTWOOD, 480, 350},
        {NAIL, 4, SOFTWOOD, SOFTWOOD, 0, 350},    {SCREW_1A, 5.72, SOFTWOOD, SOFTWOOD, 350, 350},
        {STAPLE, 1.8, OSB, SOFTWOOD, 600, 350},   {NAIL, 3.1, GYPSUM_BOARD, GLULAM_EC, 0, 400},
    };
    for (bool annex_mode : {true, false}) {
        annex_mode ? annex() : din();
        const DesignCode dc = current_design_code();
        for (const Case& c : cases) {
            for (int pre : {0, 1, 2}) {
                ASSERT_TRUE(embedment_uses_nail_rule(dc, c.type, c.d, pre, nullptr));
                const EmbedmentMember m1{0.4, 15, c.rho1, c.material1, 0, nullptr};
                const EmbedmentMember m2{1.2, 60, c.rho2, c.material2, 0, nullptr};
                const EmbedmentPair fresh = embedment_strengths(dc, c.type, c.d, pre, m1, m2);
                const EmbedmentPair e = embedment_strengths_nail_rule(dc, c.d, pre, m1, m2);
                EXPECT_EQ(bits(e.fh1), bits(fresh.fh1)) << c.type << " " << c.material1;
                EXPECT_EQ(bits(e.fh2), bits(fresh.fh2)) << c.type << " " << c.material2;
                EXPECT_EQ(e.code, fresh.code) << c.type << " " << c.material1;
            }
        }
    }
}

} // namespace
