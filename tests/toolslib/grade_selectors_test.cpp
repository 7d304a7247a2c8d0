// Number fields with unit factors and limits, grade choice lists, grade selectors and the
// free-definition dialogs on a headless dialog sheet.
#include "dialog_fixture.h"

#include "toolslib/grades/choice_lists.h"
#include "toolslib/grades/grade_selectors.h"
#include "toolslib/sheets/number_fields.h"
#include "widgets/text_runs.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

std::vector<const ScrollViewItem*> items_of(int area, int type) {
    std::vector<const ScrollViewItem*> v;
    for (const ScrollViewItem* it = sv_area(area)->first; it; it = it->next)
        if (type == 0 || it->type == type) v.push_back(it);
    return v;
}

const ScrollViewItem* field_of(int area, const double* value) {
    for (const ScrollViewItem* it = sv_area(area)->first; it; it = it->next)
        if (it->type == SV_NUMBER_FIELD && it->bound_double == value) return it;
    return nullptr;
}

class NumberFields : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        open_sheet();
        widgets_begin(area);
    }
    void rebuild() {
        sv_clear_items(area);
        widgets_begin(area);
    }
};

TEST_F(NumberFields, UnitFactorShowsAnotherUnitUntilTheLevelIsCommitted) {
    double fck = 25000;
    for (int build = 0; build < 10; ++build) {
        rebuild();
        EXPECT_EQ(number_field_scaled(10, 20, &fck, 0.001, 8, 2, nullptr), 8 * 8 + 15);
        EXPECT_DOUBLE_EQ(fck, 25);
    }
    const ScrollViewItem* f = field_of(area, &fck);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->text, "%8.2f");
    EXPECT_EQ(f->x1, 17);
    EXPECT_EQ(widgets_last_item().x2, 10 + 79);
    double plain = 3;
    number_field_scaled(10, 40, &plain, 1.0, 8, 2, nullptr);
    EXPECT_EQ(field_factor_count(field_level()), 1); // factor 1 registers nothing
    field_registries_commit_level(1);
    EXPECT_DOUBLE_EQ(fck, 25000);
    EXPECT_DOUBLE_EQ(plain, 3);
}

TEST_F(NumberFields, ClampedIntChangesOnlyWhenCommitted) {
    int n = 15;
    EXPECT_GT(int_field_clamped_add(10, 20, &n, 3, 1, 10, nullptr), 0);
    const ScrollViewItem* f = items_of(area, SV_NUMBER_FIELD).back();
    EXPECT_DOUBLE_EQ(*f->bound_double, 10);
    EXPECT_EQ(f->text, "%3.0f");
    EXPECT_EQ(n, 15);
    field_registries_commit_level(1);
    EXPECT_EQ(n, 10);
}

TEST_F(NumberFields, LimitsHintAndClamp) {
    double width = 12.504;
    number_field_limited_add(10, 20, &width, 1, 8, 2, 0, 12.5, "Breite", nullptr);
    EXPECT_TRUE(messages().empty());
    EXPECT_DOUBLE_EQ(width, 12.5);
    width = 13;
    number_field_limited_add(10, 20, &width, 1, 8, 2, 0, 12.5, "Breite", nullptr);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "HINWEIS: Breite darf den Wert 12.50 nicht \x81"
                             "berschreiten.");
    EXPECT_DOUBLE_EQ(width, 12.5);
    width = -1;
    number_field_limited_add(10, 20, &width, 1, 8, 1, 0.5, 12.5, "Breite", nullptr);
    EXPECT_EQ(messages().back(), "HINWEIS: Breite darf den Wert 0.5 nicht unterschreiten.");
    EXPECT_DOUBLE_EQ(width, 0.5);
    // The hint reaches the user while a page collects its messages, and the collecting goes on.
    msg_set_output_mode(MSG_OUT_COLLECT);
    width = 20;
    number_field_limited_add(10, 20, &width, 1, 8, 2, 0, 12.5, "Breite 100%", nullptr);
    EXPECT_EQ(msg_output_mode(), MSG_OUT_COLLECT);
    msg_set_output_mode(MSG_OUT_ENVIRONMENT);
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages().back(), "HINWEIS: Breite 100% darf den Wert 12.50 nicht \x81"
                                 "berschreiten.");
    // Without an area nothing is added, but the value is still clamped.
    text_set_run_area(-1);
    width = 99;
    EXPECT_EQ(number_field_limited_add(10, 20, &width, 1, 8, 2, 0, 12.5, nullptr, nullptr), 0);
    EXPECT_DOUBLE_EQ(width, 12.5);
    EXPECT_EQ(messages().size(), 3u);
}

