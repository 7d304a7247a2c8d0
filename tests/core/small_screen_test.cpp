// The pages that draw pictures and texts into their free space, on the smallest screen the
// program is laid out for (1280 x 720 less a desktop panel: a work area of 1280 x 680) and on a
// common laptop screen: the shipped example in hand-over mode, as a user opens it.
#include "core/scripted_user.h"

#include "support/positions.h"
#include "support/screen_golden.h"
#include "util/codepage.h"
#include "widgets/text_runs.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace frametest;

namespace {

struct ScreenSize {
    int width, height;
};

std::string size_name(const ScreenSize& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class SmallScreen : public Frame, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        Frame::SetUp();
        test_support::start_headless_widgets(GetParam().width, GetParam().height);
        // The shipped pictures: the pages are seen as the user sees them.
        win_set_picture_folder(TRN74_DATA "/EXEC/9R-Trn74/DATA");
    }
    void TearDown() override {
        Frame::TearDown();
        main_loop_set_page(1);
        test_support::start_headless_widgets(SCREEN_W, SCREEN_H);
    }

    // The shipped example in the working folder, opened in hand-over mode.
    void copy_example() {
        const std::string from = std::string(TRN74_DATA) + "/example/";
        for (const char* name : {"KB1_01.inp", "KB1_01.txt"})
            std::filesystem::copy_file(from + name, position.path(name),
                                       std::filesystem::copy_options::overwrite_existing);
        std::string handover = read_all(from + "KB1_01.x");
        const std::string batch = "#CALL\nStatik 0\n";
        ASSERT_EQ(handover.rfind(batch, 0), 0u);
        handover.replace(0, batch.size(), "#CALL\nStatik 1\n");
        std::ofstream(position.path("KB1_01.x"), std::ios::binary) << handover;
    }
};

TEST_P(SmallScreen, PagesWithPicturesAndTextsLookAsReviewed) {
    const std::string size = size_name(GetParam());
    for (int page : {1, 2, 3, 7}) {
        SCOPED_TRACE("page " + std::to_string(page));
        // Every page in a program of its own, on a fresh screen.
        test_support::start_headless_widgets(GetParam().width, GetParam().height);
        copy_example();
        {
            ScriptedUser user;
            // Page 1 is the page the program opens on; its own tab shows it again.
            user.then([page] { click_tab(page); });
            user.then([page, size] {
                test_support::expect_screen_golden(
                    coretest::fixture("example_" + size + "_page" + std::to_string(page) + ".png"));
                // The window's close button, confirmed: nothing is written.
                win_script_close();
                win_script_answer(1);
            });
            EXPECT_EQ(run_program(), EXIT_ABANDONED) << message_boxes();
            EXPECT_EQ(user.steps_left(), 0u);
        }
    }
}

// An edit box opened on a length of page 1 leaves its unit in sight: the box is as wide as the
// field's digits, and "cm" stands right of it.
TEST_P(SmallScreen, AnOpenEditBoxLeavesTheUnitInSight) {
    // The member width's field of a new position (side timbers) at (692, 370) of the page area,
    // which starts at (9, 55): its box opens with the corner at (x - 8, y - 14).
    constexpr int X = 9 + 692, Y = 55 + 370;
    static std::string reference;
    static bool shot;
    reference = coretest::fixture("edit_box_" + size_name(GetParam()) + "_page1.png");
    shot = false;
    win_script_click(X + 4, Y - 4);
    win_script_idle(1); // the box waits for the user
    win_script_key(KEY_ESC);
    win_script_close();
    win_script_answer(1);
    Define_Call_Allways_Function([] {
        if (shot || (win_pixel(X - 8, Y - 14) & 0xFFFFFF) != 0x000080) return;
        shot = true;
        test_support::expect_screen_golden(reference);
    });
    Activate_Call_Allways_Function(1);
    EXPECT_EQ(run_program(), EXIT_ABANDONED);
    Activate_Call_Allways_Function(0);
    Define_Call_Allways_Function(nullptr);
    EXPECT_TRUE(shot) << "the edit box never showed";
}

// A position the program refuses with a long reason (a ring connector whose product file holds no
// line): pages 3 and 7 show the reason centred in the page, in lines that fit it, on a plate that
// no edge of the drawn members crosses.
TEST_P(SmallScreen, ARefusalStandsCentredAndWrappedOnItsPlate) {
    const std::string reason =
        "Produktdatei ec5_ringduebel_a1.dat im Ordner 9R-Trn74/DATA enthält kein Produkt für "
        "Ringdübel A1: die Werte dc hc he t r db_min db_max F des verwendeten Produkts aus ETA, "
        "Leistungserklärung oder Datenblatt als Zeile eintragen und die Anzahl in "
        "der zweiten Wertzeile erhöhen"_cp437;
    for (int page : {3, 7}) {
        SCOPED_TRACE("page " + std::to_string(page));
        test_support::start_headless_widgets(GetParam().width, GetParam().height);
        g_state.session.run_mode = RUN_MODE_STANDALONE;
        ConnectionInput& in = g_state.input;
        test_positions::nails_on_side_timbers(in);
        in.fastener_type = RING_A1;
        in.collar_columns[RING_A1] = 2;
        in.rows[RING_A1] = 1;
        in.rafter_columns[RING_A1] = 2;
        test_positions::use_combination(g_state.collar_beam_forces, 0, 0, 0.8) = {1, 0,  0, -4,
                                                                                  2, {}, {}};
        main_loop_set_page(page);
        main_loop_open();
        win_script_idle(1);
        // What the page shows while it waits for the user.
        static std::vector<ScrollViewItem> shown;
        shown.clear();
        Define_Call_Allways_Function([] {
            const ScrollViewArea* a = sv_area(main_loop_page_area());
            if (!shown.empty() || !a) return;
            for (const ScrollViewItem* it = a->first; it; it = it->next)
                shown.push_back(*it);
            const int page = main_loop_page();
            test_support::expect_screen_golden(coretest::fixture(
                "refusal_" + std::to_string(NPIXEL_X) + "x" + std::to_string(NPIXEL_Y) + "_page" +
                std::to_string(page) + ".png"));
        });
        Activate_Call_Allways_Function(1);
        EXPECT_EQ(main_loop_turn(), MAIN_LOOP_ABANDONED);
        Activate_Call_Allways_Function(0);
        Define_Call_Allways_Function(nullptr);

        // The reason's lines: bold texts, together the whole reason, each centred.
        std::string joined;
        int lines = 0;
        const int centre = (NPIXEL_X - 1) / 2;
        for (const ScrollViewItem& it : shown) {
            if (it.type != SV_TEXT || it.emphasis != 1 || reason.find(it.text) == std::string::npos)
                continue;
            ++lines;
            joined += (joined.empty() ? "" : " ") + it.text;
            const int w = text_pixel_width_in_font(it.text.c_str(), TEXT_STANDARD_FONT) - 2;
            EXPECT_NEAR(it.x1 + w / 2.0, centre, 1.5) << it.text;
            EXPECT_LE(w, 480) << it.text;
        }
        EXPECT_EQ(joined, reason);
        EXPECT_GE(lines, 2);
        while (win_sheet_depth() > 0)
            Undefine_Prop_Sheet();
        g_state.input = ConnectionInput{};
        g_state.collar_beam_forces = LoadTable{};
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreen,
                         ::testing::Values(ScreenSize{1366, 768}, ScreenSize{1280, 680}),
                         [](const auto& info) { return size_name(info.param); });

} // namespace
