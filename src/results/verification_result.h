// What a verification pass found besides its lines: the governing combination of each partial
// check, the governing fastener of each group, the first refusal of the run and the CheckSummary.
// A pass takes it by reference and hands it on (the list pass of the governing combinations reads
// what the record's pass found); a run returns it, and the caller that owns the program state
// keeps what it must show later.
#pragma once

#include "design/layout_state.h"
#include "results/refusals.h"
#include "util/program_state.h"

struct GoverningPairs {
    // The governing combination of each partial check (the first of equal maxima).
    GoverningPair overall, rafter_group, collar_group;
    GoverningPair transverse_tension, tongs, side_members;
    GoverningPair collar_beam, plate, bearing;
    GoverningPair lower_edge, upper_edge;
    GoverningPair member_section; // the one the member section shows
    // The governing fastener of each group in the last combination checked.
    int rafter_fastener = 0, collar_fastener = 0;
};

struct VerificationResult {
    GoverningPairs governing;
    // The first reason of the run why a check could not be carried out.
    RefusalNote refusal;
    // The largest utilisation of every partial check (a pass for the record fills it); its
    // refusal is the one above.
    CheckSummary summary;
};
