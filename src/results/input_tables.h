// The user's input repeated in the print list: force tables and the fastener summary.
#pragma once

#include "materials/design_standard.h"

#include <cstdio>

void write_collar_beam_forces_table(std::FILE* file);
// Both return the number of rows written; 0 writes nothing at all.
int write_rafter_lower_forces_table(std::FILE* file);
int write_rafter_upper_forces_table(std::FILE* file);
void write_fastener_summary(const DesignCode& dc, std::FILE* file);
