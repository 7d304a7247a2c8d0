#include "design_code.h"
#include "materials/material_codes.h"
#include "materials/material_getters.h"

#include <cmath>

class MaterialKmod : public DesignCodeTest {};

static double kmod(int family, int grade, int sc, int kled, int* found = nullptr,
                   const UserMaterialValues* user = nullptr) {
    double k = UNTOUCHED;
    int f = material_kmod(current_design_code(), family, grade, sc, kled, &k, user);
    if (found) *found = f;
    return k;
}

TEST_F(MaterialKmod, ShortInstantaneousDependsOnTheAnnexSwitch) {
    // EN 1995-1-1 table 3.1, solid timber SC 1: short 0.90, instantaneous 1.10, mean 1.00
    NadEc5Section* ec5 = use_code(Code::EC5);
    ec5->kmod_mean_short_inst = 0;
    EXPECT_DOUBLE_EQ(0.90, kmod(SOFTWOOD, 5, 1, 5));
    ec5->kmod_mean_short_inst = 1;
    EXPECT_DOUBLE_EQ(1.00, kmod(SOFTWOOD, 5, 1, 5));
    use_code(Code::DIN1052);
    EXPECT_DOUBLE_EQ(1.00, kmod(SOFTWOOD, 5, 1, 5));
}

TEST_F(MaterialKmod, UserRecordGivesTheMeanOfItsOwnValuesInDin1052) {
    use_code(Code::DIN1052);
    UserMaterialValues user;
    user.values[UserMaterialValues::KMOD + 5 + 3] = 0.7; // service class 2, short
    user.values[UserMaterialValues::KMOD + 5 + 4] = 0.9; // service class 2, instantaneous
    user.values[UserMaterialValues::KMOD + 5 + 1] = 0.55;
    EXPECT_DOUBLE_EQ(0.8, kmod(USER_VALUES, 0, 2, 5, nullptr, &user));
    EXPECT_DOUBLE_EQ(0.55, kmod(FREE, 0, 2, 1, nullptr, &user));
    EXPECT_DOUBLE_EQ(0.7, kmod(SOFTWOOD, USER_GRADE, 2, 3, nullptr, &user));
    int found = 0;
    EXPECT_DOUBLE_EQ(0.2, kmod(USER_VALUES, 0, 2, 3, &found, nullptr));
    EXPECT_EQ(1, found);
}

struct KmodCase {
    int family, grade, sc, kled;
    int found;
    double k; // UNTOUCHED: output left as it was
};

static void check(const KmodCase& c) {
    SCOPED_TRACE(testing::Message() << "family " << c.family << " grade " << c.grade << " sc "
                                    << c.sc << " kled " << c.kled);
    int found = -1;
    double k = kmod(c.family, c.grade, c.sc, c.kled, &found);
    EXPECT_EQ(c.found, found);
    EXPECT_DOUBLE_EQ(c.k, k);
}

