// The design of a group's fasteners in one combination: the stages of a fastener design that do
// not depend on the force angles.
#include "design/group_design.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "design/applicability.h"
#include "design/approved_screws.h"
#include "design/axial_capacity.h"
#include "design/capacity_routine.h"
#include "design/check_texts.h"
#include "design/design_helpers.h"
#include "design/joint_kmod.h"
#include "design/lateral_joint.h"
#include "design/penetration.h"
#include "design/slip_modulus.h"
#include "design/withdrawal_params.h"
#include "materials/material_codes.h"
#include "materials/material_getters.h"
#include "materials/predicates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// v where it is above 0 and below infinity, else 0 (NaN and -0 too): two comparisons.
double positive(double v) {
    return v > 0.0 && v < std::numeric_limits<double>::infinity() ? v : 0.0;
}
bool metal(int family) {
    return family == STEEL_PLATE || family == ALUMINIUM_PLATE;
}

ApplicabilityCase applicability_case(const FastenerCalcRecord& r) {
    // Each member written once (no default first), in the order declared.
    return {.fastener_type = r.type,
            .catalogue_entry = r.catalogue_entry,
            .predrilled = r.predrilled,
            .spruce_fir_pine = r.spruce_fir_pine,
            .min_thickness_option = r.min_thickness_rule,
            .service_class_side = r.service_class_side,
            .service_class_main = r.service_class_main,
            .d = r.d,
            .head_diameter = r.head_diameter,
            .length = r.length,
            .shear_planes = r.shear_planes,
            .side_family = r.side_family,
            .side_grade = r.side_grade,
            .t1 = r.t1,
            .main_family = r.main_family,
            .main_grade = r.main_grade,
            .t2 = r.t2,
            .stainless = r.stainless,
            .washer_outer_d = r.washer_d,
            .fu_k = r.fu_k};
}

void modification_factors(const DesignCode& dc, const FastenerCalcRecord& r,
                          FastenerDesignResult& res) {
    if (r.kmod_auto || r.kmod < 1e-7) {
        double ks = 0, km = 0;
        if (!metal(r.main_family))
            material_kmod(dc, r.main_family, r.main_grade, r.service_class_main, r.duration_class,
                          &km, nullptr);
        if (!metal(r.side_family))
            material_kmod(dc, r.side_family, r.side_grade, r.service_class_side, r.duration_class,
                          &ks, nullptr);
        if (metal(r.main_family)) km = ks;
        if (metal(r.side_family)) ks = km;
        res.kmod_side = positive(ks);
        res.kmod_main = positive(km);
    } else {
        res.kmod_side = res.kmod_main = r.kmod;
    }
}

// Compression strength perpendicular to the grain under the head or washer (N/mm²). Each member's
// value is looked up only where it is returned.
double compression_strength(const DesignCode& dc, const FastenerCalcRecord& r) {
    const auto side = [&] {
        return metal(r.side_family) ? 0.0
                                    : compression_perp_strength(dc, r.side_family, r.side_grade,
                                                                r.service_class_side, 1) /
                                          1000.0;
    };
    const auto main = [&] {
        return compression_perp_strength(dc, r.main_family, r.main_grade, r.service_class_main, 1) /
               1000.0;
    };
    if (r.type == BOLT && r.shear_planes == 1) {
        if (metal(r.side_family)) return positive(main());
        if (metal(r.main_family)) return positive(side());
        return positive(std::min(side(), main()));
    }
    return metal(r.side_family) ? positive(main()) : positive(side());
}

