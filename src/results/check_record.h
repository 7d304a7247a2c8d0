// What every check of a verification run hands its consumers: the combination it was made for and
// its utilisation. A check's own record adds its numbers and messages; the print list renders a
// record into lines and drops it, the run's summary keeps only maxima and governing pairs, so a
// list of every combination streams however many combinations there are.
#pragma once

#include "design/layout_state.h"
#include "results/refusals.h"

struct CheckRecord {
    GoverningPair pair;      // load group and combination of the check's force table
    bool checked = false;    // false: the check did not apply and prints nothing
    double utilisation = 0;  // 1.0 = 100 %; NaN: the check could not be carried out
    // The first reason the check found why it could not be carried out ("" none); the pass keeps
    // the run's first one.
    RefusalNote reason;
};
