// The annex selection sheet as the toolbar opens it: the built-in and user annexes with their
// flags, a click and OK to change the annex (and the heading of the print list), cancel to keep
// it, and the warning when a stored annex is missing.
#include "frame_fixture.h"
#include "test_pictures.h"

#include "annex/nad_list.h"
#include "annex/nad_test_util.h"
#include "annexsheets/nad_selection_sheet.h"
#include "support/screen_golden.h"
#include "util/program_state.h"
#include "widgets/screen_text.h"

#include <cstdlib>
#include <filesystem>

using namespace frametest;

namespace {

// 26 wide letters: wider than a row's 180 pixels, within the 27 characters of an annex name.
constexpr const char* WIDE_NAME = "MWMWMWMWMWMWMWMWMWMWMWMWMW";

class AnnexSelection : public Frame {
protected:
    void SetUp() override {
        Frame::SetUp();
        nad_selection_sheets_reset();
        const std::filesystem::path dram = std::getenv("DRAM");
        nadtest::write_all(dram / "NADS" / "1.NAD", nadtest::user_annex(3, "Nord"));
        nadtest::write_all(dram / "NADS" / "2.NAD", nadtest::user_annex(5, WIDE_NAME));
        write_flag_sheet(std::filesystem::path(std::getenv("DATA")) / "NAD" / "EuroFlags.bmp");
        nad_activate_by_name("Deutschland");
    }
    // Top-left corner of the sheet at its first opening: centred on the screen.
    static int left() { return SCREEN_W / 2 - 145; }
    static int top() { return SCREEN_H / 2 - 145; }
    static void click_row(int row) {
        win_script_click(left() + 12 + 60, top() + 60 + 5 + 25 * row + 10);
    }
    static void click_ok() { win_script_click(left() + 250 + 10, top() + 261 + 10); }
    static void click_cancel() { win_script_click(left() + 16 + 10, top() + 261 + 10); }
};

// Each row shows its flag: flag k of the flag sheet in the row's flag box.
TEST_F(AnnexSelection, ListsBuiltInAndUserAnnexesWithTheirFlags) {
    win_script_sheet_code(0); // look, then leave
    nad_selection_sheet();
    ASSERT_EQ(nad_list_count(), 4);
    const int expected_flags[4] = {19, 18, 3, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(nad_list_flag_id(i), expected_flags[i]);
    }
    int drawn = 0;
    for (const WinPictureRecord& r : win_picture_log())
        if (r.file.find("EuroFlags.bmp") != std::string::npos && r.drawn) ++drawn;
    EXPECT_GE(drawn, 4);
}

TEST_F(AnnexSelection, SheetLooksAsReviewed) {
    nad_list_refresh();
    win_script_idle(1);
    ShotAtFirstWait shot(std::string(TRN74_FIXTURES) + "/core/annex_selection_sheet.png");
    nad_selection_sheet();
    EXPECT_TRUE(shot.taken());
}

TEST_F(AnnexSelection, WarningLooksAsReviewed) {
    win_script_idle(1);
    ShotAtFirstWait shot(std::string(TRN74_FIXTURES) + "/core/annex_warning_sheet.png");
    EXPECT_EQ(nad_warning_sheet("Nirgendwo", "Deutschland"), 0);
    EXPECT_TRUE(shot.taken());
}

// Picking "Nord" from the toolbar's annex button: the print list's heading names it.
TEST_F(AnnexSelection, ChoosingAnAnnexChangesThePrintListHeading) {
    click_toolbar(CMD_ANNEX);
    click_row(2);
    click_ok();
    click_toolbar(CMD_END);
    answer_end_dialog(false);
    EXPECT_EQ(run_program(), EXIT_NORMAL_END);
    EXPECT_STREQ(nad_active_name(), "Nord");
    const std::string list = read_all(position.path("KB1_01.zaz"));
    EXPECT_NE(list.find("Nachweise nach DIN EN 1995, Nord (benutzerdefiniert)"), std::string::npos)
        << list.substr(0, 600);
}

TEST_F(AnnexSelection, CancelKeepsTheAnnexActiveAtTheOpening) {
    click_row(0);
    click_cancel();
    nad_selection_sheet();
    EXPECT_STREQ(nad_active_name(), "Deutschland");
    win_script_clear();
    click_row(0);
    click_ok();
    nad_selection_sheet();
    EXPECT_STREQ(nad_active_name(), "EC-Standardparameter");
}

TEST_F(AnnexSelection, LongNamesAreShortenedInTheRowOnly) {
    Init_RFont();
    const char* shown = nad_list_row_text(nad_list_name(3));
    EXPECT_LE(measure_text_in_font(shown, 0x1000), 180);
    const std::string text = shown;
    ASSERT_GT(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), "...");
    EXPECT_EQ(std::string(WIDE_NAME).rfind(text.substr(0, text.size() - 3), 0), 0u);
    // One character more would not fit: the row keeps as much of the name as it can.
    const std::string longer = std::string(WIDE_NAME).substr(0, text.size() - 2) + "...";
    EXPECT_GT(measure_text_in_font(longer.c_str(), 0x1000), 180);
    EXPECT_STREQ(nad_list_name(3), WIDE_NAME);
    EXPECT_STREQ(nad_list_row_text("Nord"), "Nord");
}

// A stored annex that no longer exists: the warning names it and the one used instead; the
// user may pick another from there.
TEST_F(AnnexSelection, MissingAnnexWarnsAndOffersTheSelection) {
    nad_warning_sheet_install();
    // The warning's picture button at (173, 124) of its area, then row "Nord" and OK.
    const int area_x = SCREEN_W / 2 - 130 + 10, area_y = SCREEN_H / 2 - 112 + 40;
    win_script_click(area_x + 173 + 20, area_y + 124 + 20);
    click_row(2);
    click_ok();
    nad_activate_by_name("Nirgendwo");
    nad_set_warning_hook(nullptr);
    EXPECT_STREQ(nad_active_name(), "Nord");
    win_script_clear();
    // Without a choice the position goes on with "Deutschland".
    nad_warning_sheet_install();
    win_script_sheet_code(2);
    nad_activate_by_name("Nirgendwo");
    nad_set_warning_hook(nullptr);
    EXPECT_STREQ(nad_active_name(), "Deutschland");
}

} // namespace
