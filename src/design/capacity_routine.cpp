// Dispatch of the lateral-capacity routines.
#include "design/capacity_routine.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "design/check_texts.h"
#include "design/connectors.h"
#include "design/fastener_yield.h"
#include "design/lateral_exact_plates.h"
#include "design/lateral_exact_timber.h"
#include "design/lateral_simplified.h"
#include "design/partial_factors.h"
#include "design/penetration.h"
#include "materials/alu_grades.h"
#include "materials/catalogue_access.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "materials/steel_grades.h"
#include "util/program_state.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;

bool metal(int family) {
    return family == STEEL_PLATE || family == ALUMINIUM_PLATE;
}
bool special_nail(int type) {
    return is_classed_special_nail_type(type) || type == SIMPSON_CNA || type == SIMPSON_CSA;
}
bool dowel_type_branch(int type) {
    return is_nail_staple_or_screw_type(type);
}

double bolt_grade_fu(const FastenerCalcRecord& r) {
    return r.bolt_steel_grade >= 0 ? steel_grade_record(r.bolt_steel_grade).f_u : r.fu_k;
}

// A force-to-grain angle of the record (degrees) as the joint takes it (radians).
double joint_angle(double degrees) {
    return degrees * PI / 180;
}

LateralJoint joint_of(const FastenerCalcRecord& r, const FastenerDesignResult& res, double a,
                      double b) {
    LateralJoint j;
    j.method = r.method;
    j.planes = r.shear_planes;
    j.type = r.type;
    j.d = r.d;
    j.l = r.length;
    j.axis_angle = r.axis_angle;
    j.predrilled = r.predrilled;
    j.stainless = r.stainless;
    j.fitted = r.fitted_bolt;
    j.threaded = r.threaded_rod;
    j.angle1 = joint_angle(r.angle_side);
    j.angle2 = joint_angle(r.angle_main);
    j.t1 = a;
    j.t2 = b;
    j.rho1 = res.rho_k_side;
    j.rho2 = res.rho_k_main;
    j.material1 = r.side_family;
    j.material2 = r.main_family;
    j.grade1 = r.side_grade;
    j.grade2 = r.main_grade;
    j.fu = r.fu_k;
    j.accidental = r.accidental;
    j.user1 = r.user_values.valid ? &r.user_values : nullptr;
    j.design_code = r.design_code;
    return j;
}

// The joint of the lateral capacity: with the effective diameter of the result (wood screws
// with the thread in the shear plane).
LateralJoint lateral_joint_of(const FastenerCalcRecord& r, const FastenerDesignResult& res,
                              double a, double b) {
    LateralJoint j = joint_of(r, res, a, b);
    j.d_ef = res.d_ef;
    return j;
}

LateralDesignFactors factors_of(const FastenerCalcRecord& r, const FastenerDesignResult& res) {
    return {r.gamma_m_side, r.gamma_m_main, gamma_m_fastener_bending(r.gamma_m_steel, r.accidental),
            res.kmod_side, res.kmod_main};
}

// Plate joint with the plate on the side (t_p) and the timber main member (t).
PlateJoint side_plate_joint(const FastenerCalcRecord& r, const FastenerDesignResult& res,
                            double t_p, double t, double fu) {
    PlateJoint p;
    p.type = r.type;
    p.planes = r.shear_planes;
    p.d = r.d;
    p.d_class = r.d;
    p.l = r.length;
    p.axis_angle = r.axis_angle;
    p.t = t;
    p.predrilled = r.predrilled;
    p.stainless = r.stainless;
    p.fitted = r.fitted_bolt;
    p.threaded = r.threaded_rod;
    p.t_p = t_p;
    p.angle = r.angle_main * PI / 180;
    p.fu = fu;
    p.plate_material = r.side_family;
    p.plate_grade = r.side_grade;
    p.material = r.main_family;
    p.grade = r.main_grade;
    p.rho = res.rho_k_main;
    p.d_ef = res.d_ef;
    p.design_code = r.design_code;
    return p;
}

