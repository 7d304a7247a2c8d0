// The input tables of the print list: force tables and the fastener summary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "annex/nad_record.h"
#include "design/layout_state.h"
#include "materials/catalogues.h"
#include "materials/fastener_types.h"
#include "materials/material_codes.h"
#include "materials/steel_grades.h"
#include "printlist/capture.h"
#include "printlist/headings.h"
#include "results/input_tables.h"
#include "util/codepage.h"
#include "util/program_state.h"

namespace {

// The run input of the program's position, which the tables echo.
RunInput position_run() {
    // Built anew at each call from the design code in force at that moment, so a test that
    // switches the code between two summaries gets the matching run input without further steps.
    return make_run_input(current_design_code());
}

using printlist_test::capture;

// Byte comparison with tests/fixtures/results/tables/<name>; TRN74_UPDATE_GOLDEN writes it.
void expect_golden(const std::string& name, const std::string& bytes) {
    printlist_test::expect_golden_file(std::string(TRN74_FIXTURES) + "/results/tables/" + name,
                                       bytes);
}

// Fixture for all tests below. It adds to the base fixture the two things the table writers are
// given here: the initialised dowel and bolt diameters, and a known state of the print-list
// headings.
class InputTablesTest : public printlist_test::WriterTest {
protected:
    void SetUp() override {
        // The base set-up goes first, so that the two initialisations below work on the state it
        // leaves behind.
        WriterTest::SetUp();
        init_dowel_bolt_diameters();
        zaz_init_headings(3, 2, 1); // as the print-list drivers do
    }
    void TearDown() override {
        WriterTest::TearDown();
    }
};

// Returns a reference into the table itself, so changes through it are seen by the writer. Neither
// group nor index is range-checked; callers must stay within the table.
LoadCombination& combination(LoadTable& table, int group, int index) {
    return table.groups[group].combinations[index];
}

// Clears the whole field first and copies at most its size less one byte, so the stored text stays
// zero-terminated and nothing of a longer earlier comment remains. Text that does not fit is cut
// without notice.
void set_comment(LoadCombination& c, const std::string& text) {
    std::memset(c.comment, 0, sizeof c.comment);
    std::memcpy(c.comment, text.data(), std::min(text.size(), sizeof c.comment - 1));
}

// Marks both the group and the combination as used, since a row counts only if both are. kmod, the
// accidental flag and the comment are left alone; the returned reference lets the caller set them
// or take back the used flag. A test that wants an unused group must clear the group flag after
// this call, because each call sets it again.
LoadCombination& add(LoadTable& table, int group, int index, double M, double N, double V) {
    table.groups[group].header.used = 1;
    LoadCombination& c = combination(table, group, index);
    c.used = 1;
    c.M = M;
    c.N = N;
    c.V = V;
    return c;
}

// The body rows of the one table block in a print list.
std::vector<std::string> table_rows(const std::string& out) {
    // Stays empty when the print list holds no table block, so a caller can tell "no table" from
    // the size alone.
    std::vector<std::string> rows;
    std::size_t begin = out.find("#SHOWTABLE\n");
    if (begin == std::string::npos) return rows;
    // Searched from the start of the table, so the end marker of an earlier text block is not
    // taken by mistake. The block has to be closed by this marker, because the loop below runs up
    // to its position.
    std::size_t end = out.find("#END_OF_TEXT\n", begin);
    // Collects every line of the block, including the six lines that come before the body; those
    // are skipped afterwards by starting at index 6.
    std::vector<std::string> lines;
    std::size_t p = begin;
    while (p < end) {
        std::size_t nl = out.find('\n', p);
        lines.push_back(out.substr(p, nl - p));
        p = nl + 1;
    }
    // #SHOWTABLE, counts, layout line, positions, header line, unit line, then the rows.
    for (std::size_t i = 6; i < lines.size(); ++i)
        rows.push_back(lines[i]);
    return rows;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Converted to code page 437, because the tests compare raw output bytes. It has no trailing
// blank: the callers append either " \n" or "\n", as the tables differ in just that blank.
const std::string ACCIDENTAL_NOTE = "* in Spalte A bei außergewöhnlicher Kombination"_cp437;

// Which combinations the collar table lists. Seven are entered and three are expected: the first
// and fourth of group 0 and the one of group 2. Rows are numbered in sequence, so index 5 of group
// 2 appears as number 3, and kmod is taken from the header of the row's group.
TEST_F(InputTablesTest, CollarTableRowsAndColumns) {
    LoadTable& t = g_state.collar_beam_forces;
    t.groups[0].header.kmod = 0.8;
    add(t, 0, 0, 0, 10.0, 2.0);
    add(t, 0, 1, 5.0, 0, 0);          // only M: the collar table does not look at it
    add(t, 0, 2, 0, 5e-6, -9e-6);     // both below 1e-5: counts as zero
    // Listed although it prints as 0.00 with two decimals: the selection uses the stored value,
    // not the rounded one.
    add(t, 0, 3, 0, 0, 1e-5);         // not below 1e-5: listed
    add(t, 0, 4, 0, 3.0, 0).used = 0; // unused combination
    add(t, 1, 0, 0, 7.0, 0);
    // Has to come after add(), which sets this flag. The combination itself stays marked as used,
    // so the row can only be dropped because of its group.
    t.groups[1].header.used = 0; // unused group
    t.groups[2].header.kmod = 0.9;
    // Both forces are negative and the row is still expected, so the limit of 1e-5 applies to the
    // magnitude and not to the signed value.
    LoadCombination& acc = add(t, 2, 5, 0, -12.5, -4.0);
    acc.accidental = 1;
    // The literal is split after \x94 because a hex escape takes in every hex digit that follows,
    // and the "e" would become part of it. Other literals in these tests are split for the same
    // reason.
    std::string comment59 = "Lastfall Wind, au\x94"
                            "ergew\x94hnlich ";
    // The text so far has 31 bytes; 27 "=" bring it to 58 and the "!" to 59. The distinct last
    // character makes a comment that is cut by even one byte show up in the row check.
    comment59 += std::string(58 - comment59.size(), '=') + "!";
    ASSERT_EQ(comment59.size(), 59u);
    set_comment(acc, comment59);

    std::string out =
        capture([](std::FILE* f) { write_collar_beam_forces_table(position_run(), f); });
    // The golden file shows the table as the driver writes it, under "1. Eingabedaten".
    zaz_init_headings(3, 2, 1);
    // Written by a second capture because the golden bytes include the main heading, while the
    // checks below use the table on its own.
    expect_golden("collar_beam_forces.zaz", capture([](std::FILE* f) {
                      zaz_write_heading(f, 1, "Eingabedaten");
                      write_collar_beam_forces_table(position_run(), f);
                  }));

    EXPECT_TRUE(contains(out, "Schnittgr\x94\xE1"
                              "enkombinationen Kehlbalken"));
    std::vector<std::string> rows = table_rows(out);
    // ASSERT rather than EXPECT, because the rows are accessed by index below.
    ASSERT_EQ(rows.size(), 3u);
    // Nr, N, V, kmod, A, comment: the accidental row carries "*" and its whole comment.
    EXPECT_TRUE(contains(rows[0], "   1   10.00    2.00  0.80"));
    // This is the combination with V = 1e-5.
    EXPECT_TRUE(contains(rows[1], "   2    0.00    0.00  0.80"));
    EXPECT_TRUE(contains(rows[2], "   3  -12.50   -4.00  0.90  *  " + comment59));
    EXPECT_FALSE(contains(rows[0], "*"));
    // Six columns: five separators.
    EXPECT_TRUE(contains(out, " 1 1 -1 -1 5\n"));
    EXPECT_TRUE(contains(out, ACCIDENTAL_NOTE + " \n"));
}

// The collar table keeps its heading and note when no combination qualifies and leaves out only
// the table block. The rafter tables behave differently, as the next test shows.
TEST_F(InputTablesTest, CollarTableWithoutRowsStillWritesHeadingAndNote) {
    add(g_state.collar_beam_forces, 0, 0, 3.0, 0, 0); // only M
    std::string out =
        capture([](std::FILE* f) { write_collar_beam_forces_table(position_run(), f); });
    EXPECT_TRUE(contains(out, "enkombinationen Kehlbalken"));
    EXPECT_FALSE(contains(out, "#SHOWTABLE"));
    EXPECT_TRUE(contains(out, ACCIDENTAL_NOTE + " \n"));
    // The lambda ignores the file it is offered and passes null, which the writer has to accept.
    EXPECT_EQ(capture([](std::FILE*) { write_collar_beam_forces_table(position_run(), nullptr); }),
              "");
}

// A rafter table with nothing to list writes no bytes at all, not even a heading, and returns 0.
// The lower table is tried with values under the limit, the upper one with a used combination that
// is exactly zero.
TEST_F(InputTablesTest, RafterTableWithoutRowsWritesNothing) {
    LoadTable& t = g_state.rafter_lower_forces;
    add(t, 0, 0, 5e-6, -5e-6, 0);
    add(g_state.rafter_upper_forces, 3, 0, 0, 0, 0);
    // Start at -1 so that the 0 expected below can only come from the writers.
    int lower = -1, upper = -1;
    EXPECT_EQ(
        capture([&](std::FILE* f) { lower = write_rafter_lower_forces_table(position_run(), f); }),
        "");
    EXPECT_EQ(
        capture([&](std::FILE* f) { upper = write_rafter_upper_forces_table(position_run(), f); }),
        "");
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 0);
}

// With a notch, the rafter tables gain a column for the offset moment and a note that explains it.
// Both tables get the same input, so differences between the two outputs come from the writers.
TEST_F(InputTablesTest, RafterTablesWithOffsetMoment) {
    g_state.input.notch_depth = 2.0; // cm
    for (LoadTable* t : {&g_state.rafter_lower_forces, &g_state.rafter_upper_forces}) {
        t->groups[1].header.kmod = 0.7;
        add(*t, 1, 0, 4.0, 0, 0).accidental = 1; // only M: listed in the rafter tables
        // Index 7 leaves a gap after index 0; the row is still number 2, as unused combinations
        // take no number.
        add(*t, 1, 7, -1.25, -50.0, 3.0);
        add(*t, 4, 0, 0, 0, 0); // an empty row of a used group
    }
    int lower = 0, upper = 0;
    std::string low =
        capture([&](std::FILE* f) { lower = write_rafter_lower_forces_table(position_run(), f); });
    std::string up =
        capture([&](std::FILE* f) { upper = write_rafter_upper_forces_table(position_run(), f); });
    // Three combinations were added to each table; the all-zero one in group 4 is not counted.
    EXPECT_EQ(lower, 2);
    EXPECT_EQ(upper, 2);
    EXPECT_TRUE(contains(low, "Sparren unteres Schnittufer"));
    EXPECT_TRUE(contains(up, "Sparren oberes Schnittufer"));
    // Eight columns; dM = c N / 200 = 2 x (-50) / 200 = -0.50 kNm.
    EXPECT_TRUE(contains(low, " 1 1 -1 -1 7\n"));
    std::vector<std::string> rows = table_rows(low);
    ASSERT_EQ(rows.size(), 2u);
    // The columns are number, M, N, V, offset moment, kmod and A. N is zero here, so the offset
    // moment is 0.00 even though M is not.
    EXPECT_TRUE(contains(rows[0], "   1    4.00    0.00    0.00    0.00  0.70  *"));
    // Half of the 2 cm notch is 0.01 m, and 0.01 x (-50) gives the -0.50 in the fifth column; the
    // sign follows N.
    EXPECT_TRUE(contains(rows[1], "   2   -1.25  -50.00    3.00   -0.50  0.70"));
    EXPECT_TRUE(contains(low, "\xA3M\xCE\\d\xCEr"));
    // The notes: offset moment first at the lower edge, last at the upper; the note on
    // column "A" has a trailing blank only at the upper edge.
    const std::string offset = "Versatzmoment aus Einkerbung \xA3M\xCE\\d\xCEr = N\xCE\\d\xCEr c/2";
    // The "\n" directly after the note makes this search match only the form without a trailing
    // blank; the upper table is searched for the form with it.
    std::size_t lo_offset = low.find(offset), lo_note = low.find(ACCIDENTAL_NOTE + "\n");
    std::size_t up_offset = up.find(offset), up_note = up.find(ACCIDENTAL_NOTE + " \n");
    // These checks must come before the order comparisons. npos is the largest size value, so a
    // missing note would otherwise count as standing last and could let a comparison pass.
    ASSERT_NE(lo_offset, std::string::npos);
    ASSERT_NE(lo_note, std::string::npos);
    ASSERT_NE(up_offset, std::string::npos);
    ASSERT_NE(up_note, std::string::npos);
    EXPECT_LT(lo_offset, lo_note);
    EXPECT_LT(up_note, up_offset);
    EXPECT_FALSE(contains(low, ACCIDENTAL_NOTE + " \n"));
}

// Same kind of row as above, but the notch depth is left as the fixture provides it. Column,
// column title and note for the offset moment must then all be absent, which leaves seven columns
// and six separators.
TEST_F(InputTablesTest, RafterTableWithoutNotchHasSevenColumns) {
    add(g_state.rafter_lower_forces, 0, 0, 1.0, -50.0, 2.0);
    std::string out =
        capture([](std::FILE* f) { write_rafter_lower_forces_table(position_run(), f); });
    EXPECT_TRUE(contains(out, " 1 1 -1 -1 6\n"));
    EXPECT_FALSE(contains(out, "\xA3M"));
    EXPECT_FALSE(contains(out, "Versatzmoment"));
    // Without a file nothing is written, and the rows are still counted.
    EXPECT_EQ(write_rafter_lower_forces_table(position_run(), nullptr), 1);
}

// ---- fastener summary ----

// The text lines of a summary, in order (the bytes of each line after its leading blank).
std::vector<std::string> summary_lines(const std::string& out) {
    // Goes through all paragraph blocks in turn and joins their lines into one list, so the tests
    // need not know how the writer spreads its lines over blocks.
    std::vector<std::string> lines;
    std::size_t p = 0;
    while ((p = out.find("#SHOWPARA\n", p)) != std::string::npos) {
        // The text starts after the line "-1" that closes the block's preamble; 4 is the length of
        // "\n-1\n".
        std::size_t begin = out.find("\n-1\n", p) + 4;
        std::size_t end = out.find("#END_OF_TEXT\n", begin);
        std::string body = out.substr(begin, end - begin);
        std::size_t s = 0;
        while (s < body.size()) {
            std::size_t nl = body.find('\n', s);
            // Drops the leading blank and the newline: for " abc\n" with s = 0 and nl = 4 this
            // takes 3 bytes from position 1. Each line must therefore start with that blank.
            lines.push_back(body.substr(s + 1, nl - s - 1));
            s = nl + 1;
        }
        // Continuing at the end marker means each block is read once and the search moves on to
        // the next.
        p = end;
    }
    return lines;
}

// Captures the summary for the current global state and returns its lines without the heading, so
// index 0 is the fastener description in the tests below.
std::vector<std::string> summary() {
    std::string out = capture([](std::FILE* f) { write_fastener_summary(position_run(), f); });
    std::vector<std::string> lines = summary_lines(out);
    // EXPECT together with the if, because the ASSERT macros return without a value and cannot be
    // used in a function that returns a vector.
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
        EXPECT_TRUE(contains(lines[0], "Verbindungsmittel"));
        lines.erase(lines.begin()); // the heading
    }
    return lines;
}

