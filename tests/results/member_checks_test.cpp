// Member and plate checks of one combination against hand calculations after EN 1995-1-1,
// DIN EN 1995-1-1/NA, DIN 1052:2008 and DIN 18800, with their print-list lines.
#include "results/member_checks.h"

#include "annex/nad_record.h"
#include "design/layout_state.h"
#include "design/plate_bearing.h"
#include "materials/catalogues.h"
#include "materials/crack_factor.h"
#include "materials/material_codes.h"
#include "materials/material_lists.h"
#include "results/member_section.h"
#include "results/run_input.h"
#include "util/codepage.h"
#include "util/program_state.h"

#include "../support/temp_folder.h"
#include "materials/materials_state.h"
#include "support/german_annex.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const double PI = std::acos(-1.0);
const std::string SIG = "\xCC"; // the print fonts' sigma
const std::string TAU = "\xD6"; // and tau

// What `write` puts into a fresh print-list file.
std::string printed(const std::function<void(std::FILE*)>& write) {
    return test_support::written_to_file(write);
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

using test_support::use_german_annex;

class MemberChecks : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_all_state();
        nad_deactivate_for_tests();
        ConnectionInput& in = g_state.input;
        in.fastener_type = NAIL;
        in.fastener_d = 4.2;
        in.fastener_length = 160;
        in.main_family = SOFTWOOD;
        in.main_grade = 5; // C24
        in.side_family = SOFTWOOD;
        in.side_grade = 5;
        in.member_width = 12;
        in.rafter_height = 20;
        in.collar_height = 20;
        in.side_thickness = 4;
        in.connection_angle = 60;
        in.rafter_columns[NAIL] = 1;
        in.rows[NAIL] = 1;
    }
    void TearDown() override { test_support::reset_all_state(); }

    LoadCombination& collar(int g, int c, double n, double v, double kmod = 0.9) {
        LoadGroup& group = g_state.collar_beam_forces.groups[g];
        group.header.used = 1;
        group.header.kmod = kmod;
        LoadCombination& lc = group.combinations[c];
        lc.used = 1;
        lc.N = n;
        lc.V = v;
        return lc;
    }
};

// ---- tension perpendicular to the grain ----

TEST_F(MemberChecks, TransverseTensionOneRowByEquation84) {
    nad_activate_defaults_for_tests(0); // gamma_M solid timber 1.3
    collar(0, 0, 4.0, 10.0);
    // b = 120 mm, h = 200 mm, one column: h_e = h/2 = 100 mm.
    // EN 1995-1-1 eq. (8.4): F_90,Rk = 14 b sqrt(h_e / (1 - h_e/h)) = 14 * 120 * sqrt(200)
    //                                = 23758.77 N = 23.759 kN
    // F_90,Rd = k_mod F_90,Rk / gamma_M = 0.9 * 23.75877 / 1.3 = 16.4484 kN
    // F_v,Ed = V cos 60° + N sin 60° = 10 * 0.5 + 4 * 0.866025 = 8.4641 kN; U = 0.51459
    const double f90rk = 14.0 * 120.0 * std::sqrt(200.0) / 1000.0;
    const double f90rd = 0.9 * f90rk / 1.3;
    const double fved = 10.0 * 0.5 + 4.0 * std::sin(60.0 * PI / 180.0);
    double u = 0;
    const std::string out = printed(
        [&](std::FILE* f) { u = check_transverse_tension(current_design_code(), f, 0, 0); });
    EXPECT_NEAR(f90rk, 23.75879, 1e-5);
    EXPECT_NEAR(u, fved / f90rd, 1e-9);
    EXPECT_NEAR(u, 0.51459, 1e-5);
    EXPECT_TRUE(
        contains(out, "Querzugkraft im Sparren/Stütze gemäß DIN EN 1995-1-1, 8.1.4 (2)P"_cp437));
    EXPECT_TRUE(contains(out, "h╬\\e╬r/h = 0.50, F╬\\90,Rk╬r = 23.759 kN, F╬\\90,Rd╬r = 16.448 kN, "
                              "F╬\\v,Ed╬r = 8.464 kN => U = 0.51"_cp437));
    EXPECT_TRUE(contains(out, "Maximale Ausnutzung der Querzugkraft im Sparren/Stütze U╬\\max╬r = "
                              "0.51 ≤ 1 => ╬bNachweis erfüllt╬r"_cp437));
    EXPECT_FALSE(contains(out, "!!")) << out;
    // The silent form gives the same utilisation.
    EXPECT_DOUBLE_EQ(check_transverse_tension(current_design_code(), nullptr, 0, 0), u);
}

// Under an annex with national rules the German form holds for every group, one column of
// fasteners included: DIN EN 1995-1-1/NA:2013-08, NCI zu 8.1.4, eq. (NA.6) replaces eq. (8.4).
// One bolt M16 in a rafter b/h = 10/20 cm (C24, k_mod 0.8, gamma_M 1.3), one column: h_e = h/2.
TEST_F(MemberChecks, TransverseTensionOneColumnUnderNationalRulesTakesTheGermanForm) {
    nad_activate_defaults_for_tests(1);
    ConnectionInput& in = g_state.input;
    in.fastener_type = BOLT;
    in.fastener_d = 16;
    in.member_width = 10;
    in.rafter_columns[BOLT] = 1;
    in.rows[BOLT] = 1;
    collar(0, 0, 0.0, 10.0, 0.8);
    // h_e = 100 mm, h_e/h = 0.5; one row: a_r = 0, k_s = max(1, 0.7) = 1; one column: k_r = 1
    // t_ef = min(b, 2 * 6 d) = min(100, 192) = 100 mm
    // f_t,90,d = 0.8 * 0.4 / 1.3 = 0.246154 N/mm²
    // F_90,Rd = k_s k_r (6.5 + 18 * 0.5²) (t_ef h)^0.8 f_t,90,d
    //         = 1 * 1 * 11.0 * 2759.46 * 0.246154 / 1000 = 7.4718 kN
    // Eq. (8.4) would give 14 * 100 * sqrt(100 / 0.5) * 0.8 / 1.3 / 1000 = 12.1840 kN.
    // F_v,Ed = 10 cos 60° = 5 kN: U = 5 / 7.4718 = 0.66919
    const double ft90d = 0.8 * 0.4 / 1.3;
    const double f90rd = 11.0 * std::pow(100.0 * 200.0, 0.8) * ft90d / 1000.0;
    EXPECT_NEAR(f90rd, 7.4718, 1e-4);
    EXPECT_NEAR(14.0 * 100.0 * std::sqrt(200.0) * 0.8 / 1.3 / 1000.0, 12.1840, 1e-4);
    double u = 0;
    const std::string out = printed(
        [&](std::FILE* f) { u = check_transverse_tension(current_design_code(), f, 0, 0); });
    EXPECT_NEAR(u, 5.0 / f90rd, 1e-9);
    EXPECT_NEAR(u, 0.66919, 1e-5);
    EXPECT_TRUE(contains(out, "Querzugkraft im Sparren/Stütze gemäß DIN EN 1995-1-1/NA:2013-08, "
                              "NCI zu 8.1.4"_cp437));
    EXPECT_TRUE(contains(out, "h╬\\e╬r/h = 0.50, k╬\\s╬r = 1.00, k╬\\r╬r = 1.00, t╬\\ef╬r = 100.0, "
                              "f╬\\t90,d╬r = 0.25, F╬\\90,Rd╬r = 7.47 kN, F╬\\v,Ed╬r = 5.00 kN => "
                              "U = 0.67"_cp437))
        << out;
    EXPECT_FALSE(contains(out, "8.1.4 (2)P"));
    // Without the national rules the same group keeps eq. (8.4).
    nad_activate_defaults_for_tests(0);
    EXPECT_NEAR(check_transverse_tension(current_design_code(), nullptr, 0, 0),
                5.0 / (14.0 * 100.0 * std::sqrt(200.0) * 0.8 / 1.3 / 1000.0), 1e-9);
}

