// Simplified lateral capacities per shear plane: one closed formula A k sqrt(2 M_y,Rk f_h,k d)
// instead of the single failure modes (DIN 1052:2008 12.2.2 and the same rules under an annex),
// for nails, staples, screws and dowels in timber and panels, and next to steel or aluminium
// plates.
//
// Each returns the capacity in N (0 when the case has no capacity; never NaN or infinite) and
// writes its intermediate values into result when one is given.
#pragma once

#include "design/check_texts.h"
#include "design/design_result.h"
#include "design/lateral_joint.h"
#include "design/yield_moment.h"
#include "materials/design_standard.h"

// Timber and panels. joint.planes, d, l, fu, predrilled, stainless, anchorage_flag, the member
// values and the user values are read as each operation needs them.
double lateral_capacity_nail_fermacell(const LateralJoint& joint, FastenerDesignResult* result);
double lateral_capacity_staple_fermacell(const LateralJoint& joint, FastenerDesignResult* result);
double lateral_capacity_nail_panel(const LateralJoint& joint, FastenerDesignResult* result);
double lateral_capacity_staple_simplified(const LateralJoint& joint, FastenerDesignResult* result);
double lateral_capacity_nail_simplified(const LateralJoint& joint, FastenerDesignResult* result);
// Dowels, bolts and threaded rods (joint.fitted: embedment with d, else d + 1 mm).
double lateral_capacity_dowel_simplified(const LateralJoint& joint, FastenerDesignResult& result);
// What that routine takes that does not read the force angles: the embedment forms (the single
// shear's required main-member thickness with d and no predrilling, the required thicknesses of
// the side member and of a middle member with d as a dowel's, the capacity's with d or d + 1 mm;
// N/mm²), M_y,k of d and of the fastener (Nmm), and k90 and f_h,0,k of both members. The
// fasteners of a group take it once.
struct DowelSimplifiedForm {
    EmbedmentAngleForm t2_embedment, thickness_embedment, embedment;
    double m0 = 0, my = 0;
    double k90 = 0, fh0 = 0, k90_side = 0, fh0_side = 0;
};
DowelSimplifiedForm dowel_simplified_form(const LateralJoint& joint);
// The routine on the form of the same joint, at the joint's angles.
double lateral_capacity_dowel_simplified(const DowelSimplifiedForm& form, const LateralJoint& joint,
                                         FastenerDesignResult& result);
double lateral_capacity_screw_simplified(const LateralJoint& joint, FastenerDesignResult* result);
// What the wood screw's routine takes that does not read the force angles: the embedment form
// (valid under the dowel rule), M_y,k (Nmm), the anchorage factor A and the codes its evaluation
// listed. The fasteners of a group take it once.
struct ScrewSimplifiedForm {
    EmbedmentAngleForm embedment;
    double my = 0, a = 0;
    CheckMessageLists anchorage_codes;
};
ScrewSimplifiedForm screw_simplified_form(const LateralJoint& joint);
// The routine on the form of the same joint, at the joint's angles.
double lateral_capacity_screw_simplified(const ScrewSimplifiedForm& form, const LateralJoint& joint,
                                         FastenerDesignResult* result);
// Approved screw lines 11 to 15, 43, 44 (joint.type); joint.axis_angle goes to the anchorage.
double lateral_capacity_approved_screw_simplified(const LateralJoint& joint,
                                                  FastenerDesignResult* result);
// Its angle-free values, in the wood screw's form (M_y,k of the approved screw, A with f_u 400).
ScrewSimplifiedForm approved_screw_simplified_form(const LateralJoint& joint);
// The routine on the form of the same joint, at the joint's angles.
double lateral_capacity_approved_screw_simplified(const ScrewSimplifiedForm& form,
                                                  const LateralJoint& joint,
                                                  FastenerDesignResult* result);
// 800 unless material is gypsum board (5): 950 for 1 <= x <= 1.25, 680 for 1.25 < x <= 1.6, else 0.
double panel_fastener_value(double x, int material);

// Plates. The timber member is described by t, angle (radians), material, grade and rho.
struct PlateJoint {
    int type = 0;
    int planes = 1;
    double d = 0;
    double d_class = 0; // diameter of the plate class
    double l = 0;
    double axis_angle = 90.0;
    double t = 0; // timber thickness
    int predrilled = 0;
    int stainless = 0;
    int fitted = 0;
    int threaded = 0;
    double t_p = 0; // plate thickness
    double angle = 0;
    double fu = 0;
    int plate_material = 12; // 12 steel, 16 aluminium
    int plate_grade = 0;
    int material = 0;
    int grade = 0;
    double rho = 0;
    const UserEmbedmentParams* user = nullptr;
    // Effective diameter of a wood screw with its thread in the shear plane (EN 1995-1-1 8.7.1);
    // 0 for d. The plate class keeps d_class.
    double d_ef = 0;
    DesignCode design_code; // the code the joint is designed after
};

// Dowels, bolts, threaded rods and connector bolts next to a thick plate:
// sqrt(2) A sqrt(2 M f_h,alpha d).
double lateral_capacity_thick_plate_simplified(const PlateJoint& joint,
                                               FastenerDesignResult* result);
// The same fasteners with any plate: thin, thick or interpolated.
double lateral_capacity_dowel_plate_simplified(const PlateJoint& joint,
                                               FastenerDesignResult* result);
// What that capacity takes that does not read the force angle: the yield moments of the thin
// plate form and of the required thickness next to steel, and that of the thick plate form (a
// wood screw's thread not taken; where the thick form is used). The fasteners of a group take it
// once.
struct DowelPlateSimplifiedForm {
    SteelPlateMoments steel;
    double thick_my = 0; // Nmm
};
DowelPlateSimplifiedForm dowel_plate_simplified_form(const PlateJoint& joint);
// lateral_capacity_dowel_plate_simplified on the form of the same joint but for its angle.
double lateral_capacity_dowel_plate_simplified(const DowelPlateSimplifiedForm& form,
                                               const PlateJoint& joint,
                                               FastenerDesignResult* result);
// Nails, staples, screws and special nails with a plate: (1 + 0.4 lambda) A sqrt(2 M f_h d).
double lateral_capacity_nail_plate_simplified(const PlateJoint& joint,
                                              FastenerDesignResult* result);
