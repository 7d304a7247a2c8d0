// The display options sheet, the EC3 sheet and the tool version text.
#include "annex_sheet_fixture.h"

#include <string>
#include <vector>

#include "annex/nad_ec3.h"
#include "annex/nad_ec3_print.h"
#include "annex/nad_rules.h"
#include "toolslib/tool_version.h"
#include "annexsheets/sheets/nad_display_options.h"
#include "annexsheets/sheets/nad_ec3_sheet.h"

using nadtest::Environment;
using nadtest::write_all;

using sheettest::field_of;
using sheettest::items_of;
using sheettest::run_application;
using sheettest::use_test_application;

namespace {

const ScrollViewItem* title_box(int area, const std::string& title) {
    for (const ScrollViewItem* it : items_of(area, SV_CHECKBOX))
        if (it->text == title) return it;
    return nullptr;
}

struct FrameTest : SheetTest {
    Environment env;
    void SetUp() override {
        SheetTest::SetUp();
        use_test_application();
    }
    void TearDown() override {
        nad_set_app_number_source(nullptr);
        SheetTest::TearDown();
    }
    // Rule set file name under EXEC/Stahl, then application n selected.
    void select(int n, const std::string& name, const std::string& def) {
        write_all(env.exec() / "Stahl" / name, def);
        run_application(n);
    }
    void rule_sets(int selected) {
        write_all(env.exec() / "Holz" / "APP0073.DEF", "#NAME\n\xAEHolz\xAF\n#NADS 36\n");
        write_all(env.exec() / "Stahl" / "APP0154.DEF",
                  "#NAME\n\xAEStahl\xAF\n#NADS -1\n0 0 0 111 0 0 0 0 0 0\n");
        run_application(selected);
        nad_app_current();
    }
    // Screen rectangle of the running sheet's button area: the sheet is centred.
    static int sheet_top(int entries) { return 300 - (130 + 18 * entries) / 2; }
};

} // namespace

TEST_F(FrameTest, WithoutRuleSetsOkShowsEveryRule) {
    nad_app_scan();
    AppRuleSelection& sel = nad_app_selection();
    sel = {1, 3, 36, 73, 0};
    // The sheet is 130 pixels high and centred; "ok" sits at (262, 1) of the button area.
    const int top = sheet_top(0), left = 400 - 160, bottom = top + 129;
    win_script_click(left + 10 + 262 + 8, bottom - 28 + 10);
    EXPECT_EQ(nad_display_options_sheet(), 1);
    EXPECT_EQ(sel.selected, 0);
    EXPECT_EQ(sel.slot_mask, NAD_SLOT_MASK_ALL);
    EXPECT_EQ(sel.application_number, 0);
    EXPECT_EQ(sel.show_all, 1);
}

TEST_F(FrameTest, OkTakesTheChosenRuleSetAndCancelGivesBackTheWholeSelection) {
    rule_sets(73);
    AppRuleSelection& sel = nad_app_selection();
    ASSERT_EQ(nad_app_count(), 2);
    ASSERT_EQ(sel.selected, 1);
    ASSERT_EQ(sel.selected_index, 0);
    const AppRuleSelection before = sel;
    const int top = sheet_top(2), left = 240, bottom = top + 130 + 36 - 1;
    const int ax = left + 10, ay = top + 39; // option area
    // Choose "Stahl" (second entry), then cancel: everything as before.
    win_script_click(ax + 50 - 14, ay + 58 + 18 - 4);
    win_script_click(left + 10 + 240 + 8, bottom - 28 + 10);
    EXPECT_EQ(nad_display_options_sheet(), 0);
    EXPECT_EQ(sel.selected, before.selected);
    EXPECT_EQ(sel.selected_index, before.selected_index);
    EXPECT_EQ(sel.slot_mask, before.slot_mask);
    EXPECT_EQ(sel.application_number, before.application_number);
    EXPECT_EQ(sel.show_all, before.show_all);
    // "alle Regeln darstellen", then the sheet is left without a button: also as before.
    win_script_click(ax + 30 - 14, ay + 20 - 4);
    EXPECT_EQ(nad_display_options_sheet(), 0);
    EXPECT_EQ(sel.selected, 1);
    // Choose "Stahl" and confirm: its mask and application number apply.
    win_script_click(ax + 50 - 14, ay + 58 + 18 - 4);
    win_script_click(left + 10 + 262 + 8, bottom - 28 + 10);
    EXPECT_EQ(nad_display_options_sheet(), 1);
    EXPECT_EQ(sel.selected, 1);
    EXPECT_EQ(sel.selected_index, 1);
    EXPECT_EQ(sel.slot_mask, 1 << 3);
    EXPECT_EQ(sel.application_number, 154);
    EXPECT_EQ(sel.show_all, 0);
    nad_ec3_display_filter();
    EXPECT_EQ(nad_ec3_switches()[EC3_JOINTS], 0); // rule string "111" of slot 3
    EXPECT_EQ(nad_ec3_switches()[EC3_JOINT_FORM], 1);
}

