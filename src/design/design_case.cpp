// One fastener case end to end: the stages that depend on the force angles, on the group's
// design (group_design.cpp) of the rest.
#include "design/design_case.h"
#include "materials/design_standard.h"

#include "design/axial_capacity.h"
#include "design/capacity_routine.h"
#include "design/check_texts.h"
#include "design/group_design.h"
#include "design/lateral_joint.h"
#include "design/partial_factors.h"
#include "design/plate_bearing.h"
#include "design/spacing_rules.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "util/filled_on_demand.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr double PI = 3.14159265359;

// v where it is above 0 and below infinity, else 0 (NaN and -0 too): two comparisons.
double positive(double v) {
    return v > 0.0 && v < std::numeric_limits<double>::infinity() ? v : 0.0;
}
bool metal(int family) {
    return family == STEEL_PLATE || family == ALUMINIUM_PLATE;
}

// Plate rule of steel and aluminium members: the distances of the plate's hole d0, the one hole
// of the layout, the bearing check and the plate's net section (fastener_plate_spacings).
void plate_spacings(const FastenerCalcRecord& r, double* out) {
    const int fitted =
        plate_hole_fitted_bolt(r.type, r.fitted_bolt, r.threaded_rod, r.loose_by_layout);
    fastener_plate_spacings(r.type, r.d, r.catalogue_entry, r.connector_bolt_d, fitted, out);
}

// The minimum spacings of one member (side or main) at its force angle angle_deg (degrees) with
// its density rho (kg/m³) into out (a1, a2, a3,t, a3,c, a4,t, a4,c, mm); returns the rule.
int member_spacings(const DesignCode& dc, const FastenerCalcRecord& r, bool side, double angle_deg,
                    double rho, double* out) {
    const int family = side ? r.side_family : r.main_family;
    if (metal(family)) {
        plate_spacings(r, out);
        return 0;
    }
    const bool connector = is_connector_type(r.type) && r.type != DISC_B1 && r.type != RING_A1;
    const double second = connector ? r.connector_bolt_d : r.d;
    const double alpha = angle_deg * PI / 180.0;
    const int material = (!side && metal(r.side_family)) ? STEEL_PLATE : family;
    // The user SPAX line without predrilling in solid timber or glulam follows its approval's
    // spacing rule when the line names one.
    if (r.type == SPAX_USER) {
        const int rule =
            user_screw_line_spacings(r.user_screw_block, r.predrilled, material, alpha, &out[0],
                                     &out[1], &out[2], &out[3], &out[4], &out[5]);
        if (rule != 0) return rule;
    }
    SpacingCase c;
    c.type = r.type;
    c.predrilled = r.predrilled;
    c.fitted_bolt = r.fitted_bolt;
    c.douglas_fir = r.douglas_fir;
    c.min_thickness_option = r.min_thickness_rule;
    c.material = material;
    c.rho_k = rho;
    c.d = r.d;
    c.bolt_d = second;
    c.alpha = alpha;
    // The record keeps the staple's back angle in degrees; the spacing rules take radians (and
    // read it for staples only).
    if (r.type == STAPLE) c.beta = (side ? r.staple_angle_side : r.staple_angle_main) * PI / 180.0;
    c.design_code = dc;
    MinimumSpacings s{out[0], out[1], out[2], out[3], out[4], out[5]};
    const int rule = minimum_spacings(c, s);
    out[0] = s.a1;
    out[1] = s.a2;
    out[2] = s.a3t;
    out[3] = s.a3c;
    out[4] = s.a4t;
    out[5] = s.a4c;
    return rule;
}

// The spacings of both members. Where the main member is the same timber as the side member,
// with the same density and the same force and back angles, its rule and distances are those
// of the side member: they are taken over instead of worked out a second time. Where the side
// member has no rule, the main member is worked out on its own, since a member without a rule
// keeps the distances it held before.
void both_member_spacings(const DesignCode& dc, const FastenerCalcRecord& r, double angle_side,
                          double angle_main, double rho_side, double rho_main,
                          FastenerDesignResult& res) {
    res.spacing_rule_side = member_spacings(dc, r, true, angle_side, rho_side, res.spacing_side);
    const bool same_member = r.side_family == r.main_family && !metal(r.side_family) &&
                             same_bits(rho_side, rho_main) && same_bits(angle_side, angle_main) &&
                             same_bits(r.staple_angle_side, r.staple_angle_main);
    if (same_member && res.spacing_rule_side != 0) {
        res.spacing_rule_main = res.spacing_rule_side;
        std::copy(std::begin(res.spacing_side), std::end(res.spacing_side), res.spacing_main);
        return;
    }
    res.spacing_rule_main = member_spacings(dc, r, false, angle_main, rho_main, res.spacing_main);
}