std::string name_of(int type) {
    return fastener_type_name(type, 0);
}

// One nail connection with many options switched on, checked once against the golden file and once
// line by line.
TEST_F(InputTablesTest, NailSummaryGolden) {
    ConnectionInput& in = g_state.input;
    in.fastener_type = NAIL;
    in.fastener_d = 4.2;
    in.fastener_length = 120;
    in.fastener_dk = 9.5;
    in.predrilled = 1;
    in.wet_timber = 1;
    in.two_sided = 1;
    in.rope_effect_increase = 1;
    connection_layout().rafter_count = 12;
    connection_layout().collar_count = 9;
    nad_activate_defaults_for_tests(1);
    expect_golden("fastener_summary_nail.zaz", capture([](std::FILE* f) {
                      zaz_write_heading(f, 1, "Eingabedaten");
                      write_fastener_summary(position_run(), f);
                  }));
    // Puts the headings back to their starting state, since the golden capture has already written
    // some.
    zaz_init_headings(3, 2, 1);
    std::vector<std::string> lines = summary();
    const std::string n = name_of(NAIL);
    // The order is part of the expectation: description, reduction of the capacity, rope effect,
    // calculation method with the approval reference appended, then the two connection counts. The
    // counts are 2 x 12 = 24 and 2 x 9 = 18.
    const std::vector<std::string> expected = {
        n + ", 4.2 x 120.0 mm, zweiseitig, d\xCE\\k\xCEr = 9.5 mm, vorgebohrt, Bauholz mit "
            "Fasers\x84ttigung",
        "Tragf\x84higkeit wird gem\x84\xE1 DIN EN 1995-1-1, 8.3.1.1(8) abgemindert",
        "F\xCE\\v,Rk\xCEr wird gem\x84\xE1 DIN EN 1995, 8.2.2(2) erh\x94ht",
        "F\xCE\\v,Rd\xCEr wird mit dem genauen Nachweis nach DIN EN 1995, 8.2.2 berechnet" +
            std::string(fastener_approval_ref(current_design_code(), NAIL)),
        // Two-sided nails stand twice at every place.
        "\xCE"
        "bAnschluss Sparren/Seitenholz: 24 x " +
            n,
        "\xCE"
        "bAnschluss Seitenholz/Kehlbalken: 18 x " +
            n,
    };
    // Compares the whole list, so an extra, missing or moved line fails as well.
    EXPECT_EQ(lines, expected);
}

