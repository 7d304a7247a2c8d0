#include "core/startup.h"

#include "annex/nad_record.h"
#include "annex/nad_rules.h"
#include "core_test_util.h"
#include "platform/base/environment.h"
#include "annex/annex_state.h"
#include "platform/base/platform_state.h"

#include <gtest/gtest.h>

using coretest::Position;
using test_support::write_file;

TEST(StartUp, ComponentIdsThatStayInTheFolder) {
    struct Case {
        const char* id;
        bool valid;
    } cases[] = {{"KB1", true},   {"A-7_x", true}, {"1234567", true}, {"12345678", false},
                 {"", false},     {"..", false},   {"a..b", false},   {"a/b", false},
                 {"a\\b", false}, {"C:x", false},  {"a\tb", false}};
    for (const Case& c : cases)
        EXPECT_EQ(component_id_valid(c.id), c.valid) << c.id;
}

TEST(StartUp, TitleLineFromTheTitleFile) {
    Position position;
    struct Case {
        const char* file;
        const char* title;
    } cases[] = {
        {"Kehlbalken Achse 3\nzweite Zeile\n", "Position Kehlbalken Achse 3"},
        {"Dach\r\n", "Position Dach"},
        {"", "Position "},
        {"ohne Zeilenende", "Position ohne Zeilenende"},
    };
    for (const Case& c : cases) {
        write_file(position.path("KB1_01.txt"), c.file);
        EXPECT_EQ(read_position_title(), 1);
        EXPECT_STREQ(g_state.title_line, c.title);
    }
    // At most 97 characters of a long line.
    write_file(position.path("KB1_01.txt"), std::string(200, 'x') + "\n");
    read_position_title();
    EXPECT_EQ(std::string(g_state.title_line), "Position " + std::string(97, 'x'));
    // Without the file the title keeps the file's name.
    std::filesystem::remove(position.path("KB1_01.txt"));
    EXPECT_EQ(read_position_title(), 0);
    EXPECT_STREQ(g_state.title_line, "KB1_01.txt");
}

// The annex rule sets select the running application: by the environment's number when it tells
// one, else by the program's own (74). Before, no number was ever set and no rule set applied.
TEST(StartUp, TheApplicationNumberSelectsTheAnnexRuleSet) {
    struct Case {
        int environment_number;
        int selected;
    };
    for (const Case c : {Case{0, 74}, Case{220, 220}}) {
        Position position;
        const std::filesystem::path exec = std::getenv("EXEC");
        nadtest::write_all(exec / "Holzbau" / "APP0074.DEF", "#NADS 36\n");
        nadtest::write_all(exec / "Statik" / "APP0220.DEF", "#NADS 33\n");
        QelCurrentObject current;
        current.application_number = c.environment_number;
        qel_set_current_object(current);
        std::string args[] = {"trn74", "KB1", "0", "1", "0"};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                        args[4].data()};
        program_main(5, argv);
        nad_app_scan();
        EXPECT_EQ(nad_app_current(), c.selected);
        EXPECT_EQ(nad_app_selection().selected, 1);
        EXPECT_EQ(nad_app_selection().slot_mask, c.selected == 74 ? 36 : 33);
        platform_state_reset();
        nad_set_app_number_source(nullptr);
        annex_state_reset();
    }
}
