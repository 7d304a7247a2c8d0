// Design of one fastener case end to end: applicability, densities, spacings, slip modulus,
// modification factors, axial capacity, lateral capacity with the rope-effect share and the
// design values.
#pragma once

#include "design/check_texts.h"
#include "design/design_result.h"
#include "design/fastener_record.h"
#include "design/grain_angle.h"
#include "materials/design_standard.h"
#include "util/filled_on_demand.h"

// The case of one design: the fastener calculation record (fastener, members, factors, the force
// angles in degrees).
using FastenerCase = FastenerCalcRecord;

struct GroupDesign;

// What the design of one fastener of a group decides, the values its force angles decide: its
// code, its row of values over the group's base (design_of_row gives the whole result), the
// members' minimum spacings where the group designs them, and the codes its own capacity routine
// listed. On the capacity routine's route, whose routines write all over a result, the design
// works on a whole result made from the group's base instead of the row's values. A row is
// written anew by every design.
// (Its values and spacings are left unset where it is made: every design writes them before they
// are read.)
struct FastenerRow {
    int code = 0;
    FastenerRowValues values;
    int spacing_rule_side, spacing_rule_main;
    double spacing_side[6], spacing_main[6];
    FilledOnDemand<FastenerDesignResult> whole; // the capacity routine's route
    CheckMessageLists messages;

    // read(v) of the values the fastener's design decided: the row's values, or the whole result
    // of the capacity routine's route (both have the fields of the row's names).
    template <class Read> decltype(auto) read(Read&& read) const {
        if (const FastenerDesignResult* w = whole.get()) return read(*w);
        return read(values);
    }
};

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
};

// The one road of a fastener's design: the case c as a fastener of the group g at the force angles
// of both members. From the group's base (by reference), the stages that read the force angles:
// the spacings, the lateral capacity, the axial stage after it, the rope-effect share and the
// design values. g was made from a case that differs from c at most in the force angles and the
// fastener count (a group made without the spacings leaves them 0); angles are c's angles (where
// the caller has the force's components, their sines and cosines from those). Into row, as the
// fastener checks design a group's fasteners ...
void design(const FastenerCase& c, const GroupDesign& g, const ForceAngles& angles,
            FastenerRow& row);
// ... the same at the angles of c's degrees (their sines and cosines by the library, where the
// design reads them) ...
void design(const FastenerCase& c, const GroupDesign& g, FastenerRow& row);
// ... or into a whole result, made from g's base (the same values as design_of_row of the row,
// byte for byte).
FastenerDesign design(const FastenerCase& c, const GroupDesign& g);
// The case on its own: a group of one, on the same road.
FastenerDesign design(const FastenerCase& c);
// The whole result and the codes of a fastener whose design wrote row, of the group g.
FastenerDesign design_of_row(const GroupDesign& g, const FastenerRow& row);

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
