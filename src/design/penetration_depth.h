// Penetration depth of nails, staples and screws.
//
// Units: d, lengths and thicknesses in mm, angles in degrees.
#pragma once

#include "materials/design_standard.h"

// Penetration cases.
enum PenetrationCase {
    PEN_ENDS_IN_FIRST = 0,  // the fastener ends inside the first member
    PEN_ENDS_IN_SECOND = 1, // ends inside the second member (or at its far face)
    PEN_IN_SECOND = 2,      // ends inside the second member of a three-member joint
    PEN_IN_THIRD = 3,       // reaches into the third member
    PEN_THROUGH = 4,        // passes through all members
};

// Classifies how a fastener of length l sits in the members. mode 2: a middle member t2 between
// two side members t1; mode 1: one side member t1 on one main member t2. angle_deg: angle between
// fastener and grain (90 across the members). Appends its messages to the check message lists.
// l_eff and planes may be null.
int check_penetration_depth(const DesignCode& dc, int mode, double d, double l, double angle_deg,
                            double t1, double t2, double* l_eff, int* planes);
