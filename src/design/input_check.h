// The input check that runs before every layout: each value the design reads lies within its
// range, and the national annex the position names was read. A value outside its range is refused
// with a text that names the field, the value and the allowed range; the design never starts on
// it, so no utilisation is ever reported for input that was not checked.
#pragma once

#include "materials/design_standard.h"

#include <string>

struct ConnectionInput;
struct LoadTable;

// The CheckCode of an input refused for a reason of its own text; check_message_text gives the
// text of the last refusal.
inline constexpr int CHECK_INPUT_REFUSED = 2000;

// 0 when every checked value of the input and of the three force tables lies within its range and
// the annex (after DIN EN 1995) was loaded; else CHECK_INPUT_REFUSED with the reason in
// input_refusal_text().
int check_input_ranges(const DesignCode& dc, const ConnectionInput& in,
                       const LoadTable& collar_forces, const LoadTable& rafter_lower_forces,
                       const LoadTable& rafter_upper_forces);

// Records the reason of a refusal (printf format, code page 437) and returns CHECK_INPUT_REFUSED.
int refuse_input(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The reason of the last refusal ("" before the first).
const char* input_refusal_text();
// Forgets the last refusal: input_refusal_text() is "" again.
void input_refusal_clear();

// Why the input's fastener cannot be designed for want of product data: its product file holds
// no line or not the product number it uses (the text names the file and points to
// docs/product-data.md), or no bolt of the list fits its connector; "" when nothing is missing.
std::string product_data_refusal(const ConnectionInput& in);
// 0, or CHECK_INPUT_REFUSED with product_data_refusal() as the reason. The batch run, the print
// list of the program and the pages that design ask it before their layout.
int check_product_data(const ConnectionInput& in);