TEST_F(MemberChecks, TransverseTensionSeveralRowsWithoutNationalRuleUsesTheStandardsForm) {
    // Without the German rule the check is not skipped: EN 1995-1-1 8.1.4 (2) holds for every
    // connection, with h_e of the outermost row.
    nad_activate_defaults_for_tests(0);
    ConnectionInput& in = g_state.input;
    in.rafter_columns[NAIL] = 2;
    in.rows[NAIL] = 3;
    in.layout_distances[3] = 5.0; // E, along the collar beam, cm
    collar(0, 0, 0.0, 60.0);
    // h_e = (h - sin 60° E) 10 = (20 - 0.866025 * 5) * 10 = 156.699 mm; h_e/h = 0.78349
    // F_90,Rk = 14 * 120 * sqrt(156.699 / (1 - 0.78349)) = 45.197 kN; F_90,Rd = 0.9/1.3 * that
    // F_v,Ed = 60 cos 60° = 30 kN
    const double he = (20.0 - std::sin(60.0 * PI / 180.0) * 5.0) * 10.0;
    const double f90rk = 14.0 * 120.0 * std::sqrt(he / (1.0 - he / 200.0)) / 1000.0;
    EXPECT_NEAR(f90rk, 45.196, 1e-3);
    const double expected = 30.0 / (0.9 * f90rk / 1.3);
    double u = 0;
    const std::string out = printed(
        [&](std::FILE* f) { u = check_transverse_tension(current_design_code(), f, 0, 0); });
    EXPECT_NEAR(u, expected, 1e-9);
    EXPECT_NEAR(u, 0.95887, 1e-4) << out;
    EXPECT_TRUE(contains(out, "h╬\\e╬r/h = 0.78, F╬\\90,Rk╬r = 45.197 kN"_cp437)) << out;
    EXPECT_TRUE(contains(out, "U╬\\max╬r = 0.96 ≤ 1 => ╬bNachweis erfüllt╬r"_cp437));

    // DIN 1052:2008 mode has its own form (below); at a/h = 0.78 > 0.7 it is not needed.
    nad_deactivate_for_tests();
    double none = -1;
    const std::string din = printed(
        [&](std::FILE* f) { none = check_transverse_tension(current_design_code(), f, 0, 0); });
    EXPECT_EQ(none, 0.0);
    EXPECT_TRUE(contains(din, "a/h = 0.8 > 0,7 => gemäß DIN 1052:2008, 11.1.5 Nachweis nicht "
                              "erforderlich"_cp437))
        << din;
    EXPECT_FALSE(contains(din, "Maximale Ausnutzung"));
}

// DIN 1052:2008 11.1.5 (Queranschlüsse): F_90,d <= R_90,d for a/h <= 0.7 with
//   R_90,d = k_s k_r (6.5 + 18 a²/h²) (t_ef h)^0.8 f_t,90,d
//   k_s = max(1, 0.7 + 1.4 a_r/h), k_r = n / Σ (h_1/h_i)², a the distance of the farthest
//   fastener from the loaded edge, a_r that of the outermost fasteners along the grain,
//   t_ef the effective depth: per loaded side min(t_pen, 12 d) for nails, 6 d for dowels and
//   bolts, twice that with side members on both sides, at most b.
// C24 after DIN 1052:2008 (f_t,90,k = 0.4 N/mm²), γ_M = 1.3, k_mod = 0.9, b = 120 mm, h = 200 mm,
// θ = 60°.
TEST_F(MemberChecks, TransverseTensionInDinModeAfterItsOwnClause) {
    ConnectionInput& in = g_state.input;
    ConnectionLayout& lay = connection_layout();
    const double s60 = std::sin(60.0 * PI / 180.0);
    const double ft90d = 0.9 * 0.4 / 1.3; // 0.276923 N/mm²

    // 1) Nails 4.2 x 160 through 40 mm side timbers, 2 columns of 3 rows, E = 10 cm:
    //   a = (20 - sin 60° * 10) * 10 = 113.397 mm, a/h = 0.56699
    //   a_r = (3 - 1) * 4 cm = 80 mm: k_s = max(1, 0.7 + 1.4 * 0.4) = 1.26
    //   k_r = 2 / (1 + (86.603/138.564)²) = 1.438202 (h_1 = 86.603, h_2 = h_1 + 60 sin 60°)
    //   t_ef = min(120, 2 * min(160 - 40, 12 * 4.2)) = 100.8 -> 100 mm (whole mm)
    //   R_90,d = 1.26 * 1.438202 * 12.28654 * (100 * 200)^0.8 * 0.276923 / 1000 = 17.0139 kN
    //   F_90,d = 20 cos 60° = 10 kN: U = 0.58776
    in.rafter_columns[NAIL] = 2;
    in.rows[NAIL] = 3;
    in.layout_distances[3] = 10.0;
    lay.rafter_row_spacing_along = 4.0;
    lay.rafter_abs_column_spacing = 6.0;
    collar(0, 0, 0.0, 20.0);
    const double a = (20.0 - s60 * 10.0) * 10.0, r = a / 200.0;
    const double h1 = 200.0 - a, h2 = h1 + 6.0 * s60 * 10.0;
    const double kr = 2.0 / (1.0 + (h1 / h2) * (h1 / h2));
    const double r90d =
        1.26 * kr * (6.5 + 18.0 * r * r) * std::pow(100.0 * 200.0, 0.8) * ft90d / 1000.0;
    EXPECT_NEAR(r90d, 17.0139, 1e-4);
    double u = 0;
    std::string out = printed(
        [&](std::FILE* f) { u = check_transverse_tension(current_design_code(), f, 0, 0); });
    EXPECT_NEAR(u, 10.0 / r90d, 1e-9);
    EXPECT_NEAR(u, 0.58776, 1e-5);
    EXPECT_TRUE(contains(out, "Querzugkraft im Sparren/Stütze gemäß DIN 1052:2008, 11.1.5"_cp437));
    EXPECT_TRUE(contains(out, "a/h = 0.57, k╬\\s╬r = 1.26, k╬\\r╬r = 1.44, t╬\\ef╬r = 100.0, "
                              "f╬\\t,90,d╬r = 0.28, R╬\\90,d╬r = 17.01 kN, F╬\\90,d╬r = 10.00 kN "
                              "=> U = 0.59"_cp437))
        << out;
    EXPECT_TRUE(contains(out, "Maximale Ausnutzung der Querzugkraft im Sparren/Stütze U╬\\max╬r = "
                              "0.59 ≤ 1 => ╬bNachweis erfüllt╬r"_cp437));
    EXPECT_FALSE(contains(out, "kurze Lasteinwirkungen"));
    EXPECT_FALSE(contains(out, "zu verstärken"));
    EXPECT_DOUBLE_EQ(check_transverse_tension(current_design_code(), nullptr, 0, 0), u);

    // 2) One dowel column (d 12): a = h/2, k_r = 1, one row: k_s = 1, t_ef = min(120, 2 * 6 * 12)
    //   = 120 mm: R_90,d = (6.5 + 18 * 0.25) * (120 * 200)^0.8 * 0.276923 / 1000 = 9.72570 kN;
    //   F_90,d = 10 cos 60° + 4 sin 60° = 8.46410 kN: U = 0.87028.
    in.fastener_type = DOWEL;
    in.fastener_d = 12;
    in.rafter_columns[DOWEL] = 1;
    in.rows[DOWEL] = 1;
    collar(0, 1, 4.0, 10.0);
    const double fved = 10.0 * 0.5 + 4.0 * s60;
    const double r90d_dowel = 11.0 * std::pow(120.0 * 200.0, 0.8) * ft90d / 1000.0;
    EXPECT_NEAR(r90d_dowel, 9.72570, 1e-5);
    EXPECT_NEAR(check_transverse_tension(current_design_code(), nullptr, 0, 1), fved / r90d_dowel,
                1e-9);
    // One-sided tong: one loaded side, t_ef = 6 * 12 = 72 mm: R_90,d = 6.46311 kN, U = 1.30960.
    in.connection_type = CONNECTION_ONE_SIDED_TONG;
    const double r90d_one = 11.0 * std::pow(72.0 * 200.0, 0.8) * ft90d / 1000.0;
    EXPECT_NEAR(r90d_one, 6.46311, 1e-5);
    out = printed(
        [&](std::FILE* f) { u = check_transverse_tension(current_design_code(), f, 0, 1); });
    EXPECT_NEAR(u, fved / r90d_one, 1e-9);
    EXPECT_TRUE(contains(out, "U╬\\max╬r = 1.31 > 1 => ╬bNachweis nicht erfüllt╬r"_cp437));

    // 3) a/h below 0.2: only short-term loads; with a_r/h > 1 and U > 0.5 the connection must be
    //   reinforced. Nails again, E = 20 cm: a = 26.8 mm; 8 rows 4 cm apart: a_r = 280 mm.
    in.connection_type = CONNECTION_SIDE_TIMBERS;
    in.fastener_type = NAIL;
    in.fastener_d = 4.2;
    in.rows[NAIL] = 8;
    in.layout_distances[3] = 20.0;
    collar(0, 2, 0.0, 40.0);
    out = printed(
        [&](std::FILE* f) { u = check_transverse_tension(current_design_code(), f, 0, 2); });
    EXPECT_GT(u, 0.5);
    EXPECT_TRUE(contains(out, "╬bDer Anschluss darf gemäß DIN 1052:2008, 11.1.5 nur durch kurze "
                              "Lasteinwirkungen beansprucht werden"_cp437))
        << out;
    EXPECT_TRUE(contains(out, "╬bDer Anschluss ist gemäß DIN 1052:2008, 11.1.5 gegen Querzug zu "
                              "verstärken"_cp437));
}