// The anchorage of a nail, staple or screw as an axial stage takes it, with the densities of res,
// made in into.
void axial_anchorage(const DesignCode& dc, const FastenerCalcRecord& r,
                     const FastenerDesignResult& res, FilledOnDemand<StageAnchorage>& into) {
    // Made where the stage keeps it, each member of the joint written once (the others hold
    // their defaults); a threaded rod sits without clearance.
    StageAnchorage& a = into.make([&] {
        return StageAnchorage{.joint = LateralJoint{.planes = r.shear_planes,
                                                    .type = r.type,
                                                    .d = r.d,
                                                    .l = r.length,
                                                    .axis_angle = r.axis_angle,
                                                    .predrilled = r.predrilled,
                                                    .stainless = r.stainless,
                                                    .fitted = r.threaded_rod,
                                                    .t1 = r.t1,
                                                    .t2 = r.t2,
                                                    .rho1 = res.rho_k_side,
                                                    .rho2 = res.rho_k_main,
                                                    .material1 = r.side_family,
                                                    .material2 = r.main_family,
                                                    .grade1 = r.side_grade,
                                                    .grade2 = r.main_grade,
                                                    .fu = r.fu_k,
                                                    .user1 = &r.user_values,
                                                    .user2 = &r.user_values,
                                                    .design_code = dc},
                              .pen_case = 0,
                              .outcome = {},
                              .from = {},
                              .to = {},
                              .found = {}};
    });
    stage_anchorage_of_joint(a);
}

// What an axial stage takes of the record and the result besides the record's values: f_c,90,k
// under the head or washer (N/mm²; the lateral stage changes nothing it reads), the anchorage
// of nails, staples and screws and the anchorage length (mm, t2 for the other types), and the
// values it reads of the result (both densities and both k_mod).
struct AxialInputs {
    bool anchors = false;
    double t_anchor = 0;
    double rho_side = 0, rho_main = 0, kmod_side = 0, kmod_main = 0;

    // The first stage's, its anchorage made in anchorage (where it anchors; else left unmade).
    AxialInputs(const DesignCode& dc, const FastenerCalcRecord& r, const FastenerDesignResult& res,
                FilledOnDemand<StageAnchorage>& anchorage)
        : anchors(is_nail_staple_or_screw_type(r.type)), rho_side(res.rho_k_side),
          rho_main(res.rho_k_main), kmod_side(res.kmod_side), kmod_main(res.kmod_main) {
        if (anchors) axial_anchorage(dc, r, res, anchorage);
        t_anchor = anchors ? positive(anchorage.filled().outcome.l_eff) : r.t2;
    }
    // The inputs of the axial stage after the lateral stage, on the record r and the result res
    // as the stages before left them: the anchorage joint of first's anchorage with the length,
    // f_u,k and the densities the lateral stage leaves. Its anchorage is first's where the
    // lateral stage wrote neither the length nor f_u,k and the first stage kept the densities
    // (as_first), the lateral stage's where the length stands and that stage's anchorage joint
    // differs from first's only in what the lateral stage wrote (lateral_like: see
    // lateral_joint_like_first), else evaluated anew.
    AxialInputs(const FilledOnDemand<StageAnchorage>& first_made, const LateralPreparation& lateral,
                bool densities_kept, bool lateral_like, const FastenerCalcRecord& r,
                const FastenerDesignResult& res)
        : anchors(first_made.get() != nullptr), rho_side(res.rho_k_side), rho_main(res.rho_k_main),
          kmod_side(res.kmod_side), kmod_main(res.kmod_main) {
        if (!anchors) {
            t_anchor = r.t2;
            return;
        }
        const StageAnchorage& first = first_made.filled();
        if (!lateral.length_cut && !lateral.fu_written && densities_kept) {
            as_first = true;
            check_messages_list_again(first.from, first.to);
            t_anchor = positive(first.outcome.l_eff);
        } else if (!lateral.length_cut && lateral.anchored && lateral_like) {
            check_messages_list_again(lateral.anchorage.from, lateral.anchorage.to);
            t_anchor = positive(lateral.anchorage.outcome.l_eff);
        } else {
            LateralJoint changed = first.joint;
            changed.l = r.length;
            changed.fu = r.fu_k;
            changed.rho1 = rho_side;
            changed.rho2 = rho_main;
            t_anchor = positive(stage_anchorage(changed).outcome.l_eff);
        }
    }
    // Whether the anchorage is the first stage's (the stage after the lateral stage only).
    bool as_first = false;
};

// The axial stage on the record res as the lateral stage leaves them, without a message code
// of its own (0 where the stage sets none).
AxialResultFields axial_stage_after(const FastenerCalcRecord& r, double t_anchor, double f_c90,
                                    FastenerDesignResult& res) {
    res.message_code = 0;
    axial_capacity(r, t_anchor, f_c90, res);
    return AxialResultFields(res);
}

