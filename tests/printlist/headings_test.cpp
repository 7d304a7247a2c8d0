#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "capture.h"
#include "platform/base/zaz_layout.h"
#include "printlist/headings.h"
#include "printlist/paragraph.h"
#include "printlist/printlist_format.h"
#include "util/codepage.h"
#include "util/tamo_general.h"
#include "util/utilisation.h"

using printlist_test::capture;
using printlist_test::expect_golden;
using printlist_test::WriterTest;

namespace {

class HeadingTest : public WriterTest {};

const std::string MK = "\xCE";

// What the writers produce for a first-level heading with the settings of the print lists
// (3, 2, 1): number followed by a blank, bookmark group, 0.1 cm after.
std::string first_level(const std::string& number, const std::string& text) {
    return "#ZAZ_YPOS 1 0.254\n#ZAZ_RESERVE 3\n#ZAZ_BOOKMARK 16 " + MK + "@" + number + " " + text +
           "\n\n#SHOWPARA\n0x0\n5\n-1\n " + MK + "@" + number + " " + text +
           "\n#END_OF_TEXT\n0x1000\n2 0.1\n-1\n#ZAZ_YPOS 1 0.1\n#ZAZ_YPOS 1 -0.19\n";
}

std::string second_level(const std::string& number, const std::string& text) {
    return "#ZAZ_YPOS 1 0.254\n#ZAZ_RESERVE 3\n#ZAZ_BOOKMARK 0 " + MK + "@" + number + " " + text +
           "\n\n#SHOWPARA\n0x0\n4\n-1\n " + MK + "H" + MK + "@" + number + " " + text + MK +
           "r\n#END_OF_TEXT\n0x0\n-1\n";
}

TEST_F(HeadingTest, ListWithContentsHeaderHeadingsAndBookmarks) {
    std::string out = capture([](std::FILE* f) {
        zaz_start_print_list(f);
        zaz_write_contents_header(f, "Position 12 Kehlbalkenanschluss");
        zaz_init_headings(3, 2, 1);
        zaz_write_heading(f, 1, "%s", "Eingabedaten");
        zaz_write_heading(f, 2, "%s", "Verbindungsmittel");
        zaz_write_heading(f, 1, "%s", "System");
        zaz_write_heading(f, 1, "Nachweise nach DIN EN 1995, %s", "Deutschland");
        zaz_close_bookmarks(f);
    });
    std::string expected =
        "#ZAZ_FLAGS 0x380\n#ZAZ_LAYOUT 0x1013\n#CONTENTS\n"
        " Position 12 Kehlbalkenanschluss \n" +
        first_level("1.", "Eingabedaten") + second_level("1.1.", "Verbindungsmittel") +
        "#ZAZ_BOOKMARK 17\n" + first_level("2.", "System") + "#ZAZ_BOOKMARK 17\n" +
        first_level("3.", "Nachweise nach DIN EN 1995, Deutschland") + "#ZAZ_BOOKMARK 17\n";
    EXPECT_EQ(out, expected);
    expect_golden("headings_list.zaz", out);
    EXPECT_STREQ(zaz_last_heading_number(), "3.");
}

TEST_F(HeadingTest, CountersRestartBelowANewHigherLevel) {
    capture([](std::FILE* f) {
        zaz_init_headings(3, 2, 1);
        zaz_write_heading(f, 1, "a");
        zaz_write_heading(f, 2, "b");
        zaz_write_heading(f, 2, "c");
        EXPECT_STREQ(zaz_last_heading_number(), "1.2.");
        zaz_write_heading(f, 1, "d");
        zaz_write_heading(f, 2, "e");
        EXPECT_STREQ(zaz_last_heading_number(), "2.1.");
        zaz_write_heading(f, 7, "g"); // level 7 counts as level 6
        EXPECT_STREQ(zaz_last_heading_number(), "2.1.0.0.0.1.");
        EXPECT_EQ(zaz_heading_counter(9), 1);
    });
}

TEST_F(HeadingTest, NullFileLeavesTheCountersAloneSoDryAndPrintRunNumberAlike) {
    zaz_init_headings(3, 2, 1);
    zaz_write_heading(nullptr, 1, "dry run");
    zaz_write_heading(nullptr, 2, "dry run");
    EXPECT_EQ(zaz_heading_counter(1), 0);
    EXPECT_EQ(zaz_heading_counter(2), 0);
    std::string out = capture([](std::FILE* f) { zaz_write_heading(f, 1, "print run"); });
    EXPECT_NE(out.find(MK + "@1. print run"), std::string::npos);
    EXPECT_EQ(capture([](std::FILE* f) { zaz_write_heading(f, -1, "negative"); }), "");
}

TEST_F(HeadingTest, UnnumberedHeadingAndHangingIndentWithoutTheBlankFlag) {
    EXPECT_EQ(capture([](std::FILE* f) { zaz_write_heading(f, 0, "Hinweis %d", 1); }),
              "#ZAZ_YPOS 1 0.114\n\n#SHOWPARA\n0x0\n4\n-1\n " + MK + "HHinweis 1" + MK +
                  "r\n#END_OF_TEXT\n0x0\n-1\n");
    // Mode 1 widths (0.28 cm), depth 3: indent 3 x 0.28 + 0.3 = 1.14 cm, a tab after the number.
    std::string out = capture([](std::FILE* f) {
        zaz_init_headings(3, 1, 0);
        zaz_write_heading(f, 2, "Teil");
    });
    EXPECT_EQ(out, "#ZAZ_MARGINS 1 0 0\n#ZAZ_YPOS 1 0.254\n#ZAZ_RESERVE 3\n"
                   "#ZAZ_BOOKMARK 0 " +
                       MK + "@0.1. Teil\n\n#SHOWPARA\n0x40\n4\n0x0 1\n1 1.14\n-1\n " + MK + "H" +
                       MK + "@0.1." + MK + "tTeil" + MK +
                       "r\n#END_OF_TEXT\n0x0\n-1\n#ZAZ_MARGINS 1 1.14 0\n");
}

TEST_F(HeadingTest, SilentHeadingCountsButWritesNoText) {
    std::string out = capture([](std::FILE* f) {
        zaz_init_headings(3, 2, 1);
        zaz_write_silent_heading(f, 1, "still");
    });
    EXPECT_EQ(out, "#ZAZ_BOOKMARK 16 " + MK + "@1. still\n");
    EXPECT_EQ(zaz_heading_counter(1), 1);
    out = capture([](std::FILE* f) { zaz_write_heading_no_bookmark(f, 1, "plain"); });
    EXPECT_EQ(out.find("#ZAZ_BOOKMARK"), std::string::npos);
}

TEST_F(HeadingTest, TextLineWithSquaredSignAndPercent) {
    std::string out = capture([](std::FILE* f) {
        zaz_write_text_line(f, "A = %.1f cm\xFD, Ausnutzung 50%%%%", 12.5);
        zaz_write_text_line(f,
                            "\xCE"
                            "bW = %d cm\xFA und A = 2 cm\xFD",
                            3);
    });
    std::string expected = "\n#SHOWPARA\n0x0\n7\n-1\n A = 12.5 cm" + MK + "/2" + MK +
                           "r, Ausnutzung 50%\n#END_OF_TEXT\n0x0\n-1\n"
                           "\n#SHOWPARA\n0x0\n7\n-1\n " +
                           MK + "bW = 3 cm" + MK + "/3" + MK + "r" + MK + "b und A = 2 cm" + MK +
                           "/2" + MK + "r" + MK + "b\n#END_OF_TEXT\n0x0\n-1\n";
    EXPECT_EQ(out, expected);
    expect_golden("text_line.zaz", out);
}

TEST_F(HeadingTest, PreparedTextReopensOnlyOpenEmphases) {
    EXPECT_EQ(zaz_prepare_text_line("\xCE"
                                    "bx\xCE"
                                    "r 1 m\xFD"),
              MK + "bx" + MK + "r 1 m" + MK + "/2" + MK + "r");
    EXPECT_EQ(zaz_prepare_text_line("\xCE"
                                    "u\xCE\\"
                                    "a\xFD"),
              MK + "u" + MK + "\\a" + MK + "/2" + MK + "r" + MK + "\\" + MK + "u");
    zaz_set_trim_zeros(1);
    EXPECT_EQ(zaz_prepare_text_line("2.50 und 3.00 m, Nr. 4. 0.05 10.0"),
              "2.5 und 3 m, Nr. 4. 0.05 10");
    // However many squares a line holds, nothing is cut from a line of 255 characters.
    std::string many(255, '\xFD');
    EXPECT_EQ(zaz_prepare_text_line(many.c_str()).size(), 998u);
}

TEST_F(HeadingTest, CheckLinesMetAndNotMet) {
    std::string met_text = "Ausnutzung 0.85 \xF3 1 => " + MK + "bNachweis erf\x81llt" + MK + "r";
    std::string unmet_text =
        "Ausnutzung 1.20 > 1 => " + MK + "bNachweis nicht erf\x81llt" + MK + "r";
    std::string out = capture([&](std::FILE* f) {
        zaz_write_check_line(f, met_text.c_str(), utilisation_met(0.85));
        zaz_write_check_line(f, unmet_text.c_str(), utilisation_met(1.20));
    });
    std::string expected = "#ZAZ_RESERVE 0.76\n\n#SHOWPARA\n0x0\n7\n-1\n " + met_text +
                           "\n#END_OF_TEXT\n0x0\n-1\n"
                           "#ZAZ_RESERVE 0.76\n\n#SHOWPARA\n0x0\n7\n-1\n " +
                           unmet_text +
                           "\n#END_OF_TEXT\n0x0\n-1\n"
                           "#ZAZ_YPOS 1 -0.38\n#ZAZ_MARGINS 1 17 0\n"
                           "\n#SHOWPARA\n0x0\n7\n-1\n " +
                           MK + "b!!\n#END_OF_TEXT\n0x0\n-1\n#ZAZ_MARGINS 1 0 0\n";
    EXPECT_EQ(out, expected);
    expect_golden("check_lines.zaz", out);
    EXPECT_EQ(zaz_left_margin(), 0.0);
}

TEST(UtilisationRule, MetUpTo1005AndNeverForNonNumbers) {
    EXPECT_TRUE(utilisation_met(0.0));
    EXPECT_TRUE(utilisation_met(1.005));
    EXPECT_FALSE(utilisation_met(1.0051));
    EXPECT_FALSE(utilisation_met(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(utilisation_met(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(utilisation_met(-std::numeric_limits<double>::infinity()));
}

TEST_F(HeadingTest, NoteLinesAndParagraphWithSpaceAfter) {
    std::string out = capture([](std::FILE* f) {
        zaz_write_note_line(f, "Lastfall %d: %s", 3, "");
        zaz_write_note_text(f, "k%%mod frei%\n");
        zaz_set_para_style(7);
        zaz_printf(f, "Absatz mit Abstand\n");
        zaz_add_para_space(0.1);
        zaz_end_paragraph(f);
    });
    std::string expected = "\n#SHOWPARA\n0x0\n3\n-1\n Lastfall 3: \n#END_OF_TEXT\n0x0\n-1\n"
                           "\n#SHOWPARA\n0x0\n3\n-1\n k%mod frei%\n#END_OF_TEXT\n0x0\n-1\n"
                           "\n#SHOWPARA\n0x0\n7\n-1\n Absatz mit Abstand\n"
                           "#END_OF_TEXT\n0x1000\n2 0.1\n-1\n";
    EXPECT_EQ(out, expected);
    expect_golden("paragraph_space_after.zaz", out);
}

TEST_F(HeadingTest, OlderViewerFormsForFormatLevel334) {
    plot_set_format_level(334);
    std::string out = capture([](std::FILE* f) {
        zaz_write_text_line(f, "x");
        zaz_write_note_line(f, "n");
    });
    EXPECT_EQ(out, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n x\n#END_OF_TEXT\n#ZAZ_YPOS 1 -0.6011\n"
                   "#SHOWTABLE\n 0 0 1\n n\n 0 0 0 0\n#ZAZ_YPOS 1 -0.85\n");
}

TEST_F(HeadingTest, OverlongTextsAreCutTo255Characters) {
    std::string long_text(400, 'x');
    std::string out = capture([&](std::FILE* f) {
        zaz_write_text_line(f, "%s", long_text.c_str());
        zaz_write_note_line(f, "%s", long_text.c_str());
        zaz_write_heading(f, 0, "%s", long_text.c_str());
    });
    EXPECT_NE(out.find(" " + std::string(255, 'x') + "\n#END"), std::string::npos);
    EXPECT_EQ(out.find(std::string(256, 'x')), std::string::npos);
    EXPECT_NE(out.find(MK + "H" + std::string(255, 'x') + MK + "r\n"), std::string::npos);
}

TEST_F(HeadingTest, PositionSlotsRunOut) {
    capture([](std::FILE* f) {
        for (int i = 0; i < POSITION_SLOTS; ++i)
            EXPECT_EQ(zaz_store_position(f), i);
        EXPECT_EQ(zaz_store_position(f), -1);
        zaz_restore_position(f, 4);
        EXPECT_EQ(zaz_store_position(f), 4);
    });
    EXPECT_EQ(zaz_store_position(nullptr), -1);
    EXPECT_EQ(zaz_chars_in_width(4), 96);
    EXPECT_EQ(zaz_chars_in_width(99), 96);
}

TEST_F(HeadingTest, MarkupOpenAt) {
    const char* t = "\xCE"
                    "bab\xCE"
                    "rc\xCE"
                    "b";
    EXPECT_EQ(markup_bold_open_at(t, 3), 1);
    EXPECT_EQ(markup_bold_open_at(t, 7), 0);
    EXPECT_EQ(markup_bold_open_at(t, 9), 1);
    EXPECT_EQ(markup_subscript_open_at(t, 9), 0);
    EXPECT_EQ(text_trimmed_length("ab  "), 2);
}

} // namespace

namespace {

TEST(PrintListFile, AListWithOnlyItsHeaderAndControlBytesInTheTitle) {
    std::string path = ::testing::TempDir() + "POS_01.zaz";
    PrintListFile* f = zaz_open_print_list(path.c_str());
    ASSERT_NE(f, nullptr);
    zaz_write_contents_header(f, "Position 3\r\nzweite Zeile");
    zaz_write_new_page(f);
    EXPECT_EQ(zaz_close_print_list(f), 0);
    EXPECT_EQ(printlist_test::read_file(path), "#CONTENTS\n Position 3  zweite Zeile \n#NEWPAGE\n");
    std::remove(path.c_str());
    EXPECT_EQ(zaz_open_print_list(""), nullptr);
    EXPECT_EQ(zaz_open_print_list("/no/such/folder/x.zaz"), nullptr);
    EXPECT_EQ(zaz_close_print_list(nullptr), -1);
}

// Lists written one after the other, larger than the list's write buffer, in pieces of every size:
// each file holds exactly its own bytes, also after a list that was abandoned or left open when
// the next one began.
TEST(PrintListFile, ListsOneAfterAnotherHoldExactlyTheirBytes) {
    auto write_list = [](PrintListFile* f, int seed, std::size_t size) {
        std::string text;
        for (std::size_t i = 0; text.size() < size; ++i)
            text += std::to_string(seed) + ":" + std::to_string(i * 7919 % 100003) +
                    std::string(i % 97, static_cast<char>('a' + i % 26)) + "\n";
        for (std::size_t at = 0, piece = 1; at < text.size(); at += piece, piece = piece * 3 % 70001)
            std::fwrite(text.data() + at, 1, std::min(piece, text.size() - at), f);
        return text;
    };
    // Names of this process only: other test runs may share the folder.
    const std::string stem = ::testing::TempDir() + "LIST_" + std::to_string(::getpid()) + "_";
    const std::string a = stem + "A.zaz";
    const std::string b = stem + "B.zaz";
    const std::string c = stem + "C.zaz";
    for (int round = 0; round < 2; ++round) {
        PrintListFile* f = zaz_open_print_list(a.c_str());
        ASSERT_NE(f, nullptr);
        const std::string text_a = write_list(f, 1 + round, 700000);
        EXPECT_EQ(zaz_close_print_list(f), 0);
        EXPECT_EQ(printlist_test::read_file(a), text_a);

        f = zaz_open_print_list(b.c_str());
        ASSERT_NE(f, nullptr);
        write_list(f, 3, 300000);
        zaz_abandon_print_list(f);
        EXPECT_EQ(std::fopen(b.c_str(), "rb"), nullptr);

        f = zaz_open_print_list(b.c_str()); // left open: the next list begins a new group
        ASSERT_NE(f, nullptr);
        write_list(f, 4, 1000);
        f = zaz_open_print_list(c.c_str());
        ASSERT_NE(f, nullptr);
        const std::string text_c = write_list(f, 5, 400000);
        EXPECT_EQ(zaz_close_print_list(f), 0);
        EXPECT_EQ(printlist_test::read_file(c), text_c);
    }
    std::remove(a.c_str());
    std::remove(c.c_str());
}

} // namespace