TEST_F(MemberChecks, TransverseTensionSeveralRowsAfterNationalAnnexNA6) {
    nad_activate_defaults_for_tests(1);
    ConnectionInput& in = g_state.input;
    ConnectionLayout& lay = connection_layout();
    in.rafter_columns[NAIL] = 2;
    in.rows[NAIL] = 3;
    in.layout_distances[3] = 10.0;
    lay.rafter_row_spacing_along = 4.0;  // cm between the rows along the grain
    lay.rafter_abs_column_spacing = 6.0; // cm between the columns along the collar beam
    collar(0, 0, 0.0, 20.0);
    // h_e = (20 - 0.866025 * 10) * 10 = 113.397 mm, h_e/h = 0.56699
    // a_r = (3 - 1) * 4 = 8 cm: k_s = max(1, 1.4 * 80 / 200 + 0.7) = 1.26
    // t_ef = min(b, 2 min(l - t1, 12 d), l - t1) = min(120, 2 * min(120, 50.4), 120) = 100.8
    //      -> 100 mm (whole mm)
    // f_t,90,d = 0.9 * 0.4 / 1.3 = 0.276923 N/mm²
    // h_1 = h - h_e = 86.603; h_2 = h_1 + 6 * sin 60° * 10 = 138.564
    // k_r = 2 / (1 + (86.603/138.564)²) = 2 / 1.390625 = 1.438202
    // F_90,Rd = k_s k_r (6.5 + 18 (h_e/h)²) (t_ef h)^0.8 f_t,90,d
    //         = 1.26 * 1.438202 * 12.28654 * 20000^0.8 * 0.276923 / 1000 = 17.0139 kN
    // F_v,Ed = 20 cos 60° = 10 kN: U = 0.58776
    const double s60 = std::sin(60.0 * PI / 180.0);
    const double he = (20.0 - s60 * 10.0) * 10.0, r = he / 200.0;
    const double ks = 1.4 * 80.0 / 200.0 + 0.7;
    const double h1 = 200.0 - he, h2 = h1 + 6.0 * s60 * 10.0;
    const double kr = 2.0 / (1.0 + (h1 / h2) * (h1 / h2));
    EXPECT_NEAR(kr, 1.438202, 1e-6);
    const double ft90d = 0.9 * 0.4 / 1.3;
    const double f90rd =
        ks * kr * (6.5 + 18.0 * r * r) * std::pow(100.0 * 200.0, 0.8) * ft90d / 1000.0;
    EXPECT_NEAR(f90rd, 17.0139, 1e-4);
    double u = 0;
    const std::string out = printed(
        [&](std::FILE* f) { u = check_transverse_tension(current_design_code(), f, 0, 0); });
    EXPECT_NEAR(u, 10.0 / f90rd, 1e-9);
    EXPECT_NEAR(u, 0.58776, 1e-5);
    EXPECT_TRUE(contains(out, "Querzugkraft im Sparren/Stütze gemäß DIN EN 1995-1-1/NA:2013-08, "
                              "NCI zu 8.1.4"_cp437));
    char line[300];
    std::snprintf(
        line, sizeof line,
        "h╬\\e╬r/h = 0.57, k╬\\s╬r = 1.26, k╬\\r╬r = 1.44, t╬\\ef╬r = 100.0, "
        "f╬\\t90,d╬r = 0.28, F╬\\90,Rd╬r = %.2lf kN, F╬\\v,Ed╬r = 10.00 kN => U = %.2lf"_cp437,
        f90rd, 10.0 / f90rd);
    EXPECT_TRUE(contains(out, line));
    EXPECT_FALSE(contains(out, "nur durch kurze Lasteinwirkungen"));

    // h_e/h below 0.2: the short-term note follows.
    in.layout_distances[3] = 20.0; // h_e = (20 - 17.32) * 10 = 26.8 mm, h_e/h = 0.134
    const std::string short_term =
        printed([&](std::FILE* f) { check_transverse_tension(current_design_code(), f, 0, 0); });
    EXPECT_TRUE(contains(short_term, "╬bDer Anschluss darf gemäß DIN EN 1995-1-1/NA:2013-08, NCI "
                                     "zu 8.1.4 (NA.6) nur durch kurze Lasteinwirkungen "
                                     "beansprucht werden"_cp437));

    // h_e/h of 0.7 and above: not needed, result 0 and no check line.
    in.layout_distances[3] = 6.0 / s60; // h_e = 140 mm, h_e/h = 0.7
    double none = -1;
    const std::string skipped = printed(
        [&](std::FILE* f) { none = check_transverse_tension(current_design_code(), f, 0, 0); });
    EXPECT_EQ(none, 0.0);
    EXPECT_TRUE(contains(skipped, "h╬\\e╬r/h = 0.7 > 0,7 => gemäß DIN EN 1995-1-1/NA:2013-08, "
                                  "NCI zu 8.1.4 (NA.6) Nachweis nicht erforderlich"_cp437));
    EXPECT_FALSE(contains(skipped, "Maximale Ausnutzung"));
}

