#include "design_code.h"
#include "materials/material_codes.h"
#include "materials/material_getters.h"
#include "materials/panel_values.h"

namespace {

struct Values {
    double f_m = UNTOUCHED, f_t = UNTOUCHED, f_c = UNTOUCHED, f_v = UNTOUCHED, f_c90 = UNTOUCHED;
};

struct Case {
    const char* what;
    int family, grade, variant, direction;
    double t;
    int found;
    Values expected; // kN/m^2; UNTOUCHED: not written
};

constexpr double U = UNTOUCHED;

// Values of EN 12369-1 (OSB, particleboard, fibreboard) and of the product tables, times 1000.
const Case CASES[] = {
    {"OSB 3 30 mm: only f_c,90", OSB, 1, 0, 8, 30, 1, {U, U, U, U, 10000}},
    {"OSB 3 30 mm code 12", OSB, 1, 0, 12, 30, 1, {U, U, U, U, 10000}},
    {"OSB 4 12 mm code 0", OSB, 2, 0, 0, 12, 1, {23000, 11400, 17600, 1100, 10000}},
    {"OSB 2 8 mm code 3", OSB, 0, 0, 3, 8, 1, {7200, 7200, 12900, 6800, 10000}},
    {"OSB grade 3", OSB, 3, 0, 0, 12, 0, {U, U, U, U, U}},
    {"P4 28 mm code 0", PARTICLEBOARD, 0, 0, 0, 28, 1, {9200, 6100, 9000, 1200, 8000}},
    {"P4 28 mm code 8", PARTICLEBOARD, 0, 0, 8, 28, 1, {6100, 6100, 9000, 4800, 9000}},
    {"P7 45 mm code 9", PARTICLEBOARD, 3, 0, 9, 45, 1, {12500, 8000, 13000, 1800, 6000}},
    {"P4 6 mm", PARTICLEBOARD, 0, 0, 0, 6, 1, {U, U, U, U, U}},
    {"P4 51 mm", PARTICLEBOARD, 0, 0, 0, 51, 1, {U, U, U, U, U}},
    {"P4 code 2", PARTICLEBOARD, 0, 0, 2, 20, 1, {U, U, U, U, U}},
    {"particleboard grade 4", PARTICLEBOARD, 4, 0, 0, 20, 0, {U, U, U, U, U}},
    {"Hart 3.5 mm", FIBREBOARD, 0, 0, 0, 3.5, 1, {32000, 23000, 24000, 2500, 12000}},
    {"Hart 4 mm", FIBREBOARD, 0, 0, 0, 4, 1, {35000, 26000, 27000, 3000, 12000}},
    {"Hart 4 mm in plane", FIBREBOARD, 0, 0, 8, 4, 1, {26000, 26000, 27000, 18000, 12000}},
    {"Mittelhart 8 mm", FIBREBOARD, 1, 0, 0, 8, 1, {17000, 9000, 9000, 300, 8000}},
    // EN 12369-1, MBH.HLS2 t > 10 mm: planar shear f_r 0.25 N/mm^2.
    {"Mittelhart 12 mm", FIBREBOARD, 1, 0, 1, 12, 1, {15000, 8000, 8000, 250, 8000}},
    {"Mittelhart 12 mm in plane", FIBREBOARD, 1, 0, 5, 12, 1, {8000, 8000, 8000, 4500, 8000}},
    {"GKB 12.0 mm code 0", GYPSUM_BOARD, 0, 0, 0, 12.0, 1, {6500, 1700, 3500, 0, 3500}},
    {"GKB 12.0 mm code 1", GYPSUM_BOARD, 0, 0, 1, 12.0, 1, {U, U, U, U, U}},
    {"GKB 12.5 mm code 1", GYPSUM_BOARD, 0, 0, 1, 12.5, 1, {2000, 700, 4200, 0, 3500}},
    {"GKB 14.5 mm", GYPSUM_BOARD, 0, 0, 0, 14.5, 1, {U, U, U, U, U}},
    {"GKF 15 mm code 3", GYPSUM_BOARD, 1, 0, 3, 15, 1, {1700, 700, 4800, 1000, 500}},
    {"GKBi 18 mm code 0", GYPSUM_BOARD, 2, 0, 0, 18, 1, {4200, 1100, 5500, 0, 5500}},
    {"F50/25 code 3", PLYWOOD, 4, 0, 3, 0, 1, {24000, 24000, 17000, 11000, 4000}},
    {"F20/10 code 6", PLYWOOD, 0, 0, 6, 12, 1, {U, U, U, U, U}},
    {"Fermacell plate", FERMACELL, 1, 0, 0, 0, 1, {4300, 0, 0, 1800, U}},
    {"Fermacell in plane", FERMACELL, 4, 0, 8, 0, 1, {3800, 2100, 8500, 3200, U}},
    {"Q 40 mm 25 mm", BAUBUCHE_PANEL, 2, 0, 8, 25, 1, {U, U, U, 7800, U}},
    {"Q 40 mm 20 mm variant 1", BAUBUCHE_PANEL, 2, 1, 9, 20, 1, {70000, 46000, 68400, 3800, 48000}},
    {"S 40 mm", BAUBUCHE_PANEL, 0, 0, 0, 40, 1, {75000, 60000, 57500, 8000, 14000}},
    {"Kerto-S code 7", KERTO_S, 0, 0, 7, 0, 1, {U, U, U, U, 6000}},
    {"Kerto-Q 27-69 code 1", KERTO_Q, 1, 0, 1, 0, 1, {36000, 26000, 26000, 1300, 2200}},
    {"Steico LVL X t>=27 code 6", STEICO_LVL, 2, 0, 6, 0, 1, {32000, 22000, 30000, 4600, 9000}},
    {"Steico LVL R code 6", STEICO_LVL, 0, 0, 6, 0, 1, {44000, 36000, 40000, 4600, 7500}},
    {"Steico LVL code 7", STEICO_LVL, 0, 0, 7, 0, 1, {U, U, U, U, U}},
};

} // namespace

