// The design of a group's fasteners in one combination: everything of a fastener design that does
// not depend on the force angles, found once.
//
// The fasteners of a group differ only in the angles of their forces (and the fastener count,
// which no rule reads). What does not read the angles is the same for all of them: the check of
// the fastener and members, the densities, the slip modulus, k_mod, both axial stages and their
// anchorage, the record's changes of the lateral stage, and of a timber joint its yield moment,
// choice of equations and embedment strengths without the angles. The group's design holds these
// and the messages they listed; design() (design_case.h) adds what the angles decide: the
// spacings, the lateral capacity and the rope-effect share, and the design values.
//
// It is the design's only store of values between calls: built for one group and combination,
// handed only to designs of that group's fasteners and dropped with the combination. A single
// design builds its own, so that both roads are one.
#pragma once

#include "design/axial_capacity.h"
#include "design/capacity_routine.h"
#include "design/check_texts.h"
#include "design/design_case.h"
#include "design/design_result.h"
#include "design/fastener_record.h"
#include "util/filled_on_demand.h"

struct GroupDesign {
    // Whether the group's designs work out the members' minimum spacings (the fastener tables of
    // the group checks show none: they are left at 0 there).
    enum class Spacings { DESIGNED, LEFT_OUT };

    explicit GroupDesign(const FastenerCase& c, Spacings spacings = Spacings::DESIGNED);
    // A single design's own: the base result built in into (value-initialised: every byte zero),
    // the result the design returns, so that it is not copied there.
    GroupDesign(const FastenerCase& c, FastenerDesignResult& into);
    // The timber joint points into the records below: a group's design stays where it was built.
    GroupDesign(const GroupDesign&) = delete;
    GroupDesign& operator=(const GroupDesign&) = delete;

    int applicability = 0; // 0, or the check code that refuses the case (nothing below is set)
    bool spacings = true;
    // The case as the design changes it before its first stage (user screw line, axis angle, the
    // method and f_u,k of the plate screws) and as the lateral stage leaves it (length, thread
    // length, head diameter, plate-class diameter and f_u,k: prepare_lateral), with the force
    // angles of the case it was made from.
    FastenerCalcRecord record;
    // The members' densities the spacing rules take (before the axial stage may lower them).
    double rho_spacing_side = 0, rho_spacing_main = 0;
    // The result up to the lateral capacity routine: densities, slip modulus, partial factors 1,
    // k_mod, the first axial stage, and what the lateral preparation wrote (and where angle_free
    // below, the finished result but the spacings). A group keeps it; a single design's own
    // builds it in the result the design returns and keeps none (base() is not to be read).
    FilledOnDemand<FastenerDesignResult> kept_base;
    const FastenerDesignResult& base() const { return kept_base.filled(); }
    LateralPreparation lateral;
    double kmod = 0;  // sqrt(k_mod,side k_mod,main) of the lateral capacity's design value
    double f_c90 = 0; // f_c,90,k under the head or washer, N/mm²
    // The axial stage after the lateral stage: its values, its message code (0 where it sets
    // none; a lateral stage's code then stands) and whether it gives what base holds already.
    AxialResultFields axial;
    bool axial_as_base = false;
    // The rope effect: asked for and permitted, its cap factor (0: no share) and the axial stage
    // the share is taken of, as above: rope_axial is filled only where it is not axial's outcome
    // (rope_axial_as_axial false); the share reads it through share_axial().
    bool rope_possible = false;
    double rope_k = 0;
    AxialResultFields rope_axial;
    bool rope_axial_as_axial = false;
    const AxialResultFields& share_axial() const {
        return rope_axial_as_axial ? axial : rope_axial;
    }
    // The check codes the stages listed: those before the capacity routine, then (from
    // routine_from) those of the axial stage after it.
    CheckMessageLists messages;
    CheckMessageMark routine_from;
    // Where the lateral capacity reads no force angle (a timber joint whose embedment strengths
    // take none, as of nails in most members, or a routine that reads the angles only through
    // such embedment strengths or not at all: routine_angles.h), every fastener of the group has
    // the same result but for its spacings: base then holds the design's stages after the
    // spacings too, done once (they write no spacing), the axial and rope values above are in
    // it, and messages holds every code of the design in the order a fastener's design lists
    // them.
    bool angle_free = false;

private:
    // The stages before the capacity routine into res, listing into messages.
    void prepare(FastenerDesignResult& res);
    // prepare, then the stages after the spacings where they read no force angle, into into.
    void build(const FastenerCase& c, FastenerDesignResult& into);
};

// The stages of design() after the spacings for the fastener c of the group g: the lateral
// capacity at c's force angles, the axial stage after it, the rope-effect share and the design
// values, into res (which holds g's base and the spacings), the codes of the capacity routine
// and of the axial stage into lists.
void design_after_spacings(const GroupDesign& g, const FastenerCase& c, FastenerDesignResult& res,
                           CheckMessageLists& lists);
// The same for a group on the timber joint's road whose own lists hold the codes of those stages
// (an angle-free group's base): nothing is listed.
void design_after_spacings_timber_held(const GroupDesign& g, const FastenerCase& c,
                                       FastenerDesignResult& res);
