// The one rule for the result of a whole verification run.
#pragma once

#include <span>

struct CheckSummary;

// The overall utilisation: the largest of the checks' utilisations, 0 without checks. NaN when a
// check gave no finite number or the run kept a refusal: a design that could not be carried out
// in full is not met, whatever the other checks gave. The summary line of the print list, page 7
// and the hand-over file all take this value, so the three never disagree on a run.
// refusal: the run's kept reason (code page 437), null or "" when there is none.
double overall_utilisation(std::span<const double> utilisations, const char* refusal);
// The same for the record a run leaves (at most CHECK_SUMMARY_SIZE entries are read).
double overall_utilisation(const CheckSummary& summary);
