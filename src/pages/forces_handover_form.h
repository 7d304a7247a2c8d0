// The read-only form of the force pages for forces handed over by a calling program: the user
// can only open and close the groups' lists.
#pragma once

#include "pages/forces_page_state.h"

void draw_forces_handover_form(int page, int area);

// Change callback of the form's k_mod fields: keeps k_mod within 0.01 and 1.1.
double* clamp_kmod(double* kmod);

// Number of load-duration classes the collar-beam table offers under the current design code:
// five under DIN 1052:2008 or an annex without table NA.1, else six.
int collar_offered_classes();

// The toggle request of the form of page (tests click its buttons instead).
int& handover_toggle_request(int page);