// Under the annex's NCI the effective depth is DIN 1052:2008's: per loaded side 6 d for dowels and
// bolts (nails min(t_pen, 12 d)), doubled with side members on both sides, at most b. Same rafter
// as above (C24, b = 120 mm, h = 200 mm, θ = 60°, k_mod 0.9, γ_M 1.3: f_t90,d = 0.276923 N/mm²),
// 2 columns 6 cm apart, E = 10 cm: h_e = 113.397 mm, h_e/h = 0.56699, k_r = 1.438202,
// 6.5 + 18 (h_e/h)² = 12.28654.
TEST_F(MemberChecks, TransverseTensionUnderTheAnnexWithDinsEffectiveDepth) {
    nad_activate_defaults_for_tests(1);
    ConnectionInput& in = g_state.input;
    ConnectionLayout& lay = connection_layout();
    const double s60 = std::sin(60.0 * PI / 180.0);
    const double he = (20.0 - s60 * 10.0) * 10.0, r = he / 200.0;
    const double h1 = 200.0 - he, h2 = h1 + 6.0 * s60 * 10.0;
    const double kr = 2.0 / (1.0 + (h1 / h2) * (h1 / h2));
    const double ft90d = 0.9 * 0.4 / 1.3;
    // F_90,Rd = k_s k_r (6.5 + 18 (h_e/h)²) (t_ef h)^0.8 f_t90,d (kN)
    auto f90rd = [&](double ks, double t_ef) {
        return ks * kr * (6.5 + 18.0 * r * r) * std::pow(t_ef * 200.0, 0.8) * ft90d / 1000.0;
    };
    lay.rafter_row_spacing_along = 4.0;
    lay.rafter_abs_column_spacing = 6.0;
    in.layout_distances[3] = 10.0;

    // 1) Dowels d = 8 between two side timbers, 3 rows: a_r = 80 mm, k_s = 0.7 + 1.4 * 0.4 = 1.26;
    //   t_ef = min(120, 2 * 6 * 8) = 96 mm (not b = 120 mm):
    //   F_90,Rd = 1.26 * 1.438202 * 12.28654 * (96 * 200)^0.8 * 0.276923 / 1000 = 16.4672 kN
    //   F_v,Ed = 20 cos 60° = 10 kN: U = 0.60727 (0.50799 with t_ef = b).
    in.fastener_type = DOWEL;
    in.fastener_d = 8;
    in.rafter_columns[DOWEL] = 2;
    in.rows[DOWEL] = 3;
    collar(0, 0, 0.0, 20.0);
    EXPECT_NEAR(f90rd(1.26, 96.0), 16.4672, 1e-4);
    double u = 0;
    std::string out = printed(
        [&](std::FILE* f) { u = check_transverse_tension(current_design_code(), f, 0, 0); });
    EXPECT_NEAR(u, 10.0 / f90rd(1.26, 96.0), 1e-9);
    EXPECT_NEAR(u, 0.60727, 1e-5);
    EXPECT_TRUE(contains(out, "h╬\\e╬r/h = 0.57, k╬\\s╬r = 1.26, k╬\\r╬r = 1.44, t╬\\ef╬r = 96.0, "
                              "f╬\\t90,d╬r = 0.28, F╬\\90,Rd╬r = 16.47 kN, F╬\\v,Ed╬r = 10.00 kN "
                              "=> U = 0.61"_cp437))
        << out;
    EXPECT_FALSE(contains(out, "verstärken"));

    // 2) Bolts M12 in a one-sided tong, 8 rows: one loaded side, t_ef = 6 * 12 = 72 mm;
    //   a_r = 7 * 40 = 280 mm, a_r/h = 1.4: k_s = 0.7 + 1.4 * 1.4 = 2.66
    //   F_90,Rd = 2.66 * 1.438202 * 12.28654 * (72 * 200)^0.8 * 0.276923 / 1000 = 27.6173 kN
    //   F_v,Ed = 40 cos 60° = 20 kN: U = 0.72419 > 0.5 with a_r/h > 1: to be reinforced.
    in.fastener_type = BOLT;
    in.fastener_d = 12;
    in.connection_type = CONNECTION_ONE_SIDED_TONG;
    in.rafter_columns[BOLT] = 2;
    in.rows[BOLT] = 8;
    collar(0, 1, 0.0, 40.0);
    EXPECT_NEAR(f90rd(2.66, 72.0), 27.6173, 1e-4);
    out = printed(
        [&](std::FILE* f) { u = check_transverse_tension(current_design_code(), f, 0, 1); });
    EXPECT_NEAR(u, 20.0 / f90rd(2.66, 72.0), 1e-9);
    EXPECT_NEAR(u, 0.72419, 1e-5);
    EXPECT_TRUE(contains(out, "t╬\\ef╬r = 72.0"_cp437)) << out;
    EXPECT_TRUE(contains(out, "╬bDer Anschluss ist gemäß DIN EN 1995-1-1/NA:2013-08, NCI zu 8.1.4 "
                              "gegen Querzug zu verstärken (U > 0,5 und a╬\\r╬r/h > 1)"_cp437))
        << out;
    EXPECT_FALSE(contains(out, "DIN 1052"));

    // 3) Nails 4.2 x 90 between two 40 mm side timbers: t_pen = 50 mm < 12 d = 50.4 mm. The
    //   annex keeps counting one side's penetration, the smaller depth:
    //   t_ef = min(120, 2 * min(50, 50.4), 50) = 50 mm; 3 rows, k_s = 1.26;
    //   F_90,Rd = 1.26 * 1.438202 * 12.28654 * (50 * 200)^0.8 * 0.276923 / 1000 = 9.7719 kN.
    in.fastener_type = NAIL;
    in.fastener_d = 4.2;
    in.fastener_length = 90;
    in.connection_type = CONNECTION_SIDE_TIMBERS;
    in.rafter_columns[NAIL] = 2;
    in.rows[NAIL] = 3;
    EXPECT_NEAR(f90rd(1.26, 50.0), 9.7719, 1e-4);
    EXPECT_NEAR(check_transverse_tension(current_design_code(), nullptr, 0, 0),
                10.0 / f90rd(1.26, 50.0), 1e-9);
}

TEST_F(MemberChecks, TransverseTensionAwayFromTheEdgeGivesNothing) {
    nad_activate_defaults_for_tests(0);
    // F_v,Ed = V cos 60° + N sin 60° = 10 * 0.5 - 20 * 0.866 < 0: the force points away.
    collar(0, 0, -20.0, 10.0);
    collar(0, 1, 0.0, 0.0);       // F_v,Ed = 0
    collar(0, 2, 4.0, 10.0, 0.0); // k_mod 0
    for (int c = 0; c < 3; ++c) {
        double u = -1;
        const std::string out = printed(
            [&](std::FILE* f) { u = check_transverse_tension(current_design_code(), f, 0, c); });
        EXPECT_EQ(u, 0.0) << c;
        EXPECT_TRUE(out.empty()) << c;
    }
}

TEST_F(MemberChecks, TransverseTensionWithoutCapacityIsNotMet) {
    nad_activate_defaults_for_tests(0);
    g_state.input.main_family = NONE; // no partial factor, no strength
    collar(0, 0, 4.0, 10.0);
    double u = 0;
    const std::string out = printed(
        [&](std::FILE* f) { u = check_transverse_tension(current_design_code(), f, 0, 0); });
    EXPECT_TRUE(std::isnan(u));
    EXPECT_FALSE(contains(out, "nan"));
    EXPECT_TRUE(contains(out, "Maximale Ausnutzung der Querzugkraft im Sparren/Stütze U╬\\max╬r "
                              "=> ╬bNachweis kann nicht geführt werden!╬r"_cp437));
    EXPECT_TRUE(contains(out, "!!"));
}

// ---- tongs ----

TEST_F(MemberChecks, TongsStressesByHand) {
    // DIN 1052:2008, tongs 2 x 4/20 cm C24 (f_t,0,k 14, f_v,k 2.0 N/mm²), no holes in the layout,
    // nails without predrilling: f_t reduced by k = 0.4. k_mod 0.9, gamma_M 1.3.
    ConnectionInput& in = g_state.input;
    in.connection_type = CONNECTION_TONGS;
    collar(0, 0, 32.0, 8.0);
    // A = 2 * 4 * 20 = 160 cm²: sigma_t = 10 N / A = 2.0 N/mm²; tau = 1.5 V / A = 0.75 N/mm²
    // f_t,d = 0.9 * 0.4 * 14 / 1.3 = 3.876923; f_v,d = 0.9 * 2.0 / 1.3 = 1.384615
    // u_t = 0.515873, u_v = 0.541667: U = 0.541667
    double u = 0;
    const std::string out =
        printed([&](std::FILE* f) { u = check_tongs(current_design_code(), f, 0, 0); });
    EXPECT_NEAR(u, 0.75 / (0.9 * 2.0 / 1.3), 1e-9);
    EXPECT_TRUE(
        contains(out, SIG + "╬\\t,d╬r = 2.00 N/mm╬/2╬r, "_cp437.c_str() + TAU +
                          "╬\\d╬r = 0.75 N/mm╬/2╬r (k╬\\cr╬r = 1.00) => U = 0.54"_cp437.c_str()));
    EXPECT_TRUE(contains(out, "Maximale Ausnutzung der Zangen U╬\\max╬r = 0.54 ≤ 1 => "
                              "╬bNachweis erfüllt╬r"_cp437));

    // Compression prints "c,d"; a utilisation above 1.005 is not met on the same U it prints.
    collar(0, 1, -32.0, 20.0); // tau = 1.875, U = 1.354
    const std::string out2 =
        printed([&](std::FILE* f) { u = check_tongs(current_design_code(), f, 0, 1); });
    EXPECT_NEAR(u, 1.875 / (0.9 * 2.0 / 1.3), 1e-9);
    EXPECT_TRUE(contains(out2, SIG + "╬\\c,d╬r = -2.00 N/mm╬/2╬r"_cp437.c_str()));
    EXPECT_TRUE(contains(out2, "Maximale Ausnutzung der Zangen U╬\\max╬r = 1.35 > 1 => "
                               "╬bNachweis nicht erfüllt╬r"_cp437));
    EXPECT_TRUE(contains(out2, "!!"));

    // One-sided tong: one member of half the area: sigma doubles.
    in.connection_type = CONNECTION_ONE_SIDED_TONG;
    const std::string out3 =
        printed([&](std::FILE* f) { check_tongs(current_design_code(), f, 0, 0); });
    EXPECT_TRUE(contains(out3, SIG + "╬\\t,d╬r = 4.00 N/mm╬/2╬r, "_cp437.c_str() + TAU +
                                   "╬\\d╬r = 1.50"_cp437.c_str()));
}