// Whether the lateral stage's anchorage joint (prepare_lateral) reads to the anchorage as the
// first axial stage's does (axial_anchorage) where the lateral stage leaves f_u,k and the first
// stage the densities as they were. The two differ besides in values the anchorage does not read
// (the force angles, the method, the accidental situation) only in the clearance flag (the
// first stage's takes a threaded rod's) and in the user values (the first stage's gives both
// members the record's, the lateral stage's only the side member's and only where they are
// valid); the anchorage reads user values only of a member of the user's own values.
bool lateral_joint_like_first(const FastenerCalcRecord& r) {
    return r.threaded_rod == 0 && r.side_family != USER_VALUES && r.main_family != USER_VALUES;
}

// The record changes the design makes before its first axial stage.
void adjust_record(FastenerCalcRecord& r) {
    if (r.type == SIMPSON_CNA || r.type == SIMPSON_CSA) {
        r.method = 1;
        r.fu_k = 600.0;
    }
    if (!is_wood_screw_type(r.type) && !is_product_screw_type(r.type)) r.axis_angle = 90.0;
}

// The members' densities as material_density gives them (0 where it gives none).
struct FetchedDensities {
    double side = 0.0, main = 0.0;
};

// Puts the members' densities (made positive) into res; returns them as fetched.
FetchedDensities member_densities(const DesignCode& dc, const FastenerCalcRecord& r,
                                  FastenerDesignResult& res) {
    FetchedDensities f;
    material_density(dc, r.side_family, r.side_grade, r.t1, &f.side, nullptr);
    material_density(dc, r.main_family, r.main_grade, r.t2, &f.main, nullptr);
    res.rho_k_side = positive(f.side);
    res.rho_k_main = positive(f.main);
    return f;
}
// The same from the densities the applicability check fetched for the record's members (its
// case takes the record's families, grades and thicknesses and no user values).
FetchedDensities member_densities(const CaseDensities& fetched, FastenerDesignResult& res) {
    FetchedDensities f;
    if (fetched.found1) f.side = fetched.rho1;
    if (fetched.found2) f.main = fetched.rho2;
    res.rho_k_side = positive(f.side);
    res.rho_k_main = positive(f.main);
    return f;
}

// The slip modulus with the densities member_densities fetched for the same members.
double slip_modulus(const DesignCode& dc, const FastenerCalcRecord& r, const FetchedDensities& f) {
    return positive(slip_modulus_kser_of_densities(dc, r.type, r.predrilled, r.d, r.side_family,
                                                   f.side, r.main_family, f.main));
}

// The values of the result between the spacings and the first axial stage: slip modulus,
// partial factors 1 and the modification factors.
void first_stage_values(const DesignCode& dc, const FastenerCalcRecord& r,
                        const FetchedDensities& densities, FastenerDesignResult& res) {
    res.k_ser = slip_modulus(dc, r, densities);
    res.gamma_m = 1.0;
    res.gamma_m_connector = 1.0;
    modification_factors(dc, r, res);
}

// Whether the record asks for the rope effect and its fastener and members permit it.
bool rope_effect_possible(const DesignCode& dc, const FastenerCalcRecord& r) {
    return r.rope_effect == 1 && rope_effect_permitted(dc, r.type, r.resin_coated, r.predrilled,
                                                       r.fitted_bolt, r.side_family, r.main_family);
}

} // namespace

