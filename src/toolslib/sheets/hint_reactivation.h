// The section of a settings page that tells how many of four program hints are switched off,
// offers a button that switches them all on again and explains what program hints are.
#pragma once

struct HintSwitches {
    int shown[4]; // 1: the hint is shown, 0: switched off
};

// Builds the section into the area, centred in `width` pixels; returns the width of the last
// text added.
int hint_reactivation_section(int area, HintSwitches* switches, int width);
// The request word the section's button sets (tests and callers that click it themselves).
int* hint_reactivation_request();
// The click flag and the enable words as at program start.
void hint_reactivation_reset();