TEST_F(NumberFields, TriStatesLookAsTheyShould) {
    double a = 1, b = 2;
    int shown = -1, greyed = 0;
    std::size_t before = items_of(area, SV_FILLED_RECT).size() + items_of(area, SV_CUSTOM).size();
    number_field_add(10, 20, &a, 6, 1, &shown);
    std::size_t after = items_of(area, SV_FILLED_RECT).size() + items_of(area, SV_CUSTOM).size();
    EXPECT_GT(after, before); // the grey box
    EXPECT_EQ(*field_of(area, &a)->enable, 0);
    number_field_add(10, 40, &b, 6, 1, &greyed);
    EXPECT_EQ(items_of(area, SV_FILLED_RECT).size() + items_of(area, SV_CUSTOM).size(), after);
    EXPECT_EQ(field_of(area, &b)->colour, Nearest_Color_Index(198, 195, 198));
    // Caption and unit around the field.
    double c = 4;
    int w = number_field_labeled_add(10, 60, "Breite", &c, 6, 1, "cm", nullptr);
    int caption = label_width("Breite", widgets_flags()) + 3;
    EXPECT_EQ(field_of(area, &c)->x1, 10 + caption + 7);
    EXPECT_EQ(w, caption + 6 * 8 + 15 + 3 + label_width("cm", widgets_flags()));
}

TEST(ChoiceLists, ConcreteAndSteelLists) {
    std::unique_ptr<ChoiceList, void (*)(ChoiceList*)> full(concrete_choice_list(1, 7),
                                                            choice_list_free);
    EXPECT_EQ(full->count, 35);
    EXPECT_EQ(choice_find_code(full.get(), 20, 0), 34);
    EXPECT_EQ(choice_find_code(full.get(), 99, 0), 0);
    EXPECT_EQ(choice_find_code(full.get(), 8, CHOICE_LIGHTWEIGHT), 25);
    EXPECT_STREQ(choice_text(full.get(), 25), "LC25/28");
    int code = 0, flags = 0;
    choice_entry(full.get(), 5, &code, &flags); // the separator after B55
    EXPECT_EQ(code, 4);
    EXPECT_EQ(flags, CHOICE_CONCRETE88);
    choice_entry(full.get(), 35, &code, &flags);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(flags, 0);
    std::unique_ptr<ChoiceList, void (*)(ChoiceList*)> plain(concrete_choice_list(1, 0),
                                                             choice_list_free);
    EXPECT_EQ(plain->count, 15);
    EXPECT_STREQ(choice_text(plain.get(), 14), "C100/115");
    std::unique_ptr<ChoiceList, void (*)(ChoiceList*)> old(concrete_choice_list(0, 1),
                                                           choice_list_free);
    EXPECT_EQ(old->count, 5);
    std::unique_ptr<ChoiceList, void (*)(ChoiceList*)> none(concrete_choice_list(0, 0),
                                                            choice_list_free);
    EXPECT_EQ(none->count, 0);
    std::unique_ptr<ChoiceList, void (*)(ChoiceList*)> steel(rebar_choice_list(2),
                                                             choice_list_free);
    EXPECT_EQ(steel->count, 8);
    EXPECT_STREQ(choice_text(steel.get(), 4), "B500A");
    EXPECT_EQ(steel->codes[4], 3);
    EXPECT_EQ(steel->codes[5], 4);
    EXPECT_EQ(steel->codes[7], REBAR_CODE_FREE);
    choice_list_free(nullptr);
}

class Selectors : public NumberFields {
protected:
    ChoiceList* list = nullptr;
    void TearDown() override {
        choice_list_free(list);
        NumberFields::TearDown();
    }
};

