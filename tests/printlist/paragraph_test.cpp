#include <climits>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "capture.h"
#include "printlist/paragraph.h"
#include "printlist/printlist_state.h"

using printlist_test::capture;
using printlist_test::WriterTest;

namespace {

const std::string HEAD4 = "\n#SHOWPARA\n0x0\n4\n-1\n";
const std::string END = "#END_OF_TEXT\n0x0\n-1\n";

class ParagraphTest : public WriterTest {};

TEST_F(ParagraphTest, TextPiecesJoinAndBreakIntoBlankLedLines) {
    EXPECT_EQ(capture([](std::FILE* f) {
                  EXPECT_EQ(zaz_printf(f, "%s", "A"), 0);
                  EXPECT_EQ(zaz_printf(f, "B\n"), 0);
                  EXPECT_EQ(zaz_end_paragraph(f), 0);
              }),
              HEAD4 + " AB\n" + END);
    EXPECT_EQ(capture([](std::FILE* f) {
                  zaz_printf(f, "x\n\ny\n");
                  zaz_end_paragraph(f);
              }),
              HEAD4 + " x\n \n y\n" + END);
    // An open line is closed by the end of the paragraph.
    EXPECT_EQ(capture([](std::FILE* f) {
                  zaz_printf(f, "open");
                  zaz_end_paragraph(f);
              }),
              HEAD4 + " open\n" + END);
}

TEST_F(ParagraphTest, EmptyTextWritesTheHeadButAnUnusedParagraphNothing) {
    EXPECT_EQ(capture([](std::FILE* f) {
                  EXPECT_EQ(zaz_printf(f, "%s", ""), 0);
                  zaz_end_paragraph(f);
              }),
              HEAD4 + END);
    EXPECT_EQ(capture([](std::FILE* f) {
                  zaz_set_para_style(7);
                  EXPECT_EQ(zaz_end_paragraph(f), -1);
              }),
              "");
}

TEST_F(ParagraphTest, TwoParagraphsEachGetTheirOwnHead) {
    EXPECT_EQ(capture([](std::FILE* f) {
                  zaz_printf(f, "a\n");
                  zaz_end_paragraph(f);
                  zaz_printf(f, "b\n");
                  zaz_end_paragraph(f);
              }),
              HEAD4 + " a\n" + END + HEAD4 + " b\n" + END);
}

TEST_F(ParagraphTest, ChangedStyleInsideAParagraphChainsTheNextOne) {
    EXPECT_EQ(capture([](std::FILE* f) {
                  zaz_printf(f, "a");
                  zaz_set_para_style(5);
                  zaz_printf(f, "b\n");
                  zaz_end_paragraph(f);
              }),
              HEAD4 + " a\n#END_OF_TEXT\n0x4\n0x0\n5\n-1\n b\n" + END);
}

TEST_F(ParagraphTest, TabStopsAlwaysForceANewHead) {
    std::string out = capture([](std::FILE* f) {
        zaz_set_single_tab(2, 1.5);
        zaz_printf(f, "a\n");
        zaz_set_single_tab(2, 1.5); // the same stop again
        zaz_printf(f, "b\n");
        zaz_end_paragraph(f);
    });
    EXPECT_EQ(out, "\n#SHOWPARA\n0x40\n4\n0x2\n2 1.5\n-1\n a\n"
                   "#END_OF_TEXT\n0x4\n0x40\n4\n0x2\n2 1.5\n-1\n b\n" +
                       END);
    // The full form with unit word 17 (code 1) per stop.
    printlist_state_reset();
    double stops[2] = {1.25, 4};
    out = capture([&](std::FILE* f) {
        zaz_set_tab_stops(17, nullptr, stops, 2);
        zaz_printf(f, "a\n");
        zaz_end_paragraph(f);
    });
    EXPECT_EQ(out, "\n#SHOWPARA\n0x40\n4\n0x0 2\n1 1.25\n1 4\n-1\n a\n" + END);
}

// The callbacks write to the list themselves, in their place between the head's lines; one that
// fails ends the head there.
TEST_F(ParagraphTest, CallbacksWriteInTheirPlaceBetweenTheHeadLines) {
    static const auto first = [](std::FILE* f, void*) { return std::fputs("A\n", f) >= 0 ? 1 : 0; };
    static const auto second = [](std::FILE* f, void*) { return std::fputs("B\n", f) >= 0 ? 1 : 0; };
    static const auto failing = [](std::FILE*, void*) { return 0; };
    std::string out = capture([](std::FILE* f) {
        zaz_set_para_style(7);
        zaz_set_para_callbacks(first, second, nullptr);
        zaz_set_single_tab(2, 1.5);
        EXPECT_EQ(zaz_printf(f, "x\n"), 0);
        zaz_end_paragraph(f);
    });
    EXPECT_EQ(out, "\n#SHOWPARA\n0x43\nA\nB\n7\n0x2\n2 1.5\n-1\n x\n" + END);
    printlist_state_reset();
    out = capture([](std::FILE* f) {
        zaz_set_para_callbacks(first, failing, nullptr);
        EXPECT_EQ(zaz_printf(f, "x\n"), -1);
    });
    EXPECT_EQ(out, "\n#SHOWPARA\n0x3\nA\n");
}

// A paragraph of one line written at once gives the bytes, the results and the writer state of
// the text and the end written one after the other, whatever was open before.
TEST_F(ParagraphTest, TextAndEndAtOnceAsOneAfterTheOther) {
    struct Case {
        const char* name;
        void (*before)(std::FILE*); // what the list holds already
        const char* text;
        int fold;
    };
    const std::string long_text(1200, 'x');
    static const char* overlong = nullptr;
    overlong = long_text.c_str();
    const Case cases[] = {
        {"fresh paragraph", [](std::FILE*) {}, "a = 5 %% b\n", 1},
        {"pairs kept without folding", [](std::FILE*) {}, "a = 5 %% b\n", 0},
        {"no line break", [](std::FILE*) { zaz_set_para_style(7); }, "abc", 1},
        {"empty text", [](std::FILE*) {}, "", 1},
        {"line open", [](std::FILE* f) { zaz_printf(f, "open"); }, "more\n", 1},
        {"attributes changed", [](std::FILE* f) { zaz_printf(f, "a\n"); zaz_set_para_style(3); },
         "b\n", 1},
        {"tab stop and space after",
         [](std::FILE*) {
             zaz_set_single_tab(2, 1.5);
             zaz_add_para_space(0.3);
         },
         "x\ty\n", 0},
        {"overlong text", [](std::FILE* f) { zaz_printf(f, "a"); }, nullptr, 1},
    };
    for (const Case& c : cases) {
        const char* text = c.text ? c.text : overlong;
        int separate_text = 0, separate_end = 0, together = 0;
        printlist_state_reset();
        const std::string one_after_other = capture([&](std::FILE* f) {
            c.before(f);
            separate_text = c.fold ? zaz_write_text_percent(f, text) : zaz_write_text(f, text);
            separate_end = zaz_end_paragraph(f);
            zaz_printf(f, "next\n"); // the state left behind shows in the next paragraph
            zaz_end_paragraph(f);
        });
        printlist_state_reset();
        const std::string at_once = capture([&](std::FILE* f) {
            c.before(f);
            together = zaz_write_text_and_end(f, text, c.fold);
            zaz_printf(f, "next\n");
            zaz_end_paragraph(f);
        });
        EXPECT_EQ(at_once, one_after_other) << c.name;
        EXPECT_EQ(together, separate_end) << c.name;
        EXPECT_EQ(separate_text, c.text ? 0 : -1) << c.name;
    }
    // Without a list: -1, and the writer left as the two calls leave it.
    const auto after_null = [](bool at_once) {
        printlist_state_reset();
        zaz_set_para_style(3);
        if (at_once) {
            EXPECT_EQ(zaz_write_text_and_end(nullptr, "x\n", 1), -1);
        } else {
            zaz_write_text_percent(nullptr, "x\n");
            EXPECT_EQ(zaz_end_paragraph(nullptr), -1);
        }
        return capture([](std::FILE* f) {
            zaz_printf(f, "y\n");
            zaz_end_paragraph(f);
        });
    };
    EXPECT_EQ(after_null(true), after_null(false));
}

TEST_F(ParagraphTest, SpaceAfterGivesEndFlags0x1000WithUnitCode2) {
    EXPECT_EQ(capture([](std::FILE* f) {
                  zaz_printf(f, "t\n");
                  zaz_add_para_space(0.1);
                  zaz_end_paragraph(f);
              }),
              HEAD4 + " t\n#END_OF_TEXT\n0x1000\n2 0.1\n-1\n");
    // Space set before the head is the space before the paragraph and is used up there.
    EXPECT_EQ(capture([](std::FILE* f) {
                  zaz_add_para_space(0.25);
                  zaz_printf(f, "t\n");
                  zaz_end_paragraph(f);
              }),
              "\n#SHOWPARA\n0x10\n4\n2 0.25\n-1\n t\n" + END);
}

TEST_F(ParagraphTest, AttributeLinesFollowTheirFlags) {
    ParagraphAttributes a;
    a.style = 3;
    a.space = 0.5;
    a.first_distance = 1;
    a.factor = 1.5;
    a.further_value = 2;
    a.further_unit = 1;
    a.int_pair[1] = 7;
    a.flags = 0x80 | 0x10000; // caller bits stay, recomputed bits follow the fields
    EXPECT_EQ(capture([&](std::FILE* f) { EXPECT_EQ(zaz_write_para_attributes(f, &a, 1), 0); }),
              "\n#SHOWPARA\n0x10eb0\n3\n2 0.5\n2 1 2 0\n1.5\n1 2\n0 7\n");
}

TEST_F(ParagraphTest, LastParagraphFlagAndFlag0x80ShowInTheEndRecord) {
    EXPECT_EQ(capture([](std::FILE* f) {
                  zaz_set_para_flag_bits(0x80);
                  zaz_printf(f, "t\n");
                  zaz_flag_last_paragraph();
                  zaz_end_paragraph(f);
              }),
              "\n#SHOWPARA\n0x80\n4\n-1\n t\n#END_OF_TEXT\n0x2100\n-1\n");
}

TEST_F(ParagraphTest, OverlongTextAndNullFileWriteNothing) {
    std::string long_text(1000, 'x');
    EXPECT_EQ(capture([&](std::FILE* f) {
                  EXPECT_EQ(zaz_printf(f, "%s", long_text.c_str()), -1);
                  EXPECT_EQ(zaz_write_text(f, long_text.c_str()), -1);
              }),
              "");
    std::string fits(999, 'y');
    EXPECT_EQ(capture([&](std::FILE* f) {
                  EXPECT_EQ(zaz_printf(f, "%s", fits.c_str()), 0);
                  zaz_end_paragraph(f);
              }),
              HEAD4 + " " + fits + "\n" + END);
    EXPECT_EQ(zaz_printf(nullptr, "x"), -1);
    EXPECT_EQ(zaz_end_paragraph(nullptr), -1);
}

TEST_F(ParagraphTest, PercentSignsAreNeverFormattedAgain) {
    EXPECT_EQ(capture([](std::FILE* f) {
                  zaz_write_text(f, "100% %s %d\n");
                  zaz_write_text_percent(f, "50%% and 7%\n");
                  zaz_end_paragraph(f);
              }),
              HEAD4 + " 100% %s %d\n 50% and 7%\n" + END);
}

TEST_F(ParagraphTest, EndRecordHelpers) {
    ParagraphEndRecord r;
    r.value = 0.3;
    EXPECT_EQ(capture([&](std::FILE* f) { zaz_write_para_end(f, &r, 0); }), "0x1004\n2 0.3\n");
    EXPECT_EQ(capture([](std::FILE* f) { zaz_write_para_end(f, nullptr, 1); }), "0x0\n-1\n");
    EXPECT_EQ(capture([](std::FILE* f) { zaz_write_single_value(f, 17, 2.5); }), "0x2\n1 2.5\n");
    EXPECT_EQ(zaz_unit_code(2), 2);
    EXPECT_EQ(zaz_unit_code(17), 1);
    EXPECT_EQ(zaz_unit_code(50), 2);
    EXPECT_EQ(zaz_unit_code(0), 4);
}

// zaz_format against the C library: same text, same cut at the buffer's end, same return value,
// for the conversions it writes itself and for those it hands over.
template <typename... Args>
void expect_as_printf(std::size_t size, const char* format, Args... args) {
    char mine[256], theirs[256];
    std::memset(mine, '#', sizeof mine);
    std::memset(theirs, '#', sizeof theirs);
    const int n = zaz_format(size ? mine : nullptr, size, format, args...);
    const int m = std::snprintf(size ? theirs : nullptr, size, format, args...);
    EXPECT_EQ(n, m) << format << " in " << size;
    if (size) {
        EXPECT_EQ(std::string(mine, size), std::string(theirs, size)) << format;
    }
}

TEST(LineFormat, WritesWhatPrintfWrites) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (std::size_t size : {std::size_t{256}, std::size_t{12}, std::size_t{1}, std::size_t{0}}) {
        expect_as_printf(size, "plain text, no conversion");
        expect_as_printf(size, "%s|%-8s|%8s|%.3s|%-6.2s|%.0s|", "abc", "de", "fgh", "klmnop", "qrs",
                         "t");
        expect_as_printf(size, "%d %i %5d %-5d|%d", INT_MIN, 0, -7, 123456, INT_MAX);
        expect_as_printf(size, "%c%5c%-3c|", 'a', 'b', '\xCE');
        expect_as_printf(size, "100%% => %s %%", "\xCE" "bNachweis\xCE" "r");
        // Rounding half to even on the binary value, the sign of a rounded zero, no number.
        expect_as_printf(size, "%.2lf %.0lf %.1f %f %8.3f %-9.2f|", 0.125, 2.5, 0.05, 1.0 / 3.0,
                         -0.0005, 1.005);
        expect_as_printf(size, "%.2lf %.2lf %.2lf %.2lf %.2lf %.2lf", -0.004, 1e21, -1e300, nan,
                         -nan, -inf);
        expect_as_printf(size, "%7.2lf|%-7.2lf|%.15f|%.0f", inf, nan, 0.1, 0.5);
        // Handed to the C library: other conversions, flags, star widths, long integers.
        expect_as_printf(size, "%5.2e %x %+d %05.1f % d", 12.5, 255u, 3, 2.25, 4);
        expect_as_printf(size, "%*d|%-*.*s|%ld|%g|%.20f", 4, 7, 6, 2, "abc", 123456789L, 0.0001,
                         0.1);
        expect_as_printf(size, "%s and %d", static_cast<const char*>(nullptr), 5);
        expect_as_printf(size, "%.2lf then %", 1.0);
    }
}

TEST_F(ParagraphTest, StripMarkupAndConvertToWindowsCodePage) {
    char text[] = "\xCE"
                  "bF\xCE\\v\xCE"
                  "r \x84\xE1\xFD\xF8 \xCE{\xCEL 0 -1 -1 1 1 }x";
    zaz_strip_markup(text, 1, 1);
    EXPECT_STREQ(text, "Fv \xE4\xDF\xB2\xB0 x");
    EXPECT_STREQ(zaz_less_symbol(1, 1), "\xF3");
    EXPECT_STREQ(zaz_greater_symbol(2, 1), ">");
}

} // namespace
