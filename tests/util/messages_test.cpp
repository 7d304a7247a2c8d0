#include "util/messages.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_printed;
void record(const char* text) {
    g_printed.emplace_back(text);
}

struct WindowLine {
    int x, y, flags;
    std::string text;
};
std::vector<WindowLine> g_lines;
int record_line(int x, int y, int flags, const char* text) {
    g_lines.push_back({x, y, flags, text});
    return x;
}

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_all_state();
        MessageHooks hooks;
        hooks.print_message = record;
        hooks.window_line = record_line;
        msg_set_hooks(hooks);
        msg_set_output_mode(MSG_OUT_ENVIRONMENT);
        msg_set_window(nullptr);
        g_printed.clear();
        g_lines.clear();
    }
    void TearDown() override {
        msg_set_hooks(MessageHooks{});
        msg_set_output_mode(MSG_OUT_ENVIRONMENT);
    }
};

TEST_F(MessagesTest, EnvironmentModeDropsLeadingCodes) {
    msg_print("^b^2Achtung %d", 5);
    ASSERT_EQ(g_printed.size(), 1u);
    EXPECT_EQ(g_printed[0], "Achtung 5");
}

TEST_F(MessagesTest, CutTo500Characters) {
    std::string longer(700, 'x');
    msg_print("%s", longer.c_str());
    ASSERT_EQ(g_printed.size(), 1u);
    EXPECT_EQ(g_printed[0].size(), 500u);
}

TEST_F(MessagesTest, EmptyFormatAndDisabled) {
    msg_print("%s", ""); // formats to nothing but the format itself is not empty
    msg_set_enabled(0);
    msg_print("x");
    msg_set_enabled(1);
    EXPECT_EQ(g_printed.size(), 1u);
}

TEST_F(MessagesTest, CollectModeKeepsNoRepeats) {
    msg_set_output_mode(MSG_OUT_COLLECT);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(msg_group_open(), i);
    ASSERT_EQ(msg_group_select(3), 0);
    msg_print("Abstand zu klein: a1");
    msg_print("Abstand zu"); // repeats the beginning of the first: dropped
    msg_print("Ab");         // two characters are kept even so
    msg_print("Anderer Hinweis");
    EXPECT_EQ(msg_group_count(3), 3);
    EXPECT_STREQ(msg_group_text(3, 0), "Abstand zu klein: a1\n");
    EXPECT_EQ(msg_group_text(3, 3), nullptr);
    msg_group_suppress(3, 1);
    msg_print("unterdrueckt");
    EXPECT_EQ(msg_group_count(3), 3);
    EXPECT_TRUE(g_printed.empty());
}

TEST_F(MessagesTest, DiscardMode) {
    msg_set_output_mode(MSG_OUT_DISCARD);
    msg_print("weg");
    EXPECT_TRUE(g_printed.empty());
}

TEST_F(MessagesTest, WindowModeCodesAndCursor) {
    msg_set_output_mode(MSG_OUT_WINDOW);
    EXPECT_EQ(msg_window_cursor_x(), 15);
    EXPECT_EQ(msg_window_cursor_y(), 20);
    msg_print("^b^2fett\n");
    msg_print("normal");
    ASSERT_EQ(g_lines.size(), 2u);
    EXPECT_EQ(g_lines[0].flags, 4096 | 0x10000);
    EXPECT_EQ(g_lines[0].text, "fett");
    EXPECT_EQ(g_lines[0].y, 20);
    EXPECT_EQ(g_lines[1].y, 28); // "^2" advanced by 8
    EXPECT_EQ(g_lines[1].flags, 4096);
    EXPECT_EQ(msg_window_cursor_y(), 44);
}

TEST_F(MessagesTest, RegisteredWindowSendsToStandardOutput) {
    int window = 0;
    msg_set_window(&window);
    testing::internal::CaptureStdout();
    msg_print("^bText");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Text\n");
    EXPECT_TRUE(g_printed.empty());
    msg_set_window(nullptr);
}

} // namespace