class PanelValues : public DesignCodeTest {};

TEST_F(PanelValues, TableInBothCodes) {
    for (Code c : {Code::EC5, Code::DIN1052}) {
        use_code(c);
        for (const Case& k : CASES) {
            SCOPED_TRACE(testing::Message() << k.what << " " << code_name(c));
            Values v;
            double kh = UNTOUCHED;
            EXPECT_EQ(k.found, material_strength_values(current_design_code(), k.family, k.grade,
                                                        k.variant, k.direction, k.t, 0, &v.f_m,
                                                        &v.f_t, &v.f_c, &v.f_v, &v.f_c90, &kh));
            EXPECT_DOUBLE_EQ(k.expected.f_m, v.f_m);
            EXPECT_DOUBLE_EQ(k.expected.f_t, v.f_t);
            EXPECT_DOUBLE_EQ(k.expected.f_c, v.f_c);
            EXPECT_DOUBLE_EQ(k.expected.f_v, v.f_v);
            EXPECT_DOUBLE_EQ(k.expected.f_c90, v.f_c90);
            EXPECT_EQ(UNTOUCHED, kh);
        }
    }
}

TEST(PanelThickness, Limits) {
    EXPECT_DOUBLE_EQ(6.0, panel_min_thickness(OSB));
    EXPECT_DOUBLE_EQ(3.5, panel_min_thickness(FIBREBOARD));
    EXPECT_DOUBLE_EQ(3.0, panel_min_thickness(PLYWOOD));
    EXPECT_DOUBLE_EQ(18.5, panel_max_thickness(GYPSUM_BOARD));
    EXPECT_DOUBLE_EQ(999.0, panel_max_thickness(FERMACELL));
}

TEST(PanelStiffness, HeldModuli) {
    struct Case {
        int family, grade, dir;
        double t;
        int found;
        double e, g, e05, g05;
    };
    const Case cases[] = {
        // EN 12369-1 OSB/3: E_m,0 4930, G_r 50; E_05 = 0.85 E
        {OSB, 1, 0, 12, 1, 4930e3, 50e3, 0.85 * 4930e3, UNTOUCHED},
        {OSB, 2, 5, 12, 1, 4300e3, 1090e3, 0.85 * 4300e3, UNTOUCHED},
        {OSB, 1, 7, 12, 1, UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED},
        {GYPSUM_BOARD, 0, 5, 12.5, 1, 1000e3, 700e3, 900e3, UNTOUCHED},
        {PLYWOOD, 5, 1, 20, 1, 1000e3, 200e3, 800e3, UNTOUCHED},
        {PLYWOOD, 2, 1, 20, 0, UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED},
        {FIBREBOARD, 0, 5, 4, 1, 4800e3, 2000e3, 0.8 * 4800e3, UNTOUCHED},
        {FIBREBOARD, 1, 4, 12, 1, 2900e3, 100e3, 0.8 * 2900e3, UNTOUCHED},
        {FERMACELL, 3, 4, 18, 1, 3800e3, 1600e3, 0, UNTOUCHED},
        {KERTO_Q, 1, 3, 27, 1, 10500e3, 380e3, 8800e3, 380e3 * 2 / 3},
        {BAUBUCHE_PANEL, 0, 9, 40, 1, 470e3, 760e3, 14900e3, 506.7e3},
        {STEICO_LVL, 0, 6, 40, 1, 14000e3, 560e3, 12000e3, 373.3e3},
        {STEICO_LVL, 2, 3, 40, 1, 3000e3, 60e3, 9000e3, 400e3},
        {PARTICLEBOARD, 0, 4, 20, 0, UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED},
        {STEEL_PLATE, 0, 4, 20, 0, UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << "/" << c.grade << " dir " << c.dir);
        double e = UNTOUCHED, g = UNTOUCHED, e05 = UNTOUCHED, g05 = UNTOUCHED;
        EXPECT_EQ(c.found, material_stiffness_values(current_design_code(), c.family, c.grade,
                                                     c.dir, c.t, &e, &g, &e05, &g05));
        EXPECT_DOUBLE_EQ(c.e, e);
        EXPECT_DOUBLE_EQ(c.g, g);
        EXPECT_DOUBLE_EQ(c.e05, e05);
        EXPECT_DOUBLE_EQ(c.g05, g05);
    }
}
