// The print-list file helpers: the short position file, text blocks, «» texts, the error list
// and its sheet, the fixed boxes and the position header.
#include "core/print_list_files.h"

#include "annex/nad_test_util.h"
#include "core_test_util.h"
#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "support/widget_screen.h"
#include "util/codepage.h"

#include <gtest/gtest.h>

#include <string>

using coretest::Position;
using nadtest::contents;
using nadtest::text_file;
using test_support::write_file;

namespace {

TEST(PositionFile, OneLineOrThreeLines) {
    Position position;
    struct Case {
        const char* text;
        int result;
        const char* number;
        const char* title;
    } cases[] = {
        {"12a:Kehlbalken Achse 3\n", 0, "12a", "Kehlbalken Achse 3"},
        {"Kopf\n4711\nDachstuhl Nord\n", 0, "4711", "Dachstuhl Nord"},
        // The number holds six characters, the title fifty.
        {"Kopf\n1234567\nT\n", 0, "123456", "T"},
        {"1234567890:"
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n",
         0, "123456", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        // Without a third line the number read stays, the title is empty.
        {"Kopf\n77\n", 1, "77", ""},
        // One line without a colon names no position.
        {"nur ein Titel\n", 1, "", ""},
        {"", 1, "", ""},
    };
    for (const Case& c : cases) {
        write_file(position.path("POS.txt"), c.text);
        EXPECT_EQ(read_position_file("POS.txt"), c.result) << c.text;
        EXPECT_STREQ(position_number(), c.number) << c.text;
        EXPECT_STREQ(position_title(), c.title) << c.text;
    }
    EXPECT_EQ(read_position_file("fehlt.txt"), 1);
    EXPECT_STREQ(position_number(), "");
    // The component's file: its first four characters and the extension.
    write_file(position.path("KB12.pos"), "9:Pfette\n");
    position_file_set_extension(".pos");
    EXPECT_EQ(read_position_of_component("KB12345"), 0);
    EXPECT_STREQ(position_title(), "Pfette");
    position_file_set_extension(nullptr);
    EXPECT_EQ(read_position_of_component("KB12345"), 1);
}

const std::string NOT_VERIFIABLE =
    " ╬bDer Nachweis kann nicht geführt werden ==>╬r\n#END_OF_TEXT\n"_cp437.c_str();

TEST(TextBlocks, CopyAndNotVerifiable) {
    std::FILE* source = text_file("Zeile 1\nZeile 2\n");
    std::fgetc(source); // the copy starts at the beginning whatever was read
    std::FILE* target = std::tmpfile();
    EXPECT_EQ(copy_text_block(target, source), 0);
    EXPECT_EQ(contents(target), "Zeile 1\nZeile 2\n#END_OF_TEXT\n");
    EXPECT_EQ(copy_text_block(nullptr, source), 1);
    EXPECT_EQ(copy_text_block(target, nullptr), 1);
    std::fclose(target);

    target = std::tmpfile();
    EXPECT_EQ(write_not_verifiable(target, source), 0);
    EXPECT_EQ(contents(target), NOT_VERIFIABLE + "Zeile 1\nZeile 2\n#END_OF_TEXT\n");
    std::fclose(target);
    target = std::tmpfile();
    EXPECT_EQ(write_not_verifiable(target, nullptr), 0);
    EXPECT_EQ(contents(target), NOT_VERIFIABLE);
    EXPECT_EQ(write_not_verifiable(nullptr, source), 1);
    std::fclose(target);
    std::fclose(source);
}

TEST(GuillemetTexts, RoundTripAndLimits) {
    std::FILE* f = std::tmpfile();
    EXPECT_EQ(write_guillemet_text(f, "Träger 1"_cp437.c_str()), 0);
    EXPECT_EQ(write_guillemet_text(f, std::string(150, 'a').c_str()), 0);
    EXPECT_EQ(write_guillemet_text(nullptr, "x"), 1);
    EXPECT_EQ(write_guillemet_text(f, nullptr), 1);
    std::rewind(f);
    char buffer[101] = {};
    EXPECT_EQ(read_guillemet_text(f, buffer), 0);
    EXPECT_EQ(std::string(buffer), "Träger 1"_cp437.c_str());
    // A text longer than 100 characters fills the buffer and stops there.
    EXPECT_EQ(read_guillemet_text(f, buffer), 0);
    EXPECT_EQ(std::string(buffer), std::string(100, 'a'));
    std::fclose(f);
    std::FILE* plain = text_file("ohne Zeichen\n");
    EXPECT_EQ(read_guillemet_text(plain, buffer), 1);
    EXPECT_EQ(read_guillemet_text(plain, nullptr), 1);
    std::fclose(plain);
}

class ScreenHelpers : public ::testing::Test {
protected:
    Position position;
    void SetUp() override {
        test_support::start_headless_widgets(800, 600);
        win_message_log_clear();
    }
    void TearDown() override {
        while (win_sheet_depth() > 0)
            Undefine_Prop_Sheet();
        win_script_clear();
    }
};

TEST_F(ScreenHelpers, ErrorListIsATableShownInASheet) {
    std::FILE* f = errlist_open("fehler.zaz");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(errlist_line(f, 7, "Abstand a1 zu klein"), 7);
    EXPECT_EQ(errlist_line(f, 0, "Holz zu schmal"), 0);
    EXPECT_EQ(errlist_line(nullptr, 3, "nichts"), 3);
    win_script_sheet_code(1);
    errlist_show(f);
    EXPECT_EQ(win_sheet_depth(), 0);
    EXPECT_EQ(contents(f), "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Abstand a1 zu klein\n Holz zu schmal\n"
                           "#END_OF_TEXT\n");
    char rows[4][200];
    ASSERT_EQ(errlist_rows(f, rows, 4), 2);
    EXPECT_STREQ(rows[0], "Abstand a1 zu klein");
    EXPECT_STREQ(rows[1], "Holz zu schmal");
    std::fclose(f);
    EXPECT_EQ(errlist_open("kein/ordner/fehler.zaz"), nullptr);
}

TEST_F(ScreenHelpers, FixedBoxes) {
    EXPECT_EQ(read_error_box(), 101);
    EXPECT_EQ(write_error_box(), 102);
    EXPECT_EQ(data_error_box(), 103);
    message_box("Nur eine Zeile");
    const auto& log = win_message_log();
    ASSERT_EQ(log.size(), 4u);
    const char* expected[4] = {"Lesefehler !!!", "Schreibfehler !!!", "Datenfehler !!!",
                               "Nur eine Zeile"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(log[i].lines.size(), 1u);
        EXPECT_EQ(log[i].lines[0], expected[i]);
    }
}

TEST_F(ScreenHelpers, PositionHeaderNeedsItsFile) {
    EXPECT_EQ(print_list_position_header("x", "12", "Pfette", 0), nullptr);
    print_list_header_set_file(position.path("kopf.zaz").c_str());
    std::FILE* f = print_list_position_header("x", "12", "Pfette", 0);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const std::string text = nadtest::read_all(position.path("kopf.zaz"));
    EXPECT_EQ(text.rfind("#NEWPAGE\n", 0), 0u);
    EXPECT_NE(text.find("#CONTENTS\n POS. 12: Pfette\n"), std::string::npos);
    f = print_list_position_header("x", "12", "Pfette", 1);
    std::fclose(f);
    EXPECT_EQ(nadtest::read_all(position.path("kopf.zaz")).find("#NEWPAGE"), std::string::npos);
    print_list_header_set_file(nullptr);
}

TEST_F(ScreenHelpers, PictureOverTheSheetNamesItsFile) {
    win_picture_log_clear();
    win_set_picture_folder(position.path("").c_str());
    show_picture("Anschluss", 0, 0);
    ASSERT_FALSE(win_picture_log().empty());
    EXPECT_NE(win_picture_log().back().file.find("Anschluss.BMP"), std::string::npos);
    EXPECT_FALSE(win_picture_log().back().drawn);
    // The light green over the sheet where no picture lies.
    EXPECT_EQ(win_pixel(400, 300), 0xEBF5E1u);
    win_set_picture_folder(nullptr);
}

} // namespace