// The line after the nail description depends on the options: staggering by 1d is reported there,
// where the golden test above has the reduction line. Under DIN 1052 without staggering neither is
// written and the calculation method moves up to that place.
TEST_F(InputTablesTest, NailLinesByOption) {
    ConnectionInput& in = g_state.input;
    in.fastener_type = NAIL;
    in.nails_offset_1d = 1;
    nad_activate_defaults_for_tests(0);
    std::vector<std::string> lines = summary();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "N\x84gel werden in Faserrichtung um 1d versetzt angeordnet");
    // DIN 1052 without staggering: no reduction line.
    in.nails_offset_1d = 0;
    // The design code choice and the annex are changed together, so that the run input built in
    // summary() belongs to DIN 1052.
    in.design_code_choice = CHOICE_DIN_1052;
    nad_deactivate_for_tests();
    lines = summary();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(contains(lines[0], ", nicht vorgebohrt"));
    // rfind with start position 0 can match only at the beginning, so this tests the prefix and
    // leaves the rest of the line open.
    EXPECT_EQ(lines[1].rfind("R\xCE\\d\xCEr wird mit \xC0 - Werten nach DIN 1052:2008", 0), 0u);
}

// How the stored counts of 10 and 8 turn into printed ones. Two-sided nails and staples are
// doubled to 20 and 16; dowels and bolts keep their count even with the two-sided option set. A
// second line appears only with side timbers; otherwise the rafter is joined directly to the
// collar beam and one line covers it.
TEST_F(InputTablesTest, CountLinesByConnectionTypeAndArrangement) {
    struct Case {
        int type, connection, two_sided, rafter, collar; // expected counts; collar -1: no line
    };
    const Case cases[] = {
        {NAIL, CONNECTION_SIDE_TIMBERS, 1, 20, 16},
        {NAIL, CONNECTION_TONGS, 1, 20, -1},
        {STAPLE, CONNECTION_ONE_SIDED_TONG, 1, 20, -1},
        {SCREW_1A, CONNECTION_SIDE_PLATES, 0, 10, -1},
        {DOWEL, CONNECTION_SIDE_TIMBERS, 1, 10, 8}, // dowels are never doubled
        {BOLT, CONNECTION_TONGS, 1, 10, -1},
    };
    for (const Case& c : cases) {
        // Every field that varies is set again in each pass, because the global state carries over
        // from one case to the next.
        g_state.input.fastener_type = c.type;
        g_state.input.connection_type = c.connection;
        g_state.input.two_sided = c.two_sided;
        connection_layout().rafter_count = 10;
        connection_layout().collar_count = 8;
        std::vector<std::string> lines = summary();
        const std::string n = name_of(c.type);
        std::vector<std::string> counts;
        // Keeps only the count lines, so the description and method lines of the various types do
        // not matter here.
        for (const std::string& l : lines)
            if (contains(l, "Anschluss ")) counts.push_back(l);
        std::vector<std::string> expected = {
            "\xCE"
            "bAnschluss Sparren/" +
            std::string(c.connection == CONNECTION_SIDE_TIMBERS ? "Seitenholz" : "Kehlbalken") +
            ": " + std::to_string(c.rafter) + " x " + n};
        if (c.collar >= 0)
            expected.push_back("\xCE"
                               "bAnschluss Seitenholz/Kehlbalken: " +
                               std::to_string(c.collar) + " x " + n);
        EXPECT_EQ(counts, expected) << "type " << c.type << ", connection " << c.connection;
    }
}

