// Lateral capacity per shear plane of joints with steel or aluminium plates after the
// steel-to-timber failure modes (EN 1995-1-1 eq. (8.9) to (8.13); DIN 1052:2008 the same modes
// with a partial factor per mode).
#pragma once

#include "design/design_result.h"
#include "design/fastener_record.h"
#include "design/lateral_joint.h"
#include "materials/design_standard.h"

// Plate class against the diameter: 0 thin (t <= 0.5 d), 1 intermediate, 2 thick (t >= d);
// aluminium plates (16) compare with cbrt(3) d. lambda (may be null) receives 0 .. 1, -1 for the
// types 45 and 46.
int plate_thickness_class(int type, int material, double d, double t, double* lambda);

// Side plates: one plate (single shear) or plates on both sides of a timber middle member.
// Reads rho_k_main, penetration and rope_share of the result. Return 0.
int lateral_capacity_steel_plates(FastenerCalcRecord record, FastenerDesignResult& result);
// Design-value twin: writes fv_rd, equation_rd, plate_class, my_rd, fu_k and fh2_d.
int lateral_capacity_steel_plates_design(FastenerCalcRecord record, FastenerDesignResult& result);

// Timber side member on a plate as the main member (single shear, thick-plate modes 16 to 18).
// joint: member 1 is the timber; d, type, predrilled, stainless, threaded, fitted, angle1, t1,
// rho1, material1, grade1, fu and method are read.
int lateral_capacity_plate_main_member(const LateralJoint& joint, FastenerDesignResult& result);
int lateral_capacity_plate_main_member_design(const LateralDesignFactors& factors,
                                              const LateralJoint& joint,
                                              FastenerDesignResult* result);