TEST_F(Selectors, RowsBelowTheListFollowTheEntry) {
    list = concrete_choice_list(1, CHOICE_WITH_DIN88 | CHOICE_WITH_LIGHTWEIGHT | CHOICE_WITH_FREE |
                                       CHOICE_SHOW_ALPHA);
    ConcreteGrade g;
    concrete_init(&g, 3, 0, 2200);
    int selected = choice_find_code(list, 8, 0); // C25/30
    EXPECT_EQ(concrete_grade_choice(area, 100, 20, &g, list, &selected), 23);
    EXPECT_NE(field_of(area, &g.alpha), nullptr);
    EXPECT_EQ(field_of(area, &g.alpha)->y1, 43);
    rebuild();
    selected = choice_find_code(list, 8, CHOICE_LIGHTWEIGHT);
    EXPECT_EQ(concrete_grade_choice(area, 100, 20, &g, list, &selected), 46);
    EXPECT_EQ(field_of(area, &g.density)->y1, 43);
    EXPECT_EQ(field_of(area, &g.alpha)->y1, 66);
    // A selection on a separator moves to the entry before it.
    rebuild();
    selected = 5;
    concrete_grade_choice(area, 100, 20, &g, list, &selected);
    EXPECT_EQ(selected, 4);
    // "frei": the parameters, or in link mode only the link.
    rebuild();
    selected = choice_find_code(list, CONCRETE_CODE_FREE, 0);
    EXPECT_EQ(concrete_grade_choice(area, 100, 20, &g, list, &selected), 183);
    EXPECT_NE(field_of(area, &g.ecm), nullptr);
    EXPECT_EQ(field_of(area, &g.density)->y1, 20 + 23);
    field_registries_commit_level(1);
    rebuild();
    grade_params_set_link_mode(1);
    EXPECT_EQ(concrete_grade_choice(area, 100, 20, &g, list, &selected), 23);
    EXPECT_EQ(field_of(area, &g.ecm), nullptr);
}

TEST_F(Selectors, AutomaticModulusFollowsTheShownStrength) {
    ConcreteGrade g;
    concrete_init(&g, 3, 0, 2200);
    g.ecm = 1;
    concrete_params_add(area, 20, 0, &g);
    // Shown in MN/m²: fck 25, Ecm = 9500 · 33^(1/3) · (0.8 + 33/440) = 26 662.63 MN/m².
    EXPECT_DOUBLE_EQ(g.fck, 25);
    EXPECT_NEAR(g.ecm, 26662.63, 0.01);
    EXPECT_EQ(*field_of(area, &g.ecm)->enable, 0); // not editable while automatic
    EXPECT_DOUBLE_EQ(g.eps_c2u, 3.5);              // per mille, positive
    g.fck = 30;                                    // the user types 30
    rebuild();
    concrete_params_add(area, 20, 0, &g);
    // fck 30: 9500 · 38^(1/3) · (0.8 + 38/440) = 28 309.36 MN/m².
    EXPECT_NEAR(g.ecm, 28309.36, 0.01);
    field_registries_commit_level(1);
    EXPECT_DOUBLE_EQ(g.fck, 30000);
    EXPECT_NEAR(g.ecm, concrete_ecm(30000), 1e-6);
    EXPECT_DOUBLE_EQ(g.eps_c2u, -0.0035);

    // A lightweight grade shows the modulus of its strength as well (LC25/28: 26 662.63 MN/m²).
    ConcreteGrade light;
    concrete_init(&light, 3, 1, 1800);
    rebuild();
    concrete_params_add(area, 20, 0, &light);
    EXPECT_NEAR(light.ecm, 26662.63, 0.01);
}

