// Anchorage of nails, staples and screws; the penetration cases stand in penetration_depth.h.
//
// Units: d, lengths and thicknesses in mm, angles in degrees, rho in kg/m³.
#pragma once

#include "design/penetration_depth.h"
#include "materials/design_standard.h"

struct UserEmbedmentParams;
struct LateralJoint;

// Reduction factor of the capacity when the penetration or the side-member thickness falls short.
// Returns the penetration case (0 for types without anchorage rules, outputs untouched then).
// Outputs may be null: l_eff, planes, factor Z, required side thickness P, required point-side
// length l_req.
int fastener_anchorage_factor(const DesignCode& dc, int type, double fu, int mode, double d,
                              double l, double angle_deg, int predrilled, int stainless,
                              int no_clearance, int unused, double t1, double t2, double rho1,
                              double rho2, int material1, int material2, int grade1, int grade2,
                              const UserEmbedmentParams* user1, const UserEmbedmentParams* user2,
                              double* l_eff, int* planes, double* factor, double* p_req,
                              double* l_req);

// What the anchorage routine hands back; a type without anchorage rules leaves the values the
// caller set.
struct AnchorageOutcome {
    double l_eff = 0.0;  // anchored length, mm
    int planes = 0;      // shear planes that hold
    double factor = 1.0; // factor Z
    double p_req = 0.0;  // required side thickness, mm
    double l_req = 0.0;  // required point-side length, mm
};
// The same for the members of a joint record: its type, f_u, planes (as mode), d, l, axis angle,
// predrilling, stainless steel, fitted (no clearance), anchorage flag and both members.
int fastener_anchorage_factor(const LateralJoint& joint, AnchorageOutcome& out);

// Values of the capacity of a nail through a steel plate.
struct NailSteelPlateValues {
    double capacity = 0;  // N
    double my_rk = 0;     // Nmm
    double fu_k = 0;      // N/mm²
    double fh1_k = 0;     // N/mm²
    double fh2_k = 0;     // N/mm²
    double anchorage = 0; // factor Z
    int code = 0;         // CheckCode: 11 too long, 6 too short, else the embedment code
};

// Capacity per shear plane of a nail (type 0) through a steel plate (member 1) into timber:
// Z sqrt(2 M_y,Rk f_h,k d) with M_y,Rk = 0.3 f_u d^2.6 (EN 1995-1-1 eq. (8.14)) and the
// anchorage factor Z. Angles alpha1, alpha2 in radians. result may be null.
double nail_steel_plate_capacity(const DesignCode& dc, int mode, double d, double l, double fu,
                                 int predrilled, int unused, double t1, double t2, double rho1,
                                 double rho2, double alpha1, double alpha2, int material1,
                                 int material2, int grade1, int grade2,
                                 const UserEmbedmentParams* user1, const UserEmbedmentParams* user2,
                                 NailSteelPlateValues* result);
