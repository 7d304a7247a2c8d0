// Screen helpers of the material lists: fastener pictures, choices over item tables and the
// grade names in a sheet's string list.
#include "pages/material_screen_lists.h"

#include "materials/alu_grades.h"
#include "materials/section_codes.h"
#include "materials/steel_grades.h"
#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "support/widget_screen.h"
#include "widgets/scroll_view.h"
#include "widgets/widget_context.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MaterialScreenLists : public ::testing::Test {
protected:
    int area = -1;
    void SetUp() override {
        test_support::start_headless_widgets();
        Define_Prop_Sheet(0, 0, 799, 599, 0, 0, "", 220, 1);
        area = sv_create_area(9, 55, 786, 587, 0, 1);
    }
    void TearDown() override {
        widget_context_reset();
        while (win_sheet_depth() > 0)
            Undefine_Prop_Sheet();
        win_script_clear();
    }
    // Opens the string list and picks entry n (from 0); the index the list then holds.
    int pick(int list, int* choice, int n) {
        Activate_Prop_Sheet();
        int x1, y1, x2, y2;
        win_control_rect(list, &x1, &y1, &x2, &y2);
        win_script_click(x1 + 5, y1 + 5);
        win_script_move(x1 + 5, y2 + 8 + 16 * n);
        win_script_press(1);
        win_script_release(1);
        Edit_Prop_Sheet();
        return *choice;
    }
};

TEST_F(MaterialScreenLists, PictureOfEachFastenerType) {
    const struct {
        int type;
        const char* file;
    } cases[] = {{0, "Nagel.bmp"},
                 {2, "Schraube.bmp"},
                 {10, "Schraube.bmp"},
                 {11, "SPAX_Teil_Senk.bmp"},
                 {12, "SPAX_Teil_Teller.bmp"},
                 {13, "SPAX_Voll.bmp"},
                 {15, "SPAX_Voll.bmp"},
                 {16, "SonderNagel.bmp"},
                 {42, "SonderNagel.bmp"},
                 {46, "SonderNagel.bmp"},
                 {25, "Ringduebel_A1.bmp"},
                 {26, "Scheibenduebel_C1.bmp"},
                 {27, "Scheibenduebel_C5.bmp"},
                 {28, "Scheibenduebel_C10.bmp"},
                 {29, "Stabduebel_G10.bmp"},
                 {30, "Bolzen.bmp"},
                 {31, "Scheibenduebel_B1.bmp"},
                 {32, "Scheibenduebel_C2.bmp"},
                 {33, "Scheibenduebel_C11.bmp"}};
    for (const auto& c : cases) {
        sv_clear_items(area);
        EXPECT_EQ(fastener_picture(c.type, area, 20, 295, 7), 1) << c.type;
        const ScrollViewItem* it = sv_area(area)->first;
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->text, c.file);
        EXPECT_EQ(it->x1, 20);
        EXPECT_EQ(it->y1, 295);
        EXPECT_EQ(it->x2, 173);
        EXPECT_EQ(it->y2, 395);
    }
    for (int type : {1, 43, 44, -1, -2}) {
        sv_clear_items(area);
        EXPECT_EQ(fastener_picture(type, area, 20, 295, 7), 0) << type;
        EXPECT_EQ(sv_item_count(area), 0);
    }
}

TEST_F(MaterialScreenLists, ChoiceFromItemsGivesTheSelectedValue) {
    const SelectionValueItem items[3] = {{11, "eins", 100}, {12, "zwei", 200}, {13, "drei", 300}};
    SelectionListItem list[3] = {{0, "eins"}, {0, "zwei"}, {0, "drei"}};
    int selected = 1, enable = 1;
    EXPECT_EQ(add_choice_from_items(area, 10, 20, items, list, 4096, 6, 3, &selected, &enable),
              200);
    EXPECT_EQ(list[2].colour, 13);
    EXPECT_EQ(sv_item_count(area), 1);
    selected = 3; // equal to the count
    EXPECT_EQ(add_choice_from_items(area, 10, 40, items, list, 4096, 6, 3, &selected, &enable),
              -1);
    EXPECT_EQ(add_choice_from_items(area, 10, 40, items, list, 4096, 6, 3, nullptr, &enable), -1);
    EXPECT_EQ(sv_item_count(area), 1);
}

TEST_F(MaterialScreenLists, GradeNamesFillTheListAndGiveThePosition) {
    const int steel[3] = {5, 6, 7};
    int choice = 0;
    int list = Add_Stringlist_to_PS(400, 17, 1, 960, 10, 12, 2, &choice);
    EXPECT_EQ(steel_grade_list_fill(list, steel, 3, 7), 2);
    EXPECT_EQ(pick(list, &choice, 1), 1);
    EXPECT_EQ(steel_grade_code_at(choice, steel, 3), 6);
    EXPECT_EQ(steel_grade_list_fill(list, steel, 3, 44), 0); // absent
    EXPECT_EQ(steel_grade_list_fill(list, nullptr, 3, 5), 0);

    const int alu[2] = {0, 1};
    EXPECT_EQ(alu_grade_list_fill(list, alu, 2, 1), 1);
    const int timber[3] = {1000, 4005, 7013};
    EXPECT_EQ(material_code_list_fill(list, timber, 3, 4005), 1);
    EXPECT_EQ(material_code_list_fill(list, timber, 0, 4005), 0);
}

} // namespace