void GroupDesign::prepare(FastenerDesignResult& res) {
    const DesignCode& dc = record.design_code;
    user_screw_values_43(&record);
    user_screw_values_44(&record);
    const ApplicabilityCase applicable = applicability_case(record);
    CaseDensities densities;
    case_densities(dc, applicable, densities);
    applicability = check_fastener_applicability(dc, applicable, densities);
    if (applicability != 0) return;

    // The routines below (anchorage, penetration, choice of equations) list into the group's
    // lists.
    const CheckMessageCollector collect(messages);
    adjust_record(record);
    // adjust_record leaves the members as the applicability check took them.
    const FetchedDensities fetched = member_densities(densities, res);
    rho_spacing_side = res.rho_k_side;
    rho_spacing_main = res.rho_k_main;
    first_stage_values(dc, record, fetched, res);
    // First axial stage: F_ax,Rk on the record before the lateral stage.
    f_c90 = compression_strength(dc, record);
    // Made only for a fastener that anchors. The base is new: no stage has set a message code
    // yet, and the first stage leaves its own (or none) as the stage after the lateral stage
    // does (which starts from none).
    FilledOnDemand<StageAnchorage> first_anchorage;
    const AxialInputs first(dc, record, res, first_anchorage);
    axial_capacity(record, first.t_anchor, f_c90, res,
                   MemberDensities{res.rho_k_side, res.rho_k_main});
    // The stage writes back the densities it read (the annex rules: those handed to it, which
    // are the result's) unless the rules may lower one.
    const bool densities_kept = !axial_stage_may_change_densities(record);
    res.rope_share = 0.0;
    rope_possible = rope_effect_possible(dc, record);
    kmod = joint_kmod(res.kmod_side, res.kmod_main);

    const bool lateral_like = lateral_joint_like_first(record);
    prepare_lateral(record, res, densities_kept && lateral_like ? first_anchorage.get() : nullptr,
                    lateral);
    routine_from = messages.mark();
    if (lateral.refusal != 0) return;

    // The axial stage after the lateral stage, the same for every fastener: the lateral stage
    // changes the record, not the values the stage reads of the result (nor any value the stage
    // writes).
    const AxialInputs second(first_anchorage, lateral, densities_kept, lateral_like, record, res);
    if ((second.as_first || !second.anchors) && !lateral.length_cut && !lateral.fu_written &&
        !lateral.axial_values_written && densities_kept) {
        // Every value it reads as the first stage read them (the annex rules fetch the densities
        // the base took of the applicability check's members, the same routine on the same
        // members without user values): the first stage's outcome, which the base holds.
        axial = AxialResultFields(res);
        axial_as_base = axial.message_code == 0;
    } else {
        FastenerDesignResult after(res);
        axial = axial_stage_after(record, second.t_anchor, f_c90, after);
    }
    if (!rope_possible) return;
    rope_k = rope_effect_cap_factor(record);
    if (rope_k == 0.0) return;
    // The share's own axial stage on the values the stage before left: where that stage kept the
    // densities (it writes no k_mod), it reads what the stage before read.
    if (densities_kept) {
        rope_axial_as_axial = true;
        return;
    }
    FastenerDesignResult after(res);
    axial.put(after);
    rope_axial = axial_stage_after(record, second.t_anchor, f_c90, after);
}

GroupDesign::GroupDesign(const FastenerCase& c, Spacings s)
    // The base value-initialised (made as T()): every byte zero, its padding too.
    : spacings(s == Spacings::DESIGNED), record(c), base_result() {
    prepare(base_result);
    // (The capacity routine's route works on a whole result, from the base itself.)
    if (applicability != 0 || lateral.refusal != 0 ||
        lateral.route != LateralPreparation::Route::ROUTINE)
        row_start = FastenerRowValues(base_result);
}

DesignModificationFactors design_modification_factors(const FastenerCalcRecord& record) {
    FastenerDesignResult res;
    modification_factors(record.design_code, record, res);
    DesignModificationFactors k;
    k.side = res.kmod_side;
    k.main = res.kmod_main;
    k.used = joint_kmod(res.kmod_side, res.kmod_main);
    return k;
}

void axial_capacity_standalone(FastenerCalcRecord r, FastenerDesignResult& res,
                               CheckMessageLists& messages) {
    const DesignCode& dc = r.design_code;
    design_result_clear(res);
    messages.clear();
    const CheckMessageCollector collect(messages);
    member_densities(dc, r, res);
    res.gamma_m = res.gamma_m_connector = 1.0;
    modification_factors(dc, r, res);
    FilledOnDemand<StageAnchorage> anchorage;
    const AxialInputs first(dc, r, res, anchorage);
    axial_capacity(r, first.t_anchor, compression_strength(dc, r), res,
                   MemberDensities{res.rho_k_side, res.rho_k_main});
    if (r.kn_flag) {
        res.fax_rk /= 1000.0;
        res.fax_rd /= 1000.0;
    }
}
