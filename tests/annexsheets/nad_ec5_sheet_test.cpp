// The EC5 parameter sheet, driven headless as a user of the annex editor would.
#include "annex_sheet_fixture.h"
#include "support/program_run.h"

#include <string>
#include <vector>

#include "annex/nad_ec5_print.h"
#include "annex/nad_list.h"
#include "annex/nad_rules.h"
#include "annexsheets/sheets/nad_ec5_sheet.h"
#include "annexsheets/sheets/nad_editor.h"

using nadtest::Environment;
using nadtest::write_all;

using sheettest::AnnexSheetTest;
using sheettest::field_of;
using sheettest::items_of;
using sheettest::text_item;

namespace {

struct Ec5SheetTest : AnnexSheetTest {
    void SetUp() override {
        AnnexSheetTest::SetUp();
        for (int g = 0; g < EC5_GROUP_COUNT; ++g)
            *nad_ec5_group_open(g) = 1;
    }
    void TearDown() override {
        AnnexSheetTest::TearDown();
    }
};

// Runs the example position in folder; the annex folders come from env, the catalogues from the
// shipped tree.
int run_batch(const test_support::TempFolder& folder, const Environment& env) {
    return test_support::run_program(TRN74_EXE, TRN74_DATA, folder, {"KB1", "0", "1", "0"}, {},
                                     env.data().string(), {}, env.dram().string())
        .exit_code;
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
}

} // namespace

// A user opens the EC5 sheet of his own annex, changes gamma_M of solid timber in the chapter
// table and saves; the annex file holds the new value and the next batch run prints it.
TEST_F(Ec5SheetTest, EditedPartialFactorOfAUserAnnexReachesTheNextBatchRun) {
    write_all(env.dram() / "NADS" / "1.NAD", nadtest::user_annex(17, "Mein Holzbau", 1));
    nad_list_refresh();
    ASSERT_EQ(nad_list_count(), 3);
    ASSERT_STREQ(nad_list_name(2), "Mein Holzbau");

    NadEditorAnnex editor;
    ASSERT_EQ(nad_editor_open(2, &editor), 1);
    EXPECT_EQ(editor.editable, 1);
    NadEc5Section& ec5 = editor.annex.ec5;
    ASSERT_DOUBLE_EQ(ec5.gamma_m_solid, 1.3);
    nad_ec5_sheet(area, &ec5, editor.editable);
    // The chapter table's first partial factor is gamma_M of solid timber.
    const int t = nad_ec5_table_top();
    const ScrollViewItem* solid = nullptr;
    for (const ScrollViewItem* it : items_of(area, SV_NUMBER_FIELD))
        if (it->bound_double == &ec5.gamma_m_solid && it->x1 == 136) solid = it;
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->y1, t + 144);
    EXPECT_EQ(edit(solid, "1,45"), 1);
    EXPECT_DOUBLE_EQ(ec5.gamma_m_solid, 1.45);
    
    ASSERT_EQ(nad_editor_save(&editor), 1);

    NationalAnnex reread;
    ASSERT_EQ(nad_file_load(1, nullptr, &reread), 1);
    EXPECT_DOUBLE_EQ(reread.ec5.gamma_m_solid, 1.45);
    EXPECT_DOUBLE_EQ(reread.ec5.gamma_m_glulam, 1.3);
    EXPECT_STREQ(reread.name, "Mein Holzbau");

    // The example position, designed with the user annex and with the annex parameters in its
    // print list.
    test_support::TempFolder folder;
    for (const char* name : {"KB1_01.inp", "KB1_01.x", "KB1_01.txt"}) {
        std::string text = test_support::read_file(std::string(TRN74_DATA) + "/example/" + name);
        replace_all(text, "\xAE" "Deutschland\xAF", "\xAEMein Holzbau\xAF");
        replace_all(text, "\n30 0 0 0 0 0 0 1 1 30\n", "\n30 0 0 0 0 0 0 1 1 158\n");
        test_support::write_file(folder.path / name, text);
    }
    EXPECT_EQ(run_batch(folder, env), 1);
    const std::string list = test_support::read_file(folder.path / "KB1_01.zaz");
    EXPECT_NE(list.find(" st\x84ndig und vor\x81" "bergehend   Vollholz           1.45\n"),
              std::string::npos);
    EXPECT_NE(list.find(" Tab. 2.3     \xC0\xCE\\M\xCEr = 1.45                     Vollholz\n"),
              std::string::npos);
    EXPECT_NE(list.find("Mein Holzbau"), std::string::npos);
}

