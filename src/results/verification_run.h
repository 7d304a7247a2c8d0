// The verification run over every combination of the three force tables.
#pragma once

#include "materials/design_standard.h"

#include <cstdio>

// Dry run (file null, dry 1): computes every check, records the governing combinations and fills
// the CheckSummary. Print run (a file, dry 0): the same checks written into the print list.
void run_verification(const DesignCode& dc, std::FILE* file, int dry);
// The dry run, then with a file the print run.
void calculate_results(const DesignCode& dc, std::FILE* file);
// The same under the code the program is set to, read once here for the whole run.
void calculate_results(std::FILE* file);
