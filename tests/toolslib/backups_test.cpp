// Temporary backups and recovery, as a user meets them: edit, crash in the middle of writing a
// backup, start again, answer the question.
#include "support/temp_folder.h"
#include "toolslib/records/backups.h"
#include "toolslib/records/record_file.h"
#include "util/messages.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using test_support::read_file;
using test_support::TempFolder;
using test_support::write_file;

// The edited data of a small editing program: a position name and a value.
struct Position {
    char name[40] = "";
    double value = 0;
};
Position g_data;
bool g_crash_in_write = false;

int write_position(std::FILE* f) {
    if (rec_write_begin(f, 1) || rec_write_field(g_data.name, 't') ||
        rec_write_field(&g_data.value, 'd') || rec_write_end_of_line())
        return 1;
    if (g_crash_in_write) {
        std::fflush(f);
        raise(SIGKILL); // the power goes off half-way through the backup
    }
    return 0;
}

int read_position(std::FILE* f, const char*) {
    Position p;
    if (rec_read_begin(f, 1) != 0 || rec_read_field(p.name, sizeof p.name, 't', 0, 0) ||
        rec_read_field(&p.value, 0, 'd', 0, 0))
        return 1;
    g_data = p;
    return 0;
}

struct Backups : ::testing::Test {
    TempFolder folder{"trn74_backups"};
    static std::vector<std::vector<std::string>> questions;
    static std::vector<std::string> errors;
    static int answer;

    void SetUp() override {
        test_support::reset_all_state();
        g_data = Position{};
        g_crash_in_write = false;
        questions.clear();
        errors.clear();
        MessageHooks hooks;
        hooks.question_box = [](const char*, const std::vector<std::string>& lines) {
            questions.push_back(lines);
            return answer;
        };
        hooks.message_box = [](const char*, const std::vector<std::string>& lines) {
            errors.push_back(lines.empty() ? "" : lines[0]);
        };
        hooks.print_message = [](const char* text) { errors.push_back(text); };
        msg_set_hooks(hooks);
        msg_set_output_mode(MSG_OUT_ENVIRONMENT);
    }
    void TearDown() override {
        msg_set_hooks(MessageHooks{});
        test_support::reset_all_state();
    }

    std::string path(const char* name) const { return folder.slash() + name; }

