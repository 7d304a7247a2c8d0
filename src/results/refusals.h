// Why a check of the verification run could not be carried out.
//
// A check that cannot be carried out reports NaN as its utilisation; the reason goes with it
// into the CheckSummary, so that the calling program and the print list get the refusal's own
// text ("Seitenholz zu dünn, Spaltgefahr gem. Gl. (8.19)") instead of a number or a guess.
#pragma once

// Keeps reason as the run's refusal unless an earlier one is kept already. Trailing blanks are
// dropped; an empty reason is ignored.
void refusal_note(const char* reason);
// Forgets the refusal (start of a pass that fills the record).
void refusal_clear();
// The kept reason, "" when there is none.
const char* refusal_text();