TEST_F(MaterialKmod, TableInBothCodes) {
    // Values after EN 1995-1-1 table 3.1 and the German annex (gypsum).
    const KmodCase common[] = {
        {SOFTWOOD, 5, 1, 0, 1, 0.60},
        {GLULAM_EC, 2, 2, 2, 1, 0.80},
        {HARDWOOD, 0, 3, 3, 1, 0.70},
        {PLYWOOD, 0, 3, 4, 1, 0.90},
        {OSB, 0, 1, 3, 1, 0.85},
        {OSB, 0, 2, 3, 0, UNTOUCHED},
        {OSB, 1, 2, 2, 1, 0.55},
        {OSB, 2, 3, 2, 0, UNTOUCHED},
        {OSB, 3, 1, 2, 0, UNTOUCHED},
        {GYPSUM_BOARD, 0, 2, 0, 1, 0.15},
        {GYPSUM_BOARD, 0, 3, 0, 0, UNTOUCHED},
        {FERMACELL, 0, 3, 3, 0, UNTOUCHED},
        {FIBREBOARD, 0, 2, 4, 1, 0.80},
        {FIBREBOARD, 0, 3, 4, 0, UNTOUCHED},
        {PARTICLEBOARD, 0, 3, 3, 0, UNTOUCHED},
        {BAUBUCHE_GL75, 0, 3, 3, 0, 0.0},
        {STEICO_LVL, 0, 3, 3, 0, 0.0},
        {STEICO_LVL, 0, 2, 3, 1, 0.90},
        {STEICO_JOIST, 0, 3, 3, 1, 0.0},
        {STEICO_WALL, 0, 1, 4, 1, 1.10},
        {STEICO_JOIST, 0, 2, 4, 1, 0.90},
        {STEEL_PLATE, 0, 1, 3, 0, UNTOUCHED},
        {STEEL_PLATE, 0, 0, 3, 1, 1.0},
        {SOFTWOOD, 5, 4, 3, 0, UNTOUCHED},
        {SOFTWOOD, 5, 1, 6, 0, UNTOUCHED},
        {LVL, 0, 1, 3, 0, UNTOUCHED},
        // Medium board in service class 2: short 0.45 and instantaneous 0.80 only.
        {FIBREBOARD, 1, 2, 0, 0, UNTOUCHED},
        {FIBREBOARD, 1, 2, 2, 0, UNTOUCHED},
        {FIBREBOARD, 1, 2, 3, 1, 0.45},
        {FIBREBOARD, 1, 2, 4, 1, 0.80},
        {FIBREBOARD, 1, 1, 3, 1, 0.80},
    };
    for (Code c : {Code::EC5, Code::DIN1052}) {
        SCOPED_TRACE(code_name(c));
        use_code(c);
        for (const KmodCase& k : common)
            check(k);
    }
}

TEST_F(MaterialKmod, ParticleboardP6AndP7DependOnTheCode) {
    use_code(Code::EC5); // EN 1995-1-1: P6, P7 SC 1 short 0.90; P7 SC 2 short 0.70
    check({PARTICLEBOARD, 2, 1, 3, 1, 0.90});
    check({PARTICLEBOARD, 3, 2, 3, 1, 0.70});
    check({PARTICLEBOARD, 0, 2, 3, 1, 0.60});
    use_code(Code::DIN1052);
    check({PARTICLEBOARD, 2, 1, 3, 1, 0.85});
    check({PARTICLEBOARD, 3, 2, 3, 1, 0.60});
    check({STEICO_WALL, 0, 1, 5, 1, 0.975}); // mean of 0.85 and 1.10
}

class MaterialStrengths : public DesignCodeTest {};

struct Out {
    double f_m = UNTOUCHED, f_t = UNTOUCHED, f_c = UNTOUCHED, f_v = UNTOUCHED, f_c90 = UNTOUCHED,
           k_h = UNTOUCHED;
};

static int get(Out& o, int family, int grade, int dir, double s1, double s2, bool want_kh = true,
               int variant = 0) {
    return material_strength_values(current_design_code(), family, grade, variant, dir, s1, s2,
                                    &o.f_m, &o.f_t, &o.f_c, &o.f_v, &o.f_c90,
                                    want_kh ? &o.k_h : nullptr);
}

// C24 in both codes in one process, each asked while the program-wide switch stands on the other
// code: f_t,0,k 14.5 N/mm² (EN 338:2016) against 14 N/mm² (DIN 1052:2008, annex F), both beyond
// the size-factor range (h = 151 mm), in kN/m².
TEST_F(MaterialStrengths, TheCodeArgumentChoosesTheTableNotTheSwitch) {
    const DesignCode annex{use_code(Code::EC5), nullptr};
    const DesignCode din{};
    for (int round = 0; round < 2; ++round) {
        double f_t_annex = UNTOUCHED, f_t_din = UNTOUCHED;
        use_code(Code::DIN1052);
        ASSERT_EQ(1, material_strength_values(annex, SOFTWOOD, 5, 0, 8, 60, 151, nullptr,
                                              &f_t_annex, nullptr, nullptr, nullptr, nullptr));
        use_code(Code::EC5);
        ASSERT_EQ(1, material_strength_values(din, SOFTWOOD, 5, 0, 8, 60, 151, nullptr, &f_t_din,
                                              nullptr, nullptr, nullptr, nullptr));
        EXPECT_DOUBLE_EQ(14500, f_t_annex);
        EXPECT_DOUBLE_EQ(14000, f_t_din);
    }
}

