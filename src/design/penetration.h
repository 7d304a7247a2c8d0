// Anchorage of nails, staples and screws; the penetration cases stand in penetration_depth.h.
//
// Units: d, lengths and thicknesses in mm, angles in degrees, rho in kg/m³.
#pragma once

#include "design/check_texts.h"
#include "design/lateral_joint.h"
#include "design/penetration_depth.h"
#include "materials/design_standard.h"

struct ConnectionInput;

// What the anchorage routine hands back; a type without anchorage rules leaves the values the
// caller set.
struct AnchorageOutcome {
    double l_eff = 0.0;  // anchored length, mm
    int planes = 0;      // shear planes that hold
    double factor = 1.0; // factor Z
    double p_req = 0.0;  // required side thickness, mm
    double l_req = 0.0;  // required point-side length, mm
};
// Reduction factor Z of the capacity when the penetration or the side-member thickness falls
// short, for the members of a joint record: its type, f_u, planes (as the shear mode), d, l,
// axis angle (degrees), predrilling, stainless steel, fitted (the no-clearance flag) and both
// members. Returns the penetration case; 0 for types without anchorage rules, out untouched then.
int fastener_anchorage_factor(const LateralJoint& joint, AnchorageOutcome& out);

// The values of a joint the anchorage reads, compared bit for bit: the anchorage reads neither
// the force angles (it takes both members at right angles), nor the method, the fitted or
// threaded flags or the anchorage flag of the joint (they change bolts only, which have no
// anchorage rules), and of the annex only whether there is one and its national-rules flag.
struct AnchorageKey {
    double d = 0, l = 0, axis_angle = 0, t1 = 0, t2 = 0, rho1 = 0, rho2 = 0, fu = 0;
    const void* ec5 = nullptr; // the sections of the design code
    const void* ec3 = nullptr;
    int type = 0, planes = 0, predrilled = 0, stainless = 0;
    int material1 = 0, material2 = 0, grade1 = 0, grade2 = 0;
    int national_rules = 0; // of the EC5 section, 0 without one
    int annex = 0;          // 1 with an EC5 section
};

// The anchorage of the last joint one design evaluated, with the check messages the evaluation
// listed (one slot: the joints of a design's stages share their key, and the last joints the
// thread evaluated stand behind it). A joint equal to a kept one in every value of its key and in
// the user embedment values its members take has the kept outcome.
struct AnchorageMemo {
    static constexpr int SLOTS = 1;
    struct Slot {
        bool known = false;
        AnchorageKey key;
        KeptUserValues user1, user2; // the user values the anchorage takes of the joint
        int pen_case = 0;
        AnchorageOutcome outcome;
        ListedMessages messages;
    };
    Slot slots[SLOTS];
    int next = 0; // the slot the next new joint takes
    // Only the members' own initial values: a design makes one for every fastener.
    AnchorageMemo() {}
};
// fastener_anchorage_factor through the memo: a joint the memo or the last joints the thread
// evaluated hold lists its messages again and takes the kept outcome (the anchorage of a
// fastener does not depend on the load combination, so the next combination's design finds it
// among the thread's); any other is evaluated and kept in both (unless its messages did not all
// fit the lists).
int fastener_anchorage_factor(const LateralJoint& joint, AnchorageOutcome& out,
                              AnchorageMemo& memo);
// The joint of the connection input as the anchorage checks take it: fastener type, f_u,k, d,
// length, predrilling, stainless steel, the threaded-rod flag as the no-clearance flag, axis
// angle 90°, one shear plane, side member t1 = side thickness and main member t2 = member width
// (cm in the input, mm here), with the given densities (kg/m³).
LateralJoint input_anchorage_joint(const DesignCode& dc, const ConnectionInput& in, double rho_side,
                                   double rho_main);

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
// anchorage factor Z. Takes of the joint: planes (the shear mode), d, l, f_u, predrilling, both
// members (force angles in radians) and the design code; the type is taken as a nail at right
// angles, of carbon steel. result may be null.
double nail_steel_plate_capacity(const LateralJoint& joint, NailSteelPlateValues* result);
