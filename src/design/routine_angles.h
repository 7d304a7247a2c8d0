// Whether the lateral capacity routine of a prepared case reads the force angles.
//
// The fasteners of a group differ only in their force angles: where the routine reads none,
// every fastener of the group and combination has the same lateral capacity, and the group's
// design finds it once (GroupDesign::angle_free).
#pragma once

#include "design/capacity_routine.h"
#include "design/design_result.h"
#include "design/fastener_record.h"

// For the routine's route (prepare_lateral on record and result gave prepared): false where the
// routine the record goes to takes the angles only through embedment strengths that take none
// (the nail rule; no Kerto member) or not at all, else true. Nails, staples and screws next to a
// plate by the exact or design-value method (the plate modes), and by the simplified method next
// to a side plate, in timber, panels and gypsum fibre board; dowels, bolts, connectors and a
// thick plate as the main member (its k90 takes the angle outside the embedment) always read them.
bool routine_reads_force_angles(const LateralPreparation& prepared,
                                const FastenerCalcRecord& record,
                                const FastenerDesignResult& result);
