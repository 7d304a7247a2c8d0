// The main loop finds each page's builder by page number and run mode.
#include "pages/page_builders.h"

#include "util/program_state.h"

#include <gtest/gtest.h>

TEST(PageTable, ForcePagesHaveAHandOverFormAndATableForm) {
    struct Row {
        int page;
        PageBuilder standalone, handover;
    };
    const Row rows[] = {
        {1, draw_system_page, draw_system_page},
        {2, draw_fastener_page, draw_fastener_page},
        {3, draw_layout_page, draw_layout_page},
        {4, draw_collar_forces_page, draw_collar_forces_page_simple},
        {5, draw_rafter_lower_forces_page, draw_rafter_lower_forces_page_simple},
        {6, draw_rafter_upper_forces_page, draw_rafter_upper_forces_page_simple},
        {7, draw_utilisation_page, draw_utilisation_page},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(page_builder_for(r.page, RUN_MODE_STANDALONE), r.standalone) << r.page;
        EXPECT_EQ(page_builder_for(r.page, RUN_MODE_HANDOVER), r.handover) << r.page;
    }
    EXPECT_EQ(page_builder_for(0, RUN_MODE_STANDALONE), nullptr);
    EXPECT_EQ(page_builder_for(8, RUN_MODE_HANDOVER), nullptr);
}
