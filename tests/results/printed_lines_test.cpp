// Lines of the print list that must agree with each other and with the checks they stand for: the
// share lines divide what the shares were formed from, the anchorage line names the member the
// point ends in, the tables underline the governing utilisation under one header line, the
// splitting lines appear only for members the rule is one of, and a DIN wood screw of 8 mm is
// designed as the summary says it is driven.
#include "fastener_checks_fixture.h"

#include "results/input_tables.h"
#include "results/member_section.h"
#include "results/run_input.h"
#include "results/verification_run.h"
#include "support/positions.h"
#include "util/codepage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace fastener_checks_test;

// The lines of the first table block that follows `after` in the list: the layout line, the
// header lines and the rows (without the separator line and the block's first and last line).
struct TableBlock {
    std::string layout;
    std::vector<std::string> lines; // header lines, unit line, rows
};

TableBlock table_after(const std::string& out, const std::string& after) {
    TableBlock t;
    const std::size_t from = out.find(after);
    if (from == std::string::npos) return t;
    const std::size_t start = out.find("#SHOWTABLE\n", from);
    const std::size_t end = out.find("#END_OF_TEXT", start);
    if (start == std::string::npos || end == std::string::npos) return t;
    std::istringstream in(out.substr(start, end - start));
    std::string line;
    std::getline(in, line); // #SHOWTABLE
    std::getline(in, line); // the caption counts
    std::getline(in, t.layout);
    std::getline(in, line); // the separator positions
    while (std::getline(in, line))
        t.lines.push_back(line);
    return t;
}

// The number of header lines the layout line announces (its first field).
int header_lines(const TableBlock& t) {
    return std::atoi(t.layout.c_str());
}

// The last cell of a row as a number, its mark-up removed.
double last_cell(std::string row) {
    for (const char* mark : {"\xCEu", "\xCEr", "\xCE\x62"}) {
        for (std::size_t p = row.find(mark); p != std::string::npos; p = row.find(mark))
            row.erase(p, 2);
    }
    std::istringstream in(row);
    std::string cell, last;
    while (in >> cell)
        last = cell;
    return std::atof(last.c_str());
}

// The rows of a table with one header line and a unit line carry exactly one underlined cell:
// the last cell (the utilisation) of the row with the largest utilisation.
void expect_governing_utilisation_underlined(const TableBlock& t) {
    ASSERT_EQ(header_lines(t), 1) << t.layout;
    ASSERT_GE(t.lines.size(), 3u);
    const std::regex underlined_last_cell("\xCEu *[0-9.]+\xCEr *$");
    double largest = -1e100, marked = -1e100;
    int marks = 0;
    for (std::size_t i = 2; i < t.lines.size(); ++i) {
        const std::string& row = t.lines[i];
        const double u = last_cell(row);
        largest = std::max(largest, u);
        const std::size_t at = row.find("\xCEu");
        if (at == std::string::npos) continue;
        ++marks;
        EXPECT_TRUE(std::regex_search(row.substr(at), underlined_last_cell)) << row;
        marked = u;
    }
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(marked, largest);
}

class PrintedLines : public FastenerCheckTest {
protected:
    static std::string rafter_group() {
        return capture(
            [](std::FILE* f) { check_rafter_group_fasteners(current_design_code(), f, 0, 0); });
    }
    static std::string collar_group() {
        return capture(
            [](std::FILE* f) { check_collar_group_fasteners(current_design_code(), f, 0, 0); });
    }
};