// One input with nearly every option set is used for all fastener types, and only the type
// changes. Each expected text therefore shows which fields a family prints and which it ignores:
// the stainless steel flag, for example, appears for the SPAX and ASSY types but not for SCREW_2B.
TEST_F(InputTablesTest, DescriptionLinesPerFastenerFamily) {
    struct Case {
        int type;
        std::vector<std::string> first_lines; // after the heading, "%N" stands for the name
    };
    ConnectionInput& in = g_state.input;
    in.fastener_d = 8;
    in.fastener_length = 160;
    // Printed as the head diameter for nails and screws, but as the width "br" for staples.
    in.fastener_dk = 15;
    in.fastener_lef = 150;
    in.with_washer = 1;
    in.washer_outer_d = 24;
    in.washer_kind = 1;
    in.bolt_steel_grade = 29;
    in.stainless_steel = 1;
    in.spruce_fir_pine = 1;
    in.as_fitted_bolt = 1;
    in.connector_bolt_index = 2; // 10 mm
    // Below the 30 degrees named in the expected staple text, so the reduction line with the
    // factor 0,7 has to appear.
    in.staple_back_angle = 20;
    in.predrilled_core = 1;
    // Looked up with the same number as bolt_steel_grade above; the two must be changed together.
    const std::string steel = steel_grade_name(29);
    // The number format also differs by family: a diameter of 8 is printed as 8.0, 8.00 or 8, and
    // the length as 160.0 or 160.
    const Case cases[] = {
        {SPECIAL_NAIL_1A,
         {"%N, 8.0 x 160.0 mm, wechselseitig, d\xCE\\k\xCEr = 15.0 mm, l\xCE\\ef\xCEr = 150.0 mm, "
          "nicht vorgebohrt",
          "Vorgebohrt mit Bohrlochdurchmesser \xF3 Kerndurchmesser"}},
        {SPAX_CSK_PART_THREAD,
         {"%N, 8.0 x 160.0 mm, wechselseitig, d\xCE\\k\xCEr = 15.0 mm, l\xCE\\ef\xCEr = 150.0 mm",
          "aus rostfreiem Stahl, nicht vorgebohrt",
          "Verwendung der Holzarten: Fichte, Tanne oder Kiefer"}},
        {SPAX_CSK_FULL_THREAD,
         {"%N, 8.0 x 160.0 mm, d\xCE\\k\xCEr = 15.0 mm", "aus rostfreiem Stahl, nicht vorgebohrt",
          "Verwendung der Holzarten: Fichte, Tanne oder Kiefer", "Unterlegscheibe d = 24 mm"}},
        {ASSY_VG_CSK,
         {"%N, 8 x 160 mm, wechselseitig, d\xCE\\k\xCEr = 15.0 mm",
          "aus rostfreiem Stahl, nicht vorgebohrt",
          "Verwendung der Holzarten: Fichte, Tanne oder Kiefer",
          "gepresste Unterlegscheibe d = 24 mm"}},
        {STAPLE,
         {"%N, 8.00 x 160 mm, wechselseitig, br = 15.0 mm ",
          "Klammerr\x81"
          "cken-Faserwinkel \xF8 (Lasche) \xBB = 20.0 \xF8 < 30\xF8 => Abminderung gem. 8.4(5) mit "
          "0,7"}},
        {SCREW_2B,
         {"%N, 8.0 x 160 mm, wechselseitig, d\xCE\\k\xCEr = 15.0 mm, l\xCE\\ef\xCEr = 150.0, "
          "nicht vorgebohrt, M\xCE\\yk\xCEr im Gewindeteil auf 50% abgem.",
          "Unterlegscheibe d = 24 mm"}},
        {DOWEL,
         {"Stabd\x81"
          "bel 8 mm, " +
          steel}},
        {BOLT, {"Bolzen 8 mm, " + steel + "  als Passbolzen\xCEr", "Unterlegscheibe d = 24 mm"}},
        {RING_A1,
         {"Ringd\x81"
          "bel Typ A1 dc 8",
          "Bolzen M 10, " + steel + " als Passbolzen\xCEr"}},
        {DISC_C1,
         {"%N d\xCE\\c\xCEr = 8 mm, " + steel + "\xCEr",
          "Bolzen M 10, " + steel + " als Passbolzen\xCEr", "Unterlegscheibe d = 24 mm"}},
    };
    nad_activate_defaults_for_tests(1);
    for (const Case& c : cases) {
        in.fastener_type = c.type;
        std::vector<std::string> lines = summary();
        // At least as many lines, not exactly as many, because further lines may follow the
        // description. It also protects the indexing in the loop below.
        ASSERT_GE(lines.size(), c.first_lines.size()) << "type " << c.type;
        for (std::size_t i = 0; i < c.first_lines.size(); ++i) {
            std::string expected = c.first_lines[i];
            std::size_t at = expected.find("%N");
            if (at != std::string::npos) expected.replace(at, 2, name_of(c.type));
            EXPECT_EQ(lines[i], expected) << "type " << c.type << ", line " << i;
        }
        // The line after the description is the calculation method, except for A1 and B1.
        bool method = false;
        for (const std::string& l : lines)
            method = method || contains(l, " berechnet");
        EXPECT_EQ(method, c.type != RING_A1) << "type " << c.type;
    }
    // Type B1 is checked only for the missing method line; the rest of the input is still that of
    // the loop above.
    in.fastener_type = DISC_B1;
    for (const std::string& l : summary())
        EXPECT_FALSE(contains(l, " berechnet"));
}