TEST_F(MaterialStrengths, SolidTimberSizeFactorOnlyUnderAnAnnex) {
    use_code(Code::EC5);
    Out o;
    ASSERT_EQ(1, get(o, SOFTWOOD, 5, 8, 60, 100));
    // EN 1995-1-1 eq. (3.1): k_h = min((150/100)^0.2, 1.3) = 1.084472
    double kh = std::pow(1.5, 0.2);
    EXPECT_NEAR(1.084472, o.k_h, 1e-6);
    EXPECT_NEAR(24000 * kh, o.f_m, 1e-6); // 26027.3
    EXPECT_NEAR(26027.3, o.f_m, 0.05);
    EXPECT_NEAR(15724.8, o.f_t, 0.05); // 14500 k_h
    EXPECT_DOUBLE_EQ(21000, o.f_c);

    Out at150;
    get(at150, SOFTWOOD, 5, 8, 60, 150);
    EXPECT_DOUBLE_EQ(1.0, at150.k_h);
    Out above;
    get(above, SOFTWOOD, 5, 8, 60, 151);
    EXPECT_EQ(UNTOUCHED, above.k_h);
    EXPECT_DOUBLE_EQ(24000, above.f_m);
    Out zero;
    get(zero, SOFTWOOD, 5, 8, 0, 0);
    EXPECT_DOUBLE_EQ(1.3, zero.k_h);
    Out no_pointer;
    get(no_pointer, SOFTWOOD, 5, 8, 60, 100, false);
    EXPECT_DOUBLE_EQ(24000, no_pointer.f_m);

    use_code(Code::DIN1052);
    Out din;
    get(din, SOFTWOOD, 5, 8, 60, 100);
    EXPECT_EQ(UNTOUCHED, din.k_h);
    EXPECT_DOUBLE_EQ(24000, din.f_m);
    EXPECT_DOUBLE_EQ(14000, din.f_t);
}

TEST_F(MaterialStrengths, SizeFactorOnlyUpToDensity700) {
    // EN 1995-1-1, 3.2 (3): k_h for solid timber with rho_k <= 700 kg/m^3 only.
    use_code(Code::EC5);
    Out d60;
    ASSERT_EQ(1, get(d60, HARDWOOD, 6, 8, 60, 100)); // D60, rho_k 700
    EXPECT_NEAR(60000 * std::pow(1.5, 0.2), d60.f_m, 1e-6);
    Out d70;
    ASSERT_EQ(1, get(d70, HARDWOOD, 7, 8, 60, 100)); // D70, rho_k 800
    EXPECT_EQ(UNTOUCHED, d70.k_h);
    EXPECT_DOUBLE_EQ(70000, d70.f_m);
    EXPECT_DOUBLE_EQ(42000, d70.f_t);
}

TEST_F(MaterialStrengths, TensionPerpendicularTakesNoSizeFactor) {
    // EN 1995-1-1, 3.2 (3) and 3.3 (3): k_h raises f_m,k and f_t,0,k only.
    use_code(Code::EC5);
    Out o;
    ASSERT_EQ(1, get(o, SOFTWOOD, 5, 7, 60, 100));
    EXPECT_DOUBLE_EQ(400, o.f_t);
    EXPECT_DOUBLE_EQ(2500, o.f_c); // f_c,90
    Out g;
    ASSERT_EQ(1, get(g, GLULAM_EC, 2, 9, 100, 300));
    EXPECT_DOUBLE_EQ(500, g.f_t);
    Out b;
    ASSERT_EQ(1, get(b, BAUBUCHE_GL75, 1, 7, 100, 300));
    EXPECT_DOUBLE_EQ(1500, b.f_t);
}

TEST_F(MaterialStrengths, GlulamSizeFactor) {
    use_code(Code::EC5);
    Out o;
    get(o, GLULAM_EC, 2, 8, 100, 300);
    // EN 1995-1-1 eq. (3.2): k_h = min((600/300)^0.1, 1.1) = 1.071773
    EXPECT_NEAR(1.071773, o.k_h, 1e-6);
    EXPECT_NEAR(24000 * std::pow(2.0, 0.1), o.f_m, 1e-9);
    EXPECT_NEAR(19200 * std::pow(2.0, 0.1), o.f_t, 1e-9);
    use_code(Code::DIN1052);
    Out d;
    get(d, GLULAM_EC, 2, 8, 100, 300);
    EXPECT_DOUBLE_EQ(1.1, d.k_h); // min(2^0.14 = 1.1019, 1.1)
    Out big;
    get(big, GLULAM_DIN, 0, 8, 100, 600);
    EXPECT_EQ(UNTOUCHED, big.k_h);
    Out zero;
    get(zero, GLULAM_DIN, 0, 8, 0, 0);
    EXPECT_DOUBLE_EQ(1.1, zero.k_h);
}

