// Scroll-view areas and their display-list items.
#include "widget_fixture.h"

#include "widgets/screen_text.h"

#include <string>

namespace {

using AreaTest = SheetTest;

TEST_F(AreaTest, TwentyFirstAreaIsRefusedWithItsLine) {
    ASSERT_EQ(area, 0);
    for (int i = 1; i < SV_MAX_AREAS; ++i)
        EXPECT_EQ(sv_create_area(10, 10, 100, 100, 0, 0), i);
    testing::internal::CaptureStdout();
    EXPECT_EQ(sv_create_area(10, 10, 100, 100, 0, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "maximale Anzahl Scrollable_View_Areas erreicht\n");
    // Adders, events and drawing ignore the refused index.
    sv_add_text(-1, 1, 1, "x", 4096, 0, 0);
    EXPECT_EQ(sv_handle_event(-1), 0);
    EXPECT_EQ(sv_get_background(-1), -1);
    EXPECT_EQ(sv_get_background(20), -1);
    sv_destroy_area(7);
    EXPECT_EQ(sv_get_background(7), -1);
    EXPECT_EQ(sv_create_area(10, 10, 100, 100, 0, 0), 7);
}

TEST_F(AreaTest, SlidersNarrowTheView) {
    int both = sv_create_area(100, 100, 300, 250, 1, 1);
    int w = 0, h = 0;
    sv_get_view_size(both, &w, &h);
    EXPECT_EQ(w, 200 - 17);
    EXPECT_EQ(h, 150 - 17);
    int none = sv_create_area(100, 100, 300, 250, 0, 0);
    sv_get_view_size(none, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    // The default background is the colour nearest RGB 255, 251, 240.
    EXPECT_EQ(sv_get_background(none), Nearest_Color_Index(255, 251, 240));
}

TEST_F(AreaTest, VerticalSliderFollowsContentHeight) {
    ScrollViewArea* a = sv_area(area);
    int view_h = a->y2 - a->y1;
    sv_add_filled_rect(area, 0, 0, 10, view_h, 0); // filled rectangles grow without margin
    sv_refresh(area);
    EXPECT_EQ(a->content_height, view_h);
    EXPECT_EQ(win_control_active(a->vslider), -1);
    sv_clear_items(area);
    sv_add_filled_rect(area, 0, 0, 10, view_h + 1, 0);
    sv_refresh(area);
    EXPECT_EQ(win_control_active(a->vslider), 1);
}

TEST_F(AreaTest, ClearingKeepsTheUsersScrollPosition) {
    ScrollViewArea* a = sv_area(area);
    auto build = [&] {
        for (int i = 0; i < 100; ++i)
            sv_add_text(area, 10, 20 + 20 * i, "Zeile", 4096, 0, 0);
        sv_refresh(area);
    };
    build();
    Set_Scrollable_Area_PS(a->handle, 0, 250); // the user scrolled
    sv_clear_items(area);
    EXPECT_EQ(a->content_height, 0);
    EXPECT_EQ(a->first, nullptr);
    build();
    EXPECT_EQ(a->scroll_y, 250);
    int x = -1, y = -1;
    sv_get_scroll_position(area, &x, &y);
    EXPECT_EQ(y, 250);
}

TEST_F(AreaTest, ShortKeySettingsAreReadOnceAsIntegers) {
    widgets_state_reset();
    win_set_user_string("UseSheetOkShortKey", "1");
    win_set_user_string("UseSheetBreakShortKey", "x");
    int a = sv_create_area(0, 0, 10, 10, 0, 0);
    ASSERT_GE(a, 0);
    int brk = -1, ok = -1, help = -1, jump = -1;
    sv_short_keys(&brk, &ok, &help, &jump);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(brk, 0);
    EXPECT_EQ(help, 0);
    win_set_user_string("UseSheetHelpShortKey", "1");
    sv_create_area(0, 0, 10, 10, 0, 0);
    sv_short_keys(&brk, &ok, &help, &jump);
    EXPECT_EQ(help, 0); // read once per run
}

TEST_F(AreaTest, ScrollIntoViewMovesInTenSteps) {
    ScrollViewArea* a = sv_area(area);
    for (int i = 0; i < 60; ++i)
        sv_add_text(area, 10, 20 + 20 * i, "Zeile", 4096, 0, 0);
    sv_refresh(area);
    long long t0 = win_ticks_ms();
    sv_scroll_into_view(area, 0, 20, 50, 60); // already visible
    EXPECT_EQ(a->scroll_y, 0);
    EXPECT_EQ(win_ticks_ms(), t0);
    int vh = a->y2 - a->y1;
    sv_scroll_into_view(area, 10, 900, 60, 950);
    EXPECT_EQ(a->scroll_y, 950 - vh); // the rectangle's bottom at the view's bottom
    EXPECT_EQ(win_ticks_ms() - t0, 300);
}

TEST_F(AreaTest, ScrollByAndFractionsClampToTheRange) {
    ScrollViewArea* a = sv_area(area);
    sv_add_filled_rect(area, 0, 0, 10, 1000, 0);
    sv_refresh(area);
    int range = 1000 - (a->y2 - a->y1);
    int dx = 50, dy = 5000;
    sv_scroll_by(area, &dx, &dy);
    EXPECT_EQ(dx, 50); // no horizontal slider: the offset is left as given
    EXPECT_EQ(dy, range);
    EXPECT_EQ(a->scroll_y, range);
    double fx = -1, fy = -1;
    sv_get_scroll_fraction(area, &fx, &fy);
    EXPECT_EQ(fx, 0.0);
    EXPECT_DOUBLE_EQ(fy, 1.0);
    sv_set_scroll_fraction(area, 0.5, 0.5);
    EXPECT_EQ(a->scroll_y, range / 2);
}

TEST_F(AreaTest, TextAdderAnchorsAndGrowsTheContent) {
    Pop_RFont(4096);
    int w = text_pixel_width("Sparren");
    Push_RFont();
    sv_add_text(area, 300, 40, "Sparren", 4096, 0, 1);
    ScrollViewItem* item = sv_area(area)->last;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->x1, 300 - w);
    EXPECT_EQ(sv_area(area)->content_width, 310);
    EXPECT_EQ(sv_area(area)->content_height, 50);
    // Shadow wins over soft shadow, which wins over bold; the rest is the font.
    sv_add_text(area, 0, 0, "a", 4096 | TEXT_BOLD | TEXT_SOFT_SHADOW, 0, 0);
    EXPECT_EQ(sv_area(area)->last->emphasis, 3);
    EXPECT_EQ(sv_area(area)->last->font, 4096);
    sv_add_text(area, 0, 0, "a", 4098 | TEXT_SHADOW | TEXT_SOFT_SHADOW, 0, 0);
    EXPECT_EQ(sv_area(area)->last->emphasis, 2);
    EXPECT_EQ(sv_area(area)->last->font, 4098);
}

TEST_F(AreaTest, FieldAddersKeepTheirLimits) {
    double v = 12345.6;
    sv_add_number_field(area, 10, 20, &v, "%5.1f", 0x11000, 0, nullptr);
    ScrollViewItem* number = sv_area(area)->last;
    EXPECT_EQ(number->type_value, 5); // "  0.0"
    EXPECT_EQ(number->emphasis, 1);
    EXPECT_EQ(number->font, 0); // bit 0x1000 removed
    char buffer[16] = "abc";
    sv_add_text_field(area, 10, 40, buffer, 4096, 0, nullptr);
    ScrollViewItem* text = sv_area(area)->last;
    EXPECT_EQ(text->type_value, 3);
    EXPECT_EQ(text->length, 3);
    sv_set_text_field_length(area, 10);
    EXPECT_EQ(text->length, 3);
    sv_set_change_callback(area, [](int, double*) {});
    EXPECT_EQ(text->change, nullptr);
    EXPECT_EQ(text->buffer, buffer); // the caller's buffer itself
    SelectionListItem list[2] = {{0, "eins"}, {0, "zwei"}};
    int selected = 7;
    sv_add_choice(area, 10, 60, list, 4096, 10, 2, &selected, nullptr);
    EXPECT_EQ(selected, 0);
    Pop_RFont(0);
    int per_char = RFONT_SPACE + RFONT_WIDTH;
    Push_RFont();
    EXPECT_EQ(sv_area(area)->last->type_value, 10 * per_char);
    sv_set_change_callback(area, [](int, double*) {});
    EXPECT_NE(sv_area(area)->last->change, nullptr);
}

TEST_F(AreaTest, ClearingFreesCopiesButLeavesCallerData) {
    char buffer[8] = "Text";
    std::string label = "Beschriftung";
    sv_add_text(area, 0, 10, label.c_str(), 4096, 0, 0);
    sv_add_text_field(area, 0, 30, buffer, 4096, 0, nullptr);
    char editor_text[64] = "Zeile\n";
    sv_add_rich_editor(area, 0, 50, 200, 150, editor_text, 64, 0, 15, 1, nullptr);
    label = "anders";
    EXPECT_EQ(sv_area(area)->first->text, "Beschriftung"); // a copy
    EXPECT_EQ(sv_item_count(area), 3);
    sv_clear_items(area);
    EXPECT_EQ(sv_item_count(area), 0);
    EXPECT_STREQ(buffer, "Text");
    EXPECT_STREQ(editor_text, "Zeile\n");
}

TEST_F(AreaTest, MarksRemoveTheTailOfTheList) {
    sv_add_text(area, 0, 10, "a", 4096, 0, 0);
    sv_add_mark(area, 3);
    sv_add_text(area, 0, 20, "b", 4096, 0, 0);
    sv_add_text(area, 0, 30, "c", 4096, 0, 0);
    sv_remove_from_mark(area, 3);
    EXPECT_EQ(sv_item_count(area), 1);
    EXPECT_EQ(sv_area(area)->last->text, "a");
    sv_add_text(area, 0, 40, "d", 4096, 0, 0);
    EXPECT_EQ(sv_item_count(area), 2);
}

} // namespace
