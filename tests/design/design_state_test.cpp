// The one reset of the design library brings each of its globals back to the start state.
#include "design/design_state.h"

#include "design/input_check.h"
#include "design/layout_state.h"
#include "design/section_print.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(DesignState, ResetClearsEveryGlobal) {
    refuse_input("Wert %d", 5);
    connection_layout().collar_count = 7;
    rafter_positions()[3].x = 12.5;
    collar_positions()[0].max_force = 3.0;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    xs_print_set_file(file);
    xs_print_set_indent("    ");

    design_state_reset();

    EXPECT_STREQ("", input_refusal_text());
    EXPECT_EQ(0, connection_layout().collar_count);
    EXPECT_EQ(0.0, rafter_positions()[3].x);
    EXPECT_EQ(0.0, collar_positions()[0].max_force);
    EXPECT_EQ(nullptr, xs_print_file());
    EXPECT_STREQ("", xs_print_indent());
    std::fclose(file);
}

} // namespace
