// The verification run over every combination of the three force tables.
#pragma once

#include "materials/design_standard.h"

#include <cstdio>

struct RunInput;

// One pass over every check. dry 1: the pass fills the record (governing combinations, the
// CheckSummary and the refusal), with a file it also writes every combination into the list;
// dry 0: the pass writes into the file the combinations the print options ask for, every one
// or those the last record found governing.
void run_verification(const DesignCode& dc, std::FILE* file, int dry);
// The record of the run (page 7 and the hand-over file read it) and, with a file, the print list:
// every combination in one pass, or only the governing ones after a pass for the record. The
// first form builds the run input of the program's position; the second takes the one its caller
// built where the run started (the print list's, after the layout design).
void calculate_results(const DesignCode& dc, std::FILE* file);
void calculate_results(const RunInput& ri, std::FILE* file);
// The same under the code the program is set to, read once here for the whole run.
void calculate_results(std::FILE* file);
