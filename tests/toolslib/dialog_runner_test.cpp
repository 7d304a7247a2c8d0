// Dialogs run by the library's runners, headless, as a program of the environment uses them: a
// register dialog whose pages edit the caller's values in place, the single-page runner's sheet
// kinds and callbacks, the argument-driven runner, and what cancel leaves behind.
#include "dialog_fixture.h"

#include "toolslib/sheets/builders.h"
#include "toolslib/sheets/dialog.h"
#include "toolslib/sheets/message_groups.h"
#include "toolslib/sheets/progress.h"
#include "util/codepage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

struct Beam {
    char name[16] = "Pfette";
    int count = 4;         // edited through its shadow
    double length_m = 2.5; // shown in cm
    int braced = 0;
    double angle = 30;
    int grade = 0;
};

Beam* g_beam = nullptr;
int g_on = 1;
std::function<void()> g_when_open; // runs once the sheet stands (table setup of the last page)
std::function<void(int)> g_turn;
std::function<int(int)> g_check;
int g_builds[4] = {};
std::vector<double> g_lengths; // the length as page 0 shows it, per build

const char GRADES[3][8] = {"C24", "GL24h", "GL28c"};

void page_geometry(int area, int) {
    ++g_builds[0];
    label_add(20, 30, "Bezeichnung", 1);
    text_field_add_sized(120, 30, g_beam->name, sizeof g_beam->name, 12, 12, &g_on);
    label_add(20, 60, "Anzahl", 1);
    sv_add_number_field(area, 127, 60, int_field_shadow(&g_beam->count), "%5.0f", 4096, BLACK_CI,
                        &g_on);
    label_add_with_unit(20, 90, "Länge"_cp437, "cm", &g_on);
    field_unit_factor_register(&g_beam->length_m, 100);
    g_lengths.push_back(g_beam->length_m);
    sv_add_number_field(area, 127, 90, &g_beam->length_m, "%7.1f", 4096, BLACK_CI, &g_on);
}

void page_options(int area, int) {
    ++g_builds[1];
    checkbox_add(20, 30, "ausgesteift", &g_beam->braced, &g_on);
    label_add(20, 60, "Neigung", 1);
    sv_add_number_field(area, 127, 60, &g_beam->angle, "%6.1f", 4096, BLACK_CI, &g_on);
}

// A page the user never opens: cancel still gives its values back.
void page_grade(int, int) {
    ++g_builds[2];
    label_add(20, 30, "Festigkeitsklasse", 1);
    choice_add(150, 30, GRADES[0], nullptr, sizeof GRADES[0], 3, &g_beam->grade, &g_on);
}

void when_open(int) {
    if (g_when_open) g_when_open();
    g_when_open = nullptr;
}
void on_turn(int page) {
    if (g_turn) g_turn(page);
}
int on_check(int table) {
    return g_check ? g_check(table) : 0;
}

class DialogRunner : public DialogTest {
protected:
    DialogSheet sheet;
    DialogPage pages[3];

    void SetUp() override {
        DialogTest::SetUp();
        g_when_open = nullptr;
        g_turn = nullptr;
        g_check = nullptr;
        std::memset(g_builds, 0, sizeof g_builds);
        g_lengths.clear();
        dlg_init_sheet(&sheet);
        dlg_init_pages(3, pages);
        sheet.content_width = 600;
        sheet.content_height = 400;
        std::snprintf(sheet.title, sizeof sheet.title, "Pfette");
        std::snprintf(pages[0].caption2, sizeof pages[0].caption2, "Geometrie");
        std::snprintf(pages[1].caption1, sizeof pages[1].caption1, "Bauteil");
        std::snprintf(pages[1].caption2, sizeof pages[1].caption2, "Optionen");
        std::snprintf(pages[2].caption2, sizeof pages[2].caption2, "Material");
        pages[0].build = page_geometry;
        pages[1].build = page_options;
        pages[2].build = page_grade;
        pages[2].table_setup = when_open;
        sheet.turn = on_turn;
    }
    void TearDown() override {
        g_when_open = nullptr;
        g_turn = nullptr;
        g_check = nullptr;
        DialogTest::TearDown();
    }

    // Screen position of a content point of a page of the running dialog.
    static int px(int page, int x) { return sv_area(dlg_page_area(page))->x1 + x; }
    static int py(int page, int y) { return sv_area(dlg_page_area(page))->y1 + y; }
    static void click_handle(int handle) {
        int x1, y1, x2, y2;
        ASSERT_TRUE(win_control_rect(handle, &x1, &y1, &x2, &y2));
        win_script_click((x1 + x2) / 2, (y1 + y2) / 2);
    }
    static void leave_field(int page) { win_script_click(px(page, 500), py(page, 300)); }

