// The runs on the program's position whose results the program keeps.
//
// The layout, the verification and the print list return what they found and write nothing of
// the program state; these callers own it and keep what the pages, the hand-over file and a later
// list read: the CheckSummary of the verification (with its refusal).
#pragma once

#include <cstdio>

// The verification of the program's position under the code the program is set to; with a file it
// writes into that print list as well. Keeps the CheckSummary.
void verify_position(std::FILE* print_list);
// write_print_list(flag); keeps the CheckSummary of the list's verification when it ran.
int write_position_print_list(int flag);
