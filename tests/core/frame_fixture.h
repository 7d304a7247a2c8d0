// A position with a headless screen, driven through the main sheet as a user would: clicks on
// tabs, toolbar buttons and the end dialog's controls.
#pragma once

#include "core/end_dialog.h"
#include "core/interactive_start.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "core_test_util.h"
#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "support/screen_golden.h"
#include "support/temp_folder.h"
#include "support/widget_screen.h"
#include "util/messages.h"
#include "widgets/widget_context.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace frametest {

inline constexpr int SCREEN_W = 1024;
inline constexpr int SCREEN_H = 768;

// The centre of a toolbar button (command 1 to 9) of the main sheet.
inline void toolbar_point(int command, int* x, int* y) {
    static const int offsets[9] = {51, 94, 137, 180, 223, 266, 309, 352, 8};
    *x = SCREEN_W - 399 + offsets[command - 1] + 19;
    *y = 3 + 6 + 18;
}

inline void click_toolbar(int command) {
    int x, y;
    toolbar_point(command, &x, &y);
    win_script_click(x, y);
}

inline void click_tab(int page) {
    win_script_click(4 + 56 * (page - 1) + 28, 30);
}

// Answers the end dialog: "Ja" (save) or "Nein"; or its cancel button.
inline void answer_end_dialog(bool save) {
    int yes_x, yes_y, no_x, no_y, cancel_x, cancel_y;
    end_dialog_positions(&yes_x, &yes_y, &no_x, &no_y, &cancel_x, &cancel_y);
    if (save)
        win_script_click(yes_x + 10, yes_y + 10);
    else
        win_script_click(no_x + 10, no_y + 10);
}

inline void cancel_end_dialog() {
    int yes_x, yes_y, no_x, no_y, cancel_x, cancel_y;
    end_dialog_positions(&yes_x, &yes_y, &no_x, &no_y, &cancel_x, &cancel_y);
    win_script_click(cancel_x + 10, cancel_y + 10);
}

inline std::string read_all(const std::filesystem::path& path) {
    return test_support::read_file(path);
}

// The titles and first lines of the message boxes shown so far.
inline std::string message_boxes() {
    std::string all;
    for (const WinMessageRecord& m : win_message_log()) {
        all += m.title + ":";
        for (const std::string& line : m.lines)
            all += " " + line;
        all += "\n";
    }
    return all;
}

// Compares the screen with a reviewed reference while the next sheet waits for its first event
// (what the user sees then); returns whether the comparison ran.
class ShotAtFirstWait {
public:
    explicit ShotAtFirstWait(std::string reference) {
        reference_() = std::move(reference);
        taken_() = false;
        Define_Call_Allways_Function([] {
            if (taken_()) return;
            taken_() = true;
            test_support::expect_screen_golden(reference_());
        });
        Activate_Call_Allways_Function(1);
    }
    ~ShotAtFirstWait() {
        Activate_Call_Allways_Function(0);
        Define_Call_Allways_Function(nullptr);
    }
    bool taken() const { return taken_(); }

private:
    static std::string& reference_() {
        static std::string reference;
        return reference;
    }
    static bool& taken_() {
        static bool taken = false;
        return taken;
    }
};

// A position in a fresh working folder with a headless screen; the pictures come from a folder
// of the test's own (empty: a missing picture is reported, the sheet works without it).
class Frame : public ::testing::Test {
protected:
    coretest::Position position;

    void SetUp() override {
        // A complete environment: a missing TEMP would stop the start with a message box.
        setenv("TEMP", position.path("").c_str(), 1);
        test_support::start_headless_widgets(SCREEN_W, SCREEN_H);
        win_set_picture_folder(position.path("pictures").c_str());
        win_message_log_clear();
        win_help_log_clear();
        win_install_message_hooks();
        main_loop_set_page(1);
        g_state.session.run_mode = RUN_MODE_STANDALONE;
    }
    void TearDown() override {
        while (win_sheet_depth() > 0)
            Undefine_Prop_Sheet();
        win_script_clear();
        widget_context_reset();
        win_set_picture_folder(nullptr);
        msg_set_hooks({});
        unsetenv("TEMP");
    }

    // The example as this program writes it ("sichern" on the shipped position). Returns the
    // saved input file; the script and the boxes are cleared.
    std::string save_example() {
        for (const char* name : {"KB1_01.inp", "KB1_01.txt"})
            std::filesystem::copy_file(std::string(TRN74_DATA) + "/example/" + name,
                                       position.path(name),
                                       std::filesystem::copy_options::overwrite_existing);
        click_toolbar(CMD_SAVE);
        run_program();
        win_script_clear();
        win_message_log_clear();
        return read_all(position.path("KB1_01.inp"));
    }

    // The whole program for the position "KB1", file 1, with the queued script.
    static int run_program() {
        std::string args[] = {"trn74", "KB1", "0", "1", "0"};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                        args[4].data()};
        return program_main(5, argv);
    }
};

} // namespace frametest