    // Start of the editing program: set up, read the regular file, check for an irregular end.
    int start() {
        bak_setup_in_folder(read_position, write_position, folder.slash().c_str(), "pos1",
                            "pos1.dat", nullptr);
        g_data = Position{};
        if (file_exists(path("pos1.dat").c_str())) {
            EXPECT_EQ(bak_read_from(read_position, path("pos1.dat").c_str()), 0);
        }
        return bak_check_irregular_end();
    }
    void save() {
        std::FILE* f = std::fopen(path("pos1.dat").c_str(), "w");
        ASSERT_EQ(write_position(f), 0);
        std::fclose(f);
        bak_remove_all();
        bak_after_save();
    }
    // Edits, writes a backup, edits again and crashes while writing the next backup.
    void edit_and_crash() {
        std::strcpy(g_data.name, "Pfette \x8C 2");
        g_data.value = 26662537.123456;
        ASSERT_EQ(bak_write_temp(), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::strcpy(g_data.name, "halb geschrieben");
            g_crash_in_write = true;
            bak_write_temp();
            _exit(0); // not reached
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
};
std::vector<std::vector<std::string>> Backups::questions;
std::vector<std::string> Backups::errors;
int Backups::answer = 1;

TEST_F(Backups, CrashDuringABackupWriteThenYesRestoresTheWork) {
    start();
    std::strcpy(g_data.name, "alt");
    g_data.value = 1;
    save();
    edit_and_crash();
    // The previous backup survived the crash whole; the broken-off write is a file of its own.
    EXPECT_NE(read_file(bak_temp_path()).find("26662537.123456"), std::string::npos);
    EXPECT_NE(read_file(std::string(bak_temp_path()) + ".tmp").find("halb"), std::string::npos);

    answer = 1;
    EXPECT_EQ(start(), 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0][0], "Es existiert noch eine tempor\x84re Sicherung, die w\x84hrend");
    EXPECT_STREQ(g_data.name, "Pfette \x8C 2");
    EXPECT_EQ(g_data.value, 26662537.123456);
    EXPECT_TRUE(errors.empty());
    // Until the user saves, the restored backup stays: a second crash offers it again.
    EXPECT_TRUE(file_exists(bak_temp_path()));
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(questions.size(), 2u);
    save();
    EXPECT_FALSE(file_exists(bak_temp_path()));
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(questions.size(), 2u); // nothing to offer after the save
}

TEST_F(Backups, NoKeepsTheBackupUntilTheNextSave) {
    start();
    std::strcpy(g_data.name, "alt");
    save();
    edit_and_crash();
    std::string backup = read_file(bak_temp_path());

    answer = 0;
    EXPECT_EQ(start(), 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_STREQ(g_data.name, "alt");
    EXPECT_FALSE(file_exists(bak_temp_path()));
    EXPECT_EQ(read_file(bak_kept_path()), backup); // kept, under another name
    // Editing on writes new backups; the declined one stays until the save.
    g_data.value = 3;
    ASSERT_EQ(bak_write_temp(), 0);
    EXPECT_EQ(read_file(bak_kept_path()), backup);
    save();
    EXPECT_FALSE(file_exists(bak_kept_path()));
}

TEST_F(Backups, IdenticalBackupIsRemovedWithoutAQuestion) {
    start();
    std::strcpy(g_data.name, "gleich");
    save();
    ASSERT_EQ(bak_write_temp(), 0);
    ASSERT_EQ(bak_write_calc(), 0);
    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(file_exists(bak_temp_path()));
    EXPECT_FALSE(file_exists(bak_calc_path()));
    EXPECT_FALSE(file_exists(bak_compare_path()));
}

TEST_F(Backups, AnUnreadableBackupIsReportedAndKept) {
    start();
    save();
    write_file(bak_temp_path(), "kaputt");
    answer = 1;
    EXPECT_EQ(start(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "FEHLER: Datensatz der tempor\x84ren Sicherung nicht lesbar!!");
    EXPECT_EQ(read_file(bak_kept_path()), "kaputt");
}

TEST_F(Backups, ComparisonsAndCopies) {
    start();
    std::strcpy(g_data.name, "a");
    save();
    EXPECT_EQ(bak_changed_against_saved(), 0);
    g_data.value = 2;
    EXPECT_EQ(bak_changed_against_saved(), 1);

    write_file(path("x"), "abc");
    write_file(path("y"), "abcd");
    EXPECT_EQ(files_differ(path("x").c_str(), path("y").c_str()), 1);
    EXPECT_EQ(file_copy(path("z").c_str(), path("y").c_str()), 0);
    EXPECT_EQ(files_differ(path("z").c_str(), path("y").c_str()), 0);
    EXPECT_EQ(files_differ(path("x").c_str(), path("fehlt").c_str()), 1);
    EXPECT_EQ(file_copy(path("z").c_str(), path("fehlt").c_str()), 1);
    EXPECT_EQ(read_file(path("z")), "abcd"); // a failed copy leaves the target alone
    EXPECT_EQ(file_copy((folder.slash() + "kein/Ordner").c_str(), path("y").c_str()), 1);

    // A result file that does not exist asks for a calculation without writing anything.
    bak_setup_in_folder(read_position, write_position, folder.slash().c_str(), "pos2", "p.dat",
                        "p.erg");
    EXPECT_EQ(bak_needs_calculation(), 1);
    EXPECT_FALSE(file_exists(bak_compare_path()));
    write_file(path("p.erg"), "");
    ASSERT_EQ(bak_write_calc(), 0);
    EXPECT_EQ(bak_needs_calculation(), 0);

    bak_disable();
    EXPECT_EQ(bak_write_temp(), 1);
    EXPECT_EQ(files_differ(path("z").c_str(), path("y").c_str()), 1);
    EXPECT_EQ(bak_remove_all(), 0);
    EXPECT_TRUE(file_exists(bak_calc_path()));
}

TEST_F(Backups, OverlongPathsAreRefused) {
    std::string deep(300, 'o');
    EXPECT_EQ(bak_setup(read_position, write_position, deep.c_str(), "x", nullptr, nullptr), 1);
    EXPECT_STREQ(bak_temp_path(), "");
    EXPECT_EQ(bak_write_temp(), 1);
    EXPECT_EQ(bak_exists(), 0);
    EXPECT_FALSE(errors.empty());
}

} // namespace