// The tongs of one combination are checked with the partial factor of its own design situation,
// whichever combination was checked before. DIN 1052:2008: gamma_M = 1.3 persistent, 1.0
// accidental; tau = 1.5 V / A = 1.5 * 8 kN * 10 / 160 cm² = 0.75 N/mm², f_v,d = 0.9 * 2.0 /
// gamma_M: U = 0.541667 persistent, 0.416667 accidental.
TEST_F(MemberChecks, TongsTakeTheFactorOfTheirOwnSituationInEitherOrder) {
    g_state.input.connection_type = CONNECTION_TONGS;
    collar(0, 0, 32.0, 8.0).accidental = 0;
    collar(0, 1, 32.0, 8.0).accidental = 1;
    const double persistent = 0.75 / (0.9 * 2.0 / 1.3);
    const double accidental = 0.75 / (0.9 * 2.0 / 1.0);
    EXPECT_NEAR(check_tongs(current_design_code(), nullptr, 0, 0), persistent, 1e-9);
    EXPECT_NEAR(check_tongs(current_design_code(), nullptr, 0, 1), accidental, 1e-9);
    EXPECT_NEAR(check_tongs(current_design_code(), nullptr, 0, 0), persistent, 1e-9);
    EXPECT_NEAR(check_tongs(current_design_code(), nullptr, 0, 1), accidental, 1e-9);
    EXPECT_NEAR(check_tongs(current_design_code(), nullptr, 0, 1), accidental, 1e-9);
}

// ---- plate helpers ----

TEST_F(MemberChecks, PlateStressesOfTwoPlatesByHand) {
    ConnectionInput& in = g_state.input;
    in.connection_type = CONNECTION_SIDE_PLATES;
    in.plate_thickness = 1.0; // cm
    in.plate_height = 20.0;
    // No holes: A = 20 cm² and W = t h² / 6 = 66.667 cm³ per plate.
    double a = 0, i = 0, w = 0;
    plate_net_section_values(&a, &i, &w);
    EXPECT_NEAR(a, 20.0, 1e-12);
    EXPECT_NEAR(i, 20.0 * 20.0 * 20.0 / 12.0, 1e-9);
    EXPECT_NEAR(w, 20.0 * 20.0 / 6.0, 1e-9);
    // N = 40 kN, V = 10 kN, M = 2 kNm on two plates:
    // sigma = 1000 M / (2 W) + 10 N / (2 A) = 15 + 10 = 25; tau = 15 V / (2 A) = 3.75 N/mm²
    double s = 0, t = 0, sv = 0;
    plate_stresses(40.0, 10.0, 2.0, &s, &t, &sv);
    EXPECT_NEAR(s, 25.0, 1e-9);
    EXPECT_NEAR(t, 3.75, 1e-9);
    EXPECT_NEAR(sv, std::sqrt(3 * 3.75 * 3.75 + 625.0), 1e-9);
    // No plate: nothing is computed.
    in.plate_height = 0;
    s = t = sv = -7;
    plate_stresses(40.0, 10.0, 2.0, &s, &t, &sv);
    EXPECT_EQ(s, -7);
}

// The plates' normal stress at the extreme fibre where bending adds to the axial stress, with
// the sign of N (EN 1993-1-1 6.2.1 (7): N_Ed / N_Rd + M_Ed / M_Rd <= 1, i.e.
// |N| / A + |M| / W <= f_y / gamma_M0). Two plates 1/20 cm without holes: A = 2 * 20 = 40 cm², W =
// 2 * 66.667 = 133.33 cm³; |N| = 40 kN: 10 N/mm², |M| = 2 kNm: 15 N/mm². Side plates S235 under the
// German annex (f_y = 235 N/mm², gamma_M0 = 1.0, DIN EN 1993-1-1/NA NDP 6.1 (1)), collar beam in
// compression N = -40 kN with the eccentricity moment M = 2 kNm: sigma = -(10 + 15) = -25 N/mm², u
// = 25 / 235 = 0.1064 (the tension fibre's 15 - 10 = 5 would give 0.0213, five times too little).
TEST_F(MemberChecks, PlateInCompressionIsCheckedAtItsCompressionFibre) {
    ConnectionInput& in = g_state.input;
    in.connection_type = CONNECTION_SIDE_PLATES;
    in.plate_thickness = 1.0;
    in.plate_height = 20.0;
    in.plate_steel_grade = 5; // S235
    const struct {
        double n, m, sigma; // kN, kNm, N/mm²
    } cases[] = {
        {40, 2, 25},  {-40, 2, -25},  // compression with bending: the compression fibre
        {40, -2, 25}, {-40, -2, -25}, // tension with a negative moment: the tension fibre
        {0, 2, 15},   {0, -2, -15},   {-40, 0, -10}, {40, 0, 10},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.n) + " " + std::to_string(k.m));
        double s = 0, t = 0, sv = 0;
        plate_stresses(k.n, 4.0, k.m, &s, &t, &sv);
        EXPECT_NEAR(s, k.sigma, 1e-9);
        EXPECT_NEAR(t, 15.0 * 4.0 / 40.0, 1e-12);                          // 1.5 V / A
        EXPECT_NEAR(sv, std::sqrt(k.sigma * k.sigma + 3.0 * t * t), 1e-9); // eq. (6.1)
    }
    use_german_annex();
    LoadCombination& c = collar(0, 0, -40.0, 0.0);
    c.work[2] = 2.0; // the eccentricity moment M of the collar group, kNm
    const RunInput ri = make_run_input(current_design_code());
    const SidePlatesRecord plate = compute_side_plates(ri, 0, 0);
    EXPECT_NEAR(plate.sigma, -25.0, 1e-9);
    EXPECT_NEAR(plate.utilisation, 25.0 / 235.0, 1e-9);
}

