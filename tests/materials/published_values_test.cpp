// Spot checks of common grades against the published standards:
// EN 338:2016 C24, EN 14080:2013 GL24h, DIN 1052:2008 C24, EN 10025-2 / EN 1993-1-1 S235.
#include "design_code.h"
#include "materials/material_codes.h"
#include "materials/material_getters.h"
#include "materials/steel_grades.h"

class PublishedValues : public DesignCodeTest {};

struct Strengths {
    double f_m = UNTOUCHED, f_t = UNTOUCHED, f_c = UNTOUCHED, f_v = UNTOUCHED, f_c90 = UNTOUCHED;
};

static Strengths strengths(int family, int grade, int direction = DIR_DESIGN_PARALLEL) {
    Strengths s;
    EXPECT_EQ(1, material_strength_values(current_design_code(), family, grade, 0, direction, 200,
                                          200, &s.f_m, &s.f_t, &s.f_c, &s.f_v, &s.f_c90, nullptr));
    return s;
}

TEST_F(PublishedValues, C24AfterEn338UnderAnAnnex) {
    use_code(Code::EC5);
    // EN 338:2016: f_m,k 24, f_t,0,k 14.5, f_c,0,k 21, f_c,90,k 2.5, f_v,k 4.0 N/mm^2
    Strengths s = strengths(SOFTWOOD, 5);
    EXPECT_DOUBLE_EQ(24000, s.f_m);
    EXPECT_DOUBLE_EQ(14500, s.f_t);
    EXPECT_DOUBLE_EQ(21000, s.f_c);
    EXPECT_DOUBLE_EQ(4000, s.f_v);
    EXPECT_DOUBLE_EQ(2500, s.f_c90);
    EXPECT_DOUBLE_EQ(0.4, tension_perp_strength(current_design_code(), SOFTWOOD, 5));
    double rho = 0, e0 = 0, e90 = 0;
    EXPECT_EQ(1, material_density(current_design_code(), SOFTWOOD, 5, 0, &rho, nullptr));
    EXPECT_DOUBLE_EQ(350, rho); // rho_k 350 kg/m^3
    EXPECT_EQ(1, material_stiffness_values(current_design_code(), SOFTWOOD, 5, 8, 0, &e0, nullptr,
                                           nullptr, nullptr));
    EXPECT_DOUBLE_EQ(11000e3, e0); // E0,mean 11000 N/mm^2
    EXPECT_EQ(1, material_e90_mean(current_design_code(), SOFTWOOD, 5, &e90));
    EXPECT_DOUBLE_EQ(370e3, e90);
}

TEST_F(PublishedValues, C24AfterDin1052) {
    use_code(Code::DIN1052);
    // DIN 1052:2008: f_t,0,k 14 and f_v,k 2.0 N/mm^2; the rest as EN 338
    Strengths s = strengths(SOFTWOOD, 5);
    EXPECT_DOUBLE_EQ(24000, s.f_m);
    EXPECT_DOUBLE_EQ(14000, s.f_t);
    EXPECT_DOUBLE_EQ(21000, s.f_c);
    EXPECT_DOUBLE_EQ(2000, s.f_v);
    double rho = 0;
    EXPECT_EQ(1, material_density(current_design_code(), SOFTWOOD, 5, 0, &rho, nullptr));
    EXPECT_DOUBLE_EQ(350, rho);
}

TEST_F(PublishedValues, GL24hAfterEn14080InBothCodes) {
    for (Code c : {Code::EC5, Code::DIN1052}) {
        SCOPED_TRACE(code_name(c));
        use_code(c);
        // EN 14080: f_m,g,k 24, f_t,0,g,k 19.2, f_c,0,g,k 24, f_v,g,k 3.5, rho_g,k 385,
        // E0,g,mean 11500
        Strengths s = strengths(GLULAM_EC, 2);
        EXPECT_DOUBLE_EQ(24000, s.f_m);
        EXPECT_DOUBLE_EQ(19200, s.f_t);
        EXPECT_DOUBLE_EQ(24000, s.f_c);
        EXPECT_DOUBLE_EQ(3500, s.f_v);
        EXPECT_DOUBLE_EQ(2500, s.f_c90);
        double rho = 0, e0 = 0;
        EXPECT_EQ(1, material_density(current_design_code(), GLULAM_EC, 2, 0, &rho, nullptr));
        EXPECT_DOUBLE_EQ(385, rho);
        EXPECT_EQ(1, material_stiffness_values(current_design_code(), GLULAM_EC, 2, 8, 0, &e0,
                                               nullptr, nullptr, nullptr));
        EXPECT_DOUBLE_EQ(11500e3, e0);
    }
}

TEST_F(PublishedValues, HomogeneousGlulamCompressionEqualsBendingStrength) {
    // EN 14080:2013 table 5: f_c,0,g,k = 20, 22, 24, 26, 28, 30, 32 N/mm^2 for GL20h ... GL32h
    // (a value of 22.5 for GL22h would overstate the compression strength).
    use_code(Code::EC5);
    for (int grade = 0; grade < 7; ++grade) {
        Strengths s = strengths(GLULAM_EC, grade);
        EXPECT_DOUBLE_EQ(s.f_m, s.f_c) << grade;
        EXPECT_DOUBLE_EQ(20000 + 2000 * grade, s.f_c) << grade;
    }
}

TEST_F(PublishedValues, S235InBothTables) {
    // EN 1993-1-1 table 3.1 (annex table, code + 65536): f_y 235 (t <= 40), 215, f_u 360.
    const SteelGrade& ec = steel_grade_record(5 + STEEL_VARIANT_EC);
    EXPECT_STREQ("S235", ec.name);
    EXPECT_DOUBLE_EQ(235, ec.f_y1);
    EXPECT_DOUBLE_EQ(215, ec.f_y2);
    EXPECT_DOUBLE_EQ(360, ec.f_u);
    // DIN 18800 as used with DIN 1052: f_y 240 for t <= 40 mm.
    const SteelGrade& din = steel_grade_record(5);
    EXPECT_STREQ("S235 (St37)", din.name);
    EXPECT_DOUBLE_EQ(240, din.f_y1);
    EXPECT_DOUBLE_EQ(360, din.f_u);
}

TEST_F(PublishedValues, S460NTensileStrengthUnderAnAnnexIsEn1993Value) {
    // EN 1993-1-1 table 3.1, EN 10025-3 S460 N/NL: f_u 540 N/mm^2 for t <= 40 mm (not 550).
    EXPECT_DOUBLE_EQ(540, steel_grade_record(12 + STEEL_VARIANT_EC).f_u);
    EXPECT_DOUBLE_EQ(550, steel_grade_record(12).f_u);
}