// Plate as the main member, timber side member of thickness t.
PlateJoint main_plate_joint(const FastenerCalcRecord& r, const FastenerDesignResult& res, double t,
                            double fu) {
    PlateJoint p;
    p.type = r.type;
    p.planes = r.shear_planes;
    p.d = r.d;
    p.d_class = r.d;
    p.l = r.length;
    p.axis_angle = r.axis_angle;
    p.t = t;
    p.predrilled = r.predrilled;
    p.stainless = r.stainless;
    p.fitted = r.fitted_bolt;
    p.threaded = r.threaded_rod;
    p.t_p = r.t2;
    p.angle = r.angle_side * PI / 180;
    p.fu = fu;
    p.plate_material = r.main_family;
    p.plate_grade = r.main_grade;
    p.material = r.side_family;
    p.grade = r.side_grade;
    p.rho = res.rho_k_side;
    p.user = r.user_values.valid ? &r.user_values : nullptr;
    p.d_ef = res.d_ef;
    p.design_code = r.design_code;
    return p;
}

// The simplified method's factor 1.1 (steel fasteners in bending decide), 1.0 in an accidental
// situation (DIN 1052:2008 Table 1; the German annex: gamma_M = 1.0 accidental).
void simplified_gamma(const FastenerCalcRecord& r, FastenerDesignResult& res) {
    res.gamma_m = res.equation_rk == EQUATION_ALU_BEARING ? res.alu_gamma_m
                  : r.accidental                          ? 1.0
                                                          : 1.1;
}

// Nails in timber, simplified method: Z sqrt(2 M_y,k f_h,1,k d). Where the main member embeds
// less than the side member (beta < 1) the form of DIN 1052:2008 eq. (200) with
// sqrt(2 beta / (1 + beta)) is lower and is taken.
double nail_in_timber_simplified(const FastenerCalcRecord& r, FastenerDesignResult& res, double a,
                                 double b) {
    NailSteelPlateValues v;
    const double cap = nail_steel_plate_capacity(joint_of(r, res, a, b), &v);
    res.my_rk = v.my_rk;
    res.fu_k = v.fu_k;
    res.fh1_k = v.fh1_k;
    res.fh2_k = v.fh2_k;
    res.thickness_factor = v.anchorage;
    res.message_code = v.code;
    double k = 1.0;
    if (v.fh1_k > 0 && v.fh2_k >= 0 && v.fh2_k < v.fh1_k) {
        const double beta = v.fh2_k / v.fh1_k;
        k = std::sqrt(2 * beta / (1 + beta));
    }
    const double c = capacity_or_zero(cap * k);
    res.fv_rk = c;
    return c;
}

} // namespace

void aluminium_bearing_check(const FastenerCalcRecord& r, int plate_grade, double t,
                             FastenerDesignResult& res) {
    res.alu_gamma_m = nad_record().ec9.gamma_m2;
    res.alu_fu = alu_grade_tensile_strength(plate_grade);
    const bool fitted = r.type == DOWEL || (r.type == BOLT && r.fitted_bolt && !r.threaded_rod);
    const double d0 = fitted ? r.d : r.d + 1.0;
    if (!(d0 > 0)) return;
    const double e1 = 1.2 * d0, e2 = 1.2 * d0, p1 = 2.2 * d0, p2 = 2.4 * d0;
    res.alu_k1 = std::min({2.8 * e2 / d0 - 1.7, 1.4 * p2 / d0 - 1.7, 2.5});
    res.alu_alpha_b = std::min(e1 / (3 * d0), p1 / (3 * d0) - 0.25);
    res.alu_fb_rk = capacity_or_zero(r.d * res.alu_alpha_b * res.alu_k1 * res.alu_fu * t);
    res.alu_fb_rd = partial_factor_usable(res.alu_gamma_m) ? res.alu_fb_rk / res.alu_gamma_m : 0.0;
    if (res.alu_fb_rk < res.fv_rk) {
        res.fv_rk = res.alu_fb_rk;
        res.equation_rk = EQUATION_ALU_BEARING;
        res.gamma_m = res.alu_gamma_m;
    }
    if (res.alu_fb_rd < res.fv_rd) {
        res.fv_rd = res.alu_fb_rd;
        res.equation_rd = EQUATION_ALU_BEARING;
    }
}