    // The user's edits on the first two pages; ends with a click on OK (1) or cancel (0).
    static void script_edits(int button) {
        win_script_click(px(0, 130), py(0, 26));
        win_script_text("Kehlbalken");
        leave_field(0);
        win_script_click(px(0, 130), py(0, 56));
        win_script_text("7");
        leave_field(0);
        win_script_click(px(0, 130), py(0, 86));
        win_script_text("300");
        leave_field(0);
        click_handle(dlg_register_member(1));
        win_script_click(px(1, 32), py(1, 26));
        win_script_click(px(1, 130), py(1, 56));
        win_script_text("45");
        leave_field(1);
        click_handle(dlg_button(button));
    }
};

TEST_F(DialogRunner, RegisterDialogOkKeepsTheEditsOfEveryPage) {
    Beam beam;
    g_beam = &beam;
    g_when_open = [] { script_edits(1); };
    g_turn = [](int) {
        if (const char* shot = std::getenv("DIALOG_SHOT")) win_save_png(shot);
    };
    ASSERT_EQ(dlg_run(&sheet, 3, pages), 1);
    EXPECT_STREQ(beam.name, "Kehlbalken  ");
    EXPECT_EQ(beam.count, 7);
    EXPECT_DOUBLE_EQ(beam.length_m, 3.0); // entered in cm, divided out once
    EXPECT_EQ(beam.braced, 1);
    EXPECT_DOUBLE_EQ(beam.angle, 45);
    EXPECT_EQ(beam.grade, 0);
    EXPECT_EQ(sheet.page, 1); // the page shown last
    EXPECT_EQ(dlg_level(), 0);
    EXPECT_EQ(field_level(), 0);
    EXPECT_EQ(field_shadow_total(), 0);
    EXPECT_EQ(field_factor_total(), 0);
    EXPECT_EQ(win_sheet_depth(), 0);
    EXPECT_EQ(hover_area_count(), 0);
}

TEST_F(DialogRunner, CancelLeavesEveryBoundValueAsItWas) {
    Beam beam;
    const Beam old;
    g_beam = &beam;
    g_when_open = [] { script_edits(0); };
    ASSERT_EQ(dlg_run(&sheet, 3, pages), 0);
    EXPECT_GE(g_builds[1], 2);         // the second page was really shown and edited
    EXPECT_STREQ(beam.name, old.name); // not even padded to the field's 12 characters
    EXPECT_EQ(beam.count, old.count);
    EXPECT_EQ(beam.length_m, old.length_m); // exactly: not multiplied and divided again
    EXPECT_EQ(beam.braced, old.braced);
    EXPECT_EQ(beam.angle, old.angle);
    EXPECT_EQ(beam.grade, old.grade);
    EXPECT_EQ(field_shadow_total(), 0);
    EXPECT_EQ(field_factor_total(), 0);
    EXPECT_EQ(field_limit_total(), 0);
}

TEST_F(DialogRunner, DisabledPageCannotStaySelected) {
    Beam beam;
    g_beam = &beam;
    pages[1].kind = 0;
    std::vector<int> shown;
    g_turn = [&shown](int page) { shown.push_back(page); };
    g_when_open = [] {
        click_handle(dlg_register_member(1));
        click_handle(dlg_register_member(2));
    };
    EXPECT_EQ(dlg_run(&sheet, 3, pages), 0);
    // The turn after the click on the disabled tab still shows page 0 once built.
    EXPECT_EQ(sheet.page, 2);
    EXPECT_EQ(g_builds[1], 1); // only the build before the first event; never shown
}

TEST_F(DialogRunner, CheckCallbackKeepsTheDialogOpenWithItsUnitFactors) {
    Beam beam;
    g_beam = &beam;
    pages[0].check = on_check;
    int checks = 0;
    g_check = [&checks](int) { return ++checks == 1 ? 1 : 0; };
    int turn = 0;
    g_turn = [&](int) {
        if (++turn <= 2) sheet.preset_event = 200;
    };
    ASSERT_EQ(dlg_run(&sheet, 3, pages), 1);
    EXPECT_EQ(checks, 2);
    // Shown in cm on the first build and again after the refused confirm, never 100 times more.
    ASSERT_EQ(g_lengths.size(), 2u);
    EXPECT_DOUBLE_EQ(g_lengths[0], 250);
    EXPECT_DOUBLE_EQ(g_lengths[1], 250);
    EXPECT_DOUBLE_EQ(beam.length_m, 2.5);
}

