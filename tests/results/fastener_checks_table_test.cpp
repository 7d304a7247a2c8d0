// The table "Kräfte pro Scherfuge" of both groups, the label slots and the bolt tension check of
// ring and disc connectors.
#include "fastener_checks_fixture.h"

#include "materials/steel_grades.h"
#include "printlist/table.h"
#include "results/fastener_checks_common.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <sstream>

namespace {

using namespace fastener_checks_test;
using namespace fastener_checks;

// Columns of the first table in a print list: the tab stops of the header record (every
// column but the last is followed by one).
int table_columns(const std::string& out) {
    const std::size_t at = out.find("#SHOWTABLE\n");
    if (at == std::string::npos) return -1;
    std::istringstream in(out.substr(at));
    std::string line;
    for (int i = 0; i < 4; ++i)
        std::getline(in, line);
    std::istringstream stops(line);
    int n = 0;
    double v;
    while (stops >> v)
        ++n;
    return n + 1;
}

// (An outcome holds its design's row, which stays where it was written.)
std::unique_ptr<FastenerOutcome> designed(int equation) {
    auto o = std::make_unique<FastenerOutcome>();
    FastenerRowValues& v = o->row.values;
    v.f_rk = 7.0;
    v.f_rd = 4.0;
    v.fh1_k = 25.0;
    v.fh2_k = 20.0;
    v.thickness_factor = 1.0;
    v.equation_rk = equation;
    o->utilisation = 0.5;
    return o;
}

class ForceTable : public FastenerCheckTest {};

TEST_F(ForceTable, ColumnsByTypeMethodAndGroup) {
    struct Case {
        int type, method, rafter, collar;
    };
    const Case cases[] = {
        {DOWEL, 1, 14, 13},   {BOLT, 2, 14, 13},     {DISC_C1, 0, 14, 13},
        {NAIL, 0, 13, 12},    {SCREW_1A, 1, 14, 13}, {STAPLE, 0, 13, 12},
        {RING_A1, 1, 12, 11}, {DISC_B1, 0, 12, 11},  {DISC_C11, 1, 12, 11},
    };
    for (const Case& c : cases) {
        g_state.input.fastener_type = c.type;
        g_state.input.calc_method = c.method;
        TableValues v;
        v.add_row();
        fill_capacity_cells(make_run_input(current_design_code()), v, *designed(10), 1, 1.0, false);
        EXPECT_EQ(table_columns(capture([&](std::FILE* f) {
                      write_force_table(make_run_input(current_design_code()), f, v, false);
                  })),
                  c.rafter)
            << c.type << " " << c.method;
        EXPECT_EQ(table_columns(capture([&](std::FILE* f) {
                      write_force_table(make_run_input(current_design_code()), f, v, true);
                  })),
                  c.collar)
            << c.type << " " << c.method;
    }
    // Without an optional column the caption is a single blank.
    g_state.input.fastener_type = DISC_B1;
    TableValues v;
    v.add_row();
    const std::string out = capture([&](std::FILE* f) {
        write_force_table(make_run_input(current_design_code()), f, v, false);
    });
    EXPECT_NE(out.find("\n-1\n  \n#END_OF_TEXT"), std::string::npos) << out;
}

TEST_F(ForceTable, LongestLabelsFitTheirSlotAndTheColumn) {
    // DIN 1052 mode: "(Gl.(12))" and the aluminium bearing text in parentheses (26 characters).
    nad_deactivate_for_tests();
    g_state.input.fastener_type = DOWEL;
    g_state.input.calc_method = METHOD_EXACT;
    TableValues v;
    v.add_row();
    fill_capacity_cells(make_run_input(current_design_code()), v, *designed(12), 1, 1.0, true);
    v.add_row();
    fill_capacity_cells(make_run_input(current_design_code()), v, *designed(30), 1, 1.0, true);
    EXPECT_STREQ(&v.labels[0], "(Gl.(12))");
    EXPECT_STREQ(&v.labels[LABEL_SLOT], "(Alu-Lochleibungsspannung)");
    const std::string out = capture([&](std::FILE* f) {
        write_force_table(make_run_input(current_design_code()), f, v, true);
    });
    EXPECT_NE(out.find(" (Gl.(12)) "), std::string::npos) << out;
    EXPECT_NE(out.find(" (Alu-Lochleibungsspannung) "), std::string::npos) << out;
    EXPECT_NE(
        out.find("Kr\x84"
                 "fte pro Scherfuge (Gl. = ma\xE1gebende Gleichung nach DIN 1052, Anhang G.2)"),
        std::string::npos);
}

TEST_F(ForceTable, CapacityCellsOfAFastenerThatIsNotDesignable) {
    g_state.input.fastener_type = DOWEL;
    TableValues v;
    v.add_row();
    const std::unique_ptr<FastenerOutcome> refused = designed(10);
    refused->row.code = 21;
    refused->utilisation = std::nan("");
    fill_capacity_cells(make_run_input(current_design_code()), v, *refused, 2, 1.5, false);
    EXPECT_EQ(v.u[0], TableSentinel::NONE);
    EXPECT_EQ(v.f_rk[0], TableSentinel::NONE);
    EXPECT_EQ(v.f_rd_shown[0], TableSentinel::NONE);
    EXPECT_EQ(v.labels[0], '\0');
    // A designed one shows F_v,Rd n_ef / n_row and the smaller embedment strength.
    fill_capacity_cells(make_run_input(current_design_code()), v, *designed(10), 2, 1.5, false);
    EXPECT_DOUBLE_EQ(v.f_rd_shown[0], 4.0 * 1.5 / 2);
    EXPECT_DOUBLE_EQ(v.f_h[0], 20.0);
    g_state.input.connection_type = CONNECTION_SIDE_PLATES; // the timber's own, f_h,2,k
    fill_capacity_cells(make_run_input(current_design_code()), v, *designed(10), 2, 1.5, false);
    EXPECT_DOUBLE_EQ(v.f_h[0], 20.0);
}

// A group of many fasteners: rows beyond the first room of the columns start as "---" with an
// empty label like the first ones, and keep what was filled in before the room grew.
TEST_F(ForceTable, ManyRowsStartEmptyAndKeepTheirValues) {
    g_state.input.fastener_type = DOWEL;
    g_state.input.calc_method = METHOD_EXACT;
    TableValues v;
    const int rows = 1100;
    for (int r = 0; r < rows; ++r) {
        v.add_row();
        v.f_m[static_cast<std::size_t>(r)] = r * 0.01;
        if (r % 3 == 0)
            fill_capacity_cells(make_run_input(current_design_code()), v, *designed(10), 1, 1.0,
                                false);
    }
    ASSERT_EQ(v.rows, rows);
    for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
        EXPECT_DOUBLE_EQ(v.f_m[r], static_cast<double>(r) * 0.01) << r;
        EXPECT_EQ(v.f_mh[r], TableSentinel::NONE) << r;
        EXPECT_EQ(v.angle_s[r], TableSentinel::NONE) << r;
        const bool filled = r % 3 == 0;
        EXPECT_EQ(v.f_rk[r], filled ? 7.0 : TableSentinel::NONE) << r;
        EXPECT_EQ(v.u[r], filled ? 0.5 : TableSentinel::NONE) << r;
        EXPECT_EQ(v.labels[r * LABEL_SLOT] != '\0', filled) << r;
    }
    const std::string out = capture([&](std::FILE* f) {
        write_force_table(make_run_input(current_design_code()), f, v, false);
    });
    auto row = [&](int number) {
        const std::string head = "\n " + std::to_string(number) + " ";
        const std::size_t at = out.find(head);
        return at == std::string::npos ? std::string()
                                       : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    };
    // The last row (not designed) and the one before it (designed).
    const std::string last = row(1100);
    EXPECT_NE(last.find("10.99"), std::string::npos) << last;
    EXPECT_NE(last.find("---"), std::string::npos) << last;
    EXPECT_EQ(last.find("7.0000"), std::string::npos) << last;
    EXPECT_NE(row(1099).find("7.0000"), std::string::npos) << row(1099);
    EXPECT_EQ(row(1101), "");
}

