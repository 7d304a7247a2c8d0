// Fastener checks of both groups for dowels against hand calculations after EN 1995-1-1, and the
// check lines at the limit.
#include "fastener_checks_fixture.h"

#include "design/layout_state.h"
#include "materials/material_getters.h"
#include "results/fastener_checks_common.h"
#include "util/codepage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace fastener_checks_test;

// Characteristic lateral capacity per shear plane of a dowel in double shear, timber to timber,
// EN 1995-1-1 eq. (8.7) modes (g), (h), (j), (k); N, mm, N/mm², Nmm. Dowels get no rope effect.
double johansen_double_shear(double fh1, double fh2, double t1, double t2, double d, double my) {
    const double beta = fh2 / fh1;
    const double g = fh1 * t1 * d;
    const double h = 0.5 * fh2 * t2 * d;
    const double j =
        1.05 * fh1 * t1 * d / (2 + beta) *
        (std::sqrt(2 * beta * (1 + beta) + 4 * beta * (2 + beta) * my / (fh1 * d * t1 * t1)) -
         beta);
    const double k = 1.15 * std::sqrt(2 * beta / (1 + beta)) * std::sqrt(2 * my * fh1 * d);
    return std::min({g, h, j, k});
}

// Embedment strength of a dowel at the angle α (degrees) to the grain in softwood, EN 1995-1-1
// eq. (8.31), (8.32), (8.33): f_h,0,k = 0.082 (1 - 0.01 d) ρ_k, k90 = 1.35 + 0.015 d.
double embedment(double d, double rho, double alpha_deg) {
    const double a = alpha_deg * std::numbers::pi / 180.0;
    const double k90 = 1.35 + 0.015 * d;
    return 0.082 * (1 - 0.01 * d) * rho /
           (k90 * std::sin(a) * std::sin(a) + std::cos(a) * std::cos(a));
}

// Effective number of a row of n dowels at the spacing a1 (mm), EN 1995-1-1 eq. (8.34), linear
// to n at 90° (8.5.1.1(4)).
double n_ef_dowels(int n, double a1, double d, double alpha_deg) {
    const double reduced = std::min<double>(n, std::pow(n, 0.9) * std::pow(a1 / (13 * d), 0.25));
    return n * alpha_deg / 90.0 + reduced * (90.0 - alpha_deg) / 90.0;
}

constexpr double D = 12, T1 = 60, T2 = 100, KMOD = 0.8, GAMMA_M = 1.3;
// M_y,Rk = 0.3 f_u d^2.6, EN 1995-1-1 eq. (8.30), f_u = 360 N/mm² (S235).
const double MY = 0.3 * 360 * std::pow(D, 2.6);

class DowelChecks : public FastenerCheckTest {};

