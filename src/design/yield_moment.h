// Yield moments of dowel-type fasteners and required member thicknesses.
//
// Units: d and thicknesses in mm, f_u,k in N/mm², rho_k in kg/m³, angles in radians, M_y,Rk in
// Nmm, capacities in N. The design code is the caller's.
#pragma once

#include "design/embedment.h"
#include "materials/design_standard.h"

struct EmbedmentMember;
struct LateralJoint;
struct PlateJoint;

// ---- yield moment formulas and tables ----
// d^2.6 for d > 0, else 0.
double diameter_pow26(double d);
// EN 1995-1-1 eq. (8.14)/(8.30), DIN 1052:2008: 0.3 f_u,k d^2.6.
double yield_moment_round(double fu, double d);
// 0.15 f_u,k d^2.6 (wood screws).
double yield_moment_half(double fu, double d);
// The two above from d^2.6 (d26, of diameter_pow26), for a caller that has formed it.
double yield_moment_round_of_pow(double fu, double d26);
double yield_moment_half_of_pow(double fu, double d26);
// 150 d³ (staples of the capacity routines).
double yield_moment_cubic(double d);
// Approved screw lines 11, 12, 13, 44, carbon steel: annex mode 90 d^2.6, DIN mode by table.
double yield_moment_spax(const DesignCode& dc, double d);
// The same lines of stainless steel: annex mode 60 d^2.6, DIN mode 0.
double yield_moment_spax_stainless(const DesignCode& dc, double d);
// Approved screw lines 14, 15, 43: carbon steel and stainless steel tables (both modes).
double yield_moment_assy(double d);
double yield_moment_assy_stainless(double d);
// Plate screws (type 46): 4270 for selector 2, else 3500 below d 4.1 and 5000 from there.
double yield_moment_simpson(double d, int selector);
// Effective diameter of a threaded rod (stress area) for its yield moment.
double threaded_rod_effective_diameter(double d);
// Value tables of the approved screw lines by diameter (axial values; 0 below the last row).
double screw_value_table_a(double d);
double screw_value_table_b(const DesignCode& dc, double d);
double screw_value_table_c(double d, int flag);
double screw_value_table_d(double d);
// Core-related table value of screws of nominal diameter 4 .. 14 mm; -1 for other diameters.
double screw_diameter_table_value(int column, double d);

// ---- required thicknesses ----
// Each takes the fastener and the members from a joint record (type, d, predrilling, stainless
// steel, fitted, threaded, f_u, both members with their force angles, design code).
//
// Single shear, member 1 (side member): 1.15 (2 sqrt(beta/(1+beta)) + 2) sqrt(M_y/(f_h,1 d));
// 0.1 for a metal side plate, max(24, 3 h) for connectors 25..28. h is a connector's embedment
// depth h_e in mm (EN 1995-1-1 eq. (8.62), (8.73)), not the steel thickness of its product line.
double required_thickness_side_member(const LateralJoint& joint, double h);
// The same formula without the rule for metal side plates.
double required_thickness_single_shear(const LateralJoint& joint, double h);
// Variant with f_h,2 in the root.
double required_thickness_side_member_alt(const LateralJoint& joint, double h);
// Middle member in double shear: 1.15 · 4/sqrt(1+beta) · sqrt(M_y/(f_h,2 d)); a nail that does
// not pass through (single shear by the penetration check with planes_mode, the joint's length
// l and its axis angle in degrees) 1.15 (2 sqrt(1/(1+beta)) + 2) sqrt(M_y/(f_h,2 d));
// connectors 25..28 max(24, 5 h) with their embedment depth h = h_e.
double required_thickness_middle_member(const LateralJoint& joint, int planes_mode, double h);
// required_thickness_side_member and required_thickness_middle_member (h = 0) of a joint whose
// embedment strengths f_h,1, f_h,2 (N/mm², as the thicknesses take them) and M_y,Rk (Nmm) the
// caller has formed: a fastener that is no connector, in a side member that is no metal plate,
// the middle member of one that is no nail.
double required_thickness_side_member_of(const LateralJoint& joint, double fh1, double fh2,
                                         double my);
