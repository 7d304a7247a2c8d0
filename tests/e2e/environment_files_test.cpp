// Files of the environment that are no regular files (a FIFO, /dev/zero behind a link) in the place
// of an annex, a product file or the help file: the program neither waits on them nor reads
// without end; the run ends with the error form or goes on without the file.
#include "platform/window/window.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

using test_support::finish;
using test_support::read_file;
using test_support::start_program;
using test_support::TempFolder;

namespace {

// The example in folder with copies of the shipped DATA and EXEC trees beside it.
void example_with_own_tree(const TempFolder& folder) {
    for (const char* name : {"KB1_01.inp", "KB1_01.x", "KB1_01.txt"})
        std::filesystem::copy_file(std::string(TRN74_DATA) + "/example/" + name,
                                   folder.path / name);
    for (const char* tree : {"DATA", "EXEC"})
        std::filesystem::copy(std::string(TRN74_DATA) + "/" + tree, folder.path / tree,
                              std::filesystem::copy_options::recursive);
}

// A FIFO or a link to /dev/zero in the place of path.
void replace_by(const std::filesystem::path& path, const char* kind) {
    std::filesystem::remove(path);
    if (std::string(kind) == "fifo")
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    else
        std::filesystem::create_symlink("/dev/zero", path);
}

// Runs the example and returns the hand-over file; fails when the run does not end in 10 s.
std::string run_example(const TempFolder& folder) {
    const pid_t pid =
        start_program(TRN74_EXE, TRN74_DATA, folder, {"KB1", "0", "1", "0"}, {},
                      (folder.path / "DATA").string(), (folder.path / "EXEC").string());
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 1000 && !ended; ++i) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(ended) << "the run hangs or reads without end";
    std::filesystem::remove(folder.path / ".stdout");
    std::filesystem::remove(folder.path / ".stderr");
    return read_file(folder.path / "KB1_01.x");
}

} // namespace

TEST(EnvironmentFiles, AnAnnexThatIsNoRegularFileEndsTheRunWithAnError) {
    for (const char* kind : {"fifo", "zero"}) {
        SCOPED_TRACE(kind);
        TempFolder folder;
        example_with_own_tree(folder);
        replace_by(folder.path / "DATA" / "NAD" / "Deutschland.NAD", kind);
        const std::string result = run_example(folder);
        EXPECT_EQ(result.rfind("#AUSNUTZUNG\n -1.0\n", 0), 0u) << result;
        EXPECT_NE(result.find("keine gew\x94hnliche Datei"), std::string::npos) << result;
    }
}

// The nail catalogue is not needed by the example's bolts: the run goes on without it.
TEST(EnvironmentFiles, AProductFileThatIsNoRegularFileIsNotRead) {
    for (const char* kind : {"fifo", "zero"}) {
        SCOPED_TRACE(kind);
        TempFolder folder;
        example_with_own_tree(folder);
        replace_by(folder.path / "EXEC" / "9R-Trn74" / "DATA" / "ec5_nagel.dat", kind);
        const std::string result = run_example(folder);
        EXPECT_EQ(result.rfind("#AUSNUTZUNG\n 0.", 0), 0u) << result;
    }
}

TEST(EnvironmentFiles, AHelpFileThatIsNoRegularFileShowsNoTopic) {
    for (const char* kind : {"fifo", "zero"}) {
        SCOPED_TRACE(kind);
        TempFolder folder;
        replace_by(folder.path / "9R_TARN74.HLP", kind);
        Init_Helpview(folder.path.c_str(), "9R_TARN74.HLP");
        std::string text;
        EXPECT_EQ(win_help_topic_text("Masse", &text), 0);
        EXPECT_TRUE(text.empty());
    }
    Init_Helpview("", "");
}

// Without DRAM there are no user annexes: the run says so once, where every look at the list of
// annexes said it again (three times in a batch run of the example), and designs the example
// with the shipped annex.
TEST(EnvironmentFiles, AMissingUserFolderIsSaidOnce) {
    TempFolder folder;
    for (const char* name : {"KB1_01.inp", "KB1_01.x", "KB1_01.txt"})
        std::filesystem::copy_file(std::string(TRN74_DATA) + "/example/" + name,
                                   folder.path / name);
    const test_support::ProgramOutcome r =
        test_support::run_program(TRN74_EXE, TRN74_DATA, folder, {"KB1", "0", "1", "0"}, {"DRAM"});
    EXPECT_EQ(r.exit_code, 1);
    const std::string note = "Der Benutzerdatenordner (DRAM) ist nicht bekannt: eigene nationale "
                             "Anhänge sind nicht verfügbar.";
    int said = 0;
    for (std::size_t at = r.err.find(note); at != std::string::npos; at = r.err.find(note, at + 1))
        ++said;
    EXPECT_EQ(said, 1) << r.err;
    EXPECT_EQ(read_file(folder.path / "KB1_01.x").rfind("#AUSNUTZUNG\n 0.", 0), 0u);
}