TEST_F(DowelChecks, BothGroupsMatchTheHandCalculation) {
    // N = -20 kN, V = 0: every fastener carries 20 / (2 fasteners × 2 shear planes) = 5 kN
    // along the side members (0° to their grain and the collar beam's, 45° to the rafter's).
    dowel_side_timbers(-20, 0);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    double rho = 0;
    material_density(current_design_code(), SOFTWOOD, 5, 60, &rho, nullptr);
    ASSERT_DOUBLE_EQ(rho, 350.0); // C24
    const ConnectionLayout& lay = connection_layout();
    ASSERT_EQ(lay.collar_count, 2);
    ASSERT_EQ(lay.rafter_count, 2);

    // Collar group: β = 1, f_h = 25.256 N/mm²; mode (k) governs with 7441 N.
    const double fh0 = embedment(D, 350, 0);
    EXPECT_NEAR(fh0, 25.256, 1e-3);
    const double rk_c = johansen_double_shear(fh0, fh0, T1, T2, D, MY);
    EXPECT_NEAR(rk_c, 7441.0, 1.0);
    const double rd_c = KMOD * rk_c / GAMMA_M / 1000.0; // kN
    const double a1_c = 10 * lay.collar_abs_column_spacing;
    const double nef_c = n_ef_dowels(2, a1_c, D, 0);
    ASSERT_LT(nef_c, 2.0); // the row along the collar beam counts less than its two dowels
    const double u_c = 2 * 5.0 / nef_c / rd_c;

    // Rafter group: f_h,1 at 0°, f_h,2 at 45°; the row along the side member's grain (two
    // columns) governs against the one fastener along the rafter grain.
    const double fh45 = embedment(D, 350, 45);
    const double rk_r = johansen_double_shear(fh0, fh45, T1, T2, D, MY);
    const double rd_r = KMOD * rk_r / GAMMA_M / 1000.0;
    const double nef_r = n_ef_dowels(2, 10 * lay.rafter_abs_column_spacing, D, 0);
    const double u_r = 2 * 5.0 / nef_r / rd_r;

    const double got_r = check_rafter_group_fasteners(current_design_code(), nullptr, 0, 0);
    const double got_c = check_collar_group_fasteners(current_design_code(), nullptr, 0, 0);
    EXPECT_NEAR(got_r, u_r, 0.005 * u_r);
    EXPECT_NEAR(got_c, u_c, 0.005 * u_c);
    // Equal forces: the first fastener stays governing.
    const RunInput ri = make_run_input(current_design_code());
    EXPECT_EQ(compute_rafter_group_fasteners(ri, 0, 0, false).governing_fastener, 0);
    EXPECT_EQ(compute_collar_group_fasteners(ri, 0, 0, false).governing_fastener, 0);

    // The print run gives the same results and shows the effective number with the angle and
    // the spacing of the row taken: the side-grain row, whose n_ef is computed at 0° (the rafter
    // row's 45° belongs to the other row and is not printed).
    double printed_r = 0;
    const std::string out = capture([&](std::FILE* f) {
        printed_r = check_rafter_group_fasteners(current_design_code(), f, 0, 0);
    });
    EXPECT_DOUBLE_EQ(printed_r, got_r);
    char line[200];
    std::snprintf(line, sizeof line,
                  "\xBA\xCE\\min\xCEr = 0.00, a\xCE\\1\xCEr = %.0f mm, n = 2 => n\xCE\\ef\xCEr = "
                  "%.2f",
                  10 * lay.rafter_abs_column_spacing, nef_r);
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_NE(out.find("N\xCE\\d\xCEr = -20.00 kN, V\xCE\\d\xCEr = 0.00 kN"), std::string::npos);
    EXPECT_NE(out.find("F\xCE\\Hi,d\xCEr = -20.00 / (2 x 2) = -5.00 kN"), std::string::npos);
    EXPECT_EQ(out.find("F\xCE\\Vi,d\xCEr"), std::string::npos); // V = 0: no V share
    EXPECT_NE(
        out.find(
            "Kräfte pro Scherfuge (Fall = maßgebender Versagensfall nach DIN EN 1995, 8.2.2)"_cp437
                .c_str()),
        std::string::npos);
    EXPECT_NE(out.find("Gl.(k)"), std::string::npos) << out; // the label is not cut
}

TEST_F(DowelChecks, RowAlongTheRafterGrainUsesItsOwnSpacing) {
    // One rafter column and three rows: the only reduced row runs along the rafter grain, with
    // the row spacing across the side member / sin θ. With V = 0 every fastener carries
    // 20 / (3 × 2) kN at 45° to the rafter grain.
    dowel_side_timbers(-20, 0, 3, 1);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    const ConnectionLayout& lay = connection_layout();
    ASSERT_EQ(lay.rafter_count, 3);
    const double a1_rafter = 10 * lay.rafter_abs_row_spacing / std::sin(std::numbers::pi / 4);
    const double nef = n_ef_dowels(3, a1_rafter, D, 45);
    ASSERT_LT(nef, 3.0);
    const double fh0 = embedment(D, 350, 0), fh45 = embedment(D, 350, 45);
    const double rd = KMOD * johansen_double_shear(fh0, fh45, T1, T2, D, MY) / GAMMA_M / 1000.0;
    const double u = 3 * (20.0 / 6.0) / nef / rd;
    EXPECT_NEAR(check_rafter_group_fasteners(current_design_code(), nullptr, 0, 0), u, 0.005 * u);
    const std::string out =
        capture([](std::FILE* f) { check_rafter_group_fasteners(current_design_code(), f, 0, 0); });
    char line[120];
    std::snprintf(line, sizeof line, "n = 3 => n\xCE\\ef\xCEr = %.2f", nef);
    EXPECT_NE(out.find(line), std::string::npos) << out;
}

