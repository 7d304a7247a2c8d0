// The position the pages show and the design uses, derived before every build of a page from
// what the user entered (core/entered_values.h), and what the pages say of it.
//
// The one place where the pages' rules are applied while the window is open: the main loop calls
// page_position_derive before it builds a page and page_position_built after, and a page builder
// itself applies no rule. A value the design takes otherwise than the user entered it is said on
// the page whose rule it is while the rule applies, on the page of the user's action when that
// action began it (with the start values of a fastener kind chosen the first time), and on page
// 7 (pages/page_notes.h).
#pragma once

#include "util/program_state.h"

// The window opens on the position as its files gave it (SessionState::stored_input), or the user
// mended the stored value that refused it: these are the user's values from now on, and the
// program's position as it stands (the rules applied to them) is what the user's next changes
// are taken against.
void page_position_start(const ConnectionInput& entered);
// Before page (1 to 7) is built: the user's changes since the last build (the fields, a kind
// clicked on page 2, a class chosen) are taken as entered, and the program's position is the
// entered values under every rule, with the automatic k_mod of its load groups. Nothing while a
// stored value refuses the position (the user mends it in the position itself). Without a start
// the position as it stands is taken as entered.
void page_position_derive(int page);
// After the page was built: what the build derived besides the rules (the layout's side length,
// distances and shear planes, the fastener case's factors) follows into the entered values, and
// the position as the build left it is what the user's next changes are taken against.
void page_position_built();
// The user left the page: what the last action began is no longer said.
void page_position_left_page();
// The values the user entered, as they stand (tests).
const ConnectionInput& page_position_entered();
// Back to no start (the sheet opens, the pages' state is reset).
void page_position_forget();
