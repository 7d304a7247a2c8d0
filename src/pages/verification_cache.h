// The verification behind the utilisation page, kept for the run input it designed.
//
// The page is built after every event of the main loop, and a position of thousands of
// combinations takes a second to verify. The page therefore keeps the outcome of its last input
// check, layout and verification run together with the run input it was designed from, and runs
// them again only when the program state differs from the one it met then and the check and the
// layout of the new state give another run input (or what the run reads outside the state, the
// catalogues, grades and annex, changed).
//
// The check, the layout and the run work on a copy of the position, as a batch run of the saved
// files works on its run input, and the layout starts as that batch run's does: the program
// state, the program's layout and its CheckSummary are never written here, so that building or
// preparing page 7 changes nothing the user saves, prints or sees elsewhere, what it shows is
// what the batch run designs, and a run stopped half way (or a program that has to end
// meanwhile) leaves nothing to put back.
#pragma once

#include "util/program_state.h"

class RunWatch;

// The code verify_for_page returns when its watch stopped the verification.
inline constexpr int VERIFY_STOPPED = -1;

// The input check and layout (check_product_data, the layout design) and, when they pass, the
// verification without a print list of the position as the program state holds it, or what they
// gave before for a state that designs the same run input. Returns the code of the check or layout
// (0: passed); with 0, verified_summary() holds the result. With a watch the verification asks it
// after every combination; when the watch stops it, nothing of the run is kept and the code is
// VERIFY_STOPPED (an outcome kept before stays kept). Called ahead (while the user does nothing on
// another page) it leaves the outcome for the first build of page 7 that meets the same state.
int verify_for_page(RunWatch* watch = nullptr);
// The CheckSummary of the kept outcome: the result of the last verify_for_page that returned 0.
const CheckSummary& verified_summary();
// Whether the last verify_for_page was stopped by its watch.
bool verification_cache_stopped();

// How many times verify_for_page ran the verification (a kept outcome shown does not count).
long verification_cache_runs();

// Forgets the kept outcome: the next call runs again.
void verification_cache_reset();
