// Fastener checks of both groups for one combination of collar_beam_forces.
#pragma once

#include "materials/design_standard.h"

#include <cstdio>

struct RunInput;

// The rafter group: every fastener (or the governing one) loaded, designed and checked, with the
// table "Kräfte pro Scherfuge", the check line and the bolt tension check of disc connectors.
// Returns the largest utilisation; sets the governing fastener of the rafter group.
// Each check has the run's form (a run input) and one for the program's position under a code.
double check_rafter_group_fasteners(const DesignCode& dc, std::FILE* file, int group,
                                    int combination);
double check_rafter_group_fasteners(const RunInput& ri, std::FILE* file, int group,
                                    int combination);
// The collar group of side timbers and side plates (connection types 0 and 3; 0 otherwise).
double check_collar_group_fasteners(const DesignCode& dc, std::FILE* file, int group,
                                    int combination);
double check_collar_group_fasteners(const RunInput& ri, std::FILE* file, int group,
                                    int combination);