TEST_F(Ec5SheetTest, BuiltInAnnexOpensReadOnly) {
    nad_list_refresh();
    NadEditorAnnex editor;
    ASSERT_EQ(nad_editor_open(1, &editor), 1); // "Deutschland"
    EXPECT_EQ(editor.editable, 0);
    NadEc5Section& ec5 = editor.annex.ec5;
    nad_ec5_sheet(area, &ec5, editor.editable);
    const ScrollViewItem* solid = field_of(area, &ec5.gamma_m_solid);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(*solid->enable, 0);
    EXPECT_EQ(edit(solid, "2"), 0);
    EXPECT_DOUBLE_EQ(ec5.gamma_m_solid, 1.3);
    // Every option of the section is greyed; only the open flags of the groups stay live.
    for (const ScrollViewItem* it : items_of(area, SV_CHECKBOX)) {
        bool title = false;
        for (int g = 0; g < EC5_GROUP_COUNT; ++g)
            title = title || it->bound_int == nad_ec5_group_open(g);
        if (!title) {
            ASSERT_NE(it->enable, nullptr) << it->y1;
            EXPECT_EQ(*it->enable, 0) << it->y1;
        }
    }
    EXPECT_EQ(nad_editor_save(&editor), 0);
    EXPECT_FALSE(std::filesystem::exists(env.dram() / "NADS" / "0.NAD"));
}

TEST_F(Ec5SheetTest, GroupsStackWithTheirHeights) {
    NadEc5Section s;
    s.national_rules = 1;
    nad_ec5_sheet(area, &s, 1);
    EXPECT_EQ(nad_ec5_table_top(), 45 + 263 + 310 + 120 + 165 + 185 + 140 + 160 + 65);
    const ScrollViewItem* table_title = nullptr;
    for (const ScrollViewItem* it : items_of(area, SV_CHECKBOX))
        if (it->bound_int == nad_ec5_group_open(EC5_GROUP_TABLE)) table_title = it;
    ASSERT_NE(table_title, nullptr);
    EXPECT_EQ(table_title->y1, nad_ec5_table_top() + 15);
    ASSERT_NE(text_item(area, "Parameter f\x81r alle varn-Stabwerksprogramme"), nullptr);
    // Closed groups take 25 pixels each.
    *nad_ec5_group_open(EC5_GROUP_KMOD) = 0;
    *nad_ec5_group_open(EC5_GROUP_LIMITS) = 0;
    nad_ec5_sheet(area, &s, 1);
    EXPECT_EQ(nad_ec5_table_top(), 45 + 263 + 25 + 120 + 25 + 185 + 140 + 160 + 65);
    EXPECT_EQ(field_of(area, &s.kmod_table[0][0]), nullptr);
}

TEST_F(Ec5SheetTest, RuleStringHidesHeadingAndGroups) {
    // EC5 rule string: position 0 off (heading, buckling group), 1 on, others off, 7 on.
    write_all(env.exec() / "Holz" / "APP0500.DEF", "#NADS -1\n0 0 0 0 0 01000001 0 0 0 0\n");
    nad_app_reset();
    nad_set_app_number_source([] { return 500; });
    nad_app_scan();
    NadEc5Section s;
    nad_ec5_sheet(area, &s, 1);
    EXPECT_EQ(text_item(area, "Parameter f\x81r alle varn-Stabwerksprogramme"), nullptr);
    const std::vector<const ScrollViewItem*> boxes = items_of(area, SV_CHECKBOX);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0]->text, "Materialsicherheitsbeiwerte");
    EXPECT_EQ(boxes[0]->y1, 20);
    EXPECT_EQ(nad_ec5_table_top(), 20 + 263);
    nad_set_app_number_source(nullptr);
    nad_app_reset();
}

