#include "util/util_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "util/file_access.h"
#include "util/messages.h"
#include "util/program_state.h"
#include "util/tamo.h"
#include "util/tamo_general.h"
#include "util/workdir.h"

namespace {

void tick() {}

// A session leaves something behind in every part of util's state; one reset takes all of it
// back to program start, and an unfinished output group puts none of its files in place.
TEST(UtilState, OneResetReturnsEveryPartToProgramStart) {
    test_support::TempFolder folder("trn74_util_state");
    const std::string list = (folder.path / "KB1_01.zaz").string();

    g_state.file_number = 7;
    g_state.input.fastener_d = 4.2;
    msg_set_output_mode(MSG_OUT_COLLECT);
    ASSERT_EQ(msg_group_open(), 0);
    msg_print("%s", "Hinweis");
    ASSERT_EQ(msg_group_count(0), 1);
    msg_disable();
    output_group_begin();
    std::FILE* member = output_group_open(list.c_str());
    ASSERT_NE(member, nullptr);
    std::fputs("#SHOWPARA\n", member);
    work_folder_set_prefix((folder.slash() + "KB1").c_str());
    std::FILE* temp = temp_file_open("w");
    ASSERT_NE(temp, nullptr);
    log_set_enabled(1);
    runtime_measurement_set(1);
    mem_set_extra_size(16);
    sheet_callback_push(tick);

    util_state_reset();

    EXPECT_EQ(g_state.file_number, 0);
    EXPECT_EQ(g_state.input.fastener_d, ConnectionInput{}.fastener_d);
    EXPECT_EQ(msg_output_mode(), MSG_OUT_ENVIRONMENT);
    EXPECT_EQ(msg_enabled(), 1);
    EXPECT_EQ(msg_group_is_open(0), 0);
    EXPECT_EQ(msg_group_count(0), 0);
    EXPECT_STREQ(work_folder_prefix(), "");
    EXPECT_FALSE(temp_file_close(temp)) << "the temporary file is closed and forgotten";
    EXPECT_EQ(log_enabled(), 0);
    EXPECT_EQ(runtime_measurement_enabled(), 0);
    EXPECT_EQ(mem_extra_size(), 0);
    EXPECT_EQ(sheet_callback_depth(), 0);
    EXPECT_TRUE(output_group_failure().empty());
    EXPECT_FALSE(std::filesystem::exists(list)) << "an unfinished group writes nothing in place";
    // Nothing of the group or the temporary file is left in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

} // namespace
