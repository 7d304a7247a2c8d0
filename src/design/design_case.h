// Design of one fastener case end to end: applicability, densities, spacings, slip modulus,
// modification factors, axial capacity, lateral capacity with the rope-effect share and the
// design values.
#pragma once

#include "design/axial_capacity.h"
#include "design/capacity_routine.h"
#include "design/check_texts.h"
#include "design/design_result.h"
#include "design/fastener_record.h"
#include "design/lateral_exact_timber.h"
#include "design/penetration.h"
#include "materials/design_standard.h"

#include <vector>

// Designs the record (taken by value; the caller's record never changes) into result. Returns 0
// when the case was designed, else a CheckCode: an applicability code (result untouched), or 6,
// 7, 8 from the anchorage checks (result holds the stages before, f_rk and f_rd are 0). Forces in
// N, or kN when the record's kN flag is set. The routine keeps no state between calls.
// messages: the check codes the design listed, in order (emptied first; none for a refused case).
// The form without it drops them.
int design_connection_for_combination(FastenerCalcRecord record, FastenerDesignResult& result,
                                      CheckMessageLists& messages);
int design_connection_for_combination(FastenerCalcRecord record, FastenerDesignResult& result);

// The modification factors a design of the record takes: each member's k_mod (a metal member
// taking the other's; both the record's own k_mod where it is given) and sqrt(k_mod,side
// k_mod,main), which multiplies the design value of the lateral capacity.
struct DesignModificationFactors {
    double side = 0, main = 0, used = 0;
};
DesignModificationFactors design_modification_factors(const FastenerCalcRecord& record);

// The values of a case that do not depend on the angles of the force: the fasteners of a group
// differ only in those angles, so a group takes them once. Each value is computed exactly as the
// design computes it. Only the applicability is set when it refuses the case.
// What the end of a design of the group takes from the group's first stage alone where the
// fastener is a dowel or bolt whose lateral stage was the timber joint routine and whose second
// axial stage was the first's, without a rope effect: that routine writes none of the values
// these are made of (k_mod of both members, the connector's values, the axial capacities).
struct GroupTimberTail {
    double k = 0;                     // sqrt(k_mod,side k_mod,main), or 0
    double connector_rk_positive = 0; // the connector's F_Rk, or 0
    double connector_rd = 0;          // its design value, N
    // In kN: the connector's values, F_ax,Rk, F_ax,Rd and the rope-effect share (0).
    double connector_rk_kn = 0, connector_rd_kn = 0, fax_rk_kn = 0, fax_rd_kn = 0;
    double rope_share_kn = 0;
};

struct CaseInvariants {
    int applicability = 0;
    double rho_k_side = 0, rho_k_main = 0; // densities of the members, kg/m³
    double f_c90 = 0;                      // f_c,90,k under the head or washer, N/mm²
    // The result as the design holds it after its first axial stage, but without the spacings
    // (densities, slip modulus, modification factors, axial capacity), and the check codes that
    // stage lists, in order.
    FastenerDesignResult first_stage;
    std::vector<int> first_stage_errors, first_stage_hints;
    // How many of those codes come before the axial stage's own (and its anchorage's), and
    // before the stage's own.
    int first_axial_errors = 0, first_axial_hints = 0;
    int after_anchorage_errors = 0, after_anchorage_hints = 0;
    double t_anchor = 0; // the anchorage length of that stage, mm
    bool rope_possible = false; // the rope effect is asked for and permitted for the fastener
    AnchorageMemo anchorages; // the anchorage of that stage, for the stages after it
    // The record that stage ran on and the axial values it left, which a fastener's design
    // compares with its own after the lateral stage.
    FastenerCalcRecord first_record;
    AxialResultFields first_axial{};
    GroupTimberTail timber_tail; // of first_stage
    GroupDowelValues dowel_values; // of first_record, for dowels and bolts
};
CaseInvariants case_invariants(const FastenerCalcRecord& record);
// The design above for a record that differs from the one the invariants were taken of at most
// in angle_side, angle_main and fastener_count; the result is bit for bit that of the design
// above.
int design_connection_for_combination(FastenerCalcRecord record, const CaseInvariants& invariants,
                                      FastenerDesignResult& result, CheckMessageLists& messages);
int design_connection_for_combination(FastenerCalcRecord record, const CaseInvariants& invariants,
                                      FastenerDesignResult& result);
// The same on the caller's working copy of the record, which the design changes, but without
// the members' minimum spacings: spacing_rule_side/main and spacing_side/main stay 0 (the
// fastener table of a group shows no spacings; the page and the member checks take them from
// the design above). group (may be null) keeps values of the timber joint from one fastener of
// the group to the next; the caller starts it empty for each group and combination and hands it
// only records of that group with these invariants (the timber routine then does not compare a
// dowel's or bolt's joint with the one it keeps).
int design_working_record(FastenerCalcRecord& record, const CaseInvariants& invariants,
                          FastenerDesignResult& result, TimberJointMemo* group,
                          CheckMessageLists& messages);
// The same giving the result by value (a refused case gives the empty result) and the check code
// in code: the result is built once instead of cleared by the caller and overwritten.
FastenerDesignResult design_working_result(FastenerCalcRecord& record,
                                           const CaseInvariants& invariants, TimberJointMemo* group,
                                           int& code, CheckMessageLists& messages);
FastenerDesignResult design_working_result(FastenerCalcRecord& record,
                                           const CaseInvariants& invariants, TimberJointMemo* group,
                                           int& code);
// The working storage of a group's fastener designs (design_group_fastener): the record they
// work on, and what the last design left there and in its result, so that the next design puts
// back only what that one changed.
struct GroupDesignWork {
    FastenerCalcRecord record;
    // The invariants and the result of the last design (null: none yet).
    const CaseInvariants* invariants = nullptr;
    const FastenerDesignResult* result = nullptr;
    // That design was a dowel's or bolt's between timber members that wrote only the fields of
    // that joint's routine and of the design's end (no second axial stage, no rope effect).
    bool timber_fields = false;
    // Forgets the last design: the next one starts from full copies.
    void restart() {
        invariants = nullptr;
        result = nullptr;
        timber_fields = false;
    }
};
// design_working_result for the fastener of the invariants' group with the force angles
// angle_side and angle_main (degrees) and fastener_count, into result, which comes out as that
// design's result whatever it held: where it is the result of the last call with the same work
// and invariants, unchanged since, only what that design wrote is put back to the first stage,
// otherwise all of it. The record the design works on (work.record) is the invariants' (the
// design's own changes before its first stage made already) with the angles and the count.
// work is restarted, or new, for new invariants. Returns the check code.
int design_group_fastener(const CaseInvariants& invariants, double angle_side, double angle_main,
                          int fastener_count, TimberJointMemo* group, GroupDesignWork& work,
                          FastenerDesignResult& result, CheckMessageLists& messages);
int design_group_fastener(const CaseInvariants& invariants, double angle_side, double angle_main,
                          int fastener_count, TimberJointMemo* group, GroupDesignWork& work,
                          FastenerDesignResult& result);

// The axial stage alone (result zeroed first, no lateral capacity), with the codes it listed.
void axial_capacity_standalone(FastenerCalcRecord record, FastenerDesignResult& result,
                               CheckMessageLists& messages);