// Nails of d = 6 mm entered with free parameters, no nail product file: two holes at y = ±5 cm
// in each plate of t = 1 cm, h_p = 20 cm. The hole is the one the layout places the nails for,
// d0 = d + 1 mm = 7 mm (EN 1993-1-1 6.2.2.2: the net area deducts the holes): each hole takes
// a = t d0 = 1.0 x 0.7 = 0.7 cm², spread from y - 0.35 to y + 0.35:
//   A_n = 20 - 2 x 0.7 = 18.6 cm²,
//   I_n = 20³/12 - 2 x 0.7 (4.65² + 4.65 x 5.35 + 5.35²) / 3 = 666.667 - 35.057 = 631.609 cm⁴,
//   W_n = 2 I_n / h_p = 63.161 cm³.
// With N = 40 kN on the two plates: sigma = 10 N / (2 A_n) = 400 / 37.2 = 10.753 N/mm².
// The same with a bolt of d = 16 mm whose catalogue entry still names the 12 mm bolt: the hole is
// d0 = 17 mm, a = 1.7 cm², A_n = 20 - 3.4 = 16.6 cm².
TEST_F(MemberChecks, PlateNetSectionDeductsTheHoleOfTheDesignedDiameter) {
    materials_state_reset();
    init_dowel_bolt_diameters();
    ConnectionInput& in = g_state.input;
    in.connection_type = CONNECTION_SIDE_PLATES;
    in.plate_thickness = 1.0;
    in.plate_height = 20.0;
    in.fastener_type = NAIL;
    in.free_parameters = 1;
    in.fastener_d = 6.0;
    in.catalogue_record = 0;
    in.rows[NAIL] = 2;
    in.rows[BOLT] = 2;
    connection_layout().collar_count = 2;
    collar_positions_for_writing()[0] = {30, -5};
    collar_positions_for_writing()[1] = {30, 5};
    double a = 0, i = 0, w = 0;
    plate_net_section_values(&a, &i, &w);
    EXPECT_NEAR(a, 18.6, 1e-12);
    const double i_n =
        20.0 * 20.0 * 20.0 / 12.0 - 2 * 0.7 * (4.65 * 4.65 + 4.65 * 5.35 + 5.35 * 5.35) / 3;
    EXPECT_NEAR(i_n, 631.609, 1e-3);
    EXPECT_NEAR(i, i_n, 1e-9);
    EXPECT_NEAR(w, 2 * i_n / 20.0, 1e-9);
    double s = 0;
    plate_stresses(40.0, 0.0, 0.0, &s, nullptr, nullptr);
    EXPECT_NEAR(s, 400.0 / 37.2, 1e-9);
    // A bolt flag left on from an earlier bolt does not make a nail's hole fit.
    in.as_fitted_bolt = 1;
    plate_net_section_values(&a, nullptr, nullptr);
    EXPECT_NEAR(a, 18.6, 1e-12);
    in.as_fitted_bolt = 0;

    in.fastener_type = BOLT;
    in.fastener_d = 16.0;
    in.catalogue_record = 3; // the 12 mm bolt of the list
    plate_net_section_values(&a, nullptr, nullptr);
    EXPECT_NEAR(a, 16.6, 1e-12);
    test_support::reset_all_state();
}

// One hole per fastener kind in a steel plate: the layout, both bearing checks and the plate's
// net section take plate_hole_diameter. d0 = d + 1 mm for nails, staples, screws and dowels
// (whatever the bolt flag says) and for bolts with clearance; d for fitted bolts; a threaded rod
// is never fitted.
TEST_F(MemberChecks, OneHoleDiameterPerFastenerKind) {
    ConnectionInput& in = g_state.input;
    in.connection_type = CONNECTION_SIDE_PLATES;
    struct Case {
        int type;
        double d;
        int fitted, threaded;
        double d0;
    } cases[] = {
        {NAIL, 4.2, 0, 0, 5.2}, {NAIL, 4.2, 1, 0, 5.2},
        {SCREW_1A, 8, 0, 0, 9}, {SPAX_CSK_PART_THREAD, 6, 1, 0, 7},
        {STAPLE, 2, 0, 0, 3},   {DOWEL, 12, 0, 0, 13},
        {BOLT, 16, 0, 0, 17},   {BOLT, 16, 1, 0, 16},
        {BOLT, 16, 1, 1, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " fitted " + std::to_string(c.fitted));
        in.fastener_type = c.type;
        in.fastener_d = c.d;
        in.as_fitted_bolt = c.fitted;
        in.as_threaded_rod = c.threaded;
        EXPECT_DOUBLE_EQ(plate_hole_diameter(in), c.d0);
    }
}

// DIN 18800-1 El. (805): V_l,R,d = t d_Sch alpha_l f_y,d; the distances count in hole diameters
// d_L, the bearing width is the shank's. Bolt M12 with clearance in a 10 mm S235 plate
// (f_y 240, gamma_M 1.1): d_L = 13 mm, e = 36, e1 = 30, e2 = 24, e3 = 39 mm:
//   u = min(36, 3.5 * 13) / 13 = 2.76923, w = 1.08 u - 0.77 = 2.22077;
//   B = min(30, 39) / 13 = 2.30769, K = 1.1 B - 0.3 = 2.23846;
//   e2 / d_L = 1.846 > 1.5 and e3 / d_L = 3.0: the upper line, alpha_l = min(w, K) = 2.22077;
//   V_l,R,d = 240 / 1.1 * 2.22077 * 10 * 12 / 1000 = 58.143 kN (a bolt's hole taken as d = 12 mm
//   gave alpha_l = 2.45 and 64.15 kN, +10 %).
TEST_F(MemberChecks, PlateBearingTakesTheShankWidthAndTheHoleForDistances) {
    ConnectionInput& in = g_state.input;
    in.connection_type = CONNECTION_SIDE_PLATES;
    in.fastener_type = BOLT;
    in.fastener_d = 12;
    in.as_fitted_bolt = 0;
    in.plate_thickness = 1.0;
    in.plate_steel_grade = 0;
    in.rows[BOLT] = 2;
    double v = 0, al = 0;
    ASSERT_EQ(plate_bearing_capacity(current_design_code(), &v, &al, 36, 30, 24, 39, 0, 1.1), 0);
    const double u = 36.0 / 13.0, w = 1.08 * u - 0.77;
    const double k = 1.1 * (30.0 / 13.0) - 0.3;
    EXPECT_NEAR(al, std::min(w, k), 1e-12);
    EXPECT_NEAR(al, 2.22077, 1e-5);
    EXPECT_NEAR(v, 240.0 / 1.1 * al * 10 * 12 / 1000.0, 1e-9);
    EXPECT_NEAR(v, 58.143, 1e-3);
}

TEST_F(MemberChecks, PlateBearingAlphaLCases) {
    // DIN 18800-1 Table 7: fitted bolt d_L = d = 12 mm, plate t = 10 mm S235 (f_y 240),
    // gamma_M 1.1.
    ConnectionInput& in = g_state.input;
    in.connection_type = CONNECTION_SIDE_PLATES;
    in.fastener_type = BOLT;
    in.as_fitted_bolt = 1;
    in.as_threaded_rod = 0;
    in.fastener_d = 12;
    in.plate_thickness = 1.0;
    in.plate_steel_grade = 0;
    in.rows[BOLT] = 2;
    const double fyd = 240.0 / 1.1;

    // Normal: e = 36, e1 = 30, e2 = 24 (e2/d_L = 2 > 1.5), e3 = 36 (3.0 >= 2.4):
    // w = 1.08 * 3 - 0.77 = 2.47, K = 1.1 * 2.5 - 0.3 = 2.45, alpha_l = 2.45
    // V_l,R,d = f_y,d alpha_l t d_L = 218.18 * 2.45 * 10 * 12 / 1000 = 64.145 kN
    double v = 0, al = 0;
    EXPECT_EQ(plate_bearing_capacity(current_design_code(), &v, &al, 36, 30, 24, 36, 0, 1.1), 0);
    EXPECT_NEAR(al, 2.45, 1e-12);
    EXPECT_NEAR(v, fyd * 2.45 * 10 * 12 / 1000.0, 1e-9);
    // Accidental: f_y undivided.
    EXPECT_EQ(plate_bearing_capacity(current_design_code(), &v, &al, 36, 30, 24, 36, 1, 1.1), 0);
    EXPECT_NEAR(v, 240.0 * 2.45 * 10 * 12 / 1000.0, 1e-9);

    // Edge distance 1.2 <= e2/d_L <= 1.5, wide rows: interpolated.
    // e2 = 16: r = 1.3333; v = 0.72 * 3 - 0.51 = 1.65; w = 1.65 + 0.1333 (2.47 - 1.65) / 0.3
    //        = 2.01444; B' = 0.73 * 2.5 - 0.2 = 1.625; K = 1.625 + 0.1333 (2.45 - 1.625) / 0.3
    //        = 1.99167; alpha_l = 1.99167
    EXPECT_EQ(plate_bearing_capacity(current_design_code(), &v, &al, 36, 30, 16, 36, 0, 1.1), 0);
    const double r = 16.0 / 12.0;
    EXPECT_NEAR(al, 1.625 + (r - 1.2) * (2.45 - 1.625) / 0.3, 1e-12);
    EXPECT_NEAR(al, 1.991667, 1e-6);

    // Row spacing between the lines (2.4 <= e3/d_L < 3.0) with two rows: interpolated on e3.
    // e3 = 30: e3/d_L = 2.5; w = 1.65 + 0.1 (2.47 - 1.65) / 0.6 = 1.78667;
    //          K = 1.625 + 0.1 (2.45 - 1.625) / 0.6 = 1.7625; alpha_l = 1.7625
    // V_l,R,d = 218.18 * 1.7625 * 10 * 12 / 1000 = 46.145 kN (the upper line would give 2.45).
    EXPECT_EQ(plate_bearing_capacity(current_design_code(), &v, &al, 36, 30, 24, 30, 0, 1.1), 0);
    EXPECT_NEAR(al, 1.7625, 1e-9);
    EXPECT_NEAR(v, fyd * 1.7625 * 10 * 12 / 1000.0, 1e-9);
    // Both between the lines: e2/d_L = 1.333 gives 1.99167 (above), e3/d_L = 2.5 gives 1.7625:
    // the smaller holds.
    EXPECT_EQ(plate_bearing_capacity(current_design_code(), &v, &al, 36, 30, 16, 30, 0, 1.1), 0);
    EXPECT_NEAR(al, 1.7625, 1e-9);
    // e3 = 36 (3.0 d_L) reaches the upper line: e2 alone decides, as above.
    EXPECT_EQ(plate_bearing_capacity(current_design_code(), &v, &al, 36, 30, 16, 36, 0, 1.1), 0);
    EXPECT_NEAR(al, 1.991667, 1e-6);

    // 126: e2/d_L below 1.2, or narrow rows (e3/d_L < 2.4) with more than one row.
    EXPECT_EQ(plate_bearing_capacity(current_design_code(), &v, &al, 36, 30, 14, 36, 0, 1.1), 126);
    EXPECT_TRUE(std::isnan(v));
    EXPECT_TRUE(std::isnan(al));
    EXPECT_EQ(plate_bearing_capacity(current_design_code(), &v, &al, 36, 30, 24, 24, 0, 1.1), 126);
    // One row: the narrow rows do not matter, nor does a row spacing between the lines.
    in.rows[BOLT] = 1;
    EXPECT_EQ(plate_bearing_capacity(current_design_code(), &v, &al, 36, 30, 24, 24, 0, 1.1), 0);
    EXPECT_NEAR(al, 2.45, 1e-12);
    EXPECT_EQ(plate_bearing_capacity(current_design_code(), &v, &al, 36, 30, 24, 30, 0, 1.1), 0);
    EXPECT_NEAR(al, 2.45, 1e-12);

    // 125: plate thinner than 0.3 mm.
    in.plate_thickness = 0.02;
    EXPECT_EQ(plate_bearing_capacity(current_design_code(), &v, &al, 36, 30, 24, 36, 0, 1.1), 125);
    EXPECT_TRUE(std::isnan(v));
}