// The axial stage after the lateral stage, found once by the group: its values into the result,
// and its message code where it sets one (the axial stage sets its codes, none of them 0, and
// never reads the code; the lateral stage writes no other value of the stage).
void put_axial(const AxialResultFields& axial, FastenerDesignResult& res) {
    const int lateral_code = res.message_code;
    axial.put(res);
    if (axial.message_code == 0) res.message_code = lateral_code;
}

// The connector's design value of a result whose capacities are not yet in kN.
[[gnu::always_inline]] inline double connector_design_value(const GroupDesign& g,
                                                            const FastenerDesignResult& res) {
    return partial_factor_usable(res.gamma_m_connector)
               ? positive(g.kmod * res.connector_rk / res.gamma_m_connector)
               : 0.0;
}

// The design values of a fastener's own capacities: the staple's reduction, the rope-effect
// share added, F_v,Rd and the totals with the connector's capacity (connector_rk: the positive
// part of its characteristic value, connector_rd: its design value), all of them in kN where the
// record asks so (pure_fv_rk/rd: the capacities without the share).
[[gnu::always_inline]] inline void finish_fastener_values(const GroupDesign& g,
                                                          FastenerDesignResult& res,
                                                          double connector_rk, double connector_rd,
                                                          double pure_fv_rk, double pure_fv_rd) {
    const FastenerCalcRecord& r = g.record;
    // A staple whose crown makes less than 30° with the grain of the member under the crown (the
    // side member) carries 0.7 of its lateral capacity (EN 1995-1-1 8.4(5); DIN 1052:2008 12.7(6)
    // alike); the angle to the point-side member's grain does not enter this rule.
    const bool staple_reduced = r.type == STAPLE && r.staple_angle_side < 30.0;
    if (staple_reduced) {
        res.fv_rk *= 0.7;
        res.fv_rd *= 0.7;
        res.rope_share *= 0.7;
    }

    const double k = g.kmod;
    res.fv_rk = positive(res.fv_rk + res.rope_share);
    res.f_rk = res.fv_rk + connector_rk;
    if (r.method == 0 || r.method == 1) {
        if (res.gamma_m > 0 && std::isfinite(res.gamma_m))
            res.fv_rd = k * res.fv_rk / res.gamma_m;
        else
            res.fv_rd = k * res.fv_rd;
    } else if (r.method == 2) {
        // The share is a resistance like every other: k_mod / γ_M of the connection. Its relative
        // increase of the design value is at most that of the characteristic value, which is
        // limited by the embedment modes.
        double fv_rd = res.fv_rd;
        if (res.rope_share > 0) {
            const double gamma = gamma_m_connections(r.design_code, r.accidental);
            if (partial_factor_usable(gamma)) {
                double pure_rd = pure_fv_rd * (staple_reduced ? 0.7 : 1.0);
                double pure_rk = pure_fv_rk * (staple_reduced ? 0.7 : 1.0);
                fv_rd = pure_rd + k * res.rope_share / gamma;
                if (pure_rk > 0)
                    fv_rd = std::min(fv_rd, pure_rd * res.fv_rk / pure_rk);
                else
                    fv_rd = pure_rd;
            }
        }
        res.fv_rd = fv_rd;
    }
    res.fv_rd = positive(res.fv_rd);
    res.f_rd = res.fv_rd + connector_rd;

    if (r.kn_flag) {
        res.fv_rk /= 1000.0;
        res.fv_rd /= 1000.0;
        res.f_rk /= 1000.0;
        res.f_rd /= 1000.0;
        res.rope_share /= 1000.0;
    }
}

// The connector's capacities and the axial capacities in kN where the record asks so.
[[gnu::always_inline]] inline void group_values_in_kn(const GroupDesign& g,
                                                      FastenerDesignResult& res) {
    if (!g.record.kn_flag) return;
    res.connector_rk /= 1000.0;
    res.connector_rd /= 1000.0;
    res.fax_rk /= 1000.0;
    res.fax_rd /= 1000.0;
}

