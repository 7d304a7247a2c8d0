#include "util/workdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/reset_all.h"

namespace fs = std::filesystem;

namespace {

using test_support::read_file;
using test_support::ScopedEnv;
using test_support::TempFolder;
using test_support::write_file;

// A stream holding the bytes, read from the start.
std::FILE* stream_of(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

class WorkdirTest : public ::testing::Test {
protected:
    void TearDown() override { test_support::reset_all_state(); }
};

} // namespace

TEST_F(WorkdirTest, JoinWithoutPrefixIsTheNameAndTooLongJoinIsCut) {
    char buffer[260];
    EXPECT_EQ(work_folder_path(buffer, "Liste.zaz", sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "Liste.zaz");

    std::string exact(259, 'a');
    EXPECT_EQ(work_folder_path(buffer, exact.c_str(), sizeof buffer), buffer);
    EXPECT_EQ(std::string(buffer), exact);

    std::string long_name(300, 'b');
    long_name[0] = 'c';
    EXPECT_EQ(work_folder_path(buffer, long_name.c_str(), sizeof buffer), nullptr);
    EXPECT_EQ(std::string(buffer), long_name.substr(0, 259));

    char untouched[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(work_folder_path(untouched, "abc", 0), nullptr);
    EXPECT_EQ(untouched[0], 'x');
    EXPECT_EQ(work_folder_path(buffer, nullptr, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "");
}

TEST_F(WorkdirTest, PrefixIsJoinedAndGivesItsFolderPart) {
    work_folder_set_prefix("/daten/pos/P1_");
    char buffer[32];
    EXPECT_STREQ(work_folder_path(buffer, "plan.plt", sizeof buffer), "/daten/pos/P1_plan.plt");
    EXPECT_STREQ(work_folder_prefix(), "/daten/pos/P1_");
    EXPECT_STREQ(work_folder_directory(), "/daten/pos");
    // The prefix counts against the buffer as well.
    EXPECT_EQ(work_folder_path(buffer, "a_rather_long_file_name.txt", sizeof buffer), nullptr);
    EXPECT_EQ(std::string(buffer), std::string("/daten/pos/P1_a_rather_long_file_name.txt", 31));

    work_folder_set_prefix("/P1_");
    EXPECT_STREQ(work_folder_directory(), "/");

    work_folder_set_prefix("P1_");
    EXPECT_EQ(fs::path(work_folder_directory()), fs::current_path());

    std::string long_prefix(300, 'p');
    work_folder_set_prefix(long_prefix.c_str());
    EXPECT_EQ(std::string(work_folder_prefix()), long_prefix.substr(0, 260));
}

TEST_F(WorkdirTest, StaticJoinAllows260Characters) {
    work_folder_set_prefix("/x/");
    std::string fits(257, 'n');
    const char* joined = work_folder_path_static(fits.c_str());
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(std::string(joined), "/x/" + fits);
    EXPECT_EQ(work_folder_path_static((fits + "n").c_str()), nullptr);
    // Every file operation refuses a join beyond the limit instead of cutting it.
    EXPECT_EQ(work_folder_fopen((fits + "n").c_str(), "r"), nullptr);
    EXPECT_EQ(work_folder_exists((fits + "n").c_str()), 0);
    EXPECT_EQ(work_folder_remove((fits + "n").c_str()), 1);
}

TEST_F(WorkdirTest, FileOperationsWorkOnJoinedNames) {
    TempFolder dir;
    work_folder_set_prefix(dir.slash().c_str());
    const std::string bytes("zeile 1\r\n\0binaer\xff\n", 18);

    std::FILE* f = work_folder_fopen("a.dat", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    EXPECT_EQ(work_folder_exists("a.dat"), 1);
    EXPECT_EQ(work_folder_exists("fehlt.dat"), 0);

    EXPECT_EQ(work_folder_copy("a.dat", "b.dat", 0), 1);
    EXPECT_EQ(read_file(dir.path / "b.dat"), bytes);

    write_file(dir.path / "c.dat", "alt");
    EXPECT_EQ(work_folder_copy("a.dat", "c.dat", 1), 0);
    EXPECT_EQ(read_file(dir.path / "c.dat"), "alt");
    EXPECT_EQ(work_folder_copy("a.dat", "c.dat", 0), 1);
    EXPECT_EQ(read_file(dir.path / "c.dat"), bytes);

    // Copying a file onto itself must not empty it.
    EXPECT_EQ(work_folder_copy("a.dat", "a.dat", 0), 0);
    EXPECT_EQ(read_file(dir.path / "a.dat"), bytes);
    EXPECT_EQ(work_folder_copy("fehlt.dat", "d.dat", 0), 0);
    EXPECT_FALSE(fs::exists(dir.path / "d.dat"));

    EXPECT_EQ(work_folder_rename("b.dat", "e.dat"), 1);
    EXPECT_FALSE(fs::exists(dir.path / "b.dat"));
    EXPECT_EQ(read_file(dir.path / "e.dat"), bytes);
    EXPECT_EQ(work_folder_rename("b.dat", "f.dat"), 0);

    EXPECT_EQ(work_folder_remove("e.dat"), 0);
    EXPECT_EQ(work_folder_remove("e.dat"), 1);
}

TEST_F(WorkdirTest, PatternRemovalTakesOnlyMatchingFiles) {
    TempFolder dir;
    work_folder_set_prefix(dir.slash().c_str());
    write_file(dir.path / "p1.tmp", "1");
    write_file(dir.path / "p2.tmp", "2");
    write_file(dir.path / "p3.txt", "3");
    fs::create_directory(dir.path / "ordner.tmp");

    EXPECT_EQ(work_folder_remove_matching("*.tmp"), 2);
    EXPECT_FALSE(fs::exists(dir.path / "p1.tmp"));
    EXPECT_FALSE(fs::exists(dir.path / "p2.tmp"));
    EXPECT_TRUE(fs::exists(dir.path / "p3.txt"));
    EXPECT_TRUE(fs::is_directory(dir.path / "ordner.tmp"));
    EXPECT_EQ(work_folder_remove_matching("*.tmp"), 0);
    EXPECT_EQ(work_folder_remove_matching(""), 0);
}

TEST_F(WorkdirTest, TemporaryNamesLieInTempAndAreUnique) {
    TempFolder dir;
    ScopedEnv temp("TEMP", dir.path.c_str());
    char a[300], b[300];
    ASSERT_EQ(make_temp_file_name(a, sizeof a), a);
    ASSERT_EQ(make_temp_file_name(b, sizeof b), b);
    EXPECT_STRNE(a, b);
    EXPECT_EQ(std::string(a).rfind(dir.slash() + "QEL_", 0), 0u) << a;
    EXPECT_FALSE(fs::exists(a));

    char small[8];
    EXPECT_EQ(make_temp_file_name(small, sizeof small), nullptr);

    // A TEMP folder that cannot take files falls back to /tmp.
    ScopedEnv missing("TEMP", (dir.path / "gibt_es_nicht").c_str());
    ASSERT_NE(make_temp_file_name(a, sizeof a), nullptr);
    EXPECT_EQ(std::string(a).rfind("/tmp/QEL_", 0), 0u) << a;
}

TEST_F(WorkdirTest, TemporaryFileTableHoldsFiveAndDeletesOnClose) {
    TempFolder dir;
    ScopedEnv temp("TEMP", dir.path.c_str());
    auto files_in_temp = [&] {
        return std::distance(fs::directory_iterator(dir.path), fs::directory_iterator());
    };

    std::vector<std::FILE*> open;
    for (int i = 0; i < TEMP_FILE_SLOTS; ++i) {
        std::FILE* f = temp_file_open("w+");
        ASSERT_NE(f, nullptr) << i;
        open.push_back(f);
    }
    EXPECT_EQ(files_in_temp(), TEMP_FILE_SLOTS);
    EXPECT_EQ(temp_file_open("w+"), nullptr);

    EXPECT_TRUE(temp_file_close(open[2]));
    EXPECT_EQ(files_in_temp(), TEMP_FILE_SLOTS - 1);
    open[2] = temp_file_open("w+");
    ASSERT_NE(open[2], nullptr);

    std::FILE* foreign = std::tmpfile();
    EXPECT_FALSE(temp_file_close(foreign));
    EXPECT_FALSE(temp_file_close(nullptr));
    std::fclose(foreign);

    for (std::FILE* f : open)
        EXPECT_TRUE(temp_file_close(f));
    EXPECT_EQ(files_in_temp(), 0);
}

// The whole numbers of a line are decimal, as their writers' "%d" writes them: "%i" would read
// "010" as 8 and "0x10" as 16, and strtol cuts "1.5" to 1.
TEST(WorkdirReaders, IntLineReadsDecimalWholeNumbersOnly) {
    struct Case {
        const char* line;
        int result;
        std::vector<int> expected; // n = expected.size()
    };
    const Case cases[] = {
        {"3 -7 +4 010\n", 1, {3, -7, 4, 10}},
        {"1 2\r\n", 1, {1, 2, 0}},
        {"\t-7  +4\n", 1, {-7, 4}},
        {"\n", 1, {0, 0}},
        {"4 5", 1, {4, 5}},     // last line without a line feed
        {"4 5 x\n", 1, {4, 5}}, // what follows the n values is not looked at
        // From a value that is not a whole number on, the values are 0.
        {"3 0x10 5\n", -1, {3, 0, 0}},
        {"1.5 2\n", -1, {0, 0}},
        {"2 1.0\n", -1, {2, 0}},
        {"12abc 5\n", -1, {0, 0}},
        {"1e3\n", -1, {0}},
        {"nan 1\n", -1, {0, 0}},
        {"99999999999 1\n", -1, {0, 0}},
    };
    for (const Case& c : cases) {
        std::FILE* f = stream_of(c.line);
        std::vector<int> values(c.expected.size(), -1);
        EXPECT_EQ(read_int_line(f, values.data(), static_cast<int>(values.size())), c.result)
            << c.line;
        EXPECT_EQ(values, c.expected) << c.line;
        std::fclose(f);
    }
}

TEST(WorkdirReaders, LineReadersKeepToTheirLineAndArray) {
    // Values beyond n are not written: the guard entries keep their marks.
    std::FILE* f = stream_of("1 2 3 4\n" + std::string(250, '7') + " 8\n9\n");
    int values[4] = {-1, -1, -1, -1};
    EXPECT_EQ(read_int_line(f, values, 2), 1);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(values[2], -1);
    EXPECT_EQ(values[3], -1);
    // An over-long line is read up to its end; the next call starts on the following line. Its
    // value cut at character 199 is no number.
    EXPECT_EQ(read_int_line(f, values, 1), -1);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(read_int_line(f, values, 2), 1);
    EXPECT_EQ(values[0], 9);
    EXPECT_EQ(values[1], 0);
    // At the end of the file the whole array becomes 0.
    values[0] = values[1] = -1;
    EXPECT_EQ(read_int_line(f, values, 2), 0);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 0);
    std::fclose(f);

    // A value the cut goes through is not read as its first digits ("123" of "12345").
    f = stream_of(std::string(196, ' ') + "12345\n");
    EXPECT_EQ(read_int_line(f, values, 1), -1);
    EXPECT_EQ(values[0], 0);
    std::fclose(f);

    values[0] = -1;
    EXPECT_EQ(read_int_line(nullptr, values, 1), 0);
    EXPECT_EQ(values[0], 0);
    f = stream_of("5\n");
    EXPECT_EQ(read_int_line(f, nullptr, 3), 1);
    EXPECT_EQ(read_int_line(f, values, -2), 0);
    std::fclose(f);
}
