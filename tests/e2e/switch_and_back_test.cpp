// A switch of fastener kind or connection type and back, as a user makes it on pages 1 and 2:
// every value the user entered is back (each kind keeps its own dimensions, steel grade and
// washer; the side timbers keep their thickness; the arrangement a rule overrode meanwhile comes
// back whichever pages were visited), and "sichern" before and after the switch writes the same
// input file byte for byte.
#include "core/scripted_user.h"
#include "e2e/stored_position_runs.h"

#include "materials/material_codes.h"
#include "pages/page_notes.h"
#include "pages/verification_cache.h"
#include "support/positions.h"
#include "support/temp_folder.h"
#include "util/codepage.h"
#include "util/program_state.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace frametest;

namespace {

using SwitchAndBack = Frame;

ConnectionInput& in() {
    return g_state.input;
}

void forces() {
    test_positions::use_combination(g_state.collar_beam_forces, 0, 0, 0.8) = {1, 0,  0, -4,
                                                                              2, {}, {}};
}

// Nails 4.2 x 90 of the user's own (d_k 8.4 mm) in predrilled holes, from both sides, through
// side timbers 4 cm on members 12 cm wide.
void nails() {
    test_positions::nails_on_side_timbers(in());
    in().side_thickness = 4;
    in().member_width = 12;
    in().fastener_length = 90;
    in().fastener_dk = 8.4;
    in().predrilled = 1;
    forces();
}

// Bolts M12 of FK 8.8 in 4 grouped collar columns between side timbers 6 cm thick.
void bolts_fk88() {
    test_positions::grouped_bolts_on_side_timbers(in());
    in().bolt_steel_grade = 27;
    forces();
}

// Dowels d 12 of S355 between side timbers 6 cm thick.
void dowels_s355() {
    bolts_fk88();
    in().fastener_type = DOWEL;
    in().catalogue_record = 3;
    in().bolt_steel_grade = 31;
    in().rows[DOWEL] = 2;
    in().rafter_columns[DOWEL] = 2;
    in().collar_columns[DOWEL] = 2;
}

// Staples of the user's own, d 2 mm x 60 mm, crown 11.2 mm, f_u,k 800 N/mm².
void staples() {
    nails();
    in().fastener_type = STAPLE;
    in().predrilled = 0;
    in().two_sided = 0;
    in().fastener_d = 2;
    in().fastener_length = 60;
    in().fastener_dk = 11.2;
    in().fastener_fuk = 800;
    in().rows[STAPLE] = 3;
    in().rafter_columns[STAPLE] = 2;
    in().collar_columns[STAPLE] = 4;
    in().side_thickness = 2.4;
}

// The shipped product files with a line of staples (1.2 x 30 mm): page 2 offers them.
const std::string& exec_with_staples() {
    static test_support::TempFolder folder;
    static const std::string exec = [] {
        const std::filesystem::path to = folder.path / "EXEC";
        std::filesystem::copy(std::string(TRN74_DATA) + "/EXEC", to,
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(std::string(TRN74_FIXTURES) +
                                       "/materials/one_record_each/ec5_klammer.dat",
                                   to / "9R-Trn74" / "DATA" / "ec5_klammer.dat",
                                   std::filesystem::copy_options::overwrite_existing);
        return to.string();
    }();
    return exec;
}

void choose_kind(int kind) {
    click_radio(&fastener_page_state().kind, kind);
}

struct Switch {
    const char* what;
    std::function<void()> position;
    bool staples_offered = false;
    // The switch there and back, one action per wait of the main sheet.
    std::vector<std::function<void()>> steps;
    std::function<void()> expect; // what the position holds afterwards
};

std::vector<Switch> switches() {
    return {
        {"page 2: Nagel -> Schraube DIN 571 -> Nagel",
         nails,
         false,
         {[] { click_tab(2); }, [] { choose_kind(SCREW_1A); },
          [] {
              // The screw starts with a grade the page shows ticked, FK 4.6.
              EXPECT_EQ(in().fastener_type, SCREW_1A);
              EXPECT_EQ(in().fastener_steel_grade, 23);
              EXPECT_NE(shown_words().find("zum ersten Mal gew\x84hlt"), std::string::npos)
                  << shown_words();
              choose_kind(NAIL);
          }},
         [] {
             EXPECT_DOUBLE_EQ(in().fastener_d, 4.2);
             EXPECT_DOUBLE_EQ(in().fastener_length, 90);
             EXPECT_DOUBLE_EQ(in().fastener_dk, 8.4);
             EXPECT_DOUBLE_EQ(in().fastener_d1, 0);
             EXPECT_DOUBLE_EQ(in().washer_outer_d, 0);
             EXPECT_EQ(in().predrilled, 1);
             EXPECT_EQ(in().two_sided, 1);
         }},
        {"page 2: Bolzen FK 8.8 -> Stabdübel -> Bolzen",
         bolts_fk88,
         false,
         {[] { click_tab(2); }, [] { choose_kind(DOWEL); },
          [] {
              EXPECT_EQ(in().bolt_steel_grade, 29); // S235 (1052), the dowel's first grade
              choose_kind(BOLT);
          }},
         [] {
             EXPECT_EQ(in().bolt_steel_grade, 27);
             EXPECT_EQ(in().catalogue_record, 3);
             EXPECT_EQ(in().grouped[BOLT], 1);
         }},
        {"page 2: Stabdübel S355 -> Bolzen -> Stabdübel",
         dowels_s355,
         false,
         {[] { click_tab(2); }, [] { choose_kind(BOLT); },
          [] {
              // Bolts chosen the first time in this window start with FK 4.6.
              EXPECT_EQ(in().bolt_steel_grade, 23);
              choose_kind(DOWEL);
          }},
         [] {
             EXPECT_EQ(in().bolt_steel_grade, 31);
             EXPECT_EQ(in().catalogue_record, 3);
         }},
        {"page 1: Klammer d 2 mm, Seitenhölzer -> Seitenbleche -> Seitenhölzer",
         staples,
         false,
         {[] { click_radio(&in().connection_type, CONNECTION_SIDE_PLATES); },
          [] {
              EXPECT_EQ(in().fastener_type, BOLT);
              click_radio(&in().connection_type, CONNECTION_SIDE_TIMBERS);
          }},
         [] {
             EXPECT_EQ(in().fastener_type, STAPLE);
             EXPECT_DOUBLE_EQ(in().fastener_d, 2);
             EXPECT_DOUBLE_EQ(in().fastener_dk, 11.2);
             EXPECT_DOUBLE_EQ(in().side_thickness, 2.4);
         }},
        {"page 1: Seitenhölzer t 6.0 cm -> Seitenbleche -> Seitenhölzer",
         bolts_fk88,
         false,
         {[] { click_radio(&in().connection_type, CONNECTION_SIDE_PLATES); },
          [] {
              // The plate's own thickness shows, 1.0 cm as a new plate starts.
              EXPECT_DOUBLE_EQ(in().side_thickness, 1.0);
              click_radio(&in().connection_type, CONNECTION_SIDE_TIMBERS);
          }},
         [] { EXPECT_DOUBLE_EQ(in().side_thickness, 6.0); }},
        {"4 grouped collar columns, Zangen -> page 2 Stabdübel -> Bolzen -> Seitenhölzer",
         bolts_fk88,
         false,
         {[] { click_radio(&in().connection_type, CONNECTION_TONGS); }, [] { click_tab(2); },
          [] { choose_kind(DOWEL); }, [] { choose_kind(BOLT); }, [] { click_tab(1); },
          [] { click_radio(&in().connection_type, CONNECTION_SIDE_TIMBERS); }},
         [] {
             EXPECT_EQ(in().collar_columns[BOLT], 4);
             EXPECT_EQ(in().grouped[BOLT], 1);
         }},
        {"4 grouped collar columns, Zangen -> a look at page 3 -> Seitenhölzer",
         bolts_fk88,
         false,
         {[] { click_radio(&in().connection_type, CONNECTION_TONGS); }, [] { click_tab(3); },
          [] {
              EXPECT_EQ(in().collar_columns[BOLT], 0);
              click_tab(1);
          },
          [] { click_radio(&in().connection_type, CONNECTION_SIDE_TIMBERS); }},
         [] {
             EXPECT_EQ(in().collar_columns[BOLT], 4);
             EXPECT_EQ(in().grouped[BOLT], 1);
         }},
        {"page 2: \"zweiseitig\" nails -> Klammer -> Nagel",
         nails,
         true,
         {[] { click_tab(2); }, [] { choose_kind(STAPLE); }, [] { choose_kind(NAIL); }},
         [] {
             EXPECT_EQ(in().fastener_type, NAIL);
             EXPECT_EQ(in().two_sided, 1);
         }},
    };
}

} // namespace

TEST_F(SwitchAndBack, EveryValueComesBackAndTheSavedFileIsTheSame) {
    for (const Switch& c : switches()) {
        SCOPED_TRACE(c.what);
        if (c.staples_offered) use_product_files(exec_with_staples());
        open_saved_position(position, c.position);
        static std::string before;
        before.clear();
        const std::filesystem::path file = position.path("KB1_01.inp");
        {
            ScriptedUser user;
            user.then([] { click_toolbar(CMD_SAVE); });
            user.then([&] {
                before = read_all(file);
                if (!c.steps.empty()) c.steps.front()();
            });
            for (std::size_t k = 1; k < c.steps.size(); ++k)
                user.then(c.steps[k]);
            user.then([&] {
                c.expect();
                click_toolbar(CMD_SAVE);
            });
            user.then([&] {
                EXPECT_EQ(read_all(file), before);
                click_toolbar(CMD_END);
                answer_end_dialog(false);
            });
            EXPECT_EQ(run_program(), EXIT_NORMAL_END);
            EXPECT_EQ(user.steps_left(), 0u);
        }
        if (c.staples_offered) use_product_files("");
        EXPECT_EQ(message_boxes(), "");
        win_message_log_clear();
    }
}
