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
#include "util/messages.h"
#include "annex/nad_builtin.h"
#include "annex/nad_file.h"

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

namespace {
std::vector<std::string> g_boxes; // message boxes shown, title and lines joined
void record_box(const char* title, const std::vector<std::string>& lines) {
    std::string text = title;
    for (const std::string& line : lines) text += "|" + line;
    g_boxes.push_back(text);
}
struct BoxRecorder {
    BoxRecorder() {
        g_boxes.clear();
        MessageHooks hooks = msg_hooks();
        hooks.message_box = record_box;
        msg_set_hooks(hooks);
    }
    ~BoxRecorder() {
        MessageHooks hooks = msg_hooks();
        hooks.message_box = nullptr;
        msg_set_hooks(hooks);
    }
};
} // namespace

// The fields whose values the design reads carry the loader's limits: a value outside them is
// taken back and the user is told the range; a value inside is kept.
TEST_F(Ec5SheetTest, DesignFieldsKeepTheLoadersLimits) {
    BoxRecorder boxes;
    NadEc5Section s;
    s.national_rules = 1;
    s.kcr_mode = 1; // the k_cr fields are live
    nad_ec5_sheet(area, &s, 1);
    const int t = nad_ec5_table_top();
    const ScrollViewItem* solid = nullptr;
    for (const ScrollViewItem* it : items_of(area, SV_NUMBER_FIELD))
        if (it->bound_double == &s.gamma_m_solid && it->y1 == t + 144) solid = it;
    ASSERT_NE(solid, nullptr);
    edit(solid, "0,9");
    EXPECT_DOUBLE_EQ(s.gamma_m_solid, 1.3);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "Eingabefehler|Der Wert 0,9 ist hier nicht zul\x84ssig.|Zul\x84ssig sind "
                          "Werte von 1 bis 2.");
    edit(solid, "1,0");
    EXPECT_DOUBLE_EQ(s.gamma_m_solid, 1.0);
    struct Case {
        double* member;
        const char* typed;
        double kept;
        const char* range;
    };
    const Case cases[] = {
        {&s.kmod_table[3][1], "1,2", s.kmod_table[3][1],
         "gr\x94\xE1"
         "er als 0 bis 1,1"},
        {&s.kmod_table[0][0], "0", s.kmod_table[0][0],
         "gr\x94\xE1"
         "er als 0 bis 1,1"},
        {&s.kcr_other, "1,5", s.kcr_other,
         "gr\x94\xE1"
         "er als 0 bis 1"},
        {&s.gamma_m_joints, "0,5", s.gamma_m_joints, "von 1 bis 2"},
        {&s.gamma_m_joints, "5", s.gamma_m_joints, "von 1 bis 2"},
        {&s.gamma_m_punched_plates, "-1,25", s.gamma_m_punched_plates, "von 1 bis 2"},
        {&s.gamma_m_clt, "0", s.gamma_m_clt, "von 1 bis 2"},
        {&s.gamma_m_fire, "0", s.gamma_m_fire, "von 1 bis 2"},
    };
    for (const Case& c : cases) {
        g_boxes.clear();
        const ScrollViewItem* field = field_of(area, c.member);
        ASSERT_NE(field, nullptr) << c.typed;
        edit(field, c.typed);
        EXPECT_DOUBLE_EQ(*c.member, c.kept) << c.typed;
        ASSERT_EQ(g_boxes.size(), 1u) << c.typed;
        EXPECT_NE(g_boxes[0].find(c.range), std::string::npos) << g_boxes[0];
    }
    // A value inside the range stays without a word; k_mod 1,1 is the upper limit itself.
    g_boxes.clear();
    edit(field_of(area, &s.kmod_table[3][1]), "1,1");
    EXPECT_DOUBLE_EQ(s.kmod_table[3][1], 1.1);
    EXPECT_TRUE(g_boxes.empty());
}

// A user annex whose file is whole but holds a value the design refuses opens editable with the
// reason, so the user can put it right; the save refuses it until then.
TEST_F(Ec5SheetTest, AnnexWithAValueOutOfRangeOpensForRepair) {
    BoxRecorder boxes;
    NationalAnnex bad;
    nad_builtin_standard(&bad);
    bad.flag_id = 17;
    std::snprintf(bad.name, sizeof bad.name, "%s", "Kaputt");
    bad.ec5.gamma_m_solid = 0.9;
    write_all(env.dram() / "NADS" / "1.NAD", nadtest::written(bad));
    const std::string before = nadtest::read_all(env.dram() / "NADS" / "1.NAD");
    nad_list_refresh();
    NadEditorAnnex editor;
    ASSERT_EQ(nad_editor_open(2, &editor), 1);
    EXPECT_EQ(editor.editable, 1);
    const std::string reason = "EC5 gamma_M Vollholz = 0.9 liegt au\xE1"
                               "erhalb des Bereichs von 1,0 bis 2,0";
    EXPECT_EQ(editor.problem, reason);
    EXPECT_DOUBLE_EQ(editor.annex.ec5.gamma_m_solid, 0.9);
    EXPECT_STREQ(editor.annex.name, "Kaputt");
    ASSERT_FALSE(g_boxes.empty());
    EXPECT_NE(g_boxes[0].find(reason), std::string::npos);

    // Saved as it is: refused with the reason, the file untouched.
    std::string why;
    EXPECT_EQ(nad_editor_save(&editor, &why), 0);
    EXPECT_EQ(why, reason);
    EXPECT_EQ(nadtest::read_all(env.dram() / "NADS" / "1.NAD"), before);

    // Repaired on the sheet and saved: the annex loads again.
    nad_ec5_sheet(area, &editor.annex.ec5, editor.editable);
    const ScrollViewItem* solid = field_of(area, &editor.annex.ec5.gamma_m_solid);
    ASSERT_NE(solid, nullptr);
    edit(solid, "1,3");
    EXPECT_DOUBLE_EQ(editor.annex.ec5.gamma_m_solid, 1.3);
    ASSERT_EQ(nad_editor_save(&editor, &why), 1);
    NationalAnnex reread;
    EXPECT_EQ(nad_file_load(1, nullptr, &reread), 1);

    // A damaged file (cut short) still opens read-only with the defaults.
    write_all(env.dram() / "NADS" / "1.NAD", before.substr(0, 300));
    nad_list_refresh();
    EXPECT_EQ(nad_editor_open(2, &editor), 0);
    EXPECT_EQ(editor.editable, 0);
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