TEST_F(DialogRunner, NestedCommitAllChecksInnerPagesFirst) {
    Beam beam;
    g_beam = &beam;
    std::vector<int> order;
    static std::vector<int>* s_order = &order;
    pages[0].check = [](int) {
        s_order->push_back(1);
        return 0;
    };
    static DialogSheet inner;
    static DialogPage inner_page;
    dlg_init_sheet(&inner);
    dlg_init_pages(1, &inner_page);
    inner_page.build = [](int, int) {};
    inner_page.check = [](int) {
        s_order->push_back(2);
        return 0;
    };
    inner.turn = [](int) {
        EXPECT_EQ(dlg_level(), 2);
        EXPECT_EQ(dlg_commit_all(), 0);
        inner.preset_event = 100;
    };
    int turn = 0;
    g_turn = [&](int) {
        if (++turn == 1) {
            EXPECT_EQ(dlg_run_page(&inner, &inner_page), 0);
            sheet.preset_event = 100;
        }
    };
    EXPECT_EQ(dlg_run(&sheet, 3, pages), 0);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    s_order = nullptr;
}

TEST(DialogTitle, CodePage437BecomesTheWindowsCodePage) {
    EXPECT_EQ(dlg_window_title("Länge über Stütze"_cp437.c_str()), "L\xE4nge \xFC"
                                                                   "ber St\xFCtze");
    EXPECT_EQ(dlg_window_title("Öffnung ß"_cp437.c_str()), "\xD6"
                                                           "ffnung \xDF");
    EXPECT_EQ(dlg_window_title(nullptr), "");
}

TEST_F(DialogRunner, AnEleventhNestedDialogIsRefused) {
    static DialogSheet nested[12];
    static DialogPage page;
    static int deepest = 0;
    static int refused = -1;
    deepest = 0;
    refused = -1;
    dlg_init_pages(1, &page);
    for (DialogSheet& s : nested) {
        dlg_init_sheet(&s);
        s.content_width = 100;
        s.content_height = 60;
        // Each turn opens the next dialog, then cancels its own.
        s.turn = [](int) {
            int level = dlg_level();
            deepest = std::max(deepest, level);
            if (level < 11) {
                int r = dlg_run_page(&nested[level], &page);
                if (level == 10) refused = r;
            }
            nested[level - 1].preset_event = 100;
        };
    }
    EXPECT_EQ(dlg_run_page(&nested[0], &page), 0);
    EXPECT_EQ(deepest, DLG_MAX_LEVELS);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(dlg_level(), 0);
    EXPECT_EQ(field_level(), 0);
    EXPECT_EQ(win_sheet_depth(), 0);
    ASSERT_FALSE(messages().empty());
    EXPECT_NE(messages().back().find("verschachtelte"), std::string::npos);
}

TEST_F(DialogRunner, SinglePageKindsAndTheirButtons) {
    Beam beam;
    g_beam = &beam;
    // Kind 1's "Weiter" carries the cancel code, kind 3's the confirm code.
    for (auto [kind, expected] : {std::pair{1, 0}, {3, 1}}) {
        dlg_init_sheet(&sheet);
        sheet.kind = kind;
        sheet.preset_event = kind == 1 ? 100 : 200;
        EXPECT_EQ(dlg_run_page(&sheet, &pages[0]), expected) << kind;
    }
    // Every kind opens and closes cleanly, the whole-screen ones included.
    for (int kind = 0; kind <= 9; ++kind) {
        dlg_init_sheet(&sheet);
        sheet.kind = kind;
        std::snprintf(sheet.help_topic, sizeof sheet.help_topic, "Pfette");
        sheet.preset_event = 200;
        EXPECT_EQ(dlg_run(&sheet, 3, pages), 1) << kind;
        EXPECT_EQ(win_sheet_depth(), 0) << kind;
        EXPECT_EQ(hover_area_count(), 0) << kind;
    }
    // Kind 0: a confirm callback that refuses keeps the sheet open; cancel closes it.
    dlg_init_sheet(&sheet);
    static int refusals = 0;
    refusals = 0;
    sheet.confirm = [] { return ++refusals, 1; };
    sheet.turn = on_turn;
    int turn = 0;
    g_turn = [&](int) { sheet.preset_event = ++turn <= 2 ? 200 : 100; };
    EXPECT_EQ(dlg_run_page(&sheet, &pages[0]), 0);
    EXPECT_EQ(refusals, 2);
}