TEST_F(Ec5SheetTest, CrackFactorVariantAndNationalRules) {
    NadEc5Section s;
    s.national_rules = 1;
    s.kcr_mode = 2;
    nad_ec5_sheet(area, &s, 1);
    // The two fields of the "Rissfaktor" group are greyed, the table's k_cr box is ticked.
    const ScrollViewItem* kcr = field_of(area, &s.kcr_solid_glulam);
    ASSERT_NE(kcr, nullptr);
    EXPECT_EQ(*kcr->enable, 0);
    const ScrollViewItem* box = nullptr;
    for (const ScrollViewItem* it : items_of(area, SV_CHECKBOX))
        if (it->change == nad_ec5_kcr_changed) box = it;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(*box->bound_int, 1);
    // Clearing the box sets the variant to 1.
    sv_scroll_into_view(area, box->x1, box->y1 - 20, box->x1 + 40, box->y1 + 20);
    sv_refresh(area);
    win_script_click(sx(box->x1 - 14), sy(box->y1 - 4)); // the box stands left of its text
    turn();
    EXPECT_EQ(s.kcr_mode, 1);
    nad_ec5_sheet(area, &s, 1);
    EXPECT_EQ(*field_of(area, &s.kcr_solid_glulam)->enable, 1);
    EXPECT_NE(text_item(area, "Stahl in Verbindungen"), nullptr);

    // Without national rules: neither the national options nor their factors, but k_cr under
    // "6.1.7".
    s.national_rules = 0;
    nad_ec5_sheet(area, &s, 1);
    EXPECT_EQ(text_item(area, "Stahl in Verbindungen"), nullptr);
    EXPECT_EQ(text_item(area, "Gipskarton, etc."), nullptr);
    EXPECT_EQ(text_item(area, "Tabelle NA.4 anwenden"), nullptr);
    EXPECT_NE(text_item(area, "Voll- und Brettschichtholz"), nullptr);
    int kcr_fields = 0;
    for (const ScrollViewItem* it : items_of(area, SV_NUMBER_FIELD))
        if (it->bound_double == &s.kcr_solid_glulam && it->x1 == 136) ++kcr_fields;
    EXPECT_EQ(kcr_fields, 1);
}

TEST(NadEc5Picture, OnlyPicturesOneToNineAreDrawn) {
    // Out of range numbers and a null cell must not touch the screen (nor crash without one).
    int zero = 0, ten = 10;
    nad_ec5_picture(0, 0, 10, 10, &zero);
    nad_ec5_picture(0, 0, 10, 10, &ten);
    nad_ec5_picture(0, 0, 10, 10, nullptr);
    EXPECT_EQ(nad_ec5_stub(), 0);
}

// The shipped picture sheet is found in the program folder and drawn under the number fields.
TEST_F(Ec5SheetTest, ShippedPicturesAreDrawn) {
    setenv("EXEC", (std::string(TRN74_DATA) + "/EXEC").c_str(), 1);
    int width = 0, height = 0;
    ASSERT_NE(win_picture_size(nad_ec5_picture_file(), &width, &height), 0);
    EXPECT_EQ(width, 376);
    EXPECT_EQ(height, 1049);
    NadEc5Section s;
    nad_ec5_sheet(area, &s, 1);
    // The frame line of picture 5 ("Materialsicherheitsbeiwerte") lies at the top of its box.
    const int frame = Nearest_Color_Index(120, 120, 120);
    int r = 0, g = 0, b = 0;
    pxQCR(frame, &r, &g, &b);
    const std::uint32_t grey = (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
    int hits = 0;
    for (int x = 20; x < 360; ++x)
        hits += win_pixel(sx(16 + x), sy(45 + 13)) == grey ? 1 : 0;
    EXPECT_GT(hits, 300);
    if (const char* shot = std::getenv("TRN74_SCREENSHOT")) win_save_png(shot);
}