// ---- crack factor, thickness, check lines ----

TEST_F(MemberChecks, CrackFactorFromTheAnnex) {
    MemberCheckRecord r;
    r.material_code = SOFTWOOD;
    r.f_v_k = 4.0;
    set_annex_crack_factor(current_design_code(), r); // DIN 1052:2008: nothing
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.shear_area_factor_y, 1.0);

    NadEc5Section* annex = nad_activate_defaults_for_tests(0);
    set_annex_crack_factor(current_design_code(), r);
    EXPECT_TRUE(r.flags & XS_EC_FACTORS);
    EXPECT_DOUBLE_EQ(r.shear_area_factor_y, 0.67);
    EXPECT_DOUBLE_EQ(r.shear_area_factor_z, 0.67);
    MemberCheckRecord panel;
    panel.material_code = OSB;
    set_annex_crack_factor(current_design_code(), panel);
    EXPECT_DOUBLE_EQ(panel.shear_area_factor_y, 1.0);

    annex->kcr_mode = 2; // 2.0 / f_v,k for solid timber, 2.5 / f_v,k for glulam
    set_annex_crack_factor(current_design_code(), r);
    EXPECT_DOUBLE_EQ(r.shear_area_factor_y, 0.5);
    MemberCheckRecord glulam;
    glulam.material_code = GLULAM_EC;
    glulam.f_v_k = 3.5;
    set_annex_crack_factor(current_design_code(), glulam);
    EXPECT_DOUBLE_EQ(glulam.shear_area_factor_z, 2.5 / 3.5);
}

TEST_F(MemberChecks, EffectiveThicknessTruncates) {
    EXPECT_EQ(effective_thickness_mm(NAIL, SOFTWOOD, SOFTWOOD, 119.99), 119);
    EXPECT_EQ(effective_thickness_mm(BOLT, STEEL_PLATE, GLULAM_EC, 80.0), 80);
    EXPECT_EQ(effective_thickness_mm(NAIL, SOFTWOOD, SOFTWOOD, -3.7), -3);
    EXPECT_EQ(effective_thickness_mm(NAIL, SOFTWOOD, SOFTWOOD, NaN), 0);
}

TEST_F(MemberChecks, CheckLinesMetNotMetAndNotCarriedOut) {
    const std::string subject = "Maximale Ausnutzung des Bleches u╬\\max╬r"_cp437;
    const std::string met = printed([&](std::FILE* f) {
        write_utilisation_check_line(f, subject, 1.005, "Nachweis erfüllt"_cp437);
    });
    EXPECT_TRUE(contains(met, subject + " = 1.00 ≤ 1 => ╬bNachweis erfüllt╬r"_cp437.c_str()));
    EXPECT_FALSE(contains(met, "!!"));
    const std::string not_met = printed([&](std::FILE* f) {
        write_utilisation_check_line(f, subject, 1.0051, "Nachweis erfüllt"_cp437);
    });
    EXPECT_TRUE(
        contains(not_met, subject + " = 1.01 > 1 => ╬bNachweis nicht erfüllt╬r"_cp437.c_str()));
    EXPECT_TRUE(contains(not_met, "!!"));
    for (double bad : {NaN, std::numeric_limits<double>::infinity()}) {
        const std::string out = printed([&](std::FILE* f) {
            write_utilisation_check_line(f, subject, bad, "Nachweis erfüllt"_cp437);
        });
        EXPECT_TRUE(
            contains(out, subject + " => ╬bNachweis kann nicht geführt werden!╬r"_cp437.c_str()));
        EXPECT_TRUE(contains(out, "!!"));
        EXPECT_FALSE(contains(out, "nan"));
        EXPECT_FALSE(contains(out, "inf"));
    }
    EXPECT_TRUE(std::isnan(utilisation_max(0.5, NaN)));
    EXPECT_TRUE(std::isnan(utilisation_max(NaN, 0.0)));
    EXPECT_EQ(utilisation_max(0.5, 0.7), 0.7);
}

TEST_F(MemberChecks, RafterStressesPrintCdAlsoInTension) {
    // DIN 1052:2008, rafter 12/20 cm C24 without holes or notch, k_mod 0.9, gamma_M 1.3.
    LoadGroup& g = g_state.rafter_lower_forces.groups[0];
    g.header.kmod = 0.9;
    LoadCombination& c = g.combinations[0];
    c.used = 1;
    c.N = 24.0; // tension
    c.M = 4.0;
    c.V = 6.0;
    // A = 240 cm², W = 12 * 20² / 6 = 800 cm³: sigma_t = 10 N / A = 1.0; sigma_m = 1000 M / W
    // = 5.0; tau = 1.5 V / A = 15 V / A = 0.375 N/mm².
    // f_t,0,d = 0.9 * 14 / 1.3 = 9.6923, f_m,d = 0.9 * 24 / 1.3 = 16.6154
    // U (tension with bending) = 1.0 / 9.6923 + 5.0 / 16.6154 = 0.10317 + 0.30093 = 0.40410
    double u = 0;
    const std::string out = printed(
        [&](std::FILE* f) { u = check_rafter_stresses(current_design_code(), f, 0, 0, 1); });
    EXPECT_NEAR(u, 1.0 / (0.9 * 14 / 1.3) + 5.0 / (0.9 * 24 / 1.3), 1e-9);
    EXPECT_TRUE(contains(out, SIG + "╬\\c,d╬r = 1.00 N/mm╬/2╬r, "_cp437.c_str() + SIG +
                                  "╬\\m,d╬r = 5.00 N/mm╬/2╬r, "_cp437.c_str() + TAU +
                                  "╬\\d╬r = 0.38 N/mm╬/2╬r (k╬\\cr╬r = 1.00) => U = 0.40  ≤ 1 => "
                                  "╬bNachweis erfüllt╬r"_cp437.c_str()))
        << out;
    // The notch of 4 cm adds M = N c / 200 = 24 * 4 / 200 = 0.48 kNm on 12/16 cm.
    g_state.input.notch_depth = 4.0;
    const double w16 = 12.0 * 16.0 * 16.0 / 6.0, a16 = 12.0 * 16.0;
    EXPECT_NEAR(check_rafter_stresses(current_design_code(), nullptr, 0, 0, 1),
                10.0 * 24.0 / a16 / (0.9 * 14 / 1.3) + 1000.0 * 4.48 / w16 / (0.9 * 24 / 1.3),
                1e-9);
}

