// Fastener checks of both groups for one combination of collar_beam_forces.
//
// A group's check computes a record (its numbers, the table rows when asked for, the fasteners
// that could not be designed, its utilisation and combination) and render_fastener_group writes
// a record into the print list; the check_* forms do both and return the utilisation.
#pragma once

#include "materials/design_standard.h"
#include "results/check_record.h"
#include "results/fastener_checks_common.h"

#include <cstdio>
#include <vector>

struct RunInput;

// What a group's fastener check found for one combination. Not checked (nothing printed): the
// combination lies outside the table (utilisation NaN) or the collar group does not exist in
// the connection type (utilisation 0). A group without fasteners prints its heading, the force
// line and the refusal (NaN). The table rows are in the record only when the check was asked
// for them; every other value is there either way.
struct FastenerGroupRecord : CheckRecord {
    bool collar = false;      // the collar group's table layout (one angle column)
    const char* heading = ""; // the group's heading (a text of static storage)
    fastener_checks::ForceLine forces;
    bool rows = false;  // the force line and the table rows were formed
    bool empty = false; // the group holds no fasteners
    // Share lines: N_d and V_d per plane and fastener.
    fastener_checks::ShareLines shares;
    // The line of the effective number: none, "angle, n => n_ef", the same with a1, or the short
    // form ending in a bold mark, as the collar group's disc connectors print it.
    enum class RowLine { NONE, SHORT, LONG, SHORT_MARKED };
    RowLine row_line = RowLine::NONE;
    double angle = 0, a1_mm = 0; // degrees, mm
    int n_row = 1;
    double n_ef = 1.0;
    fastener_checks::AnchorageLine anchorage;
    // The table of the forces per shear plane and the fasteners that could not be designed.
    fastener_checks::TableFormat format;
    fastener_checks::TableValues values;
    std::vector<fastener_checks::RefusedFastener> refused;
    double u_fasteners = 0; // the check line's U_max (NaN: could not be carried out)
    // The bolt tension of ring and disc connectors under a normal force.
    bool bolt_tension = false;
    fastener_checks::BoltTension bolt;
    // The fastener of the largest utilisation, which the pass keeps as the group's governing
    // fastener; -1 when the check designed none and leaves the pass's as it was.
    int governing_fastener = -1;
};

// The rafter group: every fastener (or the governing one) loaded, designed and checked, with the
// table "Kräfte pro Scherfuge", the check line and the bolt tension check of disc connectors.
// The utilisation is the largest; the record names the fastener that takes it, which the pass
// keeps as the governing fastener of the rafter group. rows: collect the force line and the table
// rows (a print list renders the record).
FastenerGroupRecord compute_rafter_group_fasteners(const RunInput& ri, int group, int combination,
                                                   bool rows);
// The collar group of side timbers and side plates (connection types 0 and 3; 0 otherwise).
FastenerGroupRecord compute_collar_group_fasteners(const RunInput& ri, int group, int combination,
                                                   bool rows);
// The lines of either group's record (nothing with a null list or a record not checked).
void render_fastener_group(std::FILE* file, const FastenerGroupRecord& record);

// Compute and render; each has the run's form (a run input) and one for the program's position
// under a code.
double check_rafter_group_fasteners(const DesignCode& dc, std::FILE* file, int group,
                                    int combination);
double check_rafter_group_fasteners(const RunInput& ri, std::FILE* file, int group,
                                    int combination);
double check_collar_group_fasteners(const DesignCode& dc, std::FILE* file, int group,
                                    int combination);
double check_collar_group_fasteners(const RunInput& ri, std::FILE* file, int group,
                                    int combination);