// Each share line divides the force its share was formed from by the shear planes and the
// fasteners, so its result follows from what it shows. Nails on side timbers, two shear planes,
// 2 x 3 at the rafter and 4 x 3 at the collar beam, N = -4 kN, V = 2 kN:
//   rafter group: F_Hi,d = -4 / (2 x 6) = -0.33 kN, F_Vi,d = 2 / (2 x 6) = 0.17 kN;
//   collar group: it carries the collar beam's shear force as its reaction, -V_d:
//   F_Hi,d = -4 / (2 x 12) = -0.17 kN, F_Vi,d = -2 / (2 x 12) = -0.08 kN.
// A one-sided tong with dowels doubles the force and has two shear planes: 2 N / (2 n) = N / n,
// the short form of the line: N = -4 kN on 2 x 2 dowels gives -4 / 4 = -1.00 kN.
TEST_F(PrintedLines, ShareLinesDivideWhatTheSharesWereFormedFrom) {
    nail_side_timbers(4.2, -4, 2);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    ASSERT_EQ(g_state.input.shear_planes, 2);
    ASSERT_EQ(connection_layout().rafter_count, 6);
    ASSERT_EQ(connection_layout().collar_count, 12);
    std::string out = rafter_group();
    EXPECT_EQ(occurrences(out, "F╬\\Hi,d╬r = -4.00 / (2 x 6) = -0.33 kN"_cp437.c_str()), 1) << out;
    EXPECT_EQ(occurrences(out, "F╬\\Vi,d╬r = 2.00 / (2 x 6) = 0.17 kN"_cp437.c_str()), 1) << out;
    out = collar_group();
    EXPECT_EQ(occurrences(out, "F╬\\Hi,d╬r = -4.00 / (2 x 12) = -0.17 kN"_cp437.c_str()), 1) << out;
    EXPECT_EQ(occurrences(out, "F╬\\Vi,d╬r = -2.00 / (2 x 12) = -0.08 kN"_cp437.c_str()), 1) << out;

    reset_layout_state();
    nad_deactivate_for_tests();
    ConnectionInput& in = g_state.input;
    in.connection_type = CONNECTION_ONE_SIDED_TONG;
    in.fastener_type = DOWEL;
    in.fastener_d = 12;
    in.fastener_length = 160;
    in.fastener_fuk = 360;
    in.side_thickness = 6;
    in.member_width = 10;
    in.rows[DOWEL] = 2;
    in.rafter_columns[DOWEL] = 2;
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    ASSERT_EQ(in.shear_planes, 2);
    ASSERT_EQ(connection_layout().rafter_count, 4);
    out = rafter_group();
    EXPECT_EQ(occurrences(out, "F╬\\Hi,d╬r = -4.00 / 4 = -1.00 kN"_cp437.c_str()), 1) << out;
    EXPECT_EQ(occurrences(out, "F╬\\Vi,d╬r = 2.00 / 4 = 0.50 kN"_cp437.c_str()), 1) << out;
}

// The anchorage line names the member the point ends in: the rafter for the rafter group, the
// collar beam for the collar group, with side timbers and with side plates.
TEST_F(PrintedLines, AnchorageLineNamesTheMemberThePointEndsIn) {
    for (const int type : {CONNECTION_SIDE_TIMBERS, CONNECTION_SIDE_PLATES}) {
        SCOPED_TRACE(type);
        reset_layout_state();
        nail_side_timbers(4.2, -4, 2);
        ConnectionInput& in = g_state.input;
        in.connection_type = type;
        if (type == CONNECTION_SIDE_PLATES) {
            in.side_family = STEEL_PLATE;
            in.plate_thickness = 0.3;
            in.side_thickness = 0.3;
            in.plate_height = 20;
            in.fastener_length = 60; // from each side 57 mm into the 80 mm member
        }
        ASSERT_EQ(design_connection_layout(current_design_code()), 0);
        const std::string rafter = rafter_group();
        const std::string collar = collar_group();
        EXPECT_EQ(occurrences(rafter, "Nagel endet im Sparren, N\x84gel zweiseitig"), 1) << rafter;
        EXPECT_EQ(occurrences(rafter, "endet im Kehlbalken"), 0) << rafter;
        EXPECT_EQ(occurrences(collar, "Nagel endet im Kehlbalken, N\x84gel zweiseitig"), 1)
            << collar;
        EXPECT_EQ(occurrences(collar, "endet im Sparren"), 0) << collar;
    }
}

// The table of the forces per shear plane underlines the governing fastener's utilisation, not
// the largest number of the table (an angle of up to 90 degrees).
TEST_F(PrintedLines, FastenerTablesUnderlineTheGoverningUtilisation) {
    nail_side_timbers(4.2, -4, 2);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    for (const std::string& out : {rafter_group(), collar_group()}) {
        const TableBlock t = table_after(out, "Kräfte pro Scherfuge"_cp437.c_str());
        expect_governing_utilisation_underlined(t);
    }
    // Only the governing fastener: one row, its utilisation underlined.
    g_state.print_options.all_fasteners = 0;
    const TableBlock one = table_after(rafter_group(), "Kräfte pro Scherfuge"_cp437.c_str());
    ASSERT_EQ(one.lines.size(), 3u);
    expect_governing_utilisation_underlined(one);
}