TEST_F(DowelChecks, CheckLineAtTheLimit) {
    // U is proportional to N (V = 0): scale N so that U hits the values next to the limit.
    dowel_side_timbers(-20, 0);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    const double u20 = check_collar_group_fasteners(current_design_code(), nullptr, 0, 0);
    ASSERT_GT(u20, 0.0);
    struct Case {
        double target;
        const char* text;
        bool met;
    };
    const Case cases[] = {
        {1.004,
         "Maximale Ausnutzung der Verbindungsmittel U\xCE\\max\xCEr = 1.00 \xF3 1 => "
         "\xCE"
         "bNachweis erf\x81llt\xCEr",
         true},
        {1.006,
         "Maximale Ausnutzung der Verbindungsmittel U\xCE\\max\xCEr = 1.01 > 1 => "
         "\xCE"
         "bNachweis nicht erf\x81llt\xCEr",
         false},
    };
    for (const Case& c : cases) {
        g_state.collar_beam_forces.groups[0].combinations[0].N = -20 * c.target / u20;
        double u = 0;
        const std::string out = capture([&](std::FILE* f) {
            u = check_collar_group_fasteners(current_design_code(), f, 0, 0);
        });
        EXPECT_NEAR(u, c.target, 1e-9);
        EXPECT_NE(out.find(c.text), std::string::npos) << c.target << "\n" << out;
        // The not-met line gets the bold "!!" at the right margin.
        EXPECT_EQ(out.find("\xCE"
                           "b!!") != std::string::npos,
                  !c.met);
    }
}

TEST_F(DowelChecks, OnlyTheShearShareWithoutNormalForce) {
    dowel_side_timbers(0, 6);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    const std::string out =
        capture([](std::FILE* f) { check_rafter_group_fasteners(current_design_code(), f, 0, 0); });
    EXPECT_EQ(out.find("F\xCE\\Hi,d\xCEr"), std::string::npos);
    EXPECT_NE(out.find("F\xCE\\Vi,d\xCEr = 6.00 / (2 x 2) = 1.50 kN"), std::string::npos) << out;
}

TEST_F(DowelChecks, GoverningFastenerAloneGivesOneRowAndTheSameMaximum) {
    // With V the moment share loads the fasteners differently.
    dowel_side_timbers(-10, 8);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    const FastenerGroupRecord all_r =
        compute_rafter_group_fasteners(make_run_input(current_design_code()), 0, 0, false);
    const FastenerGroupRecord all_c =
        compute_collar_group_fasteners(make_run_input(current_design_code()), 0, 0, false);
    const std::string all_out =
        capture([](std::FILE* f) { check_collar_group_fasteners(current_design_code(), f, 0, 0); });

    g_state.print_options.all_fasteners = 0;
    const RunInput ri = make_run_input(current_design_code());
    const FastenerGroupRecord one_r = compute_rafter_group_fasteners(ri, 0, 0, false);
    EXPECT_DOUBLE_EQ(one_r.utilisation, all_r.utilisation);
    EXPECT_EQ(one_r.governing_fastener, all_r.governing_fastener);
    std::string one_out;
    double one_c = 0;
    one_out = capture([&](std::FILE* f) {
        one_c = check_collar_group_fasteners(current_design_code(), f, 0, 0);
    });
    EXPECT_DOUBLE_EQ(one_c, all_c.utilisation);
    EXPECT_EQ(compute_collar_group_fasteners(ri, 0, 0, false).governing_fastener,
              all_c.governing_fastener);
    // Row numbers of the table: "   1" and "   2" with all fasteners, only "   1" alone.
    EXPECT_NE(all_out.find("\n   2 "), std::string::npos) << all_out;
    EXPECT_NE(one_out.find("\n   1 "), std::string::npos) << one_out;
    EXPECT_EQ(one_out.find("\n   2 "), std::string::npos) << one_out;
}