// Under an annex the caption names the clause of the modes in the table: 8.2.2 for timber to
// timber, 8.2.3 once a row's mode is a steel-to-timber one; two outer plates print (k) for
// eq. (8.12)(k) and (m) for eq. (8.13)(m).
TEST_F(ForceTable, CaptionAndLettersOfSteelToTimberModes) {
    nad_activate_defaults_for_tests();
    g_state.input.fastener_type = DOWEL;
    g_state.input.calc_method = METHOD_EXACT;
    const std::string timber =
        "Kr\x84"
        "fte pro Scherfuge (Fall = ma\xE1gebender Versagensfall nach DIN EN 1995, 8.2.2)";
    const std::string plates =
        "Kr\x84"
        "fte pro Scherfuge (Fall = ma\xE1gebender Versagensfall nach DIN EN 1995, 8.2.3)";
    TableValues v;
    v.add_row();
    fill_capacity_cells(make_run_input(current_design_code()), v, *designed(10), 1, 1.0, false);
    std::string out = capture([&](std::FILE* f) {
        write_force_table(make_run_input(current_design_code()), f, v, false);
    });
    EXPECT_NE(out.find(timber), std::string::npos) << out;
    EXPECT_EQ(out.find(plates), std::string::npos);

    TableValues p;
    p.add_row();
    fill_capacity_cells(make_run_input(current_design_code()), p, *designed(20), 1, 1.0, false);
    p.add_row();
    fill_capacity_cells(make_run_input(current_design_code()), p, *designed(22), 1, 1.0, false);
    EXPECT_STREQ(&p.labels[0], "Gl.(k)");
    EXPECT_STREQ(&p.labels[LABEL_SLOT], "Gl.(m)");
    out = capture([&](std::FILE* f) {
        write_force_table(make_run_input(current_design_code()), f, p, false);
    });
    EXPECT_NE(out.find(plates), std::string::npos) << out;
    EXPECT_EQ(out.find(timber), std::string::npos);
}

