// The verification behind the utilisation page, kept for the input it was run on.
//
// The page is built after every event of the main loop, and a position of thousands of
// combinations takes a second to verify. The page therefore keeps the outcome of its last input
// check, layout and verification run together with a copy of everything they read, and runs them
// again only when the state now differs from that copy in any byte. A state that differs only in
// what the layout derives anyway is laid out again but not verified again: the verification's own
// input is compared too, after the layout.
#pragma once

// The input check and layout (check_product_data, design_connection_layout) and, when they pass,
// the verification without a print list, or what they gave for this same state before. Returns
// the code of the check or layout (0: passed); with 0, g_state.check_summary holds the result.
int verify_for_page();

// How many times verify_for_page ran the verification (a kept outcome shown does not count).
long verification_cache_runs();

// Forgets the kept outcome: the next call runs again.
void verification_cache_reset();