// With only the governing fastener chosen, the row shown is the one the all-fasteners table
// gives that fastener, wherever it stands in the group: the design of the search is the design
// of the row. Three fasteners, the middle one with twice the force, or the last one without a
// force value (not a number governs).
TEST_F(DowelChecks, GoverningFastenerAloneShowsItsRowOfTheFullTable) {
    using namespace fastener_checks;
    dowel_side_timbers(-10, 8);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    GroupForceShares real;
    ASSERT_EQ(group_force_shares_rafter(program_layout(), g_state.input, g_state.collar_beam_forces,
                                        0, 0, 2, real),
              0);
    const FastenerForceShare base = real.fasteners[0];
    FastenerForceShare twice = base;
    twice.F_x *= 2;
    twice.F_y *= 2;
    twice.F *= 2;
    FastenerForceShare no_value = base;
    no_value.F = std::nan("");
    struct Case {
        FastenerForceShare last, middle;
        int governing;
    };
    for (const Case& c : {Case{base, twice, 1}, Case{no_value, base, 2}}) {
        GroupForceShares shares = real;
        shares.n = 3;
        shares.fasteners = {base, c.middle, c.last};
        const CombinationRef ref = collar_combination(make_run_input(current_design_code()), 0, 0);
        TableValues all, one;
        std::vector<RefusedFastener> refused;
        int all_index = -1, one_index = -1;
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        g_state.print_options.all_fasteners = 1;
        const double u_all = check_group_pass(make_run_input(current_design_code()), file, ref,
                                              shares, 1, 1.0, false, all_index, all, refused);
        g_state.print_options.all_fasteners = 0;
        const double u_one = check_group_pass(make_run_input(current_design_code()), file, ref,
                                              shares, 1, 1.0, false, one_index, one, refused);
        std::fclose(file);
        ASSERT_EQ(all.rows, 3);
        ASSERT_EQ(one.rows, 1);
        EXPECT_EQ(all_index, c.governing);
        EXPECT_EQ(one_index, c.governing);
        EXPECT_EQ(std::isnan(u_one), c.governing == 2);
        EXPECT_EQ(std::isnan(u_all), c.governing == 2);
        if (c.governing != 2) {
            EXPECT_EQ(u_one, u_all);
        }
        const std::size_t g = static_cast<std::size_t>(c.governing);
        for (auto column :
             {&TableValues::f_tot, &TableValues::angle_k, &TableValues::angle_s, &TableValues::f_h,
              &TableValues::f_rk, &TableValues::f_rd_shown, &TableValues::u})
            EXPECT_EQ((one.*column)[0], (all.*column)[g]) << c.governing;
        EXPECT_EQ(std::string(&one.labels[0]), std::string(&all.labels[g * LABEL_SLOT]));
        EXPECT_TRUE(refused.empty());
    }
    // The row used to come from a second design with the count 1; the count of the group takes
    // no part in the design, so the design of the search is that row.
    CombinationRecord record;
    const RunInput ri = make_run_input(current_design_code());
    fill_combination_record(ri, collar_combination(ri, 0, 0), record);
    const GroupFastenerForces f = group_fastener_forces(real, 1);
    FastenerOutcome of_one, of_group;
    design_fastener(record, f, 1, 1, 1.0, of_one);
    design_fastener(record, f, 3, 1, 1.0, of_group);
    ASSERT_EQ(of_one.row.code, 0);
    EXPECT_EQ(of_group.row.code, 0);
    EXPECT_EQ(of_one.utilisation, of_group.utilisation);
    const auto shown = [](const FastenerOutcome& o) {
        return o.row.read([](const auto& v) {
            return std::tuple(v.f_rk, v.f_rd, v.thickness_factor, v.equation_rk);
        });
    };
    EXPECT_EQ(shown(of_one), shown(of_group));
}