class BoltTension : public FastenerCheckTest {};

TEST_F(BoltTension, AgainstTheHandCalculation) {
    // Bolt M12 of FK 4.6 (f_ub = 400 N/mm²), side members t_s = 4 cm, two connectors in the row,
    // spacing a = 15 cm; EN 1993-1-8 Table 3.4 with the stress area of the thread:
    //   A_s = π/4 (d - 0.9382 P)² = π/4 (12 - 0.9382 · 1.75)² = 84.27 mm² (P = 1.75 mm)
    //   F_t,Rd = k2 f_ub A_s / γ_M2 = 0.9 · 400 · 84.266 / 1.25 / 1000 = 24.269 kN
    //   F_t,d = (|N| t_s / 2 / n_row) / a = (30 × 4 / 2 / 2) / 15 = 2.00 kN
    //   U_F = F_t,d / F_t,Rd = 0.0824
    // (the gross shank with f_u / 1.1 / 1.1 gave N_R,d = 37.39 kN, 1.54 times as much).
    ConnectionInput& in = g_state.input;
    ASSERT_STREQ(steel_grade_name(23), "FK 4.6");
    in.bolt_steel_grade = 23;
    in.connector_bolt_index = 3;
    ASSERT_EQ(bolt_diameter_list().diameters[3], 12.0);
    in.gamma_m_steel = 1.1;
    in.side_thickness = 4;
    const double n_rd = 24.2687;
    double u = 0;
    std::string out = capture([&](std::FILE* f) {
        u = bolt_tension_check(make_run_input(current_design_code()), f, -30, 2, 15, 0);
    });
    EXPECT_NEAR(u, 2.0 / n_rd, 1e-5);
    EXPECT_NE(out.find(" \n  \xCE"
                       "bNachweis gem\x84\xE1 DIN 1052, 11.1.2 (3)\xCEr"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("A\xCE\\s\xCEr = 84.27 mm\xCE/2\xCEr, F\xCE\\t,Rd\xCEr = "
                       "0.9 x 400 x 84.27 / 1.25 = 24.27 kN, "
                       "F\xCE\\t,d\xCEr = 2.00 kN\n"
                       "  U\xCE\\F\xCEr = 0.08  \xF3 1 => \xCE"
                       "bNachweis erf\x81llt\xCEr"),
              std::string::npos)
        << out;

    // Twenty times the force: F_t,d = 40 kN > F_t,Rd (U_F = 40 / 24.2687 = 1.65); the
    // national-rules heading under an annex with its rules switched on, γ_M2 of its steel
    // section (1.25).
    nad_activate_defaults_for_tests(1);
    out = capture([&](std::FILE* f) {
        u = bolt_tension_check(make_run_input(current_design_code()), f, 600, 2, 15, 0);
    });
    EXPECT_NEAR(u, 40.0 / n_rd, 1e-4);
    EXPECT_NE(out.find("NCI NA.8.1.6 (NA.3)"), std::string::npos);
    EXPECT_NE(out.find("U\xCE\\F\xCEr = 1.65 > 1 => \xCE"
                       "bNachweis nicht erf\x81llt\xCEr"),
              std::string::npos)
        << out;
    // M16, M20, M24: A_s = 156.67, 244.79, 352.50 mm² (ISO 898-1: 157, 245, 353).
    EXPECT_NEAR(metric_thread_stress_area(16), 156.67, 0.005);
    EXPECT_NEAR(metric_thread_stress_area(20), 244.79, 0.005);
    EXPECT_NEAR(metric_thread_stress_area(24), 352.50, 0.005);

    // No spacing, no partial factor or a bolt outside the list: not carried out.
    EXPECT_TRUE(std::isnan(
        bolt_tension_check(make_run_input(current_design_code()), nullptr, 30, 2, 0.0, 0)));
    active_ec3_section()->part1.gamma_m2 = 0;
    EXPECT_TRUE(std::isnan(
        bolt_tension_check(make_run_input(current_design_code()), nullptr, 30, 2, 15, 0)));
    active_ec3_section()->part1.gamma_m2 = 1.25;
    in.connector_bolt_index = 99;
    out = capture([&](std::FILE* f) {
        u = bolt_tension_check(make_run_input(current_design_code()), f, 30, 2, 15, 0);
    });
    EXPECT_TRUE(std::isnan(u));
    EXPECT_NE(out.find("bNachweis kann nicht gef\x81hrt werden!"), std::string::npos);
}

} // namespace