// The rafter's shear check takes the crack factor. Rafter 12/20 cm C24 without holes or notch,
// V_d = 18 kN alone, k_mod 0.9, gamma_M 1.3 (DIN EN 1995-1-1/NA Table NA.2).
// EN 1995-1-1 6.1.7: tau_d = 1.5 V_d / (b_ef h) <= f_v,d (eq. (6.13)) with b_ef = k_cr b (eq.
// (6.13a)); the German annex's NDP to 6.1.7 (2): k_cr = 2.0 / f_v,k = 2.0 / 4.0 = 0.5 (C24,
// EN 338: f_v,k = 4.0 N/mm²):
//   tau_d = 1.5 * 18000 / (0.5 * 120 * 200) = 2.25 N/mm², f_v,d = 0.9 * 4.0 / 1.3 = 2.7692 N/mm²,
//   U = 2.25 / 2.7692 = 0.8125 (the full width would give half of it, 0.41).
// DIN 1052:2008 (f_v,k = 2.0 N/mm², Table F.5, no crack factor): tau_d = 1.125 N/mm², f_v,d =
// 0.9 * 2.0 / 1.3 = 1.3846 N/mm², U = 0.8125: both codes agree, as the annex intends.
// With V_d = 25 kN: U = 0.8125 * 25 / 18 = 1.1285, not met in both.
TEST_F(MemberChecks, RafterShearTakesTheCrackFactorInBothCodes) {
    LoadGroup& g = g_state.rafter_lower_forces.groups[0];
    g.header.used = 1;
    g.header.kmod = 0.9;
    LoadCombination& c = g.combinations[0];
    c.used = 1;
    c.V = 18.0;
    const double u_hand = 1.5 * 18000.0 / (0.5 * 120 * 200) / (0.9 * 4.0 / 1.3);
    EXPECT_NEAR(u_hand, 0.8125, 1e-12);
    for (int annex : {1, 0}) {
        SCOPED_TRACE(annex);
        if (annex)
            use_german_annex();
        else
            nad_deactivate_for_tests();
        c.V = 18.0;
        double u = 0;
        const std::string out = printed(
            [&](std::FILE* f) { u = check_rafter_stresses(current_design_code(), f, 0, 0, 1); });
        EXPECT_NEAR(u, u_hand, 1e-9);
        const std::string line = TAU + (annex ? "╬\\d╬r = 2.25 N/mm╬/2╬r (k╬\\cr╬r = 0.50) => "
                                                "U = 0.81  ≤ 1"_cp437.c_str()
                                              : "╬\\d╬r = 1.12 N/mm╬/2╬r (k╬\\cr╬r = 1.00) => "
                                                "U = 0.81  ≤ 1"_cp437.c_str());
        EXPECT_TRUE(contains(out, line)) << out;
        c.V = 25.0;
        EXPECT_NEAR(check_rafter_stresses(current_design_code(), nullptr, 0, 0, 1),
                    0.8125 * 25.0 / 18.0, 1e-9);
    }
}

// Every member shear check takes the one crack factor, for every member family and grade page 1
// offers, in both codes: the rafter, the tongs, the collar beam and the side timbers print the
// k_cr of crack_factor_kcr and their shear stress is 1.5 V / (k_cr A) (no holes: A the gross
// area; rafter 12/20, collar beam 12/20, side timbers and tongs 2 x 4/20 cm; V = 6 kN alone).
TEST_F(MemberChecks, EveryMemberShearCheckTakesTheOneCrackFactor) {
    ConnectionInput& in = g_state.input;
    collar(0, 0, 0.0, 6.0);
    LoadGroup& rg = g_state.rafter_lower_forces.groups[0];
    rg.header.used = 1;
    rg.header.kmod = 0.9;
    rg.combinations[0].used = 1;
    rg.combinations[0].V = 6.0;
    const double tau_rafter = 15.0 * 6.0 / 240.0, tau_side = 15.0 * 6.0 / 160.0;
    int checked = 0;
    for (int annex : {1, 0}) {
        if (annex)
            use_german_annex();
        else
            nad_deactivate_for_tests();
        int width = 0, families = 0;
        material_grade_list(LIST_TIMBER_FAMILIES, &width, &families, 0);
        for (int family = 0; family < families; ++family) {
            int grades = 0;
            material_grade_list(family, &width, &grades, 0);
            for (int grade = 0; grade < grades; ++grade) {
                SCOPED_TRACE(std::to_string(annex) + " " + std::to_string(family) + " " +
                             std::to_string(grade));
                in.main_family = in.side_family = family;
                in.main_grade = in.side_grade = grade;
                const double k =
                    shear_crack_factor_kcr(current_design_code(), family, grade, 120, 200);
                ASSERT_TRUE(k > 0.0 && k <= 1.0);
                in.connection_type = CONNECTION_TONGS;
                const RunInput ri = make_run_input(current_design_code());
                const NetSectionValues net = net_section_values(ri);
                const RafterStressRecord rafter = compute_rafter_stresses(ri, 0, 0, 1, net);
                EXPECT_DOUBLE_EQ(rafter.k_cr, k);
                EXPECT_NEAR(rafter.tau * k, tau_rafter, 1e-9);
                const TongsRecord tongs = compute_tongs(ri, 0, 0, net);
                EXPECT_DOUBLE_EQ(tongs.k_cr, k);
                EXPECT_NEAR(tongs.tau * k, tau_side, 1e-9);
                in.connection_type = CONNECTION_SIDE_TIMBERS;
                const RunInput side = make_run_input(current_design_code());
                const TimberMembersRecord timber =
                    compute_timber_members(side, member_section_values(side, 90.0), 0, 0);
                EXPECT_DOUBLE_EQ(timber.collar.k_cr, k);
                EXPECT_NEAR(timber.collar.tau * k, tau_rafter, 1e-9);
                EXPECT_DOUBLE_EQ(timber.side.k_cr, k);
                EXPECT_NEAR(timber.side.tau * k, tau_side, 1e-9);
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, (12 + 8 + 14 + 8) + (12 + 6 + 14 + 8));
}

// The section check marks what it cannot design with 1 000 000 in every slot; that marker is no
// utilisation and comes back as NaN, which never passes and never reaches the hand-over as a
// number.
TEST_F(MemberChecks, NotDesignableSectionIsNoUtilisation) {
    SectionCheckResult r;
    r.code = XS_CODE_NOT_DESIGNABLE;
    r.u_compression = r.u_tension = r.u_shear = r.u_max = XS_UTILISATION_NOT_DESIGNABLE;
    EXPECT_TRUE(std::isnan(section_utilisation(r)));
    // A section with forces that are no numbers is marked so by the check itself.
    MemberCheckRecord record;
    const SectionCheckResult nan_forces =
        connection_member_stresses(record, 8, 20, 160, 533, 5333, std::nan(""), 1, 1);
    EXPECT_TRUE(std::isnan(section_utilisation(nan_forces)));
    SectionCheckResult fine;
    fine.u_compression = 0.25;
    fine.u_shear = 0.5;
    EXPECT_DOUBLE_EQ(section_utilisation(fine), 0.5);
}

} // namespace
