// The sample sheet with every item type, rendered headless and compared with a reviewed
// reference image. TRN74_UPDATE_REFERENCES=1 writes a new reference (look at it before
// committing it).
#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "support/screen_golden.h"
#include "support/widget_screen.h"
#include "widgets/sample_sheet.h"
#include "widgets/scroll_view.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string fixture(const char* name) {
    return std::string(TRN74_FIXTURES) + "/widgets/" + name;
}

class SampleSheetTest : public ::testing::Test {
protected:
    SampleSheet sheet;
    void SetUp() override {
        test_support::start_headless_widgets();
        sample_sheet_build(&sheet, fixture("sprites.bmp").c_str());
    }
    void TearDown() override {
        sample_sheet_close(&sheet);
        test_support::reset_all_state();
        win_script_clear();
    }

    void compare_with(const char* reference) {
        test_support::expect_screen_golden(fixture(reference));
    }
};

TEST_F(SampleSheetTest, MatchesTheReviewedReference) {
    compare_with("sample_sheet.png");
    // The comparison sees a changed field.
    EXPECT_FALSE(test_support::screen_matches_golden(fixture("sample_sheet_edited.png")));
}

// Fills a screen rectangle with the colour of its top left pixel.
void paint_over(int x1, int y1, int x2, int y2) {
    std::uint32_t rgb = win_pixel(x1, y1);
    int old = pxFgc(Nearest_Color_Index((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    pxRect(x1, y1, x2, y2);
    pxFgc(old);
}

// The comparison is tight enough for the two smallest faults a screen can have: a missing word
// and a mark one pixel off. Both slipped through a comparison that allowed a share of 0.05 %
// of the pixels to differ.
TEST_F(SampleSheetTest, MissingWordOrMarkMovedByOnePixelFails) {
    const std::string ref = fixture("sample_sheet.png");
    ASSERT_TRUE(test_support::screen_matches_golden(ref));
    ScrollViewArea* a = sv_area(sheet.area);
    ASSERT_NE(a, nullptr);

    // The word "kmod" before the second number field disappears.
    int wx = a->x1 + 200, wy = a->y1 + 150;
    Set_RFont(4096);
    int word_w = pxQTxX("kmod", -1);
    paint_over(wx - 1, wy - RFONT_HEIGHT, wx + word_w + 1, wy + 4);
    double share = 1.0;
    EXPECT_EQ(win_screen_matches_png(ref.c_str(), 48, 0.0005, &share), 1) << share;
    EXPECT_FALSE(test_support::screen_matches_golden(ref));

    // The warning mark drawn one pixel to the right of its place.
    sample_sheet_fill_page(&sheet, fixture("sprites.bmp").c_str());
    ASSERT_TRUE(test_support::screen_matches_golden(ref));
    int cx = a->x1 + 98, cy = a->y1 + 64;
    paint_over(a->x1 + 89, a->y1 + 55, a->x1 + 108, a->y1 + 73);
    Draw_TreeViewImage(TVI_WARNING, cx + 1, cy);
    EXPECT_EQ(win_screen_matches_png(ref.c_str(), 48, 0.0005, &share), 1) << share;
    WinScreenDiff diff;
    ASSERT_EQ(win_screen_diff_png(ref.c_str(), test_support::SCREEN_GOLDEN_TOLERANCE, &diff), 0);
    EXPECT_GT(diff.differing, 0);
    EXPECT_GE(diff.x1, a->x1 + 89);
    EXPECT_LE(diff.x2, a->x1 + 108);
}

TEST_F(SampleSheetTest, EditedValuesShowAfterTheRebuild) {
    ScrollViewArea* a = sv_area(sheet.area);
    ASSERT_NE(a, nullptr);
    // Tick the second check box, pick the third choice and change the number.
    win_script_click(a->x1 + 160 - 15, a->y1 + 95 - 4);
    ASSERT_EQ(Edit_Prop_Sheet(), 100);
    EXPECT_EQ(sv_handle_event(sheet.area), 1);
    EXPECT_EQ(sheet.unchecked, 1);
    win_script_click(a->x1 + 92, a->y1 + 146);
    win_script_text("7,25");
    win_script_key(KEY_TAB);
    win_script_text("Buche");
    win_script_key(KEY_TAB);
    win_script_key(KEY_DOWN);
    win_script_key(KEY_ENTER);
    win_script_key(KEY_ESC); // the sprite list after the choice: closed without change
    ASSERT_EQ(Edit_Prop_Sheet(), 100);
    EXPECT_EQ(sv_handle_event(sheet.area), 1);
    EXPECT_DOUBLE_EQ(sheet.number, 7.25);
    EXPECT_STREQ(sheet.text, "Buche");
    EXPECT_EQ(sheet.choice, 2);
    EXPECT_EQ(sheet.disabled, 0);
    EXPECT_EQ(sheet.enabled, 1);
    EXPECT_EQ(sheet.sprite_choice, 0);
    sample_sheet_fill_page(&sheet, fixture("sprites.bmp").c_str());
    compare_with("sample_sheet_edited.png");
}

} // namespace
