// A headless full-screen sheet with one scroll-view area, as the main loop sets it up.
#pragma once

#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "support/widget_screen.h"
#include "widgets/scroll_view.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

class SheetTest : public ::testing::Test {
protected:
    int area = -1;
    int escape = 0;

    void SetUp() override {
        test_support::start_headless_widgets();
        Define_Prop_Sheet(0, 0, 799, 599, 0, 0, "", 220, 1);
        escape = Add_Escape_Area_to_PS(9, 55, 583, 587, 1, 100);
        area = sv_create_area(9, 55, 600, 587, 0, 1);
    }

    void TearDown() override {
        test_support::reset_all_state();
        while (win_sheet_depth() > 0)
            Undefine_Prop_Sheet();
        win_script_clear();
        win_clear_user_strings();
    }

    // Screen position of a content point of the area.
    int sx(int cx) const { return sv_area(area)->x1 + cx - sv_area(area)->scroll_x; }
    int sy(int cy) const { return sv_area(area)->y1 + cy - sv_area(area)->scroll_y; }

    // One turn of the main loop: the sheet reports the page area, the widget layer handles it.
    int turn() {
        int code = Edit_Prop_Sheet();
        if (code != 100) return -1000 + code;
        return sv_handle_event(area);
    }
};