namespace {

// A table let go hands its room on to the next one: each table's rows are its own, every new
// row starts with "---" and an empty label, and a table moved from has no room to hand on.
TEST(FastenerTableValues, TablesOneAfterAnotherKeepTheirOwnRows) {
    using namespace fastener_checks;
    constexpr double none = TableSentinel::NONE;
    {
        TableValues big;
        for (int r = 0; r < 700; ++r) { // past the first room of 512 rows
            big.add_row();
            big.f_m[static_cast<std::size_t>(r)] = r;
            big.labels[static_cast<std::size_t>(r) * LABEL_SLOT] = 'x';
        }
        ASSERT_EQ(big.rows, 700);
        EXPECT_EQ(big.f_m[699], 699.0);
        EXPECT_EQ(big.f_m[0], 0.0);
    }
    for (int table = 0; table < 3; ++table) {
        TableValues next;
        for (int r = 0; r < 3; ++r)
            next.add_row();
        for (std::size_t r = 0; r < 3; ++r) {
            for (const RowColumn<double>* c :
                 {&next.f_m, &next.f_mh, &next.f_mv, &next.f_toth, &next.f_totv, &next.f_tot,
                  &next.angle_k, &next.angle_s, &next.f_h, &next.f_red, &next.f_rk,
                  &next.f_rd_shown, &next.u})
                EXPECT_EQ((*c)[r], none) << table << " " << r;
            EXPECT_EQ(next.labels[r * LABEL_SLOT], '\0');
        }
        next.u[1] = 0.5 + table;
        TableValues moved = std::move(next);
        EXPECT_EQ(next.f_m.size(), 0u);
        EXPECT_EQ(next.labels.size(), 0u);
        EXPECT_EQ(moved.rows, 3);
        EXPECT_EQ(moved.u[1], 0.5 + table);
    }
}

} // namespace