double required_thickness_middle_member_of(double fh1, double fh2, double my, double d);
// Both thicknesses of the anchorage of a joint (h = 0): required_thickness_single_shear and
// required_thickness_middle_member(joint, planes_mode, 0), with the embedment strengths and the
// yield moments taken once. The middle member of a nail takes the shear planes
// (`penetration_planes`) that check_penetration_depth gave for this joint and planes_mode instead
// of classifying the penetration again; penetration_read tells where the middle member would
// have classified it, so that the caller lists that check's messages again.
struct AnchorageThicknesses {
    double single_shear = 0.0, middle = 0.0; // mm
    bool penetration_read = false;
    // What the thicknesses took, for a caller that needs the same values of the same joint: the
    // members' embedment strengths (embedment_strengths with the joint's type, d, predrilling and
    // members; where found_embedment) and, where found (found_moment), M_y,Rk of the middle member.
    bool found_embedment = false;
    EmbedmentPair embedment;
    bool found_moment = false;
    double my_middle = 0.0; // Nmm
};
AnchorageThicknesses required_thicknesses_for_anchorage(const LateralJoint& joint,
                                                       int penetration_planes);
// The same of the joint with both members loaded at right angles to the grain and the thread
// flag 1 (as the anchorage takes them), without a changed copy of the joint.
AnchorageThicknesses required_thicknesses_for_anchorage_across(const LateralJoint& joint,
                                                              int penetration_planes);
// Timber member next to a steel plate: 4.6 sqrt(M_y/(f_h,k d)), the fastener of the joint in
// the given timber member.
double required_thickness_next_to_steel(const LateralJoint& joint, const EmbedmentMember& timber);
// The same for the timber member of a plate joint.
double required_thickness_next_to_steel(const PlateJoint& joint);
// The yield moments of a plate joint's fastener that read no force angle, Nmm: that of the
// required thickness next to steel (round) and that of the simplified capacity next to steel
// plates (half). The fasteners of a group take them once.
struct SteelPlateMoments {
    double round = 0, half = 0;
};
SteelPlateMoments steel_plate_moments(const PlateJoint& joint);
// required_thickness_next_to_steel(joint) with the joint's moments.
double required_thickness_next_to_steel(const PlateJoint& joint, const SteelPlateMoments& moments);
// Plate joints: 3.2527 sqrt(M_y/(f_h,2 d)) (two planes), 3.9263 sqrt(...) (one plane); ring and
// disc connectors max(24, 5 h).
double required_thickness_plate_two_planes(int type, double my, double fh2, double d, double h);
double required_thickness_plate_one_plane(int type, double my, double fh2, double d, double h);
double connector_min_thickness_side(double x);   // max(24, 3 x)
double connector_min_thickness_middle(double x); // max(24, 5 x)

// Values of the simplified capacity next to steel plates.
struct SteelPlateSimplifiedValues {
    double fu_k = 0;
    double my_rk = 0;
    double thickness_factor = 0;
    double k90 = 0;
    double fh0_k = 0;
    double fh_alpha_k = 0;
    double t_req_side = 0; // the larger of the stored value and t_req
    double t_req_main = 0; // likewise
};

// Capacity per shear plane of the simplified method next to steel plates (N):
// min(1, t/t_req) sqrt(2 M_y f_h,alpha d), for the timber member of a plate joint: its type,
// planes, predrilling, d, t, stainless steel, fitted (no clearance), threaded, angle (radians),
// f_u, material, grade, density and design code (the plate's own values are not used).
double simplified_capacity_steel(const PlateJoint& joint, SteelPlateSimplifiedValues* values);
// The same with the joint's moments (steel_plate_moments; only the half one is read).
double simplified_capacity_steel(const PlateJoint& joint, const SteelPlateMoments& moments,
                                 SteelPlateSimplifiedValues* values);
