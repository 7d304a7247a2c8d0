// The record of a group's fastener check: a record made for the summary alone (without the table
// rows) finds what a record made for the print list finds, so the two kinds of pass agree.
#include "fastener_checks_fixture.h"

#include "results/run_input.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace fastener_checks_test;

bool same_number(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

std::vector<int> refused_codes(const FastenerGroupRecord& r) {
    std::vector<int> codes;
    for (const fastener_checks::RefusedFastener& f : r.refused)
        codes.push_back(f.row * 1000 + f.code);
    return codes;
}

class FastenerGroupRecords : public FastenerCheckTest {};

TEST_F(FastenerGroupRecords, WithoutRowsTheRecordFindsWhatTheListsRecordFinds) {
    struct Case {
        const char* name;
        std::function<void()> set_up;
        bool empty_rafter_group;
    };
    const std::vector<Case> cases = {
        {"dowels under N and V",
         [] {
             dowel_side_timbers(-20, 5);
             ASSERT_EQ(design_connection_layout(current_design_code()), 0);
         },
         false},
        {"nails with the nail rule and the anchorage",
         [] {
             nail_side_timbers(4.2, -10, 0);
             ASSERT_EQ(design_connection_layout(current_design_code()), 0);
         },
         false},
        {"dowels refused by DIN 1052 (side timbers too thin)",
         [] {
             nad_deactivate_for_tests();
             dowel_side_timbers(-20, 0);
             ASSERT_EQ(design_connection_layout(current_design_code()), 0);
             g_state.input.side_thickness = 2.0;
         },
         false},
        {"disc connectors with the bolt tension",
         [] {
             set_catalogue_folder(TRN74_FIXTURES "/results/fasteners");
             ASSERT_EQ(read_disc_c1_catalogue(), 1);
             dowel_side_timbers(-30, 0);
             ConnectionInput& in = g_state.input;
             in.fastener_type = DISC_C1;
             in.fastener_d = 62;
             in.catalogue_record = 0;
             in.connector_bolt_index = 3; // M12
             in.bolt_steel_grade = 23;
             in.collar_height = in.rafter_height = 30;
             in.collar_columns[DISC_C1] = 2;
             in.rows[DISC_C1] = 1;
             in.rafter_columns[DISC_C1] = 2;
             ASSERT_EQ(design_connection_layout(current_design_code()), 0);
         },
         false},
        {"a rafter group without fasteners",
         [] {
             dowel_side_timbers(-20, 0);
             ASSERT_EQ(design_connection_layout(current_design_code()), 0);
             connection_layout().rafter_count = 0;
         },
         true},
    };
    using Compute = FastenerGroupRecord (*)(const RunInput&, int, int, bool);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.set_up();
        if (HasFatalFailure()) return;
        const RunInput ri = make_run_input(current_design_code());
        const bool bolts = g_state.input.fastener_type == DISC_C1;
        for (const Compute compute :
             {&compute_rafter_group_fasteners, &compute_collar_group_fasteners}) {
            const bool rafter = compute == &compute_rafter_group_fasteners;
            const FastenerGroupRecord lean = compute(ri, 0, 0, false);
            const int lean_governing = lean.governing_fastener;
            const FastenerGroupRecord full = compute(ri, 0, 0, true);
            const int full_governing = full.governing_fastener;
            EXPECT_TRUE(lean.checked);
            EXPECT_TRUE(full.checked);
            EXPECT_EQ(lean.pair.group, 0);
            EXPECT_EQ(lean.pair.combination, 0);
            EXPECT_TRUE(same_number(lean.utilisation, full.utilisation))
                << lean.utilisation << " " << full.utilisation;
            EXPECT_TRUE(same_number(lean.u_fasteners, full.u_fasteners));
            EXPECT_EQ(lean_governing, full_governing);
            EXPECT_EQ(refused_codes(lean), refused_codes(full));
            EXPECT_EQ(lean.row_line, full.row_line);
            EXPECT_EQ(lean.n_row, full.n_row);
            EXPECT_TRUE(same_number(lean.n_ef, full.n_ef));
            EXPECT_EQ(lean.anchorage.shown, full.anchorage.shown);
            EXPECT_EQ(lean.anchorage.pen_case, full.anchorage.pen_case);
            EXPECT_EQ(lean.bolt_tension, full.bolt_tension);
            EXPECT_EQ(full.bolt_tension, bolts);
            if (bolts) {
                EXPECT_TRUE(same_number(lean.bolt.u, full.bolt.u));
            }
            // Only the list's record holds the table: a summary pass keeps no rows.
            EXPECT_EQ(lean.values.rows, 0);
            const bool empty = rafter && c.empty_rafter_group;
            EXPECT_EQ(full.empty, empty);
            EXPECT_EQ(full.values.rows > 0, !empty);
            if (empty) {
                EXPECT_TRUE(std::isnan(full.utilisation));
            }
            // The record renders what the check writes (each list numbers its headings afresh).
            zaz_init_headings(3, 2, 1);
            const std::string rendered =
                capture([&](std::FILE* f) { render_fastener_group(f, full); });
            zaz_init_headings(3, 2, 1);
            const std::string written = capture([&](std::FILE* f) {
                if (rafter)
                    check_rafter_group_fasteners(ri, f, 0, 0);
                else
                    check_collar_group_fasteners(ri, f, 0, 0);
            });
            EXPECT_EQ(rendered, written);
        }
    }
}

TEST_F(FastenerGroupRecords, RecordsThatAreNotCheckedPrintNothing) {
    dowel_side_timbers(-20, 0);
    ASSERT_EQ(design_connection_layout(current_design_code()), 0);
    const RunInput ri = make_run_input(current_design_code());
    // A combination outside the table: not checked, not a number.
    const FastenerGroupRecord outside = compute_rafter_group_fasteners(ri, 0, 100000, true);
    EXPECT_FALSE(outside.checked);
    EXPECT_TRUE(std::isnan(outside.utilisation));
    // Tongs have no collar group: not checked, 0 (the run input holds its own copy of the
    // input, so the tongs take a run input of their own).
    RunInput tongs_input = ri;
    tongs_input.in.connection_type = CONNECTION_ONE_SIDED_TONG;
    const FastenerGroupRecord tongs = compute_collar_group_fasteners(tongs_input, 0, 0, true);
    EXPECT_FALSE(tongs.checked);
    EXPECT_EQ(tongs.utilisation, 0.0);
    for (const FastenerGroupRecord* r : {&outside, &tongs})
        EXPECT_EQ(capture([&](std::FILE* f) { render_fastener_group(f, *r); }), "");
}

} // namespace
