#include "platform/base/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "platform/base/environment.h"
#include "support/reset_all.h"

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProcessTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        char pattern[] = "/tmp/trn74_process_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        test_support::reset_all_state();
        fs::remove_all(dir);
    }
    // A fake program: a small script made executable.
    fs::path script(const std::string& name, const std::string& body) {
        fs::path path = dir / name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        chmod(path.c_str(), 0755);
        return path;
    }
};

TEST_F(ProcessTest, ArgumentsArriveSeparatelyAndUninterpreted) {
    fs::path log = dir / "args.txt";
    fs::path tool = script("tool", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                       log.string() + "'\nexit 3\n");
    const char* argv[] = {"tool", "a b", "; touch pwned", "$(touch pwned2)", "-o", "", nullptr};
    EXPECT_EQ(QELSpawnv(QEL_SPAWN_WAIT, tool.c_str(), argv), 3);
    EXPECT_EQ(read_all(log), "a b\n; touch pwned\n$(touch pwned2)\n-o\n\n");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists("pwned2"));
}

TEST_F(ProcessTest, OutputGoesToTheNamedFile) {
    fs::path tool = script("tool", "echo out \"$1\"\necho err >&2\n");
    fs::path output = dir / "prot.txt";
    std::ofstream(output) << "old content that must go";
    const char* argv[] = {"tool", "x", nullptr};
    EXPECT_EQ(QELSpawnvOutput(QEL_SPAWN_WAIT, tool.c_str(), argv, output.c_str()), 0);
    EXPECT_EQ(read_all(output), "out x\n");
}

TEST_F(ProcessTest, RunningToolCountsAsItsWindowUntilItEnds) {
    fs::path flag = dir / "flag";
    fs::path tool = script("tool", "while [ ! -e '" + flag.string() + "' ]; do sleep 0.02; done\n");
    const char* argv[] = {"tool", nullptr};
    int handle = QELSpawnv(QEL_SPAWN_NOWAIT, tool.c_str(), argv);
    ASSERT_GT(handle, 0);
    QELSetProcessWindowTitle(handle, "QEL - Bauteilauswahl");
    EXPECT_EQ(QELProcessRunning(handle), 1);
    EXPECT_EQ(FindQELWindow("QEL - Bauteilauswahl", 20), 1);
    EXPECT_EQ(FindQELWindow("QEL - Bauteil", 13), 1);
    EXPECT_EQ(FindQELWindow("QEL - Planbearbeitung", 21), 0);
    int code = -5;
    EXPECT_EQ(QELProcessExitCode(handle, &code), 0);
    EXPECT_EQ(ShowQELProcessWindow(handle, 4), 1);
    std::ofstream(flag) << "";
    EXPECT_EQ(QELWaitProcess(handle), 0);
    EXPECT_EQ(QELProcessRunning(handle), 0);
    EXPECT_EQ(FindQELWindow("QEL - Bauteilauswahl", 20), 0);
    EXPECT_EQ(QELProcessExitCode(handle, &code), 1);
    EXPECT_EQ(code, 0);
}

TEST_F(ProcessTest, MissingOrNonExecutableProgramsAreReported) {
    const char* argv[] = {"none", nullptr};
    EXPECT_EQ(QELSpawnv(QEL_SPAWN_NOWAIT, (dir / "none").c_str(), argv), -1);
    EXPECT_EQ(QELSpawnv(QEL_SPAWN_WAIT, (dir / "none").c_str(), argv), -1);
    std::ofstream(dir / "plain") << "text";
    EXPECT_EQ(QELProgramExists((dir / "plain").c_str()), 0);
    EXPECT_EQ(QELProgramExists(dir.c_str()), 0);
    EXPECT_EQ(QELProgramExists(script("tool", "exit 0\n").c_str()), 1);
    EXPECT_EQ(QELProcessRunning(12345678), 0);
    EXPECT_EQ(QELWaitProcess(12345678), -1);
}

TEST(Environment, VariablesAndSleep) {
    setenv("TRN74_TEST_VAR", "value", 1);
    EXPECT_STREQ(QELGetEnv("TRN74_TEST_VAR"), "value");
    setenv("TRN74_TEST_VAR", "", 1);
    EXPECT_EQ(QELGetEnv("TRN74_TEST_VAR"), nullptr);
    unsetenv("TRN74_TEST_VAR");
    EXPECT_EQ(QELGetEnv("TRN74_TEST_VAR"), nullptr);
    EXPECT_EQ(QELGetEnv(nullptr), nullptr);
    auto start = std::chrono::steady_clock::now();
    QELSleep(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

} // namespace