TEST_F(DialogRunner, ScrollPositionReopensWhereItWasLeft) {
    Beam beam;
    g_beam = &beam;
    pages[0].vslider = 1;
    pages[0].build = [](int area, int) {
        for (int y = 20; y < 1500; y += 20)
            label_add(20, y, "Zeile", 1);
        (void)area;
    };
    sheet.content_height = 200;
    int turn = 0;
    g_turn = [&](int) {
        if (++turn == 1) {
            sheet.preset_event = 5; // an event nobody handles: the next turn follows
            return;
        }
        // The user scrolled 120 pixels down since the last build.
        ScrollViewArea* a = sv_area(dlg_page_area(0));
        Set_Scrollable_Area_PS(a->handle, 0, 120);
        a->scroll_y = 120;
        sheet.preset_event = 200;
    };
    ASSERT_EQ(dlg_run_page(&sheet, &pages[0]), 1);
    EXPECT_EQ(pages[0].saved_scroll_y, 120); // pixels
    EXPECT_EQ(pages[0].saved_scroll_x, 0);
    int seen = -1;
    turn = 0;
    g_turn = [&](int) {
        if (++turn == 2) {
            seen = sv_area(dlg_page_area(0))->scroll_y;
            sheet.preset_event = 100;
        } else {
            sheet.preset_event = 5; // an event nobody handles: the next turn follows
        }
    };
    EXPECT_EQ(dlg_run_page(&sheet, &pages[0]), 0);
    EXPECT_EQ(seen, 120);
    EXPECT_EQ(pages[0].saved_scroll_y, 120);
}

TEST_F(DialogRunner, SimpleDialogGeometryAndShadowsOnEveryExit) {
    Beam beam;
    g_beam = &beam;
    // One page: no register, 4 x 7 pixels wider than the content: the OK picture stands at
    // x2 - 7 - 20, the cancel picture at x1 + 7 - 3, and x2 - x1 = 300 + 28 - 1.
    static int button_gap = 0;
    pages[0].table_setup = [](int) {
        int c1, o1, y1, y2, x2;
        win_control_rect(dlg_button(0), &c1, &y1, &x2, &y2);
        win_control_rect(dlg_button(1), &o1, &y1, &x2, &y2);
        button_gap = o1 - c1;
        EXPECT_EQ(dlg_register_member(0), 0);
    };
    win_script_key(KEY_ESC);
    EXPECT_EQ(dlg_run_simple(200, 300, "Pfette", 1, &pages[0], nullptr, "Pfette"), 0);
    EXPECT_EQ(button_gap, 327 - 27 - 4);
    pages[0].table_setup = nullptr;
    EXPECT_EQ(field_shadow_total(), 0);
    EXPECT_EQ(beam.count, 4);
    // Several pages: the count edited, then confirmed (Enter) or cancelled (Esc) by key.
    static int key = 0;
    static const char* typed = "";
    g_when_open = [] {
        win_script_click(px(0, 130), py(0, 56));
        win_script_text(typed);
        leave_field(0);
        win_script_move(5, 5);
        win_script_key(key);
    };
    struct Case {
        const char* typed;
        int key, result, count;
    };
    // The cancelled edit leaves the int as it was, and neither exit leaves a shadow behind.
    for (Case c : {Case{"9", KEY_ENTER, 1, 9}, {"2", KEY_ESC, 0, 9}}) {
        std::function<void()> script = g_when_open;
        typed = c.typed;
        key = c.key;
        EXPECT_EQ(dlg_run_simple(300, 600, "Pfette", 3, pages, nullptr, ""), c.result);
        EXPECT_EQ(beam.count, c.count);
        EXPECT_EQ(field_shadow_total(), 0);
        g_when_open = script;
    }
}

TEST_F(DialogRunner, SimpleDialogDisabledPageGetsAnInactiveTab) {
    Beam beam;
    g_beam = &beam;
    static int tab_state = 0;
    static int current = -1;
    tab_state = 0;
    current = -1;
    // The page callback of page 1 disables itself: its tab turns inactive, page 0 is shown.
    pages[1].build = [](int, int) {
        if (dlg_current_page() == 1) dlg_set_page_kind(1, 0);
    };
    pages[0].build = [](int, int) {
        tab_state = win_control_active(dlg_register_member(1));
        current = dlg_current_page();
    };
    g_when_open = [] { click_handle(dlg_register_member(1)); };
    EXPECT_EQ(dlg_run_simple(300, 600, "Pfette", 3, pages, nullptr, ""), 0);
    EXPECT_EQ(tab_state, -1);
    EXPECT_EQ(current, 0);
}

} // namespace
