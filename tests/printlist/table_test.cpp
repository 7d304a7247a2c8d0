#include <sys/resource.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "printlist/printlist_format.h"
#include "printlist/table.h"
#include "support/temp_folder.h"
#include "util/file_access.h"

using printlist_test::capture;
using printlist_test::expect_golden;
using printlist_test::WriterTest;

namespace {

class TableTest : public WriterTest {};

const std::string MK = "\xCE";

// Text rows of a "TXT" column: rows of `size` characters.
std::vector<char> text_rows(const std::vector<std::string>& texts, int size) {
    std::vector<char> rows(texts.size() * static_cast<std::size_t>(size), '\0');
    for (std::size_t i = 0; i < texts.size(); ++i)
        std::strncpy(&rows[i * static_cast<std::size_t>(size)], texts[i].c_str(),
                     static_cast<std::size_t>(size));
    return rows;
}

TEST_F(TableTest, SentinelsSeparatorsAndTextColumn) {
    std::vector<double> n = {1.5,
                             TableSentinel::INFINITE,
                             TableSentinel::MINUS_INFINITE,
                             TableSentinel::NOT_APPLICABLE,
                             TableSentinel::AUTOMATIC,
                             TableSentinel::NONE,
                             TableSentinel::BLANK,
                             -4.25};
    std::vector<double> v = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
    std::vector<char> texts = text_rows({"st\x84"
                                         "ndig",
                                         "kurz",
                                         "F"
                                         "\xCE"
                                         "\\d"
                                         "\xCE"
                                         "r",
                                         "", "x", "y", "z", "Ende"},
                                        12);
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(4, &cols);
    cols[0].width = 3;
    cols[1].header1 = "Kr\x84"
                      "fte";
    cols[1].header2 = "N";
    cols[1].kind = "kN";
    cols[1].width = 8;
    cols[1].decimals = 2;
    cols[1].values = n.data();
    cols[1].separator = 0;
    cols[2].header1 = "=";
    cols[2].header2 = "V";
    cols[2].kind = "kN";
    cols[2].width = 6;
    cols[2].decimals = 1;
    cols[2].values = v.data();
    cols[3].header2 = "-Kommentar";
    cols[3].kind = "TXT";
    cols[3].width = 12;
    cols[3].values = texts.data();
    std::string out = capture([&](std::FILE* f) {
        ZazTabelle(f, 4, 8, cols.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    });
    // Widths: 3 (first column, "Nr"), 8, 6, 12; separators after columns 1 and 3 only.
    EXPECT_NE(out.find(" 2 1 -1 -1 2\n 4.000000 20.000000\n"), std::string::npos);
    // Every sentinel prints its text right-aligned in the field.
    EXPECT_NE(out.find("   2      \xEC      0.2"), std::string::npos);
    EXPECT_NE(out.find("   3     -\xEC      0.3"), std::string::npos);
    EXPECT_NE(out.find("   4    n.e.     0.4"), std::string::npos);
    EXPECT_NE(out.find("   5     auto    0.5"), std::string::npos);
    EXPECT_NE(out.find("   6      ---    0.6"), std::string::npos);
    EXPECT_NE(out.find("   7             0.7"), std::string::npos);
    // Mark-up in a text cell is made up for by blanks: 13 visible characters per cell.
    EXPECT_NE(out.find("  F" + MK + "\\d" + MK + "r" + std::string(9, ' ') + "\n"),
              std::string::npos);
    expect_golden("table_sentinels.zaz", out);
}

// Three columns: row number, A and B (kN, one decimal).
struct SmallTable {
    std::vector<double> a = {1, -5, 3};
    std::vector<double> b = {2, 4, -1};
    std::vector<TableColumn> cols;
    SmallTable() {
        zaz_alloc_table_columns(3, &cols);
        cols[0].width = 3;
        for (int c = 1; c < 3; ++c) {
            cols[c].header2 = c == 1 ? "A" : "B";
            cols[c].kind = "kN";
            cols[c].width = 6;
            cols[c].decimals = 1;
        }
        cols[1].values = a.data();
        cols[2].values = b.data();
    }
    std::string write(int selector, int flags = 0, const int* enable = nullptr,
                      const int* rules = nullptr) {
        return capture([&](std::FILE* f) {
            ZazTabelle(f, 3, 3, cols.data(), enable, rules, selector, flags, nullptr, nullptr, 0,
                       nullptr);
        });
    }
};

std::string rows_of(const std::string& out) {
    std::size_t unit = out.find("kN");
    std::size_t start = out.find('\n', unit) + 1;
    return out.substr(start, out.find("#END_OF_TEXT") - start);
}

// The rows of a table of fixed widths, as written and as the cell formatter makes them (every
// cell at its column's width, unmarked).
std::string written_rows(const std::vector<TableColumn>& cols, int n) {
    return rows_of(capture([&](std::FILE* f) {
        ZazTabelle(f, static_cast<int>(cols.size()), n, cols.data(), nullptr, nullptr, 0,
                   TABLE_FIXED_WIDTHS, nullptr, nullptr, 0, nullptr);
    }));
}

std::string formatted_rows(const std::vector<TableColumn>& cols, int n) {
    std::string rows;
    for (int r = 0; r < n; ++r) {
        for (const TableColumn& c : cols)
            rows += zaz_format_table_cell(c, c.width, r, 0);
        rows += "\n";
    }
    return rows;
}

// count number columns ("kN", no header) of one width and decimals, all of the same values.
std::vector<TableColumn> number_columns(int count, int width, int decimals,
                                        const double* values) {
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(count, &cols);
    for (TableColumn& c : cols) {
        c.kind = "kN";
        c.header2 = "";
        c.width = width;
        c.decimals = decimals;
        c.values = values;
    }
    return cols;
}

TEST_F(TableTest, ColumnExtremesAreMarked) {
    SmallTable t;
    t.cols[1].underline_extreme = EXTREME_MAX;
    t.cols[2].bold_extreme = EXTREME_ABS_MIN;
    EXPECT_EQ(rows_of(t.write(0)), "   1    1.0    2.0\n"
                                   "   2   -5.0    4.0\n"
                                   "   3 " +
                                       MK + "u   3.0" + MK + "r " + MK + "b  -1.0" + MK + "r\n");
    t.cols[1].underline_extreme = EXTREME_ABS_BOTH; // |1| smallest, |-5| largest
    t.cols[2].bold_extreme = EXTREME_NONE;
    int bold_rows[3] = {0, 1, 0};
    t.cols[0].bold_rows = bold_rows;
    EXPECT_EQ(rows_of(t.write(0)), "   1 " + MK + "u   1.0" + MK + "r    2.0\n" + " " + MK +
                                       "b  2" + MK + "r " + MK + "u  -5.0" + MK +
                                       "r    4.0\n"
                                       "   3    3.0   -1.0\n");
}

TEST_F(TableTest, GoverningCellSelector) {
    SmallTable t;
    std::string plain = rows_of(t.write(0));
    EXPECT_EQ(rows_of(t.write(3)), plain); // a column number adds nothing
    // 999999: overall largest (4.0) and smallest (-5.0) bold; 9999: underlined.
    EXPECT_EQ(rows_of(t.write(999999)), "   1    1.0    2.0\n"
                                        "   2 " +
                                            MK + "b  -5.0" + MK + "r " + MK + "b   4.0" + MK +
                                            "r\n"
                                            "   3    3.0   -1.0\n");
    EXPECT_EQ(rows_of(t.write(9999)), "   1    1.0    2.0\n"
                                      "   2 " +
                                          MK + "u  -5.0" + MK + "r " + MK + "u   4.0" + MK +
                                          "r\n"
                                          "   3    3.0   -1.0\n");
    // 999 only the largest (bold), -999 only the smallest (bold), 7 the largest underlined.
    EXPECT_EQ(rows_of(t.write(999)), "   1    1.0    2.0\n"
                                     "   2   -5.0 " +
                                         MK + "b   4.0" + MK +
                                         "r\n"
                                         "   3    3.0   -1.0\n");
    EXPECT_EQ(rows_of(t.write(-999)), "   1    1.0    2.0\n"
                                      "   2 " +
                                          MK + "b  -5.0" + MK +
                                          "r    4.0\n"
                                          "   3    3.0   -1.0\n");
    t.cols[1].underline_extreme = EXTREME_MAX;
    t.cols[2].bold_extreme = EXTREME_MIN;
    expect_golden("table_extremes.zaz", t.write(999999));
    t.cols[1].underline_extreme = EXTREME_NONE;
    t.cols[2].bold_extreme = EXTREME_NONE;
    EXPECT_EQ(rows_of(t.write(7)), "   1    1.0    2.0\n"
                                   "   2   -5.0 " +
                                       MK + "u   4.0" + MK +
                                       "r\n"
                                       "   3    3.0   -1.0\n");
}

TEST_F(TableTest, RowChoiceOrderAndRules) {
    SmallTable t;
    int enable[3] = {1, 0, 1};
    int rules[3] = {1, 0, 1}; // no rule under the row written last
    EXPECT_EQ(rows_of(t.write(0, TABLE_REVERSE_ROWS, enable, rules)),
              "   3    3.0   -1.0 " + MK + "{" + MK + "L 0 -1 -1 1.000000 1.000000 }\n" +
                  "   1    1.0    2.0\n");
    t.a = {0.04, 1, 0};
    t.b = {0, 2, 0.04};
    EXPECT_EQ(rows_of(t.write(0, TABLE_SKIP_ZERO_ROWS)), "   2    1.0    2.0\n");
}

TEST_F(TableTest, KeyRowsKeepEndsExtremesTurningPointsAndSignChanges) {
    std::vector<double> v = {1, 2, 3, 2, 1, 0.5, -0.5, -1, -2};
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(2, &cols);
    cols[1].kind = "kNm";
    cols[1].decimals = 1;
    cols[1].values = v.data();
    std::string out = capture([&](std::FILE* f) {
        ZazTabelle(f, 2, 9, cols.data(), nullptr, nullptr, 0, TABLE_KEY_ROWS_ONLY, nullptr, nullptr,
                   0, nullptr);
    });
    std::size_t unit = out.find("kNm");
    std::string rows = out.substr(out.find('\n', unit) + 1);
    rows = rows.substr(0, rows.find("#END"));
    // First and last, maximum (row 3), turning point (row 3), sign change (rows 6, 7).
    EXPECT_EQ(rows, "    1  1.0\n    3  3.0\n    6  0.5\n    7 -0.5\n    9 -2.0\n");
    out = capture([&](std::FILE* f) {
        ZazTabelle(f, 2, 9, cols.data(), nullptr, nullptr, 0, TABLE_EXTREME_ROWS_ONLY, nullptr,
                   nullptr, 0, nullptr);
    });
    rows = out.substr(out.find('\n', out.find("kNm")) + 1);
    EXPECT_EQ(rows.substr(0, rows.find("#END")), "    3  3.0\n    9 -2.0\n");
}

TEST_F(TableTest, SumRowLeavesOutDashesAndShowsNotApplicable) {
    std::vector<double> n = {1.5, TableSentinel::NONE, 2.25};
    std::vector<double> m = {1, TableSentinel::NOT_APPLICABLE, 5};
    std::vector<double> k = {1, 2, 3};
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(4, &cols);
    cols[0].width = 3;
    for (int c = 1; c < 4; ++c) {
        cols[c].kind = "kN";
        cols[c].width = 6;
        cols[c].decimals = 2;
    }
    cols[1].values = n.data();
    cols[1].sum = 1;
    cols[1].factor = 2;
    cols[2].values = m.data();
    cols[2].sum = 1;
    cols[3].values = k.data();
    std::string out = capture([&](std::FILE* f) {
        ZazTabelle(f, 4, 3, cols.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    });
    // Sum of N x 2 without "---": 2 x (1.5 + 2.25) = 7.50; M holds "n.e."; the first column
    // without a sum (row numbers) carries 0xB2 at its last position.
    EXPECT_NE(out.find("\n   \xB2   7.50  n.e.         " + MK + "{" + MK +
                       "L 0 -1 -1 0.000000 0.000000 }\n#END_OF_TEXT\n"),
              std::string::npos);
    EXPECT_NE(out.find("   2    ---  n.e.    2.00\n"), std::string::npos);
    expect_golden("table_sum_row.zaz", out);
}

// The rows of a table write their numbers straight into the line; every row must read exactly
// as the cells the general cell formatter gives, marks, dashes, sentinels and rounding included.
// The rows are written straight into blocks of the file; every cell must be what the cell
// formatter gives. 1000 rows span more than one block.
TEST_F(TableTest, RowsMatchTheCellFormatter) {
    std::vector<double> forces, areas;
    std::vector<int> bold;
    // Text rows of 1200 characters: mark-up, a cut through a mark-up pair, an over-long text.
    const std::vector<std::string> notes = {"",
                                            "kurz",
                                            "F\xCE\\d\xCEr",
                                            "abcdef\xCEx",
                                            "zu lang f\x81r das Feld",
                                            std::string(1100, 'x')};
    std::vector<std::string> note_rows;
    for (int i = 0; i < 1000; ++i) {
        const double edge[] = {0.125,
                               2.675,
                               -0.0004,
                               -0.005,
                               1e15,
                               0.0,
                               -0.0,
                               99.995,
                               TableSentinel::NONE,
                               TableSentinel::NOT_APPLICABLE};
        forces.push_back(i < 10 ? edge[i] : (i * 7919 % 2003 - 1000) * 0.0125 + i * 1e-9);
        areas.push_back(i % 5 == 0 ? 0.0 : (i % 3 - 1) * i * 0.0005);
        bold.push_back(i % 4 == 1);
        note_rows.push_back(notes[static_cast<std::size_t>(i) % notes.size()]);
    }
    const std::vector<char> texts = text_rows(note_rows, 1200);
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(4, &cols);
    cols[0].width = 4;
    cols[0].header2 = "";
    cols[1].kind = "kN";
    cols[1].header2 = "";
    cols[1].width = 20;
    cols[1].decimals = 2;
    cols[1].factor = 2.0;
    cols[1].values = forces.data();
    cols[1].bold_rows = bold.data();
    cols[2].kind = "cm\xCE/2";
    cols[2].header2 = "";
    cols[2].width = 9;
    cols[2].decimals = 3;
    cols[2].values = areas.data();
    cols[3].kind = "TXT";
    cols[3].header2 = "";
    cols[3].width = 8;
    cols[3].decimals = 1200;
    cols[3].values = texts.data();
    const int n = static_cast<int>(forces.size());
    std::string out = capture([&](std::FILE* f) {
        ZazTabelle(f, 4, n, cols.data(), nullptr, nullptr, 0, TABLE_FIXED_WIDTHS, nullptr, nullptr,
                   0, nullptr);
    });
    std::string expected;
    for (int r = 0; r < n; ++r)
        expected += zaz_format_table_cell(cols[0], 4, r, 0) +
                    zaz_format_table_cell(cols[1], 20, r, bold[r] ? 2 : 0) +
                    zaz_format_table_cell(cols[2], 9, r, 0) +
                    zaz_format_table_cell(cols[3], 8, r, 0) + "\n";
    EXPECT_EQ(rows_of(out), expected);
    // The text cells as a reader sees them: a mark-up pair is made up for by two blanks, a pair cut
    // in half loses its escape byte, an over-long text shows as "?????".
    EXPECT_NE(expected.find("  F\xCE\\d\xCEr     \n"), std::string::npos);
    EXPECT_NE(expected.find("  abcdef \n"), std::string::npos);
    EXPECT_NE(expected.find("  ?????  \n"), std::string::npos);
}

// The numbers of a column wherever the caller keeps them: one after the other, every other double
// of an array of pairs, and at an address that is no multiple of 8. Narrow fields hold numbers
// wider than themselves. Each cell is " " and printf's text right-aligned in the field (without
// the sign of a number that rounds to zero).
TEST_F(TableTest, NumbersFromEveryLayoutOfTheValues) {
    struct Pair {
        double unused, value;
    };
    const std::vector<double> numbers = {0.0,    -0.0,    -0.004,  9.994,   9.996,
                                         -9.996, 99.99,   123.4,   -1234.5, 0.125,
                                         2.675,  9.99994, -9.99996, 12345678.9};
    const int n = static_cast<int>(numbers.size());
    std::vector<Pair> pairs;
    std::vector<unsigned char> bytes(numbers.size() * sizeof(double) + 1);
    for (std::size_t r = 0; r < numbers.size(); ++r) {
        pairs.push_back({-1.0, numbers[r] * 3});
        std::memcpy(bytes.data() + 1 + r * sizeof(double), &numbers[r], sizeof(double));
    }
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(6, &cols);
    // The last two: four decimals in a field that -10.0000 overflows, and a field wider than
    // the short path writes.
    const int widths[] = {5, 4, 9, 3, 7, 18};
    const int decimals[] = {2, 1, 3, 0, 4, 2};
    for (int c = 0; c < 6; ++c) {
        cols[c].kind = "kN";
        cols[c].header2 = "";
        cols[c].width = widths[c];
        cols[c].decimals = decimals[c];
    }
    cols[0].values = numbers.data();
    cols[1].values = &pairs[0].value;
    cols[1].stride = sizeof(Pair);
    cols[2].values = bytes.data() + 1;
    cols[3].values = numbers.data();
    cols[3].factor = -10.0;
    cols[4].values = numbers.data();
    cols[5].values = numbers.data();
    const std::string out = capture([&](std::FILE* f) {
        ZazTabelle(f, 6, n, cols.data(), nullptr, nullptr, 0, TABLE_FIXED_WIDTHS, nullptr, nullptr,
                   0, nullptr);
    });
    auto cell = [](double v, int d, int width) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", d, v);
        std::string s = text;
        if (s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
        if (static_cast<int>(s.size()) < width)
            s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
        return " " + s;
    };
    std::string expected;
    for (std::size_t r = 0; r < numbers.size(); ++r)
        expected += cell(numbers[r], 2, 5) + cell(numbers[r] * 3, 1, 4) + cell(numbers[r], 3, 9) +
                    cell(numbers[r] * -10.0, 0, 3) + cell(numbers[r], 4, 7) +
                    cell(numbers[r], 2, 18) + "\n";
    EXPECT_EQ(rows_of(out), expected);
}

// Neighbouring cells of a column mostly print alike, and the row loop takes a field that repeats
// from the cell above: runs of equal digits broken by a sign, a zero whose sign is dropped, a tie
// and a number too wide for the field between two equal ones, in plain and bold columns with 2, 4
// and 0 decimals. Each cell is printf's text as in the test above, whatever the cell above held.
TEST_F(TableTest, RepeatedDigitsInAColumn) {
    const std::vector<double> numbers = {1.234,  1.2341,  -1.234, -1.2341, 1.234,  0.001,
                                         -0.001, 0.0,     -0.0,   0.125,   0.125,  1e9,
                                         1.234,  -1.2339, 12.5,   12.5,    -12.5,  -12.5001,
                                         // the last two decimals change, the rest stays or not
                                         12.99,  13.0,    13.01,  13.5,    0.05,   -0.001,
                                         -0.05,  0.004,   99.99,  100.01,  -100.02, 100.03};
    const int n = static_cast<int>(numbers.size());
    std::vector<int> bold(numbers.size(), 0);
    bold[2] = bold[3] = 1;
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(4, &cols);
    const int widths[] = {8, 9, 6, 8};
    const int decimals[] = {2, 4, 0, 2};
    for (int c = 0; c < 4; ++c) {
        cols[c].kind = "kN";
        cols[c].header2 = "";
        cols[c].width = widths[c];
        cols[c].decimals = decimals[c];
        cols[c].values = numbers.data();
    }
    cols[3].bold_rows = bold.data();
    const std::string out = capture([&](std::FILE* f) {
        ZazTabelle(f, 4, n, cols.data(), nullptr, nullptr, 0, TABLE_FIXED_WIDTHS, nullptr, nullptr,
                   0, nullptr);
    });
    auto cell = [](double v, int d, int width) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", d, v);
        std::string s = text;
        if (s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
        if (static_cast<int>(s.size()) < width)
            s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
        return s;
    };
    std::string expected;
    for (std::size_t r = 0; r < numbers.size(); ++r) {
        const std::string last = cell(numbers[r], 2, 8);
        expected += " " + cell(numbers[r], 2, 8) + " " + cell(numbers[r], 4, 9) + " " +
                    cell(numbers[r], 0, 6) + " " +
                    (bold[r] ? MK + "b" + last + MK + "r" : last) + "\n";
    }
    EXPECT_EQ(rows_of(out), expected);
    // The table's own view: the same text as the cell function gives for every cell.
    std::string cells;
    for (int r = 0; r < n; ++r)
        cells += zaz_format_table_cell(cols[0], 8, r, 0) + zaz_format_table_cell(cols[1], 9, r, 0) +
                 zaz_format_table_cell(cols[2], 6, r, 0) +
                 zaz_format_table_cell(cols[3], 8, r, bold[r] ? 2 : 0) + "\n";
    EXPECT_EQ(rows_of(out), cells);
}

TEST_F(TableTest, RepeatedTextsInAColumn) {
    // Rows of 16 characters in a field of 7 (6 characters of text): texts equal up to the room
    // but not beyond, shorter and longer neighbours, empty texts and texts with mark-up (whose
    // hidden characters are made up with blanks) between runs of equal texts.
    const char* texts[] = {"Gl.(k)",  "Gl.(k)", "Gl.(k)X", "Gl.(k)Y", "Gl.(j)", "ab",
                           "ab",      "a",      "abc",     "",        "",       "a\xCE\\bc",
                           "a\xCE\\bc", "a\xCE\\bd", "Gl.(k)", "Gl.(k)",  "Gl.(",  "Gl.(k)",
                           // the last character of the room differs, then the one past it
                           "Gl.(k]",  "Gl.(k)", "Gl.(k)Z"};
    const int n = static_cast<int>(std::size(texts));
    std::vector<char> rows(static_cast<std::size_t>(n) * 16, '\0');
    for (int r = 0; r < n; ++r)
        std::strncpy(&rows[static_cast<std::size_t>(r) * 16], texts[r], 15);
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(1, &cols);
    cols[0].kind = "TXT/kN";
    cols[0].header2 = "";
    cols[0].width = 7;
    cols[0].decimals = 16;
    cols[0].values = rows.data();
    const std::string cells = formatted_rows(cols, n);
    EXPECT_EQ(written_rows(cols, n), cells);
    // Cut at the room; blanks for the two hidden characters of the mark-up.
    EXPECT_EQ(cells.substr(0, 3 * 9), "  Gl.(k)\n  Gl.(k)\n  Gl.(k)\n");
    EXPECT_EQ(zaz_format_table_cell(cols[0], 7, 11, 0), "  a\xCE\\bc   ");
    EXPECT_EQ(zaz_format_table_cell(cols[0], 7, 7, 0), "  a     ");

    // The same texts between other cells: a number before them, and beside them a field of 4
    // (3 characters of text, so "Gl.(k)" and "Gl.(j)" are alike there).
    const std::vector<double> numbers = [&] {
        std::vector<double> v;
        for (int r = 0; r < n; ++r)
            v.push_back(r % 3 == 0 ? 1.25 : -0.5 * r);
        return v;
    }();
    std::vector<TableColumn> three;
    zaz_alloc_table_columns(3, &three);
    three[0].kind = "kN";
    three[0].header2 = "";
    three[0].width = 7;
    three[0].decimals = 2;
    three[0].values = numbers.data();
    three[1] = cols[0];
    three[2] = cols[0];
    three[2].width = 4;
    const std::string rows_beside = formatted_rows(three, n);
    EXPECT_EQ(written_rows(three, n), rows_beside);
    EXPECT_EQ(rows_beside.substr(0, 2 * 22), "    1.25  Gl.(k)  Gl.\n   -0.50  Gl.(k)  Gl.\n");
}

TEST_F(TableTest, EveryTableHasTheHeadOfItsOwnColumns) {
    // Tables in turn that differ in one thing that shapes the widths or the head of the block
    // (a header, a width, the decimals, a separator, a unit, the unit line, a joined header):
    // each prints as it does after a fresh start, whichever table came before it.
    const std::vector<double> a = {1.25, -2.5}, b = {3.0, 4.5};
    auto write = [&](int variant) {
        std::vector<TableColumn> cols;
        zaz_alloc_table_columns(3, &cols);
        cols[0].width = 3;
        cols[1].header1 = "Kr\x84"
                          "fte";
        cols[1].header2 = "N";
        cols[1].kind = "kN";
        cols[1].width = 6;
        cols[1].decimals = 2;
        cols[1].values = a.data();
        cols[2].header1 = "=";
        cols[2].header2 = "V";
        cols[2].kind = "kN";
        cols[2].width = 6;
        cols[2].decimals = 1;
        cols[2].values = b.data();
        int flags = 0;
        switch (variant) {
        case 1: cols[1].header2 = "Normalkraft"; break;
        case 2: cols[2].width = 9; break;
        case 3: cols[1].decimals = 3; break;
        case 4: cols[0].separator = 0; break;
        case 5: cols[2].kind = "kNm"; break;
        case 6: flags = TABLE_NO_UNIT_LINE; break;
        case 7: cols[2].header1 = "Q"; break;
        default: break;
        }
        return capture([&](std::FILE* f) {
            ZazTabelle(f, 3, 2, cols.data(), nullptr, nullptr, 0, flags, nullptr, nullptr, 0,
                       nullptr);
        });
    };
    std::vector<std::string> fresh;
    for (int v = 0; v < 8; ++v) {
        test_support::reset_all_state();
        fresh.push_back(write(v));
        if (v > 0) {
            EXPECT_NE(fresh[static_cast<std::size_t>(v)], fresh[0]) << "variant " << v;
        }
    }
    test_support::reset_all_state();
    for (int v : {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 7, 0, 0, 2, 2})
        EXPECT_EQ(write(v), fresh[static_cast<std::size_t>(v)]) << "variant " << v;
}

TEST_F(TableTest, SeparatorLineAndWidthRules) {
    std::vector<double> v = {0.0};
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(3, &cols);
    for (TableColumn& c : cols) {
        c.header2 = "Fall";
        c.kind = "cm\xCE/2";
        c.width = 4;
        c.decimals = 2;
        c.values = v.data();
    }
    // One column, one row: no separator line; zero in a cm² column prints "-".
    std::string out = capture([&](std::FILE* f) {
        ZazTabelle(f, 1, 1, cols.data(), nullptr, nullptr, 0, TABLE_KEEP_Y_POSITION, nullptr,
                   nullptr, 0, nullptr);
    });
    EXPECT_EQ(out, "#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 0\n " + MK + "rFall \n  " + MK + "rcm" + MK +
                       "/2 \n   - \n#END_OF_TEXT\n");
    // "Fall" makes later columns 5 wide, the first stays 4; no separators: an empty line.
    cols[1].separator = 0;
    out = capture([&](std::FILE* f) {
        ZazTabelle(f, 3, 1, cols.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    });
    EXPECT_NE(out.find(" 1 1 -1 -1 1\n 5.000000\n"), std::string::npos);
    cols[0].separator = 0;
    out = capture([&](std::FILE* f) {
        ZazTabelle(f, 3, 1, cols.data(), nullptr, nullptr, 0, TABLE_NO_UNIT_LINE, nullptr, nullptr,
                   0, nullptr);
    });
    EXPECT_NE(out.find(" 1 0 -1 -1 0\n\n"), std::string::npos);
    EXPECT_NE(out.find("   -    -     -  \n"), std::string::npos);
}

TEST_F(TableTest, LongTablesKeepPageFlags0x280) {
    std::vector<double> v(150, 1.0);
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(2, &cols);
    cols[1].kind = "kN";
    cols[1].values = v.data();
    std::string out = capture([&](std::FILE* f) {
        ZazTabelle(f, 2, 150, cols.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    });
    EXPECT_EQ(out.rfind("#ZAZ_FLAGS", 0), 0u);
    EXPECT_EQ(out.find("#ZAZ_FLAGS 0x280\n#ZAZ_YPOS 1 0.1\n#SHOWTABLE\n"), 0u);
    EXPECT_EQ(out.find("0x380"), std::string::npos);
    EXPECT_NE(out.find("\n  150    1\n#END_OF_TEXT\n#ZAZ_YPOS 1 -0.4\n"), std::string::npos);
    expect_golden("table_150_rows.zaz", out);
    // With the 640 option the flags go back to 0x380 after the table.
    out = capture([&](std::FILE* f) {
        ZazTabelle(f, 2, 3, cols.data(), nullptr, nullptr, 0, TABLE_PAGE_FLAGS_640, nullptr,
                   nullptr, 0, nullptr);
    });
    EXPECT_EQ(out.find("#ZAZ_FLAGS 0x280\n"), 0u);
    EXPECT_NE(out.find("#ZAZ_YPOS 1 -0.4\n#ZAZ_FLAGS 0x380\n"), std::string::npos);
    out = capture([&](std::FILE* f) {
        ZazTabelle(f, 2, 150, cols.data(), nullptr, nullptr, 0, TABLE_PAGE_FLAGS_896, nullptr,
                   nullptr, 0, nullptr);
    });
    EXPECT_EQ(out.find("#ZAZ_FLAGS 0x380\n#ZAZ_YPOS"), 0u);
}

TEST_F(TableTest, CaptionsNotesAndExtraLayoutLine) {
    std::vector<double> v = {2};
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(2, &cols);
    cols[1].kind = "kN";
    cols[1].values = v.data();
    int counts[3] = {1, 0, 1};
    const char* captions[2] = {"Titel", "Bemerkung"};
    const char* notes[1] = {"Hinweis 50%% %s"};
    std::string out = capture([&](std::FILE* f) {
        ZazTabelle(f, 2, 1, cols.data(), nullptr, nullptr, 0, TABLE_EXTRA_LAYOUT_LINE, counts,
                   captions, 1, notes);
    });
    EXPECT_EQ(out.find("#ZAZ_YPOS 1 0.1\n#SHOWTABLE\n 1 0 1\n Titel\n Bemerkung\n"
                       " 1 1 -1 -1 1 0 0 0 0 0 0 0 2\n 5.000000\n"),
              0u);
    EXPECT_NE(out.find("#END_OF_TEXT\n#ZAZ_YPOS 1 -0.4\n#ZAZ_RESERVE 0.286\n#ZAZ_YPOS 1 -0.19\n"
                       "\n#SHOWPARA\n0x0\n3\n-1\n Hinweis 50% %s\n#END_OF_TEXT\n0x0\n-1\n"
                       "#ZAZ_YPOS 1 0.19\n"),
              std::string::npos);
}

TEST_F(TableTest, FootnoteMarksInCells) {
    EXPECT_EQ(zaz_register_footnote(7, "1)", "nach Zulassung"), 1);
    EXPECT_EQ(zaz_register_footnote(7, "2)", "doppelt"), 0);
    EXPECT_EQ(zaz_register_footnote(8, "1)", "doppelt"), 0);
    std::vector<double> v = {2.5, 3};
    int keys[2] = {7, 0};
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(2, &cols);
    cols[1].kind = "kN";
    cols[1].decimals = 1;
    cols[1].width = 6;
    cols[1].values = v.data();
    cols[1].footnote_keys = keys;
    std::string out = capture([&](std::FILE* f) {
        ZazTabelle(f, 2, 2, cols.data(), nullptr, nullptr, 0, TABLE_KEEP_Y_POSITION, nullptr,
                   nullptr, 0, nullptr);
    });
    // Width 6 + 2 for the mark; the number gives up two leading characters for it.
    EXPECT_NE(
        out.find("    1    2.5" + MK + "/1)" + MK + "r\n    2    3.0" + MK + "/" + MK + "r  \n"),
        std::string::npos);
    EXPECT_NE(out.find("#ZAZ_RESERVE 0.286\n#ZAZ_YPOS 1 -0.114\n\n#SHOWPARA\n0x0\n3\n-1\n " + MK +
                       "/1)" + MK + "r nach Zulassung\n"),
              std::string::npos);
    zaz_clear_footnotes();
    EXPECT_EQ(zaz_footnote_count(), 0);
}

TEST_F(TableTest, ExtremeRowSkipsSentinelsAndKeepsTheFirstOfEqualValues) {
    double v[] = {
        TableSentinel::NOT_APPLICABLE, 3, -7, 3, TableSentinel::AUTOMATIC, -7, TableSentinel::NONE};
    int all[7] = {1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(zaz_extreme_row(0, 7, v, all), 1);
    EXPECT_EQ(zaz_extreme_row(1, 7, v, all), 2);
    EXPECT_EQ(zaz_extreme_row(2, 7, v, all), 2);
    EXPECT_EQ(zaz_extreme_row(3, 7, v, all), 1);
    int none[7] = {1, 0, 0, 0, 1, 0, 1};
    EXPECT_EQ(zaz_extreme_row(0, 7, v, none), -1);
    EXPECT_EQ(zaz_extreme_row(0, 0, v, all), -1);
    // Without a selection every row counts. A skipped value is never taken, also where it is
    // the first or the largest; NaN neither; "∞" (1e100) is a value like any other.
    struct Case {
        std::vector<double> values;
        int mode, row;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {{nan, 2, TableSentinel::AUTOMATIC, 5, TableSentinel::NOT_APPLICABLE, 5}, 0, 3},
        {{TableSentinel::NONE, 4, TableSentinel::BLANK, -1, nan, -1}, 1, 3},
        {{TableSentinel::BLANK, -6, TableSentinel::NONE, 6, TableSentinel::AUTOMATIC}, 2, 1},
        {{TableSentinel::NOT_APPLICABLE, 0.5, nan, -0.5, TableSentinel::NONE}, 3, 1},
        {{3, TableSentinel::INFINITE, 4}, 0, 1},
        {{3, TableSentinel::MINUS_INFINITE, -4}, 1, 1},
        {{TableSentinel::NONE, nan, 7, 8}, 9, 2}, // the first value that counts
        {{nan, TableSentinel::BLANK}, 0, -1},
    };
    for (const Case& c : cases) {
        const int rows = static_cast<int>(c.values.size());
        const std::vector<int> every(c.values.size(), 1);
        EXPECT_EQ(zaz_extreme_row(c.mode, rows, c.values.data(), nullptr), c.row) << c.mode;
        EXPECT_EQ(zaz_extreme_row(c.mode, rows, c.values.data(), every.data()), c.row) << c.mode;
    }
    // Longer columns of few distinct values (ties, sentinels, NaN, "∞" anywhere): the first row of
    // the largest value that counts, with and without a selection.
    const double pool[] = {1.0, 2.0, 2.0, -3.0, 0.0, -0.0, nan, TableSentinel::INFINITE,
                           TableSentinel::NOT_APPLICABLE, TableSentinel::AUTOMATIC,
                           TableSentinel::NONE, TableSentinel::BLANK, 1e99, -1e300};
    unsigned seed = 26;
    for (int trial = 0; trial < 400; ++trial) {
        const int rows = trial % 41;
        std::vector<double> values;
        for (int r = 0; r < rows; ++r) {
            seed = seed * 1103515245u + 12345u;
            // Mostly small numbers, with the odd sentinel or large value late in the column.
            const unsigned pick = (seed >> 16) % (trial % 3 == 0 ? 14u : 6u);
            values.push_back(pool[pick] + (pick < 6 ? 0.001 * ((seed >> 8) % 3) : 0.0));
        }
        int expected = -1;
        for (int r = 0; r < rows; ++r) {
            const double v = values[static_cast<std::size_t>(r)];
            const bool skipped = std::isnan(v) || v == TableSentinel::NOT_APPLICABLE ||
                                 v == TableSentinel::AUTOMATIC || v == TableSentinel::NONE ||
                                 v == TableSentinel::BLANK;
            if (!skipped && (expected < 0 || v > values[static_cast<std::size_t>(expected)]))
                expected = r;
        }
        const std::vector<int> every(values.size(), 1);
        EXPECT_EQ(zaz_extreme_row(0, rows, values.data(), nullptr), expected) << trial;
        EXPECT_EQ(zaz_extreme_row(0, rows, values.data(), every.data()), expected) << trial;
        // About half of the rows selected: the first row of the largest selected value, which a
        // larger value in a row left out does not change.
        std::vector<int> some(values.size(), 0);
        int chosen = -1;
        for (int r = 0; r < rows; ++r) {
            seed = seed * 1103515245u + 12345u;
            some[static_cast<std::size_t>(r)] = (seed >> 16) % 2 == 0 ? 1 : 0;
            const double v = values[static_cast<std::size_t>(r)];
            const bool skipped = std::isnan(v) || v == TableSentinel::NOT_APPLICABLE ||
                                 v == TableSentinel::AUTOMATIC || v == TableSentinel::NONE ||
                                 v == TableSentinel::BLANK;
            if (some[static_cast<std::size_t>(r)] && !skipped &&
                (chosen < 0 || v > values[static_cast<std::size_t>(chosen)]))
                chosen = r;
        }
        EXPECT_EQ(zaz_extreme_row(0, rows, values.data(), some.data()), chosen) << trial;
    }
    // Rising and falling columns (a new largest value in every row, or only in the first) of
    // every length around the groups of four rows, with a value that does not count in each
    // place: the first row of the largest value.
    for (int rows = 0; rows <= 13; ++rows) {
        for (int gap = -1; gap < rows; ++gap) {
            for (const double slope : {1.0, -1.0}) {
                std::vector<double> values;
                int expected = -1;
                for (int r = 0; r < rows; ++r) {
                    const double v = r == gap ? (r % 2 ? nan : TableSentinel::NOT_APPLICABLE)
                                              : slope * r;
                    values.push_back(v);
                    if (r != gap && (expected < 0 || v > values[static_cast<std::size_t>(expected)]))
                        expected = r;
                }
                EXPECT_EQ(zaz_extreme_row(0, rows, values.data(), nullptr), expected)
                    << rows << " " << gap << " " << slope;
                // The row at the gap left out instead: its value counts no more.
                std::vector<int> left_out(values.size(), 1);
                int selected_best = -1;
                for (int r = 0; r < rows; ++r) {
                    if (r == gap) {
                        left_out[static_cast<std::size_t>(r)] = 0;
                        continue;
                    }
                    const double v = slope * r;
                    if (selected_best < 0 || v > values[static_cast<std::size_t>(selected_best)])
                        selected_best = r;
                }
                if (gap >= 0) values[static_cast<std::size_t>(gap)] = slope * (rows + 10);
                EXPECT_EQ(zaz_extreme_row(0, rows, values.data(), left_out.data()), selected_best)
                    << rows << " " << gap << " " << slope << ", the gap left out";
            }
        }
    }
    EXPECT_STREQ(zaz_sentinel_text(1e100), " \xEC  ");
    EXPECT_STREQ(zaz_sentinel_text(-3e100), "    ");
    EXPECT_EQ(zaz_sentinel_text(5.0), nullptr);
}

TEST_F(TableTest, NothingForNoFileOrNoRowsAndAStopForTooFewColumns) {
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(1, &cols);
    EXPECT_EQ(capture([&](std::FILE* f) {
                  ZazTabelle(f, 1, 0, cols.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, 0,
                             nullptr);
              }),
              "");
    ZazTabelle(nullptr, 1, 1, cols.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    std::vector<TableColumn> more(2);
    EXPECT_EXIT(capture([&](std::FILE* f) {
                    ZazTabelle(f, 2, 1, more.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, 0,
                               nullptr);
                }),
                ::testing::ExitedWithCode(0), "zu wenig Spalten allociert");
}

TEST_F(TableTest, HeaderTextsPlaceAndJoin) {
    std::vector<double> v = {1};
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(3, &cols);
    cols[0].header1 = "Ab";
    cols[0].header2 = "+r";
    cols[0].width = 5;
    cols[1].header1 = "=";
    cols[1].header2 = "-l";
    cols[1].width = 5;
    cols[2].header2 = "c";
    cols[2].width = 5;
    for (TableColumn& c : cols) {
        c.kind = "TXT";
        c.values = "";
        c.decimals = 0;
    }
    std::string out = capture([&](std::FILE* f) {
        ZazTabelle(f, 3, 1, cols.data(), nullptr, nullptr, 0, TABLE_KEEP_Y_POSITION, nullptr,
                   nullptr, 0, nullptr);
    });
    // "Ab" centred over 5 + 5 + 1 = 11: lead (11 - 2) / 2 = 4.5 -> 5; the empty text of the
    // third column lead 3; "+r" right-aligned in 6, "-l" after one blank, "c" centred (lead 2).
    EXPECT_NE(out.find(" 2 1 -1 -1 2\n 6.000000 12.000000\n"
                       "      " +
                       MK + "rAb     " + "   " + MK +
                       "r   \n"
                       "      " +
                       MK + "rr " + MK + "rl      " + MK + "rc   \n"),
              std::string::npos);
}

// Runs of values that print alike, as the forces of neighbouring fasteners do: each cell is the
// cell formatter's, whether its value lies between two earlier values of the same digits, on a
// tie of the rounding, across zero, or comes after a sentinel, NaN or a number too wide for its
// field; with factors that turn the sign or scale the value.
TEST_F(TableTest, RunsOfAlikeValuesPrintAsTheirOwnCells) {
    std::vector<double> values;
    double v = -0.02;
    unsigned seed = 12345;
    const double steps[] = {0.0, 1e-4, -1e-4, 3e-4, -2e-3, 2.5e-3, 1e-2, -1e-2, 1e-12, -1e-12};
    const double edge_values[] = {0.125,
                                  0.375,
                                  -0.125,
                                  2.5,
                                  -2.5,
                                  0.5,
                                  -0.0,
                                  0.0,
                                  0.005,
                                  -0.005,
                                  TableSentinel::NONE,
                                  TableSentinel::INFINITE,
                                  TableSentinel::BLANK,
                                  std::nan(""),
                                  1e7,
                                  -1e7,
                                  1e300};
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned pick = (seed >> 16) % 64;
        if (pick < std::size(steps)) {
            v += steps[pick];
        } else if (pick < std::size(steps) + std::size(edge_values)) {
            values.push_back(edge_values[pick - std::size(steps)]);
            continue;
        } else if (pick == 63) {
            v = -v * 37.0; // a jump, across zero
        }
        values.push_back(v);
    }
    const int n = static_cast<int>(values.size());
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(6, &cols);
    const int widths[] = {8, 9, 6, 8, 8, 10};
    const int decimals[] = {2, 4, 0, 2, 2, 4};
    const double factors[] = {1.0, 1.0, 1.0, -1.0, 0.5, 1000.0};
    for (int c = 0; c < 6; ++c) {
        cols[c].kind = "kN";
        cols[c].header2 = "";
        cols[c].width = widths[c];
        cols[c].decimals = decimals[c];
        cols[c].factor = factors[c];
        cols[c].values = values.data();
    }
    const std::string out = capture([&](std::FILE* f) {
        ZazTabelle(f, 6, n, cols.data(), nullptr, nullptr, 0, TABLE_FIXED_WIDTHS, nullptr, nullptr,
                   0, nullptr);
    });
    std::string expected;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < 6; ++c)
            expected += zaz_format_table_cell(cols[c], widths[c], r, 0);
        expected += "\n";
    }
    EXPECT_EQ(rows_of(out), expected);
    // By hand, in a field of 6 with 2 decimals: 0.123 and -0.0058 lie between two values of their
    // digits; 0.125 is a tie (to even); -0.004 to 0.004 print without a sign.
    const std::vector<double> run = {0.121, 0.1249, 0.123, 0.1251, 0.125,   -0.004,
                                     0.004, -0.0,   0.001, -0.006, -0.0061, -0.0058};
    std::vector<TableColumn> one;
    zaz_alloc_table_columns(1, &one);
    one[0].kind = "kN";
    one[0].header2 = "";
    one[0].width = 6;
    one[0].decimals = 2;
    one[0].values = run.data();
    const std::string by_hand = capture([&](std::FILE* f) {
        ZazTabelle(f, 1, static_cast<int>(run.size()), one.data(), nullptr, nullptr, 0,
                   TABLE_FIXED_WIDTHS, nullptr, nullptr, 0, nullptr);
    });
    EXPECT_EQ(rows_of(by_hand), "   0.12\n   0.12\n   0.12\n   0.13\n   0.12\n   0.00\n"
                                "   0.00\n   0.00\n   0.00\n  -0.01\n  -0.01\n  -0.01\n");
}

// Columns with underlined or bold cells and columns whose zeros print as a dash write their
// runs of alike values as every other column does: the marks around the field, a sign-less zero
// field where the run spans zero, and a dash for a zero inside such a run.
TEST_F(TableTest, MarkedColumnsAndDashesInRunsOfAlikeValues) {
    std::vector<double> values, areas;
    std::vector<int> bold;
    for (int i = 0; i < 600; ++i) {
        const double step[] = {0.001, -0.001, 0.0, 0.004, -0.003};
        values.push_back(0.2 + 0.001 * (i % 7) + (i % 50 == 0 ? 0.5 : 0.0));
        // -0.001 .. 0.001 give "0.00" on both sides of zero; 0.0 and 1e-9 are dashes.
        const double zeros[] = {-0.001, 0.001, 0.0, 1e-9, -0.004, 0.0049, -1e-9};
        areas.push_back(i % 3 == 0 ? zeros[i % 7] : step[i % 5] * (i % 4));
        bold.push_back(i % 11 == 3);
    }
    values[417] = 0.9; // the largest: underlined
    const int n = static_cast<int>(values.size());
    std::vector<TableColumn> cols = number_columns(3, 7, 2, values.data());
    cols[0].underline_extreme = EXTREME_MAX;
    cols[1].bold_rows = bold.data();
    cols[2].kind = "cm\xCE/2";
    cols[2].values = areas.data();
    std::string expected;
    for (int r = 0; r < n; ++r)
        expected += zaz_format_table_cell(cols[0], 7, r, r == 417 ? 1 : 0) +
                    zaz_format_table_cell(cols[1], 7, r, bold[r] ? 2 : 0) +
                    zaz_format_table_cell(cols[2], 7, r, 0) + "\n";
    const std::string rows = written_rows(cols, n);
    EXPECT_EQ(rows, expected);
    // By hand: the area column's rows 0 and 1 are -0.001 (no sign), row 5 is 0.001 (its run now
    // spans zero) and row 6 is -1e-9 inside that run: a dash.
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = rows.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(rows.substr(at, end - at));
    ASSERT_EQ(lines.size(), values.size());
    EXPECT_EQ(lines[0], "    0.70    0.70    0.00");
    EXPECT_EQ(lines[3], "    0.20 " + MK + "b   0.20" + MK + "r    -   ");
    EXPECT_EQ(lines[5].substr(16), "    0.00");
    EXPECT_EQ(lines[6], "    0.21    0.21    -   ");
    EXPECT_EQ(lines[417].substr(0, 12), " " + MK + "u   0.90" + MK + "r");
}

// A row without a mark in any of its cells writes a marked column's numbers as plain ones, so
// every mark must be known for its row: extremes underlined and bold, rows bold by the caller in
// the row-number column, governing cells. The marked rows lie among long runs of alike values,
// and their other cells (unmarked, of marked columns) take those runs too; in both orders.
TEST_F(TableTest, MarksOfAFewRowsAmongPlainRows) {
    const int n = 300;
    std::vector<double> a, b;
    std::vector<int> bold(n, 0);
    for (int i = 0; i < n; ++i) {
        a.push_back(0.2 + 0.001 * (i % 3));
        b.push_back(15.0 + 0.001 * (i % 4));
    }
    a[200] = 0.9;  // underlined: the largest of its column
    a[77] = -0.9;  // bold: the smallest of its column
    b[123] = 30.0; // governing: the largest of the table
    b[45] = -30.0; // governing: the smallest of the table
    bold[9] = bold[200] = bold[299] = 1;
    std::vector<TableColumn> cols = number_columns(3, 7, 2, a.data());
    cols[0].kind = "ZZ";
    cols[0].width = 4;
    cols[0].decimals = 0;
    cols[0].values = nullptr;
    cols[0].bold_rows = bold.data();
    cols[1].underline_extreme = EXTREME_MAX;
    cols[1].bold_extreme = EXTREME_MIN;
    cols[2].width = 8;
    cols[2].values = b.data();
    for (const int flags : {0, static_cast<int>(TABLE_REVERSE_ROWS)}) {
        const std::string rows = rows_of(capture([&](std::FILE* f) {
            ZazTabelle(f, 3, n, cols.data(), nullptr, nullptr, 9999, TABLE_FIXED_WIDTHS | flags,
                       nullptr, nullptr, 0, nullptr);
        }));
        std::string expected;
        for (int i = 0; i < n; ++i) {
            const int r = flags ? n - 1 - i : i;
            expected += zaz_format_table_cell(cols[0], 4, r, bold[r] ? 2 : 0) +
                        zaz_format_table_cell(cols[1], 7, r, r == 200 ? 1 : r == 77 ? 2 : 0) +
                        zaz_format_table_cell(cols[2], 8, r, r == 123 || r == 45 ? 1 : 0) + "\n";
        }
        EXPECT_EQ(rows, expected) << "flags " << flags;
        EXPECT_NE(rows.find(" " + MK + "u  -30.00" + MK + "r\n"), std::string::npos);
    }
}

// A digit that comes back from outside its column's range widens the range to every value of its
// digits: walked across the halves between the digits of 0, 2 and 4 decimals, on both signs,
// with exact ties (0.5, 0.125, 0.03125, ...: to the even digit) and their neighbouring doubles.
// Each probe follows a value of the digits above (or below) the half and one near the half on the
// same side, so that it meets the widened range; a range one double too wide shows as a cell.
TEST_F(TableTest, RunsOfAlikeValuesReachTheHalvesOfTheirDigits) {
    const auto step = [](double x, int n) { // n doubles up (or down) from x > 0
        return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + n);
    };
    for (const int decimals : {0, 2, 4}) {
        const double scale = std::pow(10.0, decimals);
        // Halves k + 1/2: about zero, the ties (odd multiples of 2^-1, 2^-3 and 2^-5 for 0, 2
        // and 4 decimals), and others spread over the field.
        std::vector<double> halves;
        for (int k = 0; k < 40; ++k)
            halves.push_back(k + 0.5);
        const double tie_step = decimals == 0 ? 0.5 : decimals == 2 ? 0.125 : 0.03125;
        for (int m = 1; m < 60; m += 2)
            halves.push_back(m * tie_step * scale);
        for (std::uint64_t k = 17; k < 90'000'000; k = k * 7 + 3)
            halves.push_back(static_cast<double>(k) + 0.5);
        std::vector<double> values;
        for (const double half : halves) {
            const double at = half / scale; // the half's double, nearest to it
            const double inside[] = {(half + 0.5) / scale, std::max(half - 0.5, 0.25) / scale};
            for (int side = 0; side < 2; ++side) {
                // Above the half (side 0) the digits k + 1, below it (side 1) the digits k.
                const int toward = side == 0 ? 1 : -1;
                for (int probe = -3; probe <= 3; ++probe) {
                    for (const double sign : {1.0, -1.0}) {
                        values.push_back(sign * inside[side]);
                        values.push_back(sign * step(at, 4 * toward));
                        values.push_back(sign * step(at, probe));
                    }
                }
            }
        }
        values.push_back(-0.0);
        values.push_back(0.0);
        const int n = static_cast<int>(values.size());
        std::vector<TableColumn> cols = number_columns(2, 14, decimals, values.data());
        cols[1].factor = -1.0;
        const std::string written = written_rows(cols, n), expected = formatted_rows(cols, n);
        const auto [at, _] =
            std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
        const auto row = std::count(written.begin(), at, '\n');
        EXPECT_TRUE(written == expected) << decimals << " decimals, first in row " << row << ": "
                                     << (row < n ? values[static_cast<std::size_t>(row)] : 0.0);
        if (written != expected) break; // (one table's rows are enough to read)
    }
    // By hand: 0.125 and 0.375 are ties of 2 decimals, to 0.12 and 0.38; 0.124 and 0.376 come
    // back to their digits from outside the range first.
    const std::vector<double> run = {0.12,  0.1201, 0.124, 0.125,  0.1250000000000001,
                                     0.38, 0.3799, 0.376, 0.375, 0.37499999999999994};
    const std::vector<TableColumn> one = number_columns(1, 6, 2, run.data());
    EXPECT_EQ(written_rows(one, static_cast<int>(run.size())),
              "   0.12\n   0.12\n   0.12\n   0.12\n   0.13\n"
              "   0.38\n   0.38\n   0.38\n   0.38\n   0.37\n");
}

// A sentinel stays a sentinel whatever the column's factor: a factor that brings it down to a
// number of the field's size (1e-99: "---" would be -2.00) and the usual factors.
TEST_F(TableTest, SentinelsUnderEveryFactor) {
    const std::vector<double> values = {TableSentinel::NONE,    3.0,
                                        TableSentinel::INFINITE, TableSentinel::NOT_APPLICABLE,
                                        TableSentinel::BLANK,    TableSentinel::MINUS_INFINITE,
                                        7e99,                    -0.25};
    const int n = static_cast<int>(values.size());
    for (const double factor : {1e-99, 1e-81, 1e-80, 1.0, -1.0, 0.0}) {
        std::vector<TableColumn> cols;
        zaz_alloc_table_columns(1, &cols);
        cols[0].kind = "kN";
        cols[0].header2 = "";
        cols[0].width = 7;
        cols[0].decimals = 2;
        cols[0].factor = factor;
        cols[0].values = values.data();
        const std::string rows = written_rows(cols, n);
        EXPECT_EQ(rows, formatted_rows(cols, n)) << factor;
        EXPECT_EQ(rows.substr(0, 9), "     ---\n") << factor;
    }
}

// Row numbers count up from the last one where the rows follow each other, and are written
// afresh after a gap, in reverse order, and where a number no longer fits its field: the first
// number 95 of a field of 3 runs across 99 -> 100 and 999 -> 1000.
TEST_F(TableTest, RowNumbersAcrossCarriesGapsAndTheFieldsEnd) {
    const int n = 1000;
    std::vector<double> values(n);
    std::vector<int> enable(n, 1);
    for (int r = 0; r < n; ++r) {
        values[static_cast<std::size_t>(r)] = r * 0.5;
        if (r % 7 == 3 || (r > 880 && r < 890)) enable[static_cast<std::size_t>(r)] = 0;
    }
    std::vector<TableColumn> cols;
    zaz_alloc_table_columns(2, &cols);
    cols[0].header2 = "";
    cols[0].width = 3;
    cols[0].decimals = 95; // the first row's number
    cols[1].kind = "kN";
    cols[1].header2 = "";
    cols[1].width = 7;
    cols[1].decimals = 1;
    cols[1].values = values.data();
    const int flag_cases[] = {TABLE_FIXED_WIDTHS, TABLE_FIXED_WIDTHS | TABLE_REVERSE_ROWS};
    const int* enable_cases[] = {nullptr, enable.data()};
    for (const int flags : flag_cases) {
        for (const int* rows_enabled : enable_cases) {
            const std::string out = capture([&](std::FILE* f) {
                ZazTabelle(f, 2, n, cols.data(), rows_enabled, nullptr, 0, flags, nullptr, nullptr,
                           0, nullptr);
            });
            std::string expected;
            for (int i = 0; i < n; ++i) {
                const int r = flags & TABLE_REVERSE_ROWS ? n - 1 - i : i;
                if (rows_enabled && !rows_enabled[r]) continue;
                expected += zaz_format_table_cell(cols[0], 3, r, 0) +
                            zaz_format_table_cell(cols[1], 7, r, 0) + "\n";
            }
            EXPECT_EQ(rows_of(out), expected) << flags << (rows_enabled ? " with gaps" : "");
            const std::string carry = flags & TABLE_REVERSE_ROWS ? " 100     2.5\n  99     2.0\n"
                                                                 : "  99     2.0\n 100     2.5\n";
            EXPECT_NE(expected.find(carry), std::string::npos);
        }
    }
}

// A table of some 2 000 rows (about 90 kB: numbers, a row number, a text column, sentinels and
// bold cells now and then), with text written before and after it through the stream.
struct LongTable {
    static constexpr int ROWS = 2000;
    std::vector<double> forces, shares;
    std::vector<int> bold;
    std::vector<char> texts;
    std::vector<TableColumn> cols;
    LongTable() {
        for (int r = 0; r < ROWS; ++r) {
            forces.push_back(r % 97 == 5 ? TableSentinel::NONE : -14.13 - 0.0137 * r);
            shares.push_back(r % 211 == 7 ? TableSentinel::INFINITE : 7.131 - 0.00041 * r);
            bold.push_back(r % 50 == 3 ? 1 : 0);
        }
        std::vector<std::string> names;
        for (int r = 0; r < ROWS; ++r)
            names.push_back(r % 300 < 150 ? "Gl.(k)" : r % 2 ? "Gl.(a)" : "a\xCE\\bc");
        texts = text_rows(names, 8);
        zaz_alloc_table_columns(5, &cols);
        cols[0].header2 = "Nr";
        for (int c = 1; c < 5; ++c) {
            cols[c].header2 = "F";
            cols[c].kind = "kN";
            cols[c].width = 8;
            cols[c].decimals = 2;
        }
        cols[1].values = forces.data();
        cols[2].values = shares.data();
        cols[2].decimals = 4;
        cols[2].width = 9;
        cols[3].kind = "TXT";
        cols[3].width = 7;
        cols[3].decimals = 8;
        cols[3].values = texts.data();
        cols[4].values = forces.data();
        cols[4].bold_rows = bold.data();
    }
    void write(std::FILE* f) const {
        std::fputs("before\n", f);
        ZazTabelle(f, 5, ROWS, cols.data(), nullptr, nullptr, 0, TABLE_FIXED_WIDTHS, nullptr,
                   nullptr, 0, nullptr);
        std::fputs("after\n", f);
    }
};

// The rows go into the stream's own buffer where it has room for them and through the stream's
// writes where it has not: a stream of any buffering gets the same bytes, in their order with
// the texts around the table.
TEST_F(TableTest, EveryBufferingOfTheStreamGetsTheSameBytes) {
    const LongTable table;
    const std::string expected = capture([&](std::FILE* f) { table.write(f); });
    ASSERT_GT(expected.size(), 80000u);
    EXPECT_EQ(expected.rfind("before\n", 0), 0u);
    EXPECT_NE(expected.find("#SHOWTABLE\n"), std::string::npos);
    EXPECT_NE(expected.find("  Gl.(k) "), std::string::npos);
    EXPECT_TRUE(expected.ends_with("\nafter\n"));
    struct Case {
        const char* name;
        int mode;
        std::size_t size; // 0: the stream's own buffer
    };
    const Case cases[] = {{"unbuffered", _IONBF, 0},
                          {"line-buffered", _IOLBF, 4096},
                          {"a buffer smaller than a row", _IOFBF, 64},
                          {"a buffer of a few rows", _IOFBF, 1000},
                          {"the list's buffer", _IOFBF, std::size_t{1} << 18}};
    for (const Case& c : cases) {
        std::vector<char> buffer(std::max<std::size_t>(c.size, 1));
        const std::string out = capture([&](std::FILE* f) {
            ASSERT_EQ(std::setvbuf(f, c.size ? buffer.data() : nullptr, c.mode, c.size), 0);
            table.write(f);
            std::fflush(f); // before the buffer goes
        });
        EXPECT_EQ(out, expected) << c.name;
    }
    // A stream in memory, whose buffer grows as it is written.
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&bytes, &size);
    ASSERT_NE(memory, nullptr);
    table.write(memory);
    std::fclose(memory);
    EXPECT_EQ(std::string(bytes, size), expected);
    std::free(bytes);
}

// A list whose table does not reach the disk whole (here: a file-size limit, as a full disk
// would) fails where it is closed, naming the file: the older list stays and no temporary file
// is left behind.
TEST_F(TableTest, ATableThatDoesNotReachTheDiskFailsTheList) {
    test_support::TempFolder dir;
    const std::string path = dir.slash() + "KB1_01.zaz";
    test_support::write_file(path, "old");
    const LongTable table;
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN); // past the limit: the write fails
    struct rlimit small = before;
    small.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::FILE* list = zaz_open_print_list(path.c_str());
    int closed = 0;
    if (list) {
        table.write(list);
        closed = zaz_close_print_list(list);
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(closed, -1);
    EXPECT_EQ(
        output_group_failure().rfind("Die Datei " + path + " kann nicht geschrieben werden: ", 0),
        0u)
        << output_group_failure();
    EXPECT_EQ(test_support::read_file(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace

// Rows written a block at a time, column by column: every cell as the cell formatter makes it,
// for the values a table can hold (NaN, infinities, sentinels, -0, ties of the rounding, values
// beyond the field, runs of alike values and of alike leading digits) and for layouts that put
// a cell from its start, from its end and exactly (a text or a narrow number at the row's end,
// the row number behind the numbers, a factor), with marked rows, rows left out, texts that
// change and row numbers that run beyond their field.
TEST_F(TableTest, BlocksOfRowsMatchTheCellFormatter) {
    const int n = 2500;
    std::vector<double> a, b, c;
    std::vector<int> enable(n, 1);
    std::vector<std::string> texts;
    const double edges[] = {std::nan(""),
                            INFINITY,
                            -INFINITY,
                            -0.0,
                            0.125,
                            -0.125,
                            2.5,
                            0.005,
                            -0.005,
                            1e7,
                            -99999.99,
                            99999.995,
                            1e300,
                            5e99,
                            TableSentinel::INFINITE,
                            TableSentinel::NONE,
                            TableSentinel::NOT_APPLICABLE,
                            TableSentinel::BLANK,
                            4503599627370496.0};
    unsigned seed = 777;
    const auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    double x = 10.0, y = 7.1234, z = 0.3;
    for (int r = 0; r < n; ++r) {
        const unsigned pick = (next() >> 16) % 100;
        x += 0.0203;  // the last two digits change on nearly every row
        y -= 0.00037; // the same with 4 decimals
        if (pick % 17 == 0) z = -z * 3.0;
        if (pick % 29 == 0) x = -x;
        a.push_back(pick < 4 ? edges[(next() >> 16) % std::size(edges)] : x);
        b.push_back(pick > 95 ? edges[(next() >> 16) % std::size(edges)] : y);
        c.push_back(pick == 50 ? edges[(next() >> 16) % std::size(edges)] : z);
        texts.push_back(r % 300 < 150   ? "Gl.(k)"
                        : r % 300 < 151 ? "\xCE"
                                          "bx\xCE"
                                          "r"
                                        : "Gl.(a)");
        if (r % 97 == 5 || (r > 1200 && r < 1210)) enable[static_cast<std::size_t>(r)] = 0;
    }
    const std::vector<char> labels = text_rows(texts, 8);
    // Row number, numbers, text: each layout names its columns by letter.
    const auto column = [&](char kind, TableColumn& col) {
        col.header2 = "";
        col.kind = "kN";
        switch (kind) {
        case 'n': // row numbers from 990 (the field of 3 ends at 999)
            col.kind = "ZZ";
            col.width = 3;
            col.decimals = 990;
            break;
        case 'a':
            col.width = 7;
            col.decimals = 2;
            col.values = a.data();
            break;
        case 'b':
            col.width = 8;
            col.decimals = 4;
            col.values = b.data();
            break;
        case 'c': // a factor: PLAIN_NUMBER with 0 decimals
            col.width = 6;
            col.decimals = 0;
            col.factor = 1000.0;
            col.values = c.data();
            break;
        case 'u': // narrow, its largest value underlined
            col.width = 5;
            col.decimals = 2;
            col.values = c.data();
            col.underline_extreme = EXTREME_MAX;
            break;
        case 't':
            col.kind = "TXT";
            col.width = 7;
            col.decimals = 8;
            col.values = labels.data();
            break;
        case 'w': // a narrow field: most values beyond it
            col.width = 3;
            col.decimals = 0;
            col.values = a.data();
            break;
        case 'd': // a wide field
            col.width = 13;
            col.decimals = 2;
            col.values = b.data();
            break;
        }
    };
    // Fixed layouts, and random ones (so that cells meet the places where one form of putting
    // gives way to another).
    std::vector<std::string> layouts = {"naaaaatbbu", "nabtu", "abcb", "aantbt", "ubna", "bnbt",
                                        "nw", "na"};
    const std::size_t fixed_layouts = layouts.size();
    for (int k = 0; k < 800; ++k) {
        std::string layout;
        const unsigned length = 1 + (next() >> 16) % 9;
        for (unsigned j = 0; j < length; ++j)
            layout += "nabcutwd"[(next() >> 16) % 8];
        if (layout.find_first_of("abcuwd") == std::string::npos) layout += 'a';
        layouts.push_back(layout);
    }
    for (std::size_t l = 0; l < layouts.size(); ++l) {
        const std::string& layout = layouts[l];
        const int rows_here = l < fixed_layouts ? n : 130;
        std::vector<TableColumn> cols;
        zaz_alloc_table_columns(static_cast<int>(layout.size()), &cols);
        for (std::size_t k = 0; k < layout.size(); ++k)
            column(layout[k], cols[k]);
        int underlined = -1; // the first of the largest selected values of c
        for (const int* rows_enabled :
             {static_cast<const int*>(nullptr), static_cast<const int*>(enable.data())}) {
            if (layout.find('u') != std::string::npos) {
                std::vector<int> sel(n, 1);
                if (rows_enabled) sel = enable;
                underlined = zaz_extreme_row(0, rows_here, c.data(), sel.data());
            }
            const std::string rows = rows_of(capture([&](std::FILE* f) {
                ZazTabelle(f, static_cast<int>(cols.size()), rows_here, cols.data(), rows_enabled,
                           nullptr, 0, TABLE_FIXED_WIDTHS, nullptr, nullptr, 0, nullptr);
            }));
            std::string expected;
            for (int r = 0; r < rows_here; ++r) {
                if (rows_enabled && !rows_enabled[r]) continue;
                for (std::size_t k = 0; k < layout.size(); ++k)
                    expected += zaz_format_table_cell(cols[k], cols[k].width, r,
                                                      layout[k] == 'u' && r == underlined ? 1 : 0);
                expected += "\n";
            }
            ASSERT_EQ(rows, expected) << layout << (rows_enabled ? ", rows left out" : "");
        }
    }
}

// Random magnitudes of every size and sign in the columns of a block, against the formatter.
// (The formatter builds a column of row + 1 values for each cell: the rows stay few thousand.)
TEST_F(TableTest, BlocksOfRandomNumbersMatchTheCellFormatter) {
    const int n = 6000;
    std::vector<double> values;
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (int r = 0; r < n; ++r) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        // Magnitudes from 1e-6 to 1e7, and now and then the same value again or a neighbour.
        const double m = std::ldexp(static_cast<double>(seed >> 11), -53) * 13.0 - 6.0;
        double v = std::pow(10.0, m) * ((seed & 1) ? -1.0 : 1.0);
        if ((seed >> 3) % 5 == 0 && !values.empty())
            v = std::nextafter(values.back(), (seed >> 5) & 1 ? INFINITY : -INFINITY);
        values.push_back(v);
    }
    std::vector<TableColumn> cols = number_columns(4, 9, 2, values.data());
    cols[1].decimals = 4;
    cols[2].decimals = 0;
    cols[2].factor = 0.001;
    cols[3].width = 6; // the last: put exactly or from its end
    EXPECT_EQ(written_rows(cols, n), formatted_rows(cols, n));
}

// A value among the hundred values of its column's base (the values whose digits share all but
// the last two with the last field's base, on its side of zero) takes the last field with its own
// last two digits. Walked across both ends of hundreds of 2 and 4 decimals on both signs (±4
// doubles around the halves below and above), with the base 0 that takes the negative values
// printing as zero and the one of a sign that does not, ties inside a hundred, and marked rows
// whose row loop moves the base between two blocks: a hundred one double too wide, or a base
// the row loop moved and the block did not see, shows as a cell.
TEST_F(TableTest, HundredsOfDigitsMatchTheCellFormatter) {
    const auto step = [](double x, int n) { // n doubles up (or down) from x
        return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + n);
    };
    for (const int decimals : {2, 4}) {
        const double scale = std::pow(10.0, decimals);
        const double tie = decimals == 2 ? 0.125 : 0.03125; // a half of the last digit
        std::vector<double> values;
        for (const double base : {0.0, 100.0, 900.0, 12300.0, 99900.0, 1234500.0, 99999900.0}) {
            for (const double sign : {1.0, -1.0}) {
                const double middle = sign * (base + 50) / scale;
                const double ends[] = {std::max(base - 0.5, 0.5) / scale, (base + 99.5) / scale,
                                       0.5 / scale};
                for (const double end : ends)
                    for (int probe = -4; probe <= 4; ++probe) {
                        values.push_back(middle); // the base, then a key of its hundred
                        values.push_back(sign * (base + 20 + probe) / scale);
                        values.push_back(sign * step(end, probe));
                    }
                values.push_back(middle);
                values.push_back(sign * (base / scale + tie));
                values.push_back(sign * (base / scale + 3 * tie));
            }
        }
        const int n = static_cast<int>(values.size());
        std::vector<int> bold(values.size(), 0);
        for (std::size_t r = 5; r < bold.size(); r += 31)
            bold[r] = 1;
        std::vector<TableColumn> cols = number_columns(2, 14, decimals, values.data());
        cols[1].width = 11;
        cols[1].bold_rows = bold.data();
        std::string expected;
        for (int r = 0; r < n; ++r)
            expected += zaz_format_table_cell(cols[0], 14, r, 0) +
                        zaz_format_table_cell(cols[1], 11, r, bold[r] ? 2 : 0) + "\n";
        const std::string written = written_rows(cols, n);
        const auto [at, _] =
            std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
        const auto row = std::count(written.begin(), at, '\n');
        EXPECT_TRUE(written == expected) << decimals << " decimals, first in row " << row << ": "
                                     << (row < n ? values[static_cast<std::size_t>(row)] : 0.0);
    }
}
