// A new position built through the whole program as a user does it: connection, dimensions and
// members on the first page, fastener kind and size on the second, "sichern"; a second start
// of the program on the saved files shows what was entered, and saving it again writes the
// same input file byte for byte.
#include "core/scripted_user.h"

#include "util/codepage.h"

#include "materials/material_codes.h"
#include "util/program_state.h"

#include <filesystem>
#include <string>

using namespace frametest;

namespace {

using InteractivePosition = Frame;

TEST_F(InteractivePosition, BuiltOnPagesOneAndTwoSavedAndReloadedUnchanged) {
    ConnectionInput& in = g_state.input;
    {
        ScriptedUser user;
        user.then([] { click_toggle("Nutzungsklasse 2"); });
        user.then([] { click_toggle("Zangen"); });
        user.then([&] { type_number(&in.rafter_height, "22"); });
        user.then([&] { type_number(&in.collar_height, "18"); });
        user.then([&] { type_number(&in.member_width, "10"); });
        user.then([&] { type_number(&in.side_thickness, "6"); });
        user.then([&] { type_number(&in.connection_angle, "35"); });
        user.then([&] { click_toggle(radio_of(&in.main_family, 1)); });
        user.then([] { click_tab(2); });
        user.then([] { click_toggle("Stabdübel"_cp437); });
        user.then([&] {
            EXPECT_NE(in.fastener_type, NAIL); // the dowel was taken
            click_toggle("Nagel");
        });
        user.then([&] { click_toggle(radio_of(&in.catalogue_record, 2)); });
        user.then([] { click_toolbar(CMD_SAVE); });
        // After the save the script runs out: the program stops without "Ende".
        EXPECT_EQ(run_program(), EXIT_ABANDONED);
        EXPECT_EQ(user.steps_left(), 0u);
    }
    EXPECT_EQ(message_boxes(), "");
    const std::string saved = read_all(position.path("KB1_01.inp"));
    ASSERT_FALSE(saved.empty());

    // Second start: the state comes from the saved file alone.
    in = ConnectionInput{};
    main_loop_set_page(1);
    ConnectionInput seen;
    {
        ScriptedUser user;
        user.then([&] {
            seen = in;
            click_toolbar(CMD_SAVE);
        });
        EXPECT_EQ(run_program(), EXIT_ABANDONED);
        EXPECT_EQ(user.steps_left(), 0u);
    }
    EXPECT_EQ(seen.service_class, 2);
    EXPECT_EQ(seen.connection_type, CONNECTION_TONGS);
    EXPECT_DOUBLE_EQ(seen.rafter_height, 22.0);
    EXPECT_DOUBLE_EQ(seen.collar_height, 18.0);
    EXPECT_DOUBLE_EQ(seen.member_width, 10.0);
    EXPECT_DOUBLE_EQ(seen.side_thickness, 6.0);
    EXPECT_DOUBLE_EQ(seen.connection_angle, 35.0);
    EXPECT_EQ(seen.main_family, 1);
    EXPECT_EQ(seen.fastener_type, NAIL);
    EXPECT_EQ(seen.catalogue_record, 2);
    EXPECT_EQ(read_all(position.path("KB1_01.inp")), saved);
}

} // namespace
