// A position whose folder cannot be written (a read-only medium, no write permission): the
// interactive program asks whether to open it read-only, naming the reason, and says with its exit
// code which case ended it; the batch run refuses with the reason and its own exit code. Nothing
// is written either way. The program runs in a child process that cannot write the folder.
#include "frame_fixture.h"

#include "core/position_lock.h"
#include "support/unwritable_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

using namespace frametest;

namespace {

// Every file of the folder with its size.
std::map<std::string, std::uintmax_t> files_of(const std::filesystem::path& folder) {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = entry.is_regular_file() ? entry.file_size() : 0;
    return files;
}

class UnwritableFolder : public Frame {
protected:
    void SetUp() override {
        Frame::SetUp();
        msg_set_output_mode(MSG_OUT_ENVIRONMENT); // as in the program (the test tree collects)
        for (const char* name : {"KB1_01.inp", "KB1_01.txt"})
            std::filesystem::copy_file(std::string(TRN74_DATA) + "/example/" + name,
                                       position.path(name));
    }
    void TearDown() override {
        ::chmod(position.path("").c_str(), 0700);
        Frame::TearDown();
    }

    struct Outcome {
        int exit_code = -1;
        std::string boxes;
    };
    // Runs the program with the queued script in a child process that cannot write the folder.
    Outcome run_unwritable() {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ends[0]);
            std::string report = "-";
            if (test_support::make_folder_unwritable_in_child(position.path(""))) {
                const int code = run_program();
                report = std::to_string(code) + "\n" + message_boxes();
            }
            const bool sent = ::write(ends[1], report.data(), report.size()) ==
                              static_cast<ssize_t>(report.size());
            ::_exit(sent ? 0 : 1);
        }
        ::close(ends[1]);
        std::string report;
        char chunk[4096];
        for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;)
            report.append(chunk, static_cast<std::size_t>(n));
        ::close(ends[0]);
        ::waitpid(child, nullptr, 0);
        Outcome o;
        if (report == "-" || report.empty()) {
            ADD_FAILURE() << "the folder could not be made unwritable for the program";
            return o;
        }
        o.exit_code = std::stoi(report.substr(0, report.find('\n')));
        o.boxes = report.substr(report.find('\n') + 1);
        return o;
    }
};

const char* const QUESTION =
    "Position schreibgesch\x81tzt: Die Position KB1 kann nicht geschrieben werden: ihr Ordner ist "
    "schreibgesch\x81tzt oder die Sperrdatei kann nicht angelegt werden. (Die Position KB1 kann "
    "nicht gesperrt werden: die Sperrdatei .KB1.lock kann nicht angelegt werden (";

// The user ends: exit code 7 (not 4, which says that another program holds the position), and
// nothing written.
TEST_F(UnwritableFolder, TheUserIsAskedAndEndingSaysWhichCaseItWas) {
    const auto before = files_of(position.path(""));
    win_script_answer(0); // "Nur zum Lesen öffnen?" no
    win_script_idle(1);
    const Outcome o = run_unwritable();
    EXPECT_EQ(o.exit_code, EXIT_POSITION_NOT_WRITABLE);
    const std::size_t question = o.boxes.find(QUESTION);
    ASSERT_NE(question, std::string::npos) << o.boxes;
    // The system's reason in German: a read-only mount or a folder without write permission.
    const std::size_t from = question + std::strlen(QUESTION);
    const std::string reason = o.boxes.substr(from, o.boxes.find(')', from) - from);
    EXPECT_TRUE(reason == "der Datentr\x84ger ist schreibgesch\x81tzt" ||
                reason == "keine Berechtigung")
        << reason;
    EXPECT_EQ(files_of(position.path("")), before);
}

// Read-only: the position is shown, and "sichern" and "Ende" say why they write nothing.
TEST_F(UnwritableFolder, ReadOnlyShowsThePositionAndSaysWhyNothingIsSaved) {
    const auto before = files_of(position.path(""));
    win_script_answer(1); // read-only
    win_script_answer(1); // the box at the start (the example's stored k_mod values)
    win_script_answer(1); // "Nur lesen" after "sichern"
    click_toolbar(CMD_SAVE);
    win_script_answer(1); // "Nur lesen" after "Ende, Ja"
    click_toolbar(CMD_END);
    answer_end_dialog(true);
    const Outcome o = run_unwritable();
    EXPECT_EQ(o.exit_code, EXIT_NORMAL_END) << o.boxes;
    EXPECT_NE(o.boxes.find(QUESTION), std::string::npos) << o.boxes;
    EXPECT_NE(o.boxes.find("Nur lesen: Die Position KB1 liegt in einem Ordner, der nicht "
                           "beschrieben werden kann, und ist hier nur zum Lesen. Sichern nicht "
                           "m\x94glich; es wurde keine Datei geschrieben."),
              std::string::npos)
        << o.boxes;
    EXPECT_EQ(o.boxes.find("Schreibfehler"), std::string::npos) << o.boxes;
    EXPECT_EQ(files_of(position.path("")), before);
}

} // namespace
