// A headless dialog sheet as a program of the environment builds it with the dialog library:
// one page area registered for hover tracking, a cancel and an OK button and one dialog level,
// for tests that look at a page without running it. Running dialogs go through the library's
// runners (toolslib/sheets/dialog.h); SetUp puts their state back to program start.
#pragma once

#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "support/widget_screen.h"
#include "toolslib/sheets/builder_state.h"
#include "toolslib/sheets/dialog.h"
#include "toolslib/sheets/field_registries.h"
#include "toolslib/sheets/hover.h"
#include "toolslib/sheets/picture_files.h"
#include "toolslib/sheets/sheetview.h"
#include "toolslib/sheets/sketch_extras.h"
#include "toolslib/sheets/table_editor.h"
#include "util/messages.h"
#include "widgets/scroll_view.h"
#include "widgets/sketch.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class DialogTest : public ::testing::Test {
protected:
    static constexpr int PAGE_CODE = 100;
    int area = -1;
    int escape = 0;
    int ok = 0, cancel = 0;
    int dx = 0, dy = 0; // the sheet's displacement words
    int origin_x = 0, origin_y = 0;

    void SetUp() override {
        test_support::start_headless_widgets();
        test_support::reset_all_state();
        toolslib_set_picture_folder(TRN74_DATA "/DATA/TOOLS");
        messages().clear();
        MessageHooks hooks;
        hooks.print_message = [](const char* text) { messages().push_back(text); };
        msg_set_hooks(hooks);
        msg_set_output_mode(MSG_OUT_ENVIRONMENT);
    }

    void TearDown() override {
        close_sheet();
        msg_set_hooks(MessageHooks{});
        test_support::reset_all_state();
        win_script_clear();
    }

    static std::vector<std::string>& messages() {
        static std::vector<std::string> m;
        return m;
    }

    // Opens the sheet with its page area and one dialog level.
    void open_sheet() {
        Define_Prop_Sheet(0, 0, 799, 599, 1, 1, "Dialog", 220, 1);
        cancel = Add_Single_Button_to_PS(20, 560, 1, 2, 0, SYMBOLIC_BREAK_RASTER, 0);
        ok = Add_Single_Button_to_PS(700, 560, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
        escape = Add_Escape_Area_to_PS(10, 40, 620, 540, 1, PAGE_CODE);
        area = sv_create_area(10, 40, 620, 540, 0, 1);
        sv_get_screen_origin(area, &origin_x, &origin_y);
        hover_register_area(escape, area, origin_x, origin_y, origin_x + 600, origin_y + 500, &dx,
                            &dy);
        field_level_enter();
        Activate_Prop_Sheet();
    }

    void close_sheet() {
        if (area >= 0) {
            table_free_all_of_area(area);
            sv_destroy_area(area);
            hover_unregister_area();
            field_registries_release_limits();
            field_level_leave();
            area = -1;
        }
        while (win_sheet_depth() > 0)
            Undefine_Prop_Sheet();
    }

    // Screen position of a content point of the page area.
    int sx(int cx) const { return sv_area(area)->x1 + cx - sv_area(area)->scroll_x; }
    int sy(int cy) const { return sv_area(area)->y1 + cy - sv_area(area)->scroll_y; }

    void click_control(int handle) {
        int x1, y1, x2, y2;
        ASSERT_TRUE(win_control_rect(handle, &x1, &y1, &x2, &y2));
        win_script_click((x1 + x2) / 2, (y1 + y2) / 2);
    }
};