TEST_F(MaterialStrengths, GlulamShearStrengths) {
    use_code(Code::DIN1052);
    Out din;
    get(din, GLULAM_DIN, 0, 8, 100, 200);
    EXPECT_DOUBLE_EQ(2500, din.f_v);
    NadEc5Section* ec5 = use_code(Code::EC5);
    ec5->kcr_mode = 1;
    Out annex;
    get(annex, GLULAM_DIN, 0, 8, 100, 200);
    EXPECT_DOUBLE_EQ(2700, annex.f_v); // EN 1194 GL24h
    ec5->kcr_mode = 2;
    Out national;
    get(national, GLULAM_DIN, 0, 8, 100, 200);
    EXPECT_DOUBLE_EQ(3500, national.f_v);
    Out ec;
    get(ec, GLULAM_EC, 13, 8, 100, 200);
    EXPECT_DOUBLE_EQ(3500, ec.f_v);
}

TEST_F(MaterialStrengths, BaubucheSizeFactors) {
    use_code(Code::EC5);
    Out o;
    ASSERT_EQ(1, get(o, BAUBUCHE_GL75, 0, 8, 100, 700));
    double kh = std::pow(600.0 / 700.0, 0.1); // 0.98470, below 1
    EXPECT_NEAR(kh, o.k_h, 1e-12);
    EXPECT_NEAR(0.985, o.k_h, 5e-4);
    EXPECT_NEAR(75000 * kh, o.f_m, 1e-6);
    EXPECT_NEAR(60000 * kh, o.f_t, 1e-6);
    EXPECT_NEAR(4500 * std::pow(600.0 / 700.0, 0.13), o.f_v, 1e-6);
    EXPECT_DOUBLE_EQ(12300, o.f_c90);
    Out small;
    ASSERT_EQ(1, get(small, BAUBUCHE_GL75, 0, 8, 1, 1, true, 1));
    EXPECT_DOUBLE_EQ(1.0, small.k_h);
    EXPECT_DOUBLE_EQ(60000, small.f_t);
    EXPECT_DOUBLE_EQ(4500, small.f_v);
    EXPECT_DOUBLE_EQ(59400, small.f_c);
    EXPECT_DOUBLE_EQ(14800, small.f_c90);
}

TEST_F(MaterialStrengths, LookupMissesLeaveOutputsUntouched) {
    for (Code c : {Code::EC5, Code::DIN1052}) {
        SCOPED_TRACE(code_name(c));
        use_code(c);
        for (int family : {STEEL_PLATE, ALUMINIUM_PLATE, USER_VALUES, FREE, NONE, SOFTWOOD_C24,
                           STEICO_WALL, STEICO_JOIST}) {
            Out o;
            EXPECT_EQ(0, get(o, family, 0, 8, 100, 200)) << family;
            EXPECT_EQ(UNTOUCHED, o.f_m);
            EXPECT_EQ(UNTOUCHED, o.f_v);
            EXPECT_EQ(UNTOUCHED, o.k_h);
        }
        Out o;
        EXPECT_EQ(0, get(o, SOFTWOOD, 12, 8, 100, 200));
        EXPECT_EQ(0, get(o, SOFTWOOD, -1, 8, 100, 200));
        EXPECT_EQ(0, get(o, GLULAM_EC, 14, 8, 100, 200));
        EXPECT_EQ(UNTOUCHED, o.f_m);
    }
    use_code(Code::DIN1052);
    Out o;
    EXPECT_EQ(0, get(o, HARDWOOD, 6, 8, 100, 200)); // D18/D24 exist only under an annex
    EXPECT_EQ(UNTOUCHED, o.f_m);
    use_code(Code::EC5);
    EXPECT_EQ(1, get(o, HARDWOOD, 7, 8, 200, 200));
    EXPECT_DOUBLE_EQ(70000, o.f_m);
}

class MaterialDensity : public DesignCodeTest {};

