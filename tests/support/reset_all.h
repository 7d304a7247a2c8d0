// Test support: every library's state back to program start, in one call.
//
// Each library that keeps state between calls has one reset (<library>_state_reset, declared in
// its state file). reset_all_state() calls the resets of the libraries this test program links
// (the build defines TRN74_LINKS_<LIBRARY> for each), the highest first, so a library's reset
// may still use the ones below it. Test fixtures call it in SetUp, and in TearDown where a test
// leaves settings behind that the next test program must not see.
#pragma once

#ifdef TRN74_LINKS_CORE
#include "core/core_state.h"
#endif
#ifdef TRN74_LINKS_PAGES
#include "pages/pages_state.h"
#endif
#ifdef TRN74_LINKS_RESULTS
#include "results/view_plot.h"
#endif
#ifdef TRN74_LINKS_ANNEXSHEETS
#include "annexsheets/annexsheets_state.h"
#endif
#ifdef TRN74_LINKS_TOOLSLIB_GRADES
#include "toolslib/grades/toolslib_grades_state.h"
#endif
#ifdef TRN74_LINKS_TOOLSLIB_SHEETS
#include "toolslib/sheets/toolslib_sheets_state.h"
#endif
#ifdef TRN74_LINKS_WIDGETS
#include "widgets/widgets_state.h"
#endif
#ifdef TRN74_LINKS_PLATFORM_WINDOW
#include "platform/window/window_state.h"
#endif
#ifdef TRN74_LINKS_PRINTLIST
#include "printlist/printlist_state.h"
#endif
#ifdef TRN74_LINKS_DESIGN
#include "design/design_state.h"
#endif
#ifdef TRN74_LINKS_MATERIALS
#include "materials/materials_state.h"
#endif
#ifdef TRN74_LINKS_ANNEX
#include "annex/annex_state.h"
#endif
#ifdef TRN74_LINKS_QELLIB
#include "qellib/qellib_state.h"
#endif
#ifdef TRN74_LINKS_TOOLSLIB
#include "toolslib/toolslib_state.h"
#endif
#ifdef TRN74_LINKS_PLATFORM
#include "platform/base/platform_state.h"
#endif
#include "util/util_state.h"

namespace test_support {

inline void reset_all_state() {
#ifdef TRN74_LINKS_CORE
    core_state_reset();
#endif
#ifdef TRN74_LINKS_PAGES
    pages_state_reset();
#endif
#ifdef TRN74_LINKS_RESULTS
    reset_fastener_symbol_switch();
#endif
#ifdef TRN74_LINKS_ANNEXSHEETS
    annexsheets_state_reset();
#endif
#ifdef TRN74_LINKS_TOOLSLIB_GRADES
    toolslib_grades_state_reset();
#endif
#ifdef TRN74_LINKS_TOOLSLIB_SHEETS
    toolslib_sheets_state_reset();
#endif
#ifdef TRN74_LINKS_WIDGETS
    widgets_state_reset();
#endif
#ifdef TRN74_LINKS_PLATFORM_WINDOW
    platform_window_state_reset();
#endif
#ifdef TRN74_LINKS_PRINTLIST
    printlist_state_reset();
#endif
#ifdef TRN74_LINKS_DESIGN
    design_state_reset();
#endif
#ifdef TRN74_LINKS_MATERIALS
    materials_state_reset();
#endif
#ifdef TRN74_LINKS_ANNEX
    annex_state_reset();
#endif
#ifdef TRN74_LINKS_QELLIB
    qellib_state_reset();
#endif
#ifdef TRN74_LINKS_TOOLSLIB
    toolslib_state_reset();
#endif
#ifdef TRN74_LINKS_PLATFORM
    platform_state_reset();
#endif
    util_state_reset();
}

} // namespace test_support
