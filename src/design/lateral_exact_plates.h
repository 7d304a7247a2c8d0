// Lateral capacity per shear plane of joints with steel or aluminium plates after the
// steel-to-timber failure modes (EN 1995-1-1 eq. (8.9) to (8.13); DIN 1052:2008 the same modes
// with a partial factor per mode).
#pragma once

#include "design/design_result.h"
#include "design/embedment.h"
#include "design/fastener_record.h"
#include "design/lateral_joint.h"
#include "materials/design_standard.h"

// Plate class against the diameter: 0 thin (t <= 0.5 d), 1 intermediate, 2 thick (t >= d);
// aluminium plates (16) compare with cbrt(3) d. lambda (may be null) receives 0 .. 1, -1 for the
// types 45 and 46.
int plate_thickness_class(int type, int material, double d, double t, double* lambda);

// Side plates: one plate (single shear) or plates on both sides of a timber middle member.
// Reads rho_k_main, penetration and rope_share of the result. Return 0.
int lateral_capacity_steel_plates(FastenerCalcRecord record, FastenerDesignResult& result);
// Design-value twin: writes fv_rd, equation_rd, plate_class, my_rd, fu_k and fh2_d.
int lateral_capacity_steel_plates_design(FastenerCalcRecord record, FastenerDesignResult& result);

// The fastener as the side-plate modes take it (the connector's bolt for a toothed-plate
// connector; mm, N/mm²).
struct PlateCase {
    int type = 0;         // type used for yield moment and embedment
    double d = 0;         // diameter of the fastener (connector bolt for disc connectors)
    double d_nominal = 0; // d before a wood screw's effective diameter took its place
    double d_emb = 0;     // embedment diameter
    double fu = 0;
    double m = 0, m1 = 0;
    bool screw = false;
    int plate_class = 0;
    double lambda = 0;
};

// What the side-plate modes of a case take that does not read the force angle: the fastener, its
// yield moments (Nmm; characteristic, and design values after gamma_M,s: 0 where a partial factor
// is unusable) and the timber member's embedment form. The fasteners of a group take it once.
struct SidePlateForm {
    PlateCase c;
    double m = 0, m1 = 0;
    bool design_ok = false;
    double m_d = 0, m1_d = 0;
    EmbedmentMember timber; // the main member, its angle not set
    EmbedmentAngleForm embedment;
};
// The form of the record (its type, diameters, f_u,k, factors and main member) and of d_ef and
// rho_k_main of the result.
SidePlateForm side_plate_form(const FastenerCalcRecord& record, const FastenerDesignResult& result);
// The two routines above on the form of the same record and result, at the record's angle.
int lateral_capacity_steel_plates(const SidePlateForm& form, const FastenerCalcRecord& record,
                                  FastenerDesignResult& result);
int lateral_capacity_steel_plates_design(const SidePlateForm& form,
                                         const FastenerCalcRecord& record,
                                         FastenerDesignResult& result);

// Timber side member on a plate as the main member (single shear, thick-plate modes 16 to 18).
// joint: member 1 is the timber; d, type, predrilled, stainless, threaded, fitted, angle1, t1,
// rho1, material1, grade1, fu and method are read.
int lateral_capacity_plate_main_member(const LateralJoint& joint, FastenerDesignResult& result);
int lateral_capacity_plate_main_member_design(const LateralDesignFactors& factors,
                                              const LateralJoint& joint,
                                              FastenerDesignResult* result);

// What the modes of a timber side member on a main plate take that does not read the force
// angle: the fastener's diameters, its yield moments (Nmm; characteristic, and the design value
// after gamma_M,s: 0 where a partial factor is unusable), the modes' divisors and the timber
// member's embedment form. The fasteners of a group take it once.
struct MainPlateForm {
    DesignCode design_code;
    int type = 0;
    int predrilled = 0;
    double d = 0;     // the modes' diameter (d_ef of a wood screw with its thread in the plane)
    double d_emb = 0; // embedment diameter
    double t = 0;     // thickness of the timber member, mm
    double fu = 0;
    double m = 0;
    bool design_ok = false;
    double m_d = 0;
    // Characteristic modes: whether their gamma_M is usable, the divisor of the embedment,
    // mixed and yield mode (by kind 0, 1, 2), the factor that takes the divided value back to
    // the capacity (by kind) and the gamma_M the print names for the modes 16, 17 and 18.
    bool factor_ok = false;
    double divisor[3] = {1.0, 1.0, 1.0};
    double back[3] = {1.0, 1.0, 1.0};
    double printed[3] = {1.0, 1.0, 1.0};
    EmbedmentMember timber; // member 1, its angle not set and its user values in user
    KeptUserValues user;
    EmbedmentAngleForm embedment;
};
// The form of the joint (its angles are not read) with the design factors' gamma_M,s.
MainPlateForm main_plate_form(const LateralJoint& joint, const LateralDesignFactors& factors);
// Both routines above on the form of the record's joint, at the record's angle to the side
// member's grain (degrees), with k_mod of the side member of the result and its gamma_M of the
// record; the characteristic routine reads rope_share of the result.
void lateral_capacity_plate_main_member(const MainPlateForm& form, const FastenerCalcRecord& record,
                                        FastenerDesignResult& result);