TEST_F(MaterialDensity, Table) {
    struct Case {
        int family, grade;
        double t;
        int found;
        double rho;
    };
    const Case cases[] = {
        {PARTICLEBOARD, 0, 6, 1, 0},
        {PARTICLEBOARD, 0, 6.5, 1, 650},
        {PARTICLEBOARD, 0, 20, 1, 600},
        {PARTICLEBOARD, 0, 28, 1, 550},
        {PARTICLEBOARD, 0, 50, 1, 500},
        {PARTICLEBOARD, 0, 51, 1, 0},
        {PARTICLEBOARD, 4, 20, 0, UNTOUCHED},
        {FIBREBOARD, 0, 4, 1, 850},
        {FIBREBOARD, 0, 3.5, 1, 800},
        {FIBREBOARD, 1, 12, 1, 600},
        {GYPSUM_BOARD, 1, 12.5, 1, 800},
        {STEEL_PLATE, 3, 0, 1, 78500},
        {ALUMINIUM_PLATE, 0, 0, 1, 27000},
        {STEICO_JOIST, 7, 0, 1, 480},
        {LVL, 0, 0, 0, UNTOUCHED},
        {USER_VALUES, 0, 0, 0, UNTOUCHED},
        {SOFTWOOD_C24, 99, 0, 1, 350},
        {PLYWOOD, 3, 0, 1, 600},
    };
    for (Code c : {Code::EC5, Code::DIN1052}) {
        use_code(c);
        for (const Case& k : cases) {
            double rho = UNTOUCHED;
            EXPECT_EQ(k.found, material_density(current_design_code(), k.family, k.grade, k.t, &rho,
                                                nullptr))
                << k.family << "/" << k.grade << " " << code_name(c);
            EXPECT_DOUBLE_EQ(k.rho, rho) << k.family << "/" << k.grade;
        }
    }
    use_code(Code::EC5);
    double rho = 0;
    material_density(current_design_code(), HARDWOOD, 0, 0, &rho, nullptr);
    EXPECT_DOUBLE_EQ(475, rho); // D18
    use_code(Code::DIN1052);
    material_density(current_design_code(), HARDWOOD, 0, 0, &rho, nullptr);
    EXPECT_DOUBLE_EQ(530, rho); // D30
    UserMaterialValues user;
    user.values[UserMaterialValues::RHO_K] = 410;
    EXPECT_EQ(1, material_density(current_design_code(), FREE, 0, 0, &rho, &user));
    EXPECT_DOUBLE_EQ(410, rho);
}

TEST_F(MaterialDensity, PerpendicularStrengths) {
    use_code(Code::EC5);
    EXPECT_DOUBLE_EQ(2500, compression_perp_strength(current_design_code(), SOFTWOOD, 5, 0, 1));
    EXPECT_DOUBLE_EQ(2500, compression_perp_strength(current_design_code(), GLULAM_EC, 0, 0, 1));
    EXPECT_DOUBLE_EQ(2700, compression_perp_strength(current_design_code(), GLULAM_DIN, 0, 0, 1));
    EXPECT_DOUBLE_EQ(10000, compression_perp_strength(current_design_code(), PLYWOOD, 4, 0, 1));
    EXPECT_DOUBLE_EQ(9000, compression_perp_strength(current_design_code(), PLYWOOD, 4, 0, 0));
    EXPECT_DOUBLE_EQ(0, compression_perp_strength(current_design_code(), PARTICLEBOARD, 0, 0, 1));
    EXPECT_DOUBLE_EQ(14800,
                     compression_perp_strength(current_design_code(), BAUBUCHE_GL75, 1, 1, 1));
    EXPECT_DOUBLE_EQ(26000, compression_perp_strength(current_design_code(), STEICO_GLVL, 1, 0, 1));
    EXPECT_DOUBLE_EQ(0, compression_perp_strength(current_design_code(), SOFTWOOD, 12, 0, 1));
    EXPECT_DOUBLE_EQ(0.6, tension_perp_strength(current_design_code(), HARDWOOD, 0));
    EXPECT_DOUBLE_EQ(1.5, tension_perp_strength(current_design_code(), BAUBUCHE_GL75, 1));
    EXPECT_DOUBLE_EQ(0, tension_perp_strength(current_design_code(), OSB, 0));
    use_code(Code::DIN1052);
    EXPECT_DOUBLE_EQ(8000,
                     compression_perp_strength(current_design_code(), HARDWOOD, 0, 0, 1)); // D30
    EXPECT_DOUBLE_EQ(0.5, tension_perp_strength(current_design_code(), HARDWOOD, 0));
    EXPECT_DOUBLE_EQ(0.5, tension_perp_strength(current_design_code(), GLULAM_DIN, 3));
}

