// Design of one fastener case end to end: applicability, densities, spacings, slip modulus,
// modification factors, axial capacity, lateral capacity with the rope-effect share and the
// design values.
#pragma once

#include "design/design_result.h"
#include "design/fastener_record.h"
#include "materials/design_standard.h"

// Designs the record (taken by value; the caller's record never changes) into result. Returns 0
// when the case was designed, else a CheckCode: an applicability code (result untouched), or 6,
// 7, 8 from the anchorage checks (result holds the stages before, f_rk and f_rd are 0). Forces in
// N, or kN when the record's kN flag is set. The routine keeps no state between calls.
int design_connection_for_combination(FastenerCalcRecord record, FastenerDesignResult& result);

// The axial stage alone (result zeroed first, no lateral capacity).
void axial_capacity_standalone(FastenerCalcRecord record, FastenerDesignResult& result);