// The wording of the rope-effect and method lines for both design codes and all three calculation
// methods. The clause quoted for the rope effect changes with the fastener type and the side
// material, for instance 8.2.3(4) for a screw on a steel plate and 8.2.2(2) for a dowel in
// softwood.
TEST_F(InputTablesTest, RopeEffectAndMethodLinesInBothDesignCodes) {
    ConnectionInput& in = g_state.input;
    in.rope_effect_increase = 1;
    // Expected in the rope-effect line of the bolt and the C11 disc, and absent from that of the
    // nail, dowels and screw, although the value is set for all cases.
    in.washer_outer_d = 58;
    struct Case {
        int choice, type, side_family, method;
        std::string rope, method_line;
    };
    const Case cases[] = {
        {CHOICE_DIN_1052, BOLT, SOFTWOOD, METHOD_SIMPLIFIED,
         "R\xCE\\k\xCEr wird gem\x84\xE1 DIN 1052, 12.3 (8) erh\x94ht mit Unterlegscheibe d = 58 "
         "mm",
         "R\xCE\\d\xCEr wird mit dem vereinfachten Nachweis nach DIN 1052:2008, 12.2(2) berechnet"},
        {CHOICE_DIN_1052, DOWEL, STEEL_PLATE, METHOD_DESIGN_VALUES,
         "R\xCE\\k\xCEr wird gem\x84\xE1 DIN 1052, 12.5.4 (3) erh\x94ht",
         "R\xCE\\d\xCEr wird mit f\xCE\\hd\xCEr und M\xCE\\yd\xCEr berechnet "
         "(Bemessungswerte-Verfahren: siehe DIN 1052 E12.2.1 (2))"},
        {CHOICE_DIN_1052, NAIL, SOFTWOOD, METHOD_EXACT,
         "R\xCE\\k\xCEr wird gem\x84\xE1 DIN 1052, 12.5.3 (9) erh\x94ht",
         "R\xCE\\d\xCEr wird mit \xC0 - Werten nach DIN 1052:2008, Anhang G.2 berechnet"},
        {CHOICE_EN_1995, DISC_C11, SOFTWOOD, METHOD_EXACT,
         "F\xCE\\v,Rk\xCEr wird gem\x84\xE1 DIN EN 1995, 8.2.2(2) erh\x94ht mit Unterlegscheibe d "
         "= "
         "58 mm",
         "F\xCE\\v,Rd\xCEr wird mit dem genauen Nachweis nach DIN EN 1995, 8.2.2 berechnet"},
        {CHOICE_EN_1995, SCREW_1A, STEEL_PLATE, METHOD_SIMPLIFIED,
         "F\xCE\\v,Rk\xCEr wird gem\x84\xE1 DIN EN 1995, 8.2.3(4) erh\x94ht",
         "F\xCE\\v,Rd\xCEr wird mit dem vereinfachten Nachweis nach NA.8.2.4 berechnet"},
        {CHOICE_EN_1995, DOWEL, SOFTWOOD, METHOD_DESIGN_VALUES,
         "F\xCE\\v,Rk\xCEr wird gem\x84\xE1 DIN EN 1995, 8.2.2(2) erh\x94ht",
         "F\xCE\\v,Rd\xCEr wird mit f\xCE\\hd\xCEr und M\xCE\\yd\xCEr berechnet "
         "(Bemessungswerte-Verfahren: siehe DIN 1052 E12.2.1 (2))"},
    };
    for (const Case& c : cases) {
        // Set before summary() and before the approval reference is fetched, as both ask for the
        // current design code.
        in.design_code_choice = c.choice;
        if (c.choice == CHOICE_DIN_1052)
            nad_deactivate_for_tests();
        else
            nad_activate_defaults_for_tests(1);
        in.fastener_type = c.type;
        in.side_family = c.side_family;
        in.calc_method = c.method;
        std::vector<std::string> lines = summary();
        // The line count serves as "not found", since no valid index reaches it; the two ASSERT_LT
        // checks below rely on this.
        std::size_t rope = lines.size(), method = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == c.rope) rope = i;
            // The approval reference depends on code and type, so it is fetched here rather than
            // written into the table of cases.
            if (lines[i] == c.method_line + fastener_approval_ref(current_design_code(), c.type))
                method = i;
        }
        ASSERT_LT(rope, lines.size()) << "rope line of type " << c.type;
        ASSERT_LT(method, lines.size()) << "method line of type " << c.type;
        // Nothing may come between the two lines: the method follows the rope effect directly.
        EXPECT_EQ(method, rope + 1);
    }
    // Without the option there is no rope-effect line; an unknown method writes no method line.
    in.rope_effect_increase = 0;
    // 7 is none of the three methods used above. Code, type and side material are still those of
    // the last case, a dowel in softwood under EN 1995.
    in.calc_method = 7;
    for (const std::string& l : summary()) {
        EXPECT_FALSE(contains(l, "erh\x94ht"));
        EXPECT_FALSE(contains(l, " berechnet"));
    }
}

} // namespace
