// The pages' state goes back to program start in one call: requests, remembered choices and
// the state a page keeps between builds, so a page built after the reset looks as the first one.
#include "pages/fastener_page.h"
#include "pages/forces_handover_form.h"
#include "pages/forces_page_state.h"
#include "pages/page_builders.h"
#include "pages/pages_state.h"
#include "pages/text_import_sheet.h"
#include "preview_page_screen.h"

#include <string>
#include <vector>

namespace {

class PagesState : public page_test::PageScreen {};

TEST_F(PagesState, ResetGivesTheFirstBuildAgain) {
    page_test::nails_on_side_timbers();
    build(draw_fastener_page);
    const std::vector<std::string> first_fastener = texts();
    build(draw_layout_page);
    const std::vector<std::string> first_layout = texts();
    const FastenerPageState start = fastener_page_state();

    // Leave state behind as a user would: a chosen kind, pending button requests.
    fastener_page_state().kind = 3;
    fastener_page_state().screw_lists_shown = 1;
    force_page_requests(FORCE_PAGE_COLLAR).toggle = 1;
    force_page_requests(FORCE_PAGE_RAFTER_UPPER).delete_group = 2;
    handover_toggle_request(FORCE_PAGE_RAFTER_LOWER) = 1;

    pages_state_reset();

    EXPECT_EQ(fastener_page_state().kind, -1);
    EXPECT_EQ(fastener_page_state().screw_lists_shown, start.screw_lists_shown);
    for (int page : {FORCE_PAGE_COLLAR, FORCE_PAGE_RAFTER_LOWER, FORCE_PAGE_RAFTER_UPPER}) {
        const ForcePageRequests& r = force_page_requests(page);
        EXPECT_EQ(r.toggle + r.open_group + r.delete_group + r.add_slot + r.delete_combination, 0)
            << page;
        EXPECT_EQ(handover_toggle_request(page), 0) << page;
    }
    EXPECT_STREQ(text_import_file_name(), "");

    // The same case gives the same pages again.
    page_test::nails_on_side_timbers();
    build(draw_fastener_page);
    EXPECT_EQ(texts(), first_fastener);
    build(draw_layout_page);
    EXPECT_EQ(texts(), first_layout);
}

} // namespace