// The design values of a case from its lateral and axial stages: the connector's design value,
// then the fastener's own (finish_fastener_values), and the connector's and axial values in kN
// where the record asks so.
[[gnu::always_inline]] inline void finish_capacities(const GroupDesign& g,
                                                     FastenerDesignResult& res, double pure_fv_rk,
                                                     double pure_fv_rd) {
    res.connector_rd = connector_design_value(g, res);
    finish_fastener_values(g, res, positive(res.connector_rk), res.connector_rd, pure_fv_rk,
                           pure_fv_rd);
    group_values_in_kn(g, res);
}

// The record of the routine's route: the group's as the lateral stage leaves it, with the
// fastener's force angles and count.
FastenerCalcRecord fastener_record(const GroupDesign& g, const FastenerCase& c) {
    FastenerCalcRecord r;
    copy_record_bytes(&r, &g.record, sizeof r);
    r.angle_side = c.angle_side;
    r.angle_main = c.angle_main;
    r.fastener_count = c.fastener_count;
    return r;
}

// The lateral capacity routine of the fastener on the routine's route (the record, may be null
// on the other routes), which lists its messages into lists.
void lateral_routine(const GroupDesign& g, const FastenerCalcRecord* record,
                     FastenerDesignResult& res, CheckMessageLists& lists) {
    if (!record) return;
    const CheckMessageCollector collect(lists);
    lateral_capacity_routine(g.lateral, *record, res);
}

// The characteristic modes of a fastener whose capacity is not the timber joint's alone: none.
JohansenModes no_modes() {
    JohansenModes none;
    return none;
}

// Whether the stages after the spacings list the axial stage's codes into the fastener's lists:
// not where the group's own lists hold them already and the lists handed in are dropped (the
// timber joint's road of an angle-free group).
enum class AxialCodes { LISTED, HELD_BY_GROUP };

// The stages after the lateral capacity (after_spacings), with the characteristic modes of the
// timber joint (none on the other routes) and the routine's record and the result before it
// where a share runs the routine again.
[[gnu::always_inline]] inline void
after_lateral(const GroupDesign& g, const FastenerCalcRecord* record,
              const FastenerDesignResult* before, const JohansenModes& modes,
              FastenerDesignResult& res, CheckMessageLists& lists,
              AxialCodes codes = AxialCodes::LISTED) {
    const bool timber = g.lateral.route == LateralPreparation::Route::TIMBER_JOINT;
    // The axial stage on the record as the lateral stage left it, and the rope-effect share.
    if (codes == AxialCodes::LISTED)
        lists.append_from(g.messages, g.routine_from, g.messages.mark());
    if (!g.axial_as_base) put_axial(g.axial, res);
    const int code_after_axial = res.message_code;
    double share = 0.0;
    if (g.rope_possible && g.rope_k != 0.0) {
        if (!g.rope_axial_as_axial) put_axial(g.rope_axial, res);
        share = rope_effect_share_of_capacity(g.rope_k, res.fv_rk, g.share_axial().fax_rk, res);
    }
    // The capacities without the share, which the design values with it are limited by.
    const double pure_fv_rk = res.fv_rk, pure_fv_rd = res.fv_rd;

    if (share > 0.0 && timber) {
        // The share enters only the embedment modes of the timber joint: every other value comes
        // out as without it, the axial values those of the stage after the lateral stage (which
        // res holds unless the share's own stage put others: the capacity writes none of them).
        if (!g.rope_axial_as_axial) g.axial.put(res);
        res.message_code = code_after_axial;
        lateral_share_timber(g.lateral, modes, share, res);
        res.rope_share = share;
    } else if (share > 0.0) {
        // The same share is taken off the embedment modes (which carry no rope effect) and added
        // back to the total, so that F_v,Rk = min(embedment modes, yield modes + share). The
        // stages run a second time with the same input: their messages are listed already.
        copy_record_bytes(&res, before, sizeof res);
        const CheckMessageMark listed = lists.mark();
        res.rope_share = share;
        lateral_routine(g, record, res, lists);
        put_axial(g.axial, res);
        lists.cut_back(listed);
        res.rope_share = share;
    } else {
        res.rope_share = 0.0;
    }
    finish_capacities(g, res, pure_fv_rk, pure_fv_rd);
}