namespace {

// The joint of a nail, staple or screw as its anchorage takes it: through both members whole.
LateralJoint anchorage_joint_of(const FastenerCalcRecord& r, const FastenerDesignResult& res) {
    LateralJoint j = joint_of(r, res, r.t1, r.t2);
    j.fitted = 0;
    j.threaded = 0;
    return j;
}

// Anchorage of a nail, staple or screw in the members (through the memo when there is one); its
// penetration and required thicknesses go into the result. Returns what the anchorage routine
// returned: 0 when no shear plane is anchored.
int dowel_anchorage(const LateralJoint& anchorage_joint, FastenerDesignResult& res,
                    AnchorageMemo* memo, AnchorageOutcome& anchorage) {
    const int anchored = memo ? fastener_anchorage_factor(anchorage_joint, anchorage, *memo)
                              : fastener_anchorage_factor(anchorage_joint, anchorage);
    res.penetration = anchorage.l_eff;
    res.anchorage_case = anchorage.planes;
    design_result_raise_t_req(res.t_req_side, anchorage.p_req);
    design_result_raise_t_req(res.t_req_main, anchorage.l_req);
    return anchored;
}

// The check code that refuses a fastener which is not anchored well enough, else 0.
int anchorage_refusal(const FastenerCalcRecord& r, const AnchorageOutcome& anchorage,
                      int anchored) {
    const double pen = anchorage.l_eff, reduction = anchorage.factor;
    const int anchorage_case = anchorage.planes;
    if (r.shear_planes == 1 && anchorage_case == 0 && pen < 4 * r.d) return CHECK_PEN_BELOW_4D;
    if (r.shear_planes == 2) {
        if (anchorage_case == 1)
            return pen < 4 * r.d ? CHECK_PEN_BELOW_4D : CHECK_TOO_SHORT_FOR_DOUBLE_SHEAR;
        if (anchorage_case < 1) return CHECK_TOO_SHORT_FOR_DOUBLE_SHEAR;
    }
    if (anchored == 0) return CHECK_FASTENER_TOO_SHORT;
    // A reduction factor of 0 leaves nothing of the capacity: the point-side penetration is
    // below the minimum of 4 d, or the fastener does not hold at all.
    if (!(reduction > 0)) return pen < 4 * r.d ? CHECK_PEN_BELOW_4D : CHECK_FASTENER_TOO_SHORT;
    return 0;
}

// sin of the axis angle (degrees). Nails and staples always sit at 90 degrees, and most screws
// too: that value is taken once (the angle is read through a volatile, so that the compiler
// cannot put its own arithmetic in place of the library's).
double axis_angle_sin(double deg) {
    static const double right = [] {
        volatile double right_deg = 90.0;
        return std::sin(right_deg * PI / 180);
    }();
    return deg == 90.0 ? right : std::sin(deg * PI / 180);
}

// Thicknesses a (side) and b (main) the fastener acts in, from its penetration pen (mm); the
// fastener's length and effective length in the record shrink to what lies in the members.
void dowel_member_thicknesses(FastenerCalcRecord& r, double pen, double& a, double& b) {
    a = r.t1;
    b = r.t2;
    r.second_diameter = r.d;
    r.head_diameter = std::max(r.head_diameter, r.d);
    const double s = axis_angle_sin(r.axis_angle);
    if (r.shear_planes == 1) {
        b = std::min(r.t2, pen);
        if (special_nail(r.type) && b > r.length)
            b = r.length;
        else if (s > 0 && r.length * s > r.t1 + b)
            r.length = (r.t1 + b) / s;
    } else if (r.shear_planes == 2) {
        if (special_nail(r.type) && r.t2 > r.length)
            b = r.length;
        else if (s > 0 && pen < r.t1 / s) {
            r.length = r.length - (r.t1 / s - pen);
            a = pen;
        }
    }
    r.l_ef = std::min(r.l_ef, r.length);
}

thread_local bool g_share_by_timber_modes = true;

TimberJointMemo& thread_scratch_timber_memo() {
    thread_local TimberJointMemo memo;
    return memo;
}

// Exact method and design values: by the members (timber, a metal main member, metal sides).
// Returns whether the capacity is the timber joint routine's through memo (and nothing after it).
// j is the joint of the record and the result in the thicknesses a and b (the routine may change
// it).
bool dowel_capacity_exact(const FastenerCalcRecord& r, FastenerDesignResult& res, double a,
                          LateralJoint& j, TimberJointMemo* memo, bool keep_modes) {
    const bool side_metal = metal(r.side_family), main_metal = metal(r.main_family);
    const LateralDesignFactors f = factors_of(r, res);
    if (r.type == STAPLE) {
        j.predrilled = 0;
        j.threaded = 0;
        lateral_capacity_timber_timber(j, res);
        res.fv_rk *= 2;
        lateral_capacity_timber_timber_design(f, j, &res);
        res.fv_rd *= 2;
    } else if (main_metal) {
        j.fu = bolt_grade_fu(r);
        lateral_capacity_plate_main_member(j, res);
        lateral_capacity_plate_main_member_design(f, j, &res);
        if (r.main_family == ALUMINIUM_PLATE) aluminium_bearing_check(r, r.main_grade, r.t2, res);
    } else if (!side_metal) {
        lateral_capacity_timber_timber_both(f, j, res, memo, keep_modes);
        return memo != nullptr;
    } else {
        lateral_capacity_steel_plates(r, res);
        lateral_capacity_steel_plates_design(r, res);
        if (r.side_family == ALUMINIUM_PLATE) aluminium_bearing_check(r, r.side_grade, a, res);
    }
    return false;
}

// Simplified method: by the side member and the fastener family.
void dowel_capacity_simplified(const FastenerCalcRecord& r, FastenerDesignResult& res, double a,
                               double b) {
    const bool side_metal = metal(r.side_family), main_metal = metal(r.main_family);
    LateralJoint j = joint_of(r, res, a, b);
    if (r.side_family == FERMACELL) {
        res.fv_rk = r.type == STAPLE ? lateral_capacity_staple_fermacell(j, &res)
                                     : lateral_capacity_nail_fermacell(j, &res);
    } else if (side_metal) {
        res.fv_rk =
            lateral_capacity_nail_plate_simplified(side_plate_joint(r, res, a, b, r.fu_k), &res);
        if (r.side_family == ALUMINIUM_PLATE) aluminium_bearing_check(r, r.side_grade, a, res);
    } else if (main_metal) {
        res.fv_rk = lateral_capacity_thick_plate_simplified(
            main_plate_joint(r, res, a, bolt_grade_fu(r)), &res);
        if (r.main_family == ALUMINIUM_PLATE) aluminium_bearing_check(r, r.main_grade, r.t2, res);
    } else if (r.type == STAPLE) {
        res.fv_rk = lateral_capacity_staple_simplified(j, &res);
    } else if (is_wood_screw_type(r.type)) {
        res.fv_rk = lateral_capacity_screw_simplified(lateral_joint_of(r, res, a, b), &res);
    } else if (is_product_screw_type(r.type)) {
        res.fv_rk = lateral_capacity_approved_screw_simplified(j, &res);
    } else if (is_panel_material(r.side_family) != is_panel_material(r.main_family)) {
        res.fv_rk = lateral_capacity_nail_panel(j, &res);
    } else {
        nail_in_timber_simplified(r, res, a, b);
    }
    res.fv_rk = capacity_or_zero(res.fv_rk);
    simplified_gamma(r, res);
}

// Nails, staples and screws: anchorage, the thicknesses they act in, then the capacity.
int dowel_type(FastenerCalcRecord& r, FastenerDesignResult& res, LateralMemo* memo) {
    if (r.type == STAPLE) r.fu_k = std::max(r.fu_k, 800.0);
    if (!(r.d > 0) || !(r.length > 0)) return 0;

    AnchorageOutcome anchorage;
    const LateralJoint anchorage_joint = anchorage_joint_of(r, res);
    const int anchored =
        dowel_anchorage(anchorage_joint, res, memo ? memo->anchorage : nullptr, anchorage);
    if (const int refused = anchorage_refusal(r, anchorage, anchored)) return refused;

    // A wood screw whose smooth shank does not reach 4 d into the member with its point has its
    // thread in a shear plane: found on the screw as it is, before its length is cut to the
    // members below.
    {
        const double d_ef = record_lateral_diameter(r);
        res.d_ef = d_ef < r.d ? d_ef : 0.0;
    }
    double a = 0, b = 0;
    dowel_member_thicknesses(r, anchorage.l_eff, a, b);
    if (r.method == METHOD_EXACT || r.method == METHOD_DESIGN_VALUES) {
        // The joint of the anchorage with what the thicknesses changed (the anchorage routine
        // and the thicknesses change neither the result's densities nor the record's other
        // values): joint_of(r, res, a, b) without its conversions again.
        LateralJoint j = anchorage_joint;
        j.l = r.length;
        j.t1 = a;
        j.t2 = b;
        j.fitted = r.fitted_bolt;
        j.threaded = r.threaded_rod;
        j.d_ef = res.d_ef;
        // Without a memo of the design's, one of this thread's, emptied first, through which the
        // timber routine finds the joints the thread kept (the same fastener in the last load
        // combination); it keeps no modes, and the pass with a share does not read it.
        TimberJointMemo* timber = memo ? memo->timber : nullptr;
        const bool own = timber != nullptr;
        if (!own) {
            timber = &thread_scratch_timber_memo();
            timber->known = false;
        }
        if (dowel_capacity_exact(r, res, a, j, timber, own) && own)
            memo->share_by_timber_modes = g_share_by_timber_modes;
    } else
        dowel_capacity_simplified(r, res, a, b);
    return 0;
}

void connector(const DesignCode& dc, FastenerCalcRecord& r, FastenerDesignResult& res,
               TimberJointMemo* memo) {
    const double d_c = r.d;
    const double d_b = r.connector_bolt_d;
    const double a1 = r.angle_side * PI / 180, a2 = r.angle_main * PI / 180;
    const bool side_metal = metal(r.side_family);
    if (r.type == RING_A1) {
        const double h_e = connector_value(RING_A1, r.catalogue_entry, "he");
        const double k90 = 1.3 + 0.001 * d_c;
        auto k = [&](double a) {
            return 1.0 / (k90 * std::sin(a) * std::sin(a) + std::cos(a) * std::cos(a));
        };
        const double angle = (k(a2) <= k(a1) ? r.angle_main : r.angle_side);
        res.connector_rk = connector_capacity_ring(d_c, h_e, angle, r.t1, r.t2,
                                                   std::min(res.rho_k_side, res.rho_k_main), &res);
        res.gamma_m_connector = r.gamma_m_side;
    } else if (r.type == DISC_B1) {
        const double h_e = connector_value(DISC_B1, r.catalogue_entry, "he");
        res.connector_rk = connector_capacity_shear_plate(dc, d_c, h_e, r.angle_main, r.t1, r.t2,
                                                          res.rho_k_main, side_metal, &res);
        res.gamma_m_connector = r.gamma_m_side;
    } else {
        const double h_e = connector_value(r.type, r.catalogue_entry, "he");
        const double fu = bolt_grade_fu(r);
        if (side_metal) {
            if (r.method == METHOD_EXACT || r.method == METHOD_DESIGN_VALUES) {
                r.second_diameter = r.d;
                lateral_capacity_steel_plates(r, res);
                lateral_capacity_steel_plates_design(r, res);
            } else {
                PlateJoint p = side_plate_joint(r, res, r.t1, r.t2, fu);
                p.type = BOLT;
                p.d = d_b;
                p.d_class = r.d;
                res.fv_rk = lateral_capacity_dowel_plate_simplified(p, &res);
                simplified_gamma(r, res);
            }
            if (r.side_family == ALUMINIUM_PLATE)
                aluminium_bearing_check(r, r.side_grade, r.t1, res);
        } else {
            LateralJoint j = joint_of(r, res, r.t1, r.t2);
            j.type = BOLT;
            j.d = d_b;
            j.fu = fu;
            if (r.method == METHOD_EXACT || r.method == METHOD_DESIGN_VALUES) {
                lateral_capacity_timber_timber_both(factors_of(r, res), j, res, memo);
            } else {
                lateral_capacity_dowel_simplified(j, res);
                simplified_gamma(r, res);
            }
        }
        const double d_conn = fastener_catalogue_diameter(r.type, r.catalogue_entry);
        res.connector_rk =
            side_metal ? connector_capacity_toothed_steel(dc, r.type, d_conn, d_b, h_e, r.t2,
                                                          res.rho_k_main, &res)
                       : connector_capacity_toothed(dc, r.type, d_conn, d_b, h_e, r.t1, r.t2,
                                                    std::min(res.rho_k_side, res.rho_k_main), &res);
        res.gamma_m_connector = std::max(r.gamma_m_side, r.gamma_m_main);
    }
    res.anchorage_case = r.shear_planes == 2 ? 2 : 1;
}

// Returns whether the pass ended in the timber joint routine (two timber members, exact or
// design-value method).
bool dowel_or_bolt(FastenerCalcRecord& r, FastenerDesignResult& res, TimberJointMemo* memo,
                   bool one_joint, const GroupDowelValues* group) {
    bool timber = false;
    r.second_diameter = r.d;
    // A group's record gives the group's f_u,k (a function of the record but the angles and the
    // count; without a grade the record's own, which this line wrote the same value into).
    assert(!group || same_bits(group->fu_k, bolt_grade_fu(r)));
    r.fu_k = group ? group->fu_k : bolt_grade_fu(r);
    const bool exact = r.method == METHOD_EXACT || r.method == METHOD_DESIGN_VALUES;
    if (metal(r.side_family)) {
        if (exact) {
            lateral_capacity_steel_plates(r, res);
            lateral_capacity_steel_plates_design(r, res);
        } else {
            res.fv_rk = lateral_capacity_dowel_plate_simplified(
                side_plate_joint(r, res, r.t1, r.t2, r.fu_k), &res);
            simplified_gamma(r, res);
        }
        if (r.side_family == ALUMINIUM_PLATE) aluminium_bearing_check(r, r.side_grade, r.t1, res);
    } else if (metal(r.main_family)) {
        LateralJoint j = joint_of(r, res, r.t1, r.t2);
        if (exact) {
            lateral_capacity_plate_main_member(j, res);
            lateral_capacity_plate_main_member_design(factors_of(r, res), j, &res);
        } else {
            res.fv_rk = lateral_capacity_thick_plate_simplified(
                main_plate_joint(r, res, r.t1, r.fu_k), &res);
            simplified_gamma(r, res);
        }
        if (r.main_family == ALUMINIUM_PLATE) aluminium_bearing_check(r, r.main_grade, r.t2, res);
    } else if (exact && one_joint && memo && memo->known && timber_joint_memo_by_angles(*memo)) {
        // The memo knows the group's joint (every call through it leaves it holding its joint but
        // the angles, or not knowing one), which is this one but the angles: only those are new.
        assert(timber_joint_memo_holds(*memo, joint_of(r, res, r.t1, r.t2)));
        // gamma_M,s of the group's record where given (the same function of the same fields).
        const LateralDesignFactors f =
            group ? LateralDesignFactors{r.gamma_m_side, r.gamma_m_main, group->gamma_s,
                                         res.kmod_side, res.kmod_main}
                  : factors_of(r, res);
        assert(same_bits(f.gamma_s, factors_of(r, res).gamma_s));
        lateral_capacity_timber_timber_held(f, joint_angle(r.angle_side),
                                            joint_angle(r.angle_main), res, *memo);
        timber = true;
    } else {
        LateralJoint j = joint_of(r, res, r.t1, r.t2);
        if (exact) {
            lateral_capacity_timber_timber_both(factors_of(r, res), j, res, memo, false,
                                                one_joint);
            timber = true;
        } else {
            j.fitted = r.type == BOLT ? r.fitted_bolt : 1;
            lateral_capacity_dowel_simplified(j, res);
            simplified_gamma(r, res);
        }
    }
    res.anchorage_case = r.shear_planes == 2 ? 2 : 1;
    return timber;
}

} // namespace

