// Why a check of the verification run could not be carried out.
//
// A check that cannot be carried out reports NaN as its utilisation; the reason goes with it
// into the CheckSummary, so that the calling program and the print list get the refusal's own
// text ("Seitenholz zu dünn, Spaltgefahr gem. Gl. (8.19)") instead of a number or a guess. A
// check keeps its first reason in its record; the pass keeps the first reason of the run (its
// order is the check order) in its result.
#pragma once

#include <string>

struct RefusalNote {
    // The kept reason (code page 437, at most REFUSAL_LENGTH bytes), "" when there is none.
    std::string text;
    static constexpr std::size_t REFUSAL_LENGTH = 255; // the CheckSummary's field without its end

    // Keeps reason unless an earlier one is kept already. Trailing blanks are dropped; an empty
    // reason (or one of blanks) is ignored.
    void note(const char* reason);
    void note(const RefusalNote& other) { note(other.text.c_str()); }
    bool empty() const { return text.empty(); }
};
