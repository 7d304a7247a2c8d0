// Rules of the layout page that do not draw: the bounds of the row and column fields and when
// nailing from both sides ("zweiseitig") can be offered.
#pragma once

// Change callback of every row and column field: values of 60 or more become 60, values below 1
// (and values that are not numbers) become 1; values in between stay as typed.
void clamp_row_count(double* value);
// The same with the signature of a field's change callback.
void clamp_row_count_change(int value, double* number);

// What the arrangement allows for "zweiseitig", from the fastener's length against the members.
enum class TwoSidedRange {
    Keep,     // the nail ends in the side member's reach: the last choice stays
    Allow,    // it ends in the near half of the main member
    Withdraw, // it reaches the middle of the main member or beyond
};
// For nails, screws and staples: t1 side-member (or plate) thickness, t2 member width, d and l,
// all in mm. One-sided tongs never allow it.
TwoSidedRange two_sided_range(double t1_mm, double t2_mm, double d_mm, double l_mm,
                              bool one_sided_tong);

// Recomputes the availability of "zweiseitig" from the current input and withdraws the choice
// where it is not available. available: the page's flag, kept between builds.
void update_two_sided_availability(int* available);
