// The normalisation of a stored position decides under the design code its caller names: the
// program's switch, whatever it stands on, changes nothing of what it does.
#include "results/stored_position.h"

#include "annex/nad_record.h"
#include "annex/nad_sections.h"
#include "materials/design_standard.h"
#include "materials/material_codes.h"
#include "util/program_state.h"

#include <gtest/gtest.h>

#include <string>

TEST(StoredPosition, TheCallersDesignCodeDecidesNotTheSwitch) {
    NadEc5Section annex; // allows no threaded rods and does not apply table NA.15
    ASSERT_EQ(annex.threaded_rods_allowed, 0);
    ASSERT_EQ(annex.use_table_na15, 0);
    const DesignCode din{};
    const DesignCode ec5{&annex, nullptr};

    struct Case {
        const char* what;
        int type;
        const DesignCode* code;
        int threaded_rod; // "als Gewindestange" after the rule (stored: on)
        int predrilled;   // "vorgebohrt mit d > d Kern" after the rule (stored: on, with the core
                          // hole "vorgebohrt mit d <= d Kern" on as well)
    };
    const Case cases[] = {
        // Threaded rods in bolted joints only where the annex allows them; DIN 1052 does.
        {"bolt, DIN 1052", BOLT, &din, 1, 1},
        {"bolt, annex without threaded rods", BOLT, &ec5, 0, 1},
        // The core hole excludes the larger one where the profiled-nail table applies: always
        // after DIN 1052, after the annex only with table NA.15.
        {"special nail, DIN 1052", SPECIAL_NAIL_2B, &din, 1, 0},
        {"special nail, annex without table NA.15", SPECIAL_NAIL_2B, &ec5, 1, 1},
    };
    for (NadEc5Section* switch_on : {static_cast<NadEc5Section*>(nullptr), &annex}) {
        set_active_ec5_section(switch_on);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (switch_on ? ", switch on the annex" : ", switch on DIN 1052"));
            ConnectionInput in{};
            in.fastener_type = c.type;
            in.free_parameters = 1;
            in.fastener_d = 4;
            in.fastener_length = 60;
            in.as_threaded_rod = 1;
            in.predrilled = 1;
            in.predrilled_core = 1;
            in = normalised_input(*c.code, in);
            EXPECT_EQ(in.as_threaded_rod, c.threaded_rod);
            EXPECT_EQ(in.predrilled, c.predrilled);
        }
    }
    set_active_ec5_section(nullptr);
}
