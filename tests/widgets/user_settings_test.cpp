// The user settings file that QEL_USER_SETTINGS names: read once, only a regular file of at most
// 1 MB; whatever else it names is said on standard error and the defaults stand, at once.
#include "platform/window/window.h"

#include "support/fifo_writer.h"
#include "support/reset_all.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class UserSettings : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_all_state(); }
    void TearDown() override {
        unsetenv("QEL_USER_SETTINGS");
        test_support::reset_all_state();
    }
    // The settings file becomes path; the next question reads it.
    static void use(const std::string& path) {
        setenv("QEL_USER_SETTINGS", path.c_str(), 1);
        win_clear_user_strings();
    }
    // The four short-key switches as the scroll-view areas ask for them (defaults 0), and what
    // standard error received meanwhile.
    static std::string ask_short_keys(int values[4]) {
        const char* keys[4] = {"UseSheetBreakShortKey", "UseSheetOkShortKey",
                               "UseSheetHelpShortKey", "UseSheetJumpShortKey"};
        testing::internal::CaptureStderr();
        for (int i = 0; i < 4; ++i) {
            values[i] = 0;
            win_user_int(keys[i], &values[i]);
        }
        return testing::internal::GetCapturedStderr();
    }
    test_support::TempFolder folder{"trn74_settings"};
};

const std::string NOT_REGULAR = "sie ist keine gew\xC3\xB6hnliche Datei; es gelten die Vorgaben.\n";

// What the program says of a file it does not read.
std::string refusal(const std::string& path, const std::string& reason) {
    return "Benutzereinstellungen (QEL_USER_SETTINGS): Die Datei " + path +
           " kann nicht gelesen werden: " + reason;
}

TEST_F(UserSettings, ARegularFileIsReadOnceAndALinkToOneToo) {
    const std::string path = (folder.path / "settings").string();
    test_support::write_file(path,
                             "# eigene Tasten\r\nUseSheetOkShortKey=1\r\nUseSheetHelpShortKey=1\n"
                             "UseSheetOkShortKey=0\nUseSheetJumpShortKey=7");
    // The settings file is only read: a link to it is followed (the type is checked on what was
    // opened, so a link to a FIFO is refused all the same).
    const std::string link = (folder.path / "link").string();
    std::filesystem::create_symlink(path, link);
    for (const std::string& named : {path, link}) {
        use(named);
        int values[4];
        EXPECT_EQ(ask_short_keys(values), "") << named;
        EXPECT_EQ(values[0], 0);
        EXPECT_EQ(values[1], 1); // the first line of a key counts
        EXPECT_EQ(values[2], 1);
        EXPECT_EQ(values[3], 7);
        char text[21];
        ASSERT_EQ(QELGetUserString("UseSheetJumpShortKey", text, sizeof text), 1);
        EXPECT_STREQ(text, "7");
    }
    // Read once: a change of the file counts from the next program start (or reset).
    test_support::write_file(path, "UseSheetOkShortKey=0\n");
    int values[4];
    ask_short_keys(values);
    EXPECT_EQ(values[1], 1);
}

// A whole-number setting that is none is said with the file, its line, the key and the value;
// the switch keeps its default ("%d" took "1.5" as 1 and "x" as nothing, unsaid).
TEST_F(UserSettings, AValueThatIsNoWholeNumberIsSaidAndTheDefaultStands) {
    const std::string path = (folder.path / "settings").string();
    test_support::write_file(path, "UseSheetBreakShortKey=1.5\nUseSheetOkShortKey=0x1\n"
                                   "UseSheetHelpShortKey=1\nUseSheetJumpShortKey=\n");
    use(path);
    int values[4];
    EXPECT_EQ(ask_short_keys(values),
              "Benutzereinstellungen " + path +
                  ", Zeile 1: UseSheetBreakShortKey \xC2\xAB"
                  "1.5\xC2\xBB ist keine ganze Zahl; es gilt die Vorgabe 0\n"
                  "Benutzereinstellungen " +
                  path +
                  ", Zeile 2: UseSheetOkShortKey \xC2\xAB"
                  "0x1\xC2\xBB ist keine ganze Zahl; es gilt die Vorgabe 0\n"
                  "Benutzereinstellungen " +
                  path +
                  ", Zeile 4: UseSheetJumpShortKey \xC2\xAB\xC2\xBB ist keine ganze Zahl; es "
                  "gilt die Vorgabe 0\n");
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 1);
    EXPECT_EQ(values[3], 0);
}

// What is no regular file of at most 1 MB is not read: the question returns at once with the
// defaults, and the file and the reason are said once, however many settings are asked for.
TEST_F(UserSettings, WhatIsNoSettingsFileIsSaidOnceAndTheDefaultsStand) {
    const std::string fifo = (folder.path / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string fifo_link = (folder.path / "fifo_link").string();
    std::filesystem::create_symlink(fifo, fifo_link);
    // Larger than 1 MB without taking room on the disk. A device is refused by its kind before
    // a byte is read: /dev/null here stands for /dev/zero, whose endless line a reading that
    // looked only at the bytes would take into memory without end.
    const std::string sparse = (folder.path / "sparse").string();
    {
        const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, (1 << 20) + 1), 0);
        ::close(fd);
    }
    const std::string one_mb = (folder.path / "one_mb").string();
    test_support::write_file(one_mb, "UseSheetOkShortKey=1\n" + std::string((1 << 20) - 21, '#'));
    // A reading that waited for a writer would take the writer's line.
    const test_support::FifoWriter writer(fifo, "UseSheetOkShortKey=1\n");
    const struct {
        std::string path, reason;
    } cases[] = {
        {fifo, NOT_REGULAR},
        {fifo_link, NOT_REGULAR},
        {"/dev/null", NOT_REGULAR},
        {folder.path.string(), NOT_REGULAR},
        {sparse, "sie ist zu gro\xC3\x9F (mehr als 1 MB); es gelten die Vorgaben.\n"},
        {(folder.path / "missing").string(), "sie fehlt; es gelten die Vorgaben.\n"},
    };
    for (const auto& c : cases) {
        use(c.path);
        int values[4];
        EXPECT_EQ(ask_short_keys(values), refusal(c.path, c.reason));
        for (const int v : values)
            EXPECT_EQ(v, 0) << c.path;
    }
    // 1 MB itself is a settings file.
    use(one_mb);
    int values[4];
    EXPECT_EQ(ask_short_keys(values), "");
    EXPECT_EQ(values[1], 1);
}

} // namespace