double record_lateral_diameter(const FastenerCalcRecord& r) {
    // The screw passes the side member (and in two shear planes the middle member) before the
    // member with its point; along its axis.
    const double s = axis_angle_sin(r.axis_angle);
    const double before_point = (r.shear_planes == 2 ? r.t1 + r.t2 : r.t1) / (s > 0 ? s : 1.0);
    return wood_screw_effective_diameter(r.design_code, r.type, r.d, r.d_free, r.length, r.l_ef,
                                         before_point);
}

int lateral_capacity_dispatch(FastenerCalcRecord& r, FastenerDesignResult& res) {
    return lateral_capacity_dispatch(r, res, nullptr);
}

int lateral_capacity_group_dispatch(FastenerCalcRecord& r, FastenerDesignResult& res,
                                    LateralMemo& memo) {
    // The dispatch's way for a group's dowel or bolt between two timber members by the exact or
    // design-value method whose memo knows the group's joint (dowel_or_bolt's held branch),
    // without the frames of the dispatch and of dowel_or_bolt: the same writes in the same order.
    TimberJointMemo* timber = memo.timber;
    if ((r.type == DOWEL || r.type == BOLT) && memo.one_timber_joint && memo.group_dowel &&
        !metal(r.side_family) && !metal(r.main_family) &&
        (r.method == METHOD_EXACT || r.method == METHOD_DESIGN_VALUES) && timber &&
        timber->known && timber_joint_memo_by_angles(*timber)) {
        assert(!dowel_type_branch(r.type) && !is_connector_type(r.type));
        memo.share_by_timber_modes = false;
        r.second_diameter = r.d;
        assert(same_bits(memo.group_dowel->fu_k, bolt_grade_fu(r)));
        r.fu_k = memo.group_dowel->fu_k;
        assert(timber_joint_memo_holds(*timber, joint_of(r, res, r.t1, r.t2)));
        const LateralDesignFactors f{r.gamma_m_side, r.gamma_m_main, memo.group_dowel->gamma_s,
                                     res.kmod_side, res.kmod_main};
        assert(same_bits(f.gamma_s, factors_of(r, res).gamma_s));
        lateral_capacity_timber_timber_held(f, joint_angle(r.angle_side),
                                            joint_angle(r.angle_main), res, *timber);
        res.anchorage_case = r.shear_planes == 2 ? 2 : 1;
        memo.timber_dowel_or_bolt = true;
        return 0;
    }
    return lateral_capacity_dispatch(r, res, &memo);
}

GroupDowelValues group_dowel_values(const FastenerCalcRecord& r) {
    return {bolt_grade_fu(r), gamma_m_fastener_bending(r.gamma_m_steel, r.accidental)};
}

void lateral_share_by_timber_modes(bool on) {
    g_share_by_timber_modes = on;
}

int lateral_capacity_dispatch(FastenerCalcRecord& r, FastenerDesignResult& res, LateralMemo* memo) {
    const DesignCode& dc = r.design_code;
    if (memo) memo->share_by_timber_modes = memo->timber_dowel_or_bolt = false;
    if (dowel_type_branch(r.type)) return dowel_type(r, res, memo);
    if (is_connector_type(r.type)) {
        connector(dc, r, res, memo ? memo->timber : nullptr);
        return 0;
    }
    if (r.type == DOWEL || r.type == BOLT) {
        const bool timber =
            memo ? dowel_or_bolt(r, res, memo->timber, memo->one_timber_joint,
                                 memo->one_timber_joint ? memo->group_dowel : nullptr)
                 : dowel_or_bolt(r, res, nullptr, false, nullptr);
        if (memo) memo->timber_dowel_or_bolt = timber;
    }
    return 0;
}
