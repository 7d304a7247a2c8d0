// The user's input repeated in the print list: force tables and the fastener summary.
#pragma once

#include "results/run_input.h"
#include "util/program_state.h"

#include <cstdio>

void write_collar_beam_forces_table(const RunInput& ri, std::FILE* file);
// Both return the number of rows written; 0 writes nothing at all.
int write_rafter_lower_forces_table(const RunInput& ri, std::FILE* file);
int write_rafter_upper_forces_table(const RunInput& ri, std::FILE* file);
// The same for a given table of one edge (lower = 1: the lower edge) with the notch depth (cm),
// as the verification run takes them from its input.
int write_rafter_forces_table(std::FILE* file, const LoadTable& table, int lower,
                              double notch_depth_cm);
void write_fastener_summary(const RunInput& ri, std::FILE* file);