// The group's loop writes each row's cells once; the row must be the one add_force_row and
// fill_capacity_cells make from the fastener's own design, in both groups' layouts and where the
// row count or the effective number allow no utilisation. Each table takes a second group in the
// other layout after the first: its first row meets a kept label of the same equation made with
// the other parentheses.
TEST_F(DowelChecks, GroupRowsAreThoseOfTheFastenersDesignedOneByOne) {
    using namespace fastener_checks;
    dowel_side_timbers(-10, 8);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    GroupForceShares shares;
    ASSERT_EQ(group_force_shares_rafter(program_layout(), g_state.input, g_state.collar_beam_forces,
                                        0, 0, 2, shares),
              0);
    const FastenerForceShare a = shares.fasteners[0];
    FastenerForceShare turned = a;
    turned.angle_x = 0.2;
    turned.angle_rafter = 1.3;
    FastenerForceShare no_value = a;
    no_value.F = std::nan("");
    shares.n = 5;
    shares.fasteners = {a, turned, no_value, turned, a};
    g_state.print_options.all_fasteners = 1;
    const RunInput ri = make_run_input(current_design_code());
    const CombinationRef ref = collar_combination(ri, 0, 0);
    struct Case {
        int n_row;
        double n_ef;
        bool collar;
    };
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (const Case& c : {Case{2, 1.7, false}, Case{2, 1.7, true}, Case{0, 1.7, false},
                          Case{2, 0.0, false}, Case{2, -1.5, false}, Case{1, std::nan(""), true}}) {
        TableValues rows;
        std::vector<RefusedFastener> refused;
        int governing = -1;
        for (const bool collar : {c.collar, !c.collar})
            check_group_pass(ri, true, ref, shares, c.n_row, c.n_ef, collar, governing, rows,
                             refused);
        CombinationRecord record;
        fill_combination_record(ri, ref, record);
        TableValues one;
        for (int i = 0; i < 2 * shares.n; ++i) {
            const bool collar = i < shares.n ? c.collar : !c.collar;
            const GroupFastenerForces f = group_fastener_forces(shares, i % shares.n);
            FastenerOutcome o;
            design_fastener(record, f, shares.n, c.n_row, c.n_ef, o);
            const std::size_t r = one.add_force_row();
            one.f_m[r] = f.f_m;
            one.f_mh[r] = f.f_mh;
            one.f_mv[r] = f.f_mv;
            one.f_toth[r] = f.f_toth;
            one.f_totv[r] = f.f_totv;
            one.f_tot[r] = std::isfinite(f.f_tot) ? f.f_tot : -2e100;
            one.angle_k[r] = f.angle_side;
            if (!collar) one.angle_s[r] = f.angle_main;
            fill_capacity_cells(ri, one, o, c.n_row, c.n_ef, collar);
        }
        ASSERT_EQ(rows.rows, 2 * shares.n);
        ASSERT_EQ(one.rows, 2 * shares.n);
        for (std::size_t r = 0; r < static_cast<std::size_t>(2 * shares.n); ++r) {
            for (auto column : {&TableValues::f_m, &TableValues::f_mh, &TableValues::f_mv,
                                &TableValues::f_toth, &TableValues::f_totv, &TableValues::f_tot,
                                &TableValues::angle_k, &TableValues::angle_s, &TableValues::f_h,
                                &TableValues::f_red, &TableValues::f_rk,
                                &TableValues::f_rd_shown, &TableValues::u})
                EXPECT_EQ(bits((rows.*column)[r]), bits((one.*column)[r]))
                    << "row " << r << ", n_row " << c.n_row << ", n_ef " << c.n_ef;
            const std::string label(&rows.labels[r * LABEL_SLOT]);
            EXPECT_EQ(label, std::string(&one.labels[r * LABEL_SLOT])) << "row " << r;
            // The collar group's labels stand in parentheses, the rafter group's do not.
            const bool collar = r < static_cast<std::size_t>(shares.n) ? c.collar : !c.collar;
            ASSERT_FALSE(label.empty()) << "row " << r;
            EXPECT_EQ(label.front() == '(', collar) << label << ", row " << r;
        }
        EXPECT_EQ(rows.longest_label, one.longest_label);
        EXPECT_TRUE(refused.empty());
    }
}

TEST_F(DowelChecks, OneSidedTongSharesWithoutThePlaneFactor) {
    dowel_side_timbers(-12, 6);
    g_state.input.connection_type = CONNECTION_ONE_SIDED_TONG;
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    const int s = g_state.input.shear_planes;
    const std::string out = capture([](std::FILE* f) {
        check_rafter_group_fasteners(current_design_code(), f, 0, 0);
        // Tongs have no collar group of their own: nothing written, 0.
        EXPECT_EQ(check_collar_group_fasteners(current_design_code(), f, 0, 0), 0.0);
    });
    // Dowels in a one-sided tong carry twice the share 2 N / (n s); the line names n only.
    char h[80], v[80];
    std::snprintf(h, sizeof h, "F\xCE\\Hi,d\xCEr = -12.00 / 2 = %.2f kN", 2 * -12.0 / (2 * s));
    std::snprintf(v, sizeof v, "F\xCE\\Vi,d\xCEr = 6.00 / 2 = %.2f kN", 2 * 6.0 / (2 * s));
    EXPECT_NE(out.find(h), std::string::npos) << out;
    EXPECT_NE(out.find(v), std::string::npos) << out;
    EXPECT_EQ(out.find("Kehlbalken/Seitenholz"), std::string::npos);
}