// The user's input in a free-definition dialog, queued at its first turn: mode 1 types fck 40
// MN/m² and confirms, mode 0 types it and cancels, mode 2 lets the input run out.
struct DialogScript {
    static int mode;
    static int turns;
    static void on_turn(int) {
        if (turns++ > 0 || mode == 2) return;
        const ScrollViewArea* a = sv_area(dlg_page_area(0));
        ASSERT_NE(a, nullptr);
        auto sx = [a](int x) { return a->x1 + x - a->scroll_x; };
        auto sy = [a](int y) { return a->y1 + y - a->scroll_y; };
        // The fck field of the page: its row at y 103, the field from x 95 on.
        win_script_click(sx(135), sy(99));
        win_script_text("40");
        win_script_click(sx(190), sy(15)); // leaves the field on an empty spot
        int x1, y1, x2, y2;
        ASSERT_TRUE(win_control_rect(dlg_button(mode == 1 ? 1 : 0), &x1, &y1, &x2, &y2));
        win_script_click((x1 + x2) / 2, (y1 + y2) / 2);
    }
};
int DialogScript::mode = 0;
int DialogScript::turns = 0;

TEST_F(Selectors, FreeDefinitionDialogKeepsTheUsersGrade) {
    ConcreteGrade mine;
    concrete_init(&mine, 3, 1, 1700);
    std::strcpy(mine.name, "Mein Leichtbeton");
    mine.fck = 27000;
    mine.e_auto = 0;
    mine.ecm = 22000000;
    const ConcreteGrade before = mine;
    concrete_free_dialog_sheet()->turn = DialogScript::on_turn;
    static double shown_at_cancel;
    static ConcreteGrade* edited;
    edited = &mine;
    concrete_free_dialog_sheet()->cancel = [] {
        shown_at_cancel = edited->fck;
        return 0;
    };
    int level = field_level();

    for (int mode : {0, 2}) {
        DialogScript::mode = mode;
        DialogScript::turns = 0;
        shown_at_cancel = 0;
        EXPECT_EQ(concrete_free_dialog(&mine), 0);
        EXPECT_DOUBLE_EQ(shown_at_cancel, mode == 0 ? 40 : 0); // typed in MN/m², then cancelled
        EXPECT_EQ(std::memcmp(&mine, &before, sizeof mine), 0); // exactly as it was
        EXPECT_EQ(field_level(), level);
        EXPECT_EQ(dlg_level(), 0);
    }
    DialogScript::mode = 1;
    DialogScript::turns = 0;
    EXPECT_EQ(concrete_free_dialog(&mine), 1);
    EXPECT_STREQ(mine.name, "Mein Leichtbeton");
    EXPECT_DOUBLE_EQ(mine.fck, 40000);
    EXPECT_DOUBLE_EQ(mine.ecm, 22000000);
    EXPECT_DOUBLE_EQ(mine.eps_c2u, before.eps_c2u);
    EXPECT_EQ(field_level(), level);
    EXPECT_EQ(widgets_area(), area); // the caller's page goes on building on its own area

    // An empty record starts from BSt 500 (A); cancel gives the empty record back.
    RebarGrade steel;
    rebar_free_dialog_sheet()->turn = [](int) {
        int x1, y1, x2, y2;
        if (DialogScript::turns++ > 0) return;
        ASSERT_TRUE(win_control_rect(dlg_button(0), &x1, &y1, &x2, &y2));
        win_script_click((x1 + x2) / 2, (y1 + y2) / 2);
    };
    DialogScript::turns = 0;
    EXPECT_EQ(rebar_free_dialog(&steel), 0);
    EXPECT_EQ(DialogScript::turns, 1); // closed by the click, not by the end of the input
    EXPECT_EQ(steel.fyk, 0);
}

TEST_F(Selectors, LinkClickOpensTheDialogAtTheNextBuild) {
    list = concrete_choice_list(1, CHOICE_WITH_FREE);
    ConcreteGrade g;
    concrete_init(&g, 4, 0, 2200);
    const ConcreteGrade before = g;
    grade_params_set_link_mode(1);
    int selected = choice_find_code(list, CONCRETE_CODE_FREE, 0);
    concrete_grade_choice(area, 100, 20, &g, list, &selected);
    *concrete_link_click() = CONCRETE_LINK_MARKER;
    static int opened = 0;
    opened = 0;
    concrete_free_dialog_sheet()->turn = [](int) { ++opened; };
    rebuild();
    EXPECT_EQ(concrete_grade_choice(area, 100, 20, &g, list, &selected), 23);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(*concrete_link_click(), 0);
    EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);
    EXPECT_EQ(widgets_area(), area); // the page goes on building on its own area
}

} // namespace
