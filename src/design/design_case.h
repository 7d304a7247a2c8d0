// Design of one fastener case end to end: applicability, densities, spacings, slip modulus,
// modification factors, axial capacity, lateral capacity with the rope-effect share and the
// design values.
#pragma once

#include "design/check_texts.h"
#include "design/design_result.h"
#include "design/fastener_record.h"
#include "materials/design_standard.h"

// The case of one design: the fastener calculation record (fastener, members, factors, the force
// angles in degrees).
using FastenerCase = FastenerCalcRecord;

struct GroupDesign;

// What a design gives: 0 when the case was designed, else a CheckCode: an applicability code
// (empty result, no messages), or 6, 7, 8 from the anchorage checks (the result holds the stages
// before, f_rk and f_rd are 0); the result, forces in N, or kN where the case's kN flag is set;
// the check codes the design listed, in order.
struct FastenerDesign {
    int code = 0;
    FastenerDesignResult result;
    CheckMessageLists messages;

    FastenerDesign() = default;
    explicit FastenerDesign(const FastenerDesignResult& start) : result(start) {}
    // The result value-initialised: every byte zero, its padding too.
    struct Zeroed {};
    explicit FastenerDesign(Zeroed) : result() {}
};

// Designs the case. group: the design of the case's group and combination (group_design.h),
// made from a case that differs from this one at most in the force angles and the fastener
// count; the design takes its angle-free values from there. Without one the design makes its
// own. Both give the same result bit for bit (a group made without the spacings leaves them 0).
FastenerDesign design(const FastenerCase& c, const GroupDesign* group = nullptr);

// Whether design_lanes designs the fasteners of the group g: where the timber joint's embedment
// strengths alone read their force angles (the dowel rule's form).
bool designs_in_lanes(const GroupDesign& g);
// design() of TIMBER_JOINT_LANES fasteners of the group g (designs_in_lanes) at the force angles
// angle_side[l], angle_main[l] (degrees), into *out[l], each of which holds design_lanes_start(g)
// or the last design of g that design_lanes made into it: the same designs bit for bit as
// design() gives, the timber joint's capacities formed side by side
// (timber_joint_capacity_lanes), every lane's code 0. A lane is designed again without being
// made anew: only the values a design of g reads before it writes them are put back from g's base,
// and those every design of g finishes alike are kept as the lane's start finished them.
void design_lanes(const GroupDesign& g, const double* angle_side, const double* angle_main,
                  FastenerDesign* const* out);
// A lane's start for design_lanes: g's base result (copied by the C library, as design() copies
// it), code 0, and the codes every design of g in lanes lists; where no axial stage, rope share
// or connector capacity is put, the connector's design value and the connector's and axial
// capacities finished (in kN where the record asks so) as every design of g finishes them.
FastenerDesign design_lanes_start(const GroupDesign& g);

// The modification factors a design of the record takes: each member's k_mod (a metal member
// taking the other's; both the record's own k_mod where it is given) and sqrt(k_mod,side
// k_mod,main), which multiplies the design value of the lateral capacity.
struct DesignModificationFactors {
    double side = 0, main = 0, used = 0;
};
DesignModificationFactors design_modification_factors(const FastenerCalcRecord& record);

// The axial stage alone (result zeroed first, no lateral capacity), with the codes it listed.
void axial_capacity_standalone(FastenerCalcRecord record, FastenerDesignResult& result,
                               CheckMessageLists& messages);
