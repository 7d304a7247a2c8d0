// Choice of the lateral-capacity routine for one fastener case: anchorage checks of nails,
// staples and screws, the geometry actually in the members, and the routine of the fastener
// family, material and calculation method.
#pragma once

#include "design/design_result.h"
#include "design/fastener_record.h"
#include "design/lateral_exact_timber.h"
#include "design/penetration.h"
#include "materials/design_standard.h"

// Works on the design's own copy of the record (its length, thread length, head diameter and
// second diameter may change) and on the result, which holds rho_k_side, rho_k_main, kmod_side,
// kmod_main and rope_share. Returns 0, or 6 (cannot be anchored), 7 (too short for two shear
// planes), 8 (penetration below 4 d).
int lateral_capacity_dispatch(FastenerCalcRecord& record, FastenerDesignResult& result);

// The diameter of a wood screw's lateral capacity as the record stands before the design cuts its
// length: under an annex d_ef = 1.1 d1 where the smooth shank reaches less than 4 d into the
// member with the point (EN 1995-1-1 8.7.1), else (and for every other type) d; mm.
double record_lateral_diameter(const FastenerCalcRecord& record);

// What a dowel's or bolt's lateral stage takes of its record alone: f_u,k (of the steel grade,
// else the record's own) and gamma_M,s of the yield moment in the design-value method. The same
// for every record of a group (they differ in the force angles and the fastener count only).
struct GroupDowelValues {
    double fu_k = 0;
    double gamma_s = 0;
};
GroupDowelValues group_dowel_values(const FastenerCalcRecord& record);

// What the stages of one design keep for the stages after them (each where set): the anchorage
// of nails, staples and screws, and the values of a timber joint, for the pass with a rope-effect
// share or the next fastener of a group.
struct LateralMemo {
    AnchorageMemo* anchorage = nullptr;
    TimberJointMemo* timber = nullptr;
    // Set by the dispatch: its last pass ended in the timber joint routine through timber, after
    // which nothing it wrote reads the rope share. The same pass with another share then differs
    // only in what lateral_capacity_timber_timber_share writes.
    bool share_by_timber_modes = false;
    // Set by the design: timber is a group's memo and the case is a dowel or bolt of that group,
    // whose joints differ only in the angles (see lateral_capacity_timber_timber_both).
    bool one_timber_joint = false;
    // Set by the dispatch: its last pass was a dowel's or bolt's between two timber members by
    // the exact or design-value method, which ends in the timber joint routine; of the axial
    // values of the result (AxialResultFields) that pass writes message_code only.
    bool timber_dowel_or_bolt = false;
    // Set by the design with one_timber_joint: the values above of the group's record, which a
    // dowel's or bolt's lateral stage takes instead of making them again.
    const GroupDowelValues* group_dowel = nullptr;
};
// The dispatch above through memo (may be null), which the design passes to every stage of the
// same case.
int lateral_capacity_dispatch(FastenerCalcRecord& record, FastenerDesignResult& result,
                              LateralMemo* memo);
// The dispatch above through a memo with one_timber_joint: the same writes to the record, the
// result and the memo, with a group's dowels and bolts between timber members taken the short way.
int lateral_capacity_group_dispatch(FastenerCalcRecord& record, FastenerDesignResult& result,
                                    LateralMemo& memo);
// Whether the dispatch may set share_by_timber_modes (on unless turned off; per thread). Off, a
// pass with a rope-effect share runs the lateral stage again in full: tests compare the two.
void lateral_share_by_timber_modes(bool on);

// Bearing of an aluminium plate of thickness t (EN 1999-1-1 Table 8.5 with the minimum hole
// distances): replaces fv_rk / fv_rd where the plate is weaker.
void aluminium_bearing_check(const FastenerCalcRecord& record, int plate_grade, double t,
                             FastenerDesignResult& result);