// The bearing table of side plates has one header line (its column names) and underlines the
// governing fastener's u, not its force angle.
TEST_F(PrintedLines, BearingTableHasOneHeaderLineAndUnderlinesTheGoverningUtilisation) {
    test_positions::dowels_in_side_plates(g_state.input);
    g_state.input.plate_thickness = 1.0;
    g_state.input.side_thickness = 1.0;
    combination(0, 0).N = 20;
    combination(0, 0).V = 5;
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    MemberSectionMaxima maxima;
    double overall = 0;
    const std::string out = capture([&](std::FILE* f) {
        run_member_section(current_design_code(), f, 1, 90.0, maxima, overall);
    });
    const TableBlock t = table_after(out, "Kräfte pro Scherfuge "_cp437.c_str());
    ASSERT_FALSE(t.lines.empty()) << out;
    // Header line: "Nr", the forces, the angle, the capacity and "u".
    EXPECT_NE(t.lines[0].find("Nr"), std::string::npos) << t.lines[0];
    EXPECT_NE(t.lines[0].find("F\xCE\\vll,Rd"), std::string::npos) << t.lines[0];
    expect_governing_utilisation_underlined(t);
}

// EN 1995-1-1 8.3.1.2(6), (7) and DIN 1052:2008 eq. (218) keep timber from splitting under nails
// driven without pre-drilling; wood-based panels and LVL are no such members and get no line.
// Nails d = 4.2 mm, C24 (ρ_k 350): t = max(14 d, (13 d - 30) ρ_k / 200)
//   = max(58.8, 24.6 x 350 / 200 = 43.05) = 58.8 mm -> 5.88 cm.
TEST_F(PrintedLines, SplittingLinesOnlyForTimberMembers) {
    struct Case {
        const char* name;
        int side_family, side_grade, main_family, main_grade;
        bool both, side, main;
    };
    const Case cases[] = {
        {"C24 on C24", SOFTWOOD, 5, SOFTWOOD, 5, true, false, false},
        {"OSB 3 on C24", OSB, 1, SOFTWOOD, 5, false, false, true},
        {"C24 on Kerto-S", SOFTWOOD, 5, KERTO_S, 0, false, true, false},
    };
    const std::string both =
        "Mindestdicke der Hölzer wegen Spaltgefahr t╬\\min,l╬r = 5.88 cm"_cp437;
    const std::string side =
        "Mindestdicke der Seitenhölzer wegen Spaltgefahr t╬\\min,l╬r = 5.88 cm"_cp437;
    const std::string main =
        "Mindestdicke des Mittelholz wegen Spaltgefahr t╬\\min,t╬r = 5.88 cm"_cp437;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_layout_state();
        nail_side_timbers(4.2, -4, 2);
        ConnectionInput& in = g_state.input;
        in.predrilled = 0;
        in.side_family = c.side_family;
        in.side_grade = c.side_grade;
        in.main_family = c.main_family;
        in.main_grade = c.main_grade;
        if (c.side_family == OSB) in.side_thickness = 2.2;
        design_connection_layout(current_design_code());
        const std::string out =
            capture([](std::FILE* f) { calculate_results(current_design_code(), f); });
        EXPECT_EQ(occurrences(out, both), c.both ? 1 : 0);
        EXPECT_EQ(occurrences(out, side), c.side ? 1 : 0);
        EXPECT_EQ(occurrences(out, main), c.main ? 1 : 0);
        EXPECT_EQ(occurrences(out, "wegen Spaltgefahr"), c.both + c.side + c.main) << out;
    }
}