// The stages after the spacings (design_after_spacings), inline in a fastener's design.
[[gnu::always_inline]] inline void after_spacings(const GroupDesign& g, const FastenerCase& c,
                                                  FastenerDesignResult& res,
                                                  CheckMessageLists& lists,
                                                  AxialCodes codes = AxialCodes::LISTED) {
    // Lateral capacity without the rope effect: the Johansen part the share is limited by. A
    // share runs the routine again from the result as it stands before it (the timber joint
    // takes the share off its modes instead).
    const bool timber = g.lateral.route == LateralPreparation::Route::TIMBER_JOINT;
    const bool again = g.rope_possible && !timber;
    FilledOnDemand<FastenerCalcRecord> record;
    if (g.lateral.route == LateralPreparation::Route::ROUTINE)
        record.emplace(fastener_record(g, c));
    FilledOnDemand<FastenerDesignResult> before;
    if (again) before.emplace(res);
    const JohansenModes modes =
        timber ? lateral_capacity_timber(g.lateral, c.angle_side, c.angle_main, res) : no_modes();
    lateral_routine(g, record.get(), res, lists);
    after_lateral(g, record.get(), before.get(), modes, res, lists, codes);
}

// The designs' start up to the stages after the spacings: the group's messages before them and
// the spacings at the force angles.
[[gnu::always_inline]] inline void up_to_lateral(const GroupDesign& g, double angle_side,
                                                 double angle_main, FastenerDesign& out) {
    const FastenerCalcRecord& r = g.record;
    // Where the group's base is its finished result (the stages after the spacings write no
    // spacing), the spacings put on it are those put on the result before those stages.
    out.messages.append_leading(g.messages, g.angle_free ? g.messages.mark() : g.routine_from);
    if (g.spacings)
        both_member_spacings(r.design_code, r, angle_side, angle_main, g.rho_spacing_side,
                             g.rho_spacing_main, out.result);
}

// The design of c on g into out, whose result holds g's base: the stages from the group's
// messages and the spacings on. A single design builds the base in out itself; a fastener of a
// group starts from a copy of the group's.
[[gnu::always_inline]] inline void design_on(const FastenerCase& c, const GroupDesign& g,
                                             FastenerDesign& out) {
    out.code = g.applicability;
    if (out.code != 0) return;
    FastenerDesignResult& res = out.result;
    CheckMessageLists& lists = out.messages;
    up_to_lateral(g, c.angle_side, c.angle_main, out);
    if (g.angle_free) return;
    if (g.lateral.refusal != 0) {
        res.fv_rk = res.fv_rd = res.connector_rk = res.connector_rd = 0.0;
        res.f_rk = res.f_rd = 0.0;
        res.rope_share = 0.0;
        out.code = g.lateral.refusal;
        return;
    }
    after_spacings(g, c, res, lists);
}

[[gnu::always_inline]] inline FastenerDesign design_of(const FastenerCase& c,
                                                       const GroupDesign& g) {
    FastenerDesign out(g.base());
    design_on(c, g, out);
    return out;
}

} // namespace

void design_after_spacings(const GroupDesign& g, const FastenerCase& c, FastenerDesignResult& res,
                           CheckMessageLists& lists) {
    after_spacings(g, c, res, lists);
}

void design_after_spacings_timber_held(const GroupDesign& g, const FastenerCase& c,
                                       FastenerDesignResult& res) {
    // The timber joint's road lists nothing but the axial stage's codes, which the group holds.
    CheckMessageLists dropped;
    after_spacings(g, c, res, dropped, AxialCodes::HELD_BY_GROUP);
}

namespace {

// The design of a case without a group: the group's design of its own (a large record on the
// stack, which the designs of a group's fasteners do not set up).
[[gnu::noinline]] FastenerDesign design_alone(const FastenerCase& c) {
    // The group's base is built in the result returned (the stages after it read the base only
    // through the result they write, which holds it).
    FastenerDesign out(FastenerDesign::Zeroed{});
    const GroupDesign own(c, out.result);
    design_on(c, own, out);
    return out;
}

} // namespace

FastenerDesign design(const FastenerCase& c, const GroupDesign* group) {
    if (group) return design_of(c, *group);
    return design_alone(c);
}

bool designs_in_lanes(const GroupDesign& g) {
    return g.applicability == 0 && !g.angle_free && g.lateral.refusal == 0 &&
           g.lateral.route == LateralPreparation::Route::TIMBER_JOINT &&
           g.lateral.timber.form.valid;
}