TEST_F(DowelChecks, RefusedDesignIsNotANumberAndSaysSo) {
    // DIN 1052:2008 refuses side timbers of solid timber thinner than 24 mm (code 21); the
    // layout ran with 60 mm.
    nad_deactivate_for_tests();
    dowel_side_timbers(-20, 0);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    g_state.input.side_thickness = 2.0;
    double u_r = 0, u_c = 0;
    const std::string out = capture([&](std::FILE* f) {
        u_r = check_rafter_group_fasteners(current_design_code(), f, 0, 0);
        u_c = check_collar_group_fasteners(current_design_code(), f, 0, 0);
    });
    EXPECT_TRUE(std::isnan(u_r));
    EXPECT_TRUE(std::isnan(u_c));
    EXPECT_EQ(occurrences(out, "Verbindungsmittel 1: "), 2) << out;
    EXPECT_EQ(occurrences(out, "=> \xCE"
                               "bNachweis kann nicht gef\x81hrt werden!\xCEr"),
              2);
    EXPECT_EQ(occurrences(out, "Maximale Ausnutzung der Verbindungsmittel U\xCE\\max\xCEr: \xCE"
                               "bNachweis kann nicht gef\x81hrt werden!\xCEr"),
              2);
    EXPECT_EQ(out.find("nan"), std::string::npos);
    EXPECT_NE(out.find("---"), std::string::npos); // capacity cells of the refused fasteners

    // The same fasteners designable again: numbers, nothing left over from the refusal.
    g_state.input.side_thickness = 6.0;
    EXPECT_TRUE(std::isfinite(check_rafter_group_fasteners(current_design_code(), nullptr, 0, 0)));
}

TEST_F(DowelChecks, GroupWithoutFastenersIsNotCarriedOut) {
    dowel_side_timbers(-20, 0);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    connection_layout().rafter_count = 0;
    connection_layout().collar_count = 0;
    double u_r = 0, u_c = 0;
    const std::string out = capture([&](std::FILE* f) {
        u_r = check_rafter_group_fasteners(current_design_code(), f, 0, 0);
        u_c = check_collar_group_fasteners(current_design_code(), f, 0, 0);
    });
    EXPECT_TRUE(std::isnan(u_r));
    EXPECT_TRUE(std::isnan(u_c));
    EXPECT_EQ(occurrences(out, "Keine Verbindungsmittel in der Gruppe => \xCE"
                               "bNachweis kann nicht gef\x81hrt werden!\xCEr"),
              2);
    EXPECT_EQ(out.find("1e+100"), std::string::npos);
    EXPECT_EQ(out.find("#SHOWTABLE"), std::string::npos);
}

TEST_F(DowelChecks, IndicesOutsideTheTableAreNotCarriedOut) {
    dowel_side_timbers(-20, 0);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    EXPECT_TRUE(std::isnan(check_rafter_group_fasteners(current_design_code(), nullptr, 10, 0)));
    EXPECT_TRUE(std::isnan(check_collar_group_fasteners(current_design_code(), nullptr, 0, 1000)));
    EXPECT_TRUE(std::isnan(check_collar_group_fasteners(current_design_code(), nullptr, -1, 0)));
}

TEST(FastenerUtilisation, NoCapacityIsNotANumber) {
    using fastener_checks::fastener_utilisation;
    EXPECT_DOUBLE_EQ(fastener_utilisation(2, 5.0, 1.6, 4.0), 2 * 5.0 / 1.6 / 4.0);
    for (double f_rd : {0.0, -1.0, std::nan(""), double(INFINITY)})
        EXPECT_TRUE(std::isnan(fastener_utilisation(1, 5.0, 1.0, f_rd))) << f_rd;
    EXPECT_TRUE(std::isnan(fastener_utilisation(1, 5.0, 0.0, 4.0)));
    EXPECT_TRUE(std::isnan(fastener_utilisation(0, 5.0, 1.0, 4.0)));
    EXPECT_TRUE(std::isnan(fastener_utilisation(1, 5.0, -1.5, 4.0)));
    EXPECT_TRUE(std::isnan(fastener_utilisation(1, std::nan(""), 1.0, 4.0)));
    EXPECT_TRUE(std::isnan(fastener_utilisation(1, 1e308, 1.0, 1e-300)));
}

} // namespace