// Nails stored as not predrilled in D30 (rho_k 530 kg/m^3) are designed as stored: the embedment
// strength of nails without predrilling, EN 1995-1-1 eq. (8.15),
//   f_h,k = 0.082 rho_k d^-0.3 = 0.082 x 530 x 4.2^-0.3 = 43.46 x 0.6502 = 28.26 N/mm^2
// (predrilled, eq. (8.16), it would be 0.082 (1 - 0.01 x 4.2) x 530 = 41.64 N/mm^2, on the unsafe
// side of what is built); the input data say that such timber should be predrilled (8.3.1.2(2)).
// Predrilled, or in C24, they do not.
TEST_F(PrintedLines, NailsNotPredrilledInTimberAbove500AreDesignedAsStoredAndAdvised) {
    const std::string advice = "N\x84gel in Holz mit einer Rohdichte \x81"
                               "ber 500 kg/m3 sollten vorgebohrt werden (DIN EN 1995-1-1, "
                               "8.3.1.2(2))";
    nail_side_timbers(4.2, -4, 2);
    ConnectionInput& in = g_state.input;
    in.side_family = in.main_family = HARDWOOD;
    in.side_grade = in.main_grade = 2; // D30 of EN 338
    in.predrilled = 0;
    in.side_length_entered = 0; // the spacings of D30 ask for a longer side timber
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    const auto summary = [] {
        return capture(
            [](std::FILE* f) { write_fastener_summary(make_run_input(current_design_code()), f); });
    };
    std::string out = summary();
    EXPECT_NE(out.find(", nicht vorgebohrt"), std::string::npos) << out;
    EXPECT_EQ(occurrences(out, advice), 1) << out;
    const FastenerGroupRecord rec =
        compute_rafter_group_fasteners(make_run_input(current_design_code()), 0, 0, true);
    ASSERT_GE(rec.values.rows, 1);
    EXPECT_NEAR(rec.values.f_h[0], 0.082 * 530 * std::pow(4.2, -0.3), 1e-9);
    EXPECT_NEAR(rec.values.f_h[0], 28.26, 0.005);

    in.predrilled = 1;
    EXPECT_EQ(occurrences(summary(), advice), 0);
    in.predrilled = 0;
    in.side_family = in.main_family = SOFTWOOD;
    in.side_grade = in.main_grade = 5; // C24
    EXPECT_EQ(occurrences(summary(), advice), 0);
}

// DIN 1052:2008 requires pre-drilling only for wood screws above 8 mm; up to 8 mm they bear like
// nails with the embedment strength of the hole as it is made. A screw of 8 mm that the summary
// lists as "nicht vorgebohrt" in C24 (ρ_k 350) has, after the nail rule without pre-drilling,
//   f_h,k = 0.082 ρ_k d^-0.3 = 0.082 x 350 x 8^-0.3 = 28.7 x 0.53589 = 15.38 N/mm²
// (pre-drilled it would be 0.082 (1 - 0.01 d) ρ_k = 26.40 N/mm², 72 % more).
TEST_F(PrintedLines, DinWoodScrewOfEightMillimetresIsDesignedAsItIsDriven) {
    nad_deactivate_for_tests();
    nail_side_timbers(4.2, -4, 2);
    ConnectionInput& in = g_state.input;
    in.fastener_type = SCREW_1A;
    in.fastener_fuk = 400;
    in.fastener_d = 8;
    in.fastener_d1 = 5.6;
    in.fastener_length = 120;
    in.fastener_lef = 70;
    in.predrilled = 0;
    in.rafter_columns[SCREW_1A] = 2;
    in.collar_columns[SCREW_1A] = 2;
    in.rows[SCREW_1A] = 1;
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    const std::string summary = capture(
        [](std::FILE* f) { write_fastener_summary(make_run_input(current_design_code()), f); });
    EXPECT_NE(summary.find(", nicht vorgebohrt, M"), std::string::npos) << summary;
    const FastenerGroupRecord rec =
        compute_rafter_group_fasteners(make_run_input(current_design_code()), 0, 0, true);
    ASSERT_GE(rec.values.rows, 1);
    EXPECT_NEAR(rec.values.f_h[0], 0.082 * 350 * std::pow(8.0, -0.3), 1e-9);
    const std::string out = rafter_group();
    const TableBlock t = table_after(out, "Kräfte pro Scherfuge"_cp437.c_str());
    ASSERT_GE(t.lines.size(), 3u) << out;
    EXPECT_NE(t.lines[2].find(" 15.38 "), std::string::npos) << t.lines[2];
}

} // namespace