namespace {

// Whether every design of g in lanes finishes its group's values alike: no axial stage to put
// (its values are the base's), no rope share (the lane holds the base's +0, which the share's
// 0.7 and the division to kN leave +0) and no connector capacity (+0 or -0, whose design value is
// +0 whatever k_mod and gamma_M: k_mod x 0 / gamma is 0, -0 or NaN). The connector's and the axial
// capacities in kN and the connector's design value are then the same operation on the same
// operands for every fastener: a lane takes them at its start and no design writes them again.
bool lanes_finish_alike(const GroupDesign& g) {
    const FastenerDesignResult& base = g.base();
    return g.axial_as_base && !(g.rope_possible && g.rope_k != 0.0) &&
           same_bits(base.rope_share, 0.0) && base.connector_rk == 0.0;
}

} // namespace

void design_lanes(const GroupDesign& g, const double* angle_side, const double* angle_main,
                  FastenerDesign* const* out) {
    constexpr int N = TIMBER_JOINT_LANES;
    const FastenerCalcRecord& r = g.record;
    const FastenerDesignResult& base = g.base();
    const bool alike = lanes_finish_alike(g);
    FastenerDesignResult* results[N];
    for (int l = 0; l < N; ++l) {
        FastenerDesignResult& res = out[l]->result;
        // A lane holds g's base or its last design of g. Every path of this route writes each
        // value it writes without reading it first, but for these, which are put back from the
        // base: equation_rd (the design-value routine leaves it where its strength is 0), and
        // where the finishing is not alike (lanes_finish_alike) the rope share (the
        // characteristic modes take the share the result holds before the lateral stage), the
        // connector's capacity and the axial capacities (divided to kN in place). Nothing else
        // is written: the code stays 0, the lists hold the start's codes, the required
        // thicknesses and the other stages' values stay the base's (where alike, the connector's
        // and axial values as the start finished them, and the rope share the base's +0). The
        // timber joint's values every design of g writes alike stand from the lane's start.
        res.equation_rd = base.equation_rd;
        if (!alike) {
            res.rope_share = base.rope_share;
            res.connector_rk = base.connector_rk;
            res.fax_rk = base.fax_rk;
            res.fax_rd = base.fax_rd;
        }
        if (g.spacings) {
            // A member without a rule keeps the distances it held: the base's.
            res.spacing_rule_side = base.spacing_rule_side;
            res.spacing_rule_main = base.spacing_rule_main;
            std::copy(std::begin(base.spacing_side), std::end(base.spacing_side),
                      res.spacing_side);
            std::copy(std::begin(base.spacing_main), std::end(base.spacing_main),
                      res.spacing_main);
            both_member_spacings(r.design_code, r, angle_side[l], angle_main[l],
                                 g.rho_spacing_side, g.rho_spacing_main, res);
        }
        results[l] = &res;
    }
    JohansenModes modes[N];
    // The modes are read only where a rope share is taken off them (after_lateral).
    const bool shares = g.rope_possible && g.rope_k != 0.0;
    lateral_capacity_timber_lanes(g.lateral, angle_side, angle_main, results,
                                  shares ? modes : nullptr);
    if (!alike) {
        // The lanes' lists hold the axial stage's codes from their start.
        for (int l = 0; l < N; ++l)
            after_lateral(g, nullptr, nullptr, modes[l], out[l]->result, out[l]->messages,
                          AxialCodes::HELD_BY_GROUP);
        return;
    }
    // after_lateral without an axial stage to put and without a share (the rope share stays +0),
    // and finish_capacities of the values each fastener has of its own. The connector's design
    // value is +0 (lanes_finish_alike), its capacity's positive part +0.
    const double connector_rk = positive(base.connector_rk);
    for (int l = 0; l < N; ++l) {
        FastenerDesignResult& res = out[l]->result;
        finish_fastener_values(g, res, connector_rk, 0.0, res.fv_rk, res.fv_rd);
    }
}

FastenerDesign design_lanes_start(const GroupDesign& g) {
    FastenerDesign start(g.base());
    // The timber joint's values that every design of g writes alike, written once.
    lateral_lanes_start(g.lateral, start.result);
    // The codes a design of g on this route lists, whatever its angles: the group's before its
    // spacings, then (after the lateral stage) those of the axial stage.
    start.messages.append_leading(g.messages, g.routine_from);
    start.messages.append_from(g.messages, g.routine_from, g.messages.mark());
    if (lanes_finish_alike(g)) {
        // finish_capacities' steps of the values every design of g finishes alike, once.
        start.result.connector_rd = connector_design_value(g, start.result);
        group_values_in_kn(g, start.result);
    }
    return start;
}