TEST_F(MaterialDensity, OtherGetters) {
    use_code(Code::EC5);
    double kdef = UNTOUCHED;
    EXPECT_EQ(1, material_kdef(current_design_code(), PLYWOOD, 0, 3, &kdef));
    EXPECT_DOUBLE_EQ(2.5, kdef);
    EXPECT_EQ(1, material_kdef(current_design_code(), PARTICLEBOARD, 2, 1, &kdef));
    EXPECT_DOUBLE_EQ(1.5, kdef);
    EXPECT_EQ(1, material_kdef(current_design_code(), STEEL_PLATE, 0, 1, &kdef));
    EXPECT_DOUBLE_EQ(0, kdef);
    EXPECT_DOUBLE_EQ(0.55, density_group_factor(current_design_code(), HARDWOOD, 0));
    EXPECT_DOUBLE_EQ(0.7, density_group_factor(current_design_code(), GLULAM_EC, 0));
    EXPECT_DOUBLE_EQ(0.7, density_group_factor(current_design_code(), BAUBUCHE_GL75, USER_GRADE));
    EXPECT_DOUBLE_EQ(0.8, density_group_factor(current_design_code(), SOFTWOOD, 0));
    EXPECT_DOUBLE_EQ(8.4, material_unit_weight(current_design_code(), HARDWOOD, 7));
    EXPECT_DOUBLE_EQ(4.45, material_unit_weight(current_design_code(), GLULAM_EC, 3));
    // SW 45/160: (2 * 39 * 45 * 5 + 82 * 6 * 9) / 1e6 kN/m
    EXPECT_NEAR((2 * 39 * 45 * 5 + 82 * 6 * 9) / 1e6,
                material_unit_weight(current_design_code(), STEICO_WALL, 0), 1e-12);
    EXPECT_DOUBLE_EQ(0, material_unit_weight(current_design_code(), STEICO_WALL, 8));
    use_code(Code::DIN1052);
    EXPECT_DOUBLE_EQ(0, material_unit_weight(current_design_code(), HARDWOOD, 7));
    EXPECT_EQ(1, material_kdef(current_design_code(), PARTICLEBOARD, 2, 1, &kdef));
    EXPECT_DOUBLE_EQ(2.25, kdef);
}

TEST(SizeFactors, Formulas) {
    EXPECT_DOUBLE_EQ(1.0, depth_factor_600(1));
    EXPECT_NEAR(std::pow(6.0, 0.1), depth_factor_600(100), 1e-12); // 1.196, below the cap
    EXPECT_DOUBLE_EQ(1.2, depth_factor_600(50));                   // 12^0.1 = 1.28 -> 1.2
    EXPECT_NEAR(std::pow(2.0, 0.13), depth_factor_600_shear(300), 1e-12);
    EXPECT_NEAR(std::pow(600.0 / 700.0, 0.1), depth_factor_600_larger(700, 500), 1e-12);
    EXPECT_DOUBLE_EQ(1.1, length_factor_3000(100));
    EXPECT_NEAR(std::min(0.892 + 0.0009 * 50, 1.0) * 1.2, compression_size_factor(1, 50), 1e-12);
    double f_m = UNTOUCHED, f_v = UNTOUCHED;
    EXPECT_EQ(1, lvl_size_strengths(0, 0, 45, 300, 0, 3000, &f_m, nullptr, nullptr, &f_v, nullptr));
    EXPECT_DOUBLE_EQ(44000, f_m);
    EXPECT_DOUBLE_EQ(4600, f_v);
    EXPECT_EQ(0, lvl_size_strengths(1, 0, 45, 300, 0, 3000, &f_m, nullptr, nullptr, &f_v, nullptr));
    EXPECT_EQ(0, lvl_size_strengths(0, 7, 45, 300, 0, 3000, &f_m, nullptr, nullptr, &f_v, nullptr));
}