TEST_F(FrameTest, SteelSheetLowerHalfAndBucklingOptions) {
    NadEc3Section s;
    nad_ec3_defaults_german(&s);
    for (int t = 0; t < 6; ++t)
        *nad_ec3_table_open(t) = 1;
    int y = 100;
    nad_ec3_8_sheet(area, &y, &s.part8, 1);
    EXPECT_EQ(y, 100 + 251 + 174 + 174 + 126);
    // Note 2 of EN 1993-1-5 chosen on the sheet.
    sv_clear_items(area);
    y = 20;
    nad_ec3_8_sheet(area, &y, &s.part8, 1);
    sv_refresh(area);
    const ScrollViewItem* note2 = nullptr;
    for (const ScrollViewItem* it : items_of(area, SV_RADIO))
        if (it->text == "2") note2 = it;
    ASSERT_NE(note2, nullptr);
    sv_scroll_into_view(area, note2->x1 - 20, note2->y1 - 20, note2->x1 + 40, note2->y1 + 20);
    sv_refresh(area);
    win_script_click(sx(note2->x1 - 14), sy(note2->y1 - 4));
    EXPECT_EQ(turn(), 1);
    EXPECT_EQ(s.part8.shear_lag_note, 2);

    // "Faktor f vorgeben" enables f and greys k_c and its choice.
    s.part1.f_given = 1;
    nad_ec3_sheet(area, &s, 1);
    EXPECT_EQ(*field_of(area, &s.part1.f_value)->enable, 1);
    EXPECT_EQ(*field_of(area, &s.part1.kc_value)->enable, 0);
    for (const ScrollViewItem* it : items_of(area, SV_RADIO)) {
        if (it->bound_int == &s.part1.kc_from_table) {
            EXPECT_EQ(*it->enable, 0);
        }
    }
    s.part1.f_given = 0;
    s.part1.kc_from_table = 1;
    nad_ec3_sheet(area, &s, 1);
    EXPECT_EQ(*field_of(area, &s.part1.f_value)->enable, 0);
    EXPECT_EQ(*field_of(area, &s.part1.kc_value)->enable, 0);
    s.part1.kc_from_table = 0;
    nad_ec3_sheet(area, &s, 1);
    EXPECT_EQ(*field_of(area, &s.part1.kc_value)->enable, 1);
    if (const char* shot = std::getenv("TRN74_SCREENSHOT")) win_save_png(shot);
    // Read-only: nothing of the section can be edited.
    nad_ec3_sheet(area, &s, 0);
    EXPECT_EQ(*field_of(area, &s.part1.gamma_m0)->enable, 0);
    EXPECT_EQ(*field_of(area, &s.part8.joint_factors[0])->enable, 0);
}

TEST_F(FrameTest, SteelSheetFollowsTheSwitches) {
    NadEc3Section s;
    nad_ec3_defaults_german(&s);
    for (int t = 0; t < 6; ++t)
        *nad_ec3_table_open(t) = 1;
    // S0 and S3 without S2: the EN 1993-1-8 table is missing, its print is written.
    select(160, "APP0160.DEF", "#NADS -1\n0 0 0 1001 0 0 0 0 0 0\n");
    nad_ec3_sheet(area, &s, 1);
    EXPECT_EQ(title_box(area, "EN 1993-1-8 (Eurocode 3, Anschl\x81sse)"), nullptr);
    EXPECT_NE(field_of(area, &s.part1.gamma_m0), nullptr);
    EXPECT_EQ(field_of(area, &s.part1.gamma_m2), nullptr); // S1 cleared
    std::FILE* f = std::tmpfile();
    nad_ec3_8_print(f);
    EXPECT_NE(nadtest::contents(f).find(" 2.2(2) "), std::string::npos);
    std::fclose(f);
    // Every switch off: the title of EN 1993-1-1 with its column heads and nothing else.
    select(161, "APP0161.DEF", "#NADS -1\n0 0 0 00000000000 0 0 0 0 0 0\n");
    nad_ec3_sheet(area, &s, 1);
    EXPECT_EQ(items_of(area, SV_CHECKBOX).size(), 1u);
    EXPECT_TRUE(items_of(area, SV_NUMBER_FIELD).empty());
}

TEST_F(FrameTest, ToolVersionText) {
    write_all(env.exec() / "Tool" / "VERSION", "V 1.23\nirgendwas\nStand <45\n");
    EXPECT_STREQ(read_tool_version("Tool"), "V 1.45");
    write_all(env.exec() / "Tool" / "VERSION", "V 2.00\nohne Zeichen\n");
    EXPECT_STREQ(read_tool_version("Tool"), "V 2.00");
    // An empty file names no version: the caller prints its substitute text.
    write_all(env.exec() / "Tool" / "VERSION", "");
    EXPECT_EQ(read_tool_version("Tool"), nullptr);
    EXPECT_EQ(read_tool_version("Fehlt"), nullptr);
}
