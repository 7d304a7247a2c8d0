// Slip moduli against EN 1995-1-1 Table 7.1 (rho_m = 1.2 rho_k) and DIN 1052:2008 Table G.1.
#include "design/slip_modulus.h"

#include "materials/design_code.h"
#include "materials/material_codes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SlipModulus : public DesignCodeTest {};

double kser(int type, int predrilled, double d, int f1, int g1, int f2, int g2) {
    return slip_modulus_kser(current_design_code(), type, predrilled, d, f1, g1, 40.0, f2, g2, 60.0,
                             nullptr);
}

// rho1 = 350 (C24), rho2 = 400 (C40 of the annex table, grade 9), d = 8 mm.
TEST_F(SlipModulus, AnnexModeExamples) {
    use_code(Code::EC5);
    const double rho = 1.2 * std::sqrt(350.0 * 400.0); // 448.999
    const double r15 = std::pow(rho, 1.5);
    struct Row {
        int type, predrilled;
        double expected, formula;
    } rows[] = {
        {NAIL, 0, 1673.86, r15 * std::pow(8.0, 0.8) / 30},
        {NAIL, 1, 3309.25, r15 * 8 / 23},
        {STAPLE, 0, 1255.39, 2 * r15 * std::pow(8.0, 0.8) / 80},
        {DISC_C1, 0, 1347.00, 0.375 * rho * 8},
        {DISC_C10, 0, 1796.00, 0.5 * rho * 8},
        {RING_A1, 0, 1796.00, 0.5 * rho * 8},
        {SPECIAL_NAIL_1A, 0, 1673.86, r15 * std::pow(8.0, 0.8) / 30},
        {SIMPSON_CSA, 1, 3309.25, r15 * 8 / 23},
        {BOLT, 0, 3309.25, r15 * 8 / 23},
        {DISC_C2, 0, 1347.00, 0.375 * rho * 8},
        {DISC_B1, 0, 1796.00, 0.5 * rho * 8},
        {47, 0, 0.0, 0.0},
        {-1, 0, 0.0, 0.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        const double k = kser(r.type, r.predrilled, 8.0, SOFTWOOD, 5, SOFTWOOD, 9);
        EXPECT_NEAR(r.expected, k, 0.01);
        EXPECT_NEAR(r.formula, k, 1e-9);
    }
}

TEST_F(SlipModulus, DinModeExamples) {
    use_code(Code::DIN1052);
    // The examples' densities 350 and 400 written out, then the function with two C24 members.
    const double rho = std::sqrt(350.0 * 400.0);
    const double r15 = std::pow(rho, 1.5);
    EXPECT_NEAR(1528.02, r15 * std::pow(8.0, 0.8) / 25, 0.01);
    EXPECT_NEAR(2895.05, r15 * 8 / 20, 0.01);
    EXPECT_NEAR(1273.35, 2 * r15 * std::pow(8.0, 0.8) / 60, 0.01);
    EXPECT_NEAR(898.00, 0.3 * rho * 8, 0.01);
    EXPECT_NEAR(1347.00, 0.45 * rho * 8, 0.01);
    EXPECT_NEAR(1796.00, 0.6 * rho * 8, 0.01);
    // The same through the function with two C24 members (rho 350 in DIN 1052).
    const double r = 350.0, q = std::pow(r, 1.5);
    EXPECT_NEAR(q * std::pow(8.0, 0.8) / 25, kser(NAIL, 0, 8, SOFTWOOD, 5, SOFTWOOD, 5), 1e-9);
    EXPECT_NEAR(q * 8 / 20, kser(NAIL, 1, 8, SOFTWOOD, 5, SOFTWOOD, 5), 1e-9);
    EXPECT_NEAR(2 * q * std::pow(8.0, 0.8) / 60, kser(STAPLE, 0, 8, SOFTWOOD, 5, SOFTWOOD, 5),
                1e-9);
    EXPECT_NEAR(0.3 * r * 8, kser(DISC_C1, 0, 8, SOFTWOOD, 5, SOFTWOOD, 5), 1e-9);
    EXPECT_NEAR(0.45 * r * 8, kser(DISC_C10, 0, 8, SOFTWOOD, 5, SOFTWOOD, 5), 1e-9);
    EXPECT_NEAR(0.6 * r * 8, kser(RING_A1, 0, 8, SOFTWOOD, 5, SOFTWOOD, 5), 1e-9);
}

// Steel plate beside C24: rho_m = 1.2 * 350 = 420, K = 2 * 420^1.5 * 8 / 23 = 5987.78
// (EN 1995-1-1 7.1 (3): timber density only, doubled).
TEST_F(SlipModulus, SteelPlateDoublesWithTheTimberDensity) {
    use_code(Code::EC5);
    const double expected = 2 * std::pow(420.0, 1.5) * 8 / 23;
    EXPECT_NEAR(5987.78, expected, 0.01);
    EXPECT_NEAR(expected, kser(DOWEL, 0, 8, STEEL_PLATE, 0, SOFTWOOD, 5), 1e-9);
    EXPECT_NEAR(expected, kser(DOWEL, 0, 8, SOFTWOOD, 5, STEEL_PLATE, 0), 1e-9);
    // Two plates have no timber slip modulus.
    EXPECT_DOUBLE_EQ(0.0, kser(DOWEL, 0, 8, STEEL_PLATE, 0, ALUMINIUM_PLATE, 0));
    // No diameter, no modulus.
    EXPECT_DOUBLE_EQ(0.0, kser(DOWEL, 0, 0, SOFTWOOD, 5, SOFTWOOD, 5));
    EXPECT_DOUBLE_EQ(0.0, kser(DOWEL, 0, std::nan(""), SOFTWOOD, 5, SOFTWOOD, 5));
}

// The same fastener is designed again for each combination, so the last value is kept: every
// argument must still count. Each call differs from the one before in one argument only; each is
// checked against Table 7.1 / G.1 written out (rho_m = 1.2 sqrt(rho_1 rho_2) under an annex).
TEST_F(SlipModulus, EachArgumentOfTheCallBeforeCounts) {
    use_code(Code::EC5);
    const DesignCode annex = current_design_code();
    use_code(Code::DIN1052);
    const DesignCode din = current_design_code();
    auto r15 = [](double rho) { return std::pow(rho, 1.5); };
    struct Call {
        const char* what;
        bool annex;
        int type, predrilled;
        double d;
        int f1;
        double rho1;
        int f2;
        double rho2, expected;
    } calls[] = {
        {"nail", true, NAIL, 0, 4, SOFTWOOD, 350, SOFTWOOD, 400,
         r15(1.2 * std::sqrt(350.0 * 400.0)) * std::pow(4.0, 0.8) / 30},
        {"DIN 1052", false, NAIL, 0, 4, SOFTWOOD, 350, SOFTWOOD, 400,
         r15(std::sqrt(350.0 * 400.0)) * std::pow(4.0, 0.8) / 25},
        {"annex again", true, NAIL, 0, 4, SOFTWOOD, 350, SOFTWOOD, 400,
         r15(1.2 * std::sqrt(350.0 * 400.0)) * std::pow(4.0, 0.8) / 30},
        {"predrilled", true, NAIL, 1, 4, SOFTWOOD, 350, SOFTWOOD, 400,
         r15(1.2 * std::sqrt(350.0 * 400.0)) * 4 / 23},
        {"d", true, NAIL, 1, 5, SOFTWOOD, 350, SOFTWOOD, 400,
         r15(1.2 * std::sqrt(350.0 * 400.0)) * 5 / 23},
        {"staple", true, STAPLE, 1, 5, SOFTWOOD, 350, SOFTWOOD, 400,
         2 * r15(1.2 * std::sqrt(350.0 * 400.0)) * std::pow(5.0, 0.8) / 80},
        {"rho 1", true, STAPLE, 1, 5, SOFTWOOD, 420, SOFTWOOD, 400,
         2 * r15(1.2 * std::sqrt(420.0 * 400.0)) * std::pow(5.0, 0.8) / 80},
        {"rho 2", true, STAPLE, 1, 5, SOFTWOOD, 420, SOFTWOOD, 450,
         2 * r15(1.2 * std::sqrt(420.0 * 450.0)) * std::pow(5.0, 0.8) / 80},
        {"main plate", true, STAPLE, 1, 5, SOFTWOOD, 420, STEEL_PLATE, 450,
         2 * 2 * r15(1.2 * 420) * std::pow(5.0, 0.8) / 80},
        {"main timber", true, STAPLE, 1, 5, SOFTWOOD, 420, SOFTWOOD, 450,
         2 * r15(1.2 * std::sqrt(420.0 * 450.0)) * std::pow(5.0, 0.8) / 80},
        {"side plate", true, STAPLE, 1, 5, STEEL_PLATE, 420, SOFTWOOD, 450,
         2 * 2 * r15(1.2 * 450) * std::pow(5.0, 0.8) / 80},
        {"the same again", true, STAPLE, 1, 5, STEEL_PLATE, 420, SOFTWOOD, 450,
         2 * 2 * r15(1.2 * 450) * std::pow(5.0, 0.8) / 80},
    };
    // 3309.25 N/mm of the annex example above is 1.2 sqrt(350 400) = 449.0, 449.0^1.5 8 / 23.
    EXPECT_NEAR(3309.25, r15(1.2 * std::sqrt(350.0 * 400.0)) * 8 / 23, 0.01);
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.expected,
                    slip_modulus_kser_of_densities(c.annex ? annex : din, c.type, c.predrilled, c.d,
                                                   c.f1, c.rho1, c.f2, c.rho2),
                    1e-9 * c.expected);
    }
}

TEST(WasherDiameter, Rows) {
    struct Row {
        double d;
        int type;
        double outer;
    } rows[] = {
        {4.49, 0, 20}, {4.5, 0, -1},   {0.09, 0, -1}, {5, 0, 22},   {6, 3, 18},
        {8, 2, 25},    {10, 1, 33},    {13, 0, 44},   {13, 2, -1},  {13.01, 0, 50},
        {17, 0, 56},   {17.01, 0, -1}, {20, 0, 72},   {22, 0, -1},  {25, 0, 85},
        {30, 0, 105},  {31.5, 0, -1},  {12, 4, -1},   {12, -1, -1},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(r.outer, washer_diameter(r.d, r.type)) << r.d << " " << r.type;
}

TEST(SelectorScaledProduct, Selectors) {
    EXPECT_DOUBLE_EQ(150.0, selector_scaled_product(0, 2, 3));
    EXPECT_DOUBLE_EQ(180.0, selector_scaled_product(1, 2, 3));
    EXPECT_DOUBLE_EQ(0.0, selector_scaled_product(2, 2, 3));
}

} // namespace
