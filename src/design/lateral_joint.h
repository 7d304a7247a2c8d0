// The inputs shared by the lateral-capacity routines of one joint, as named fields so that no
// call can swap two members' values.
//
// Lengths in mm, densities in kg/m³, f_u in N/mm², force-to-grain angles in radians, the axis
// angle in degrees. Member 1 is the side member, member 2 the main member.
#pragma once

#include "design/embedment.h"
#include "materials/design_standard.h"

struct LateralJoint {
    int method = 1; // FastenerCalcMethod
    int planes = 1; // shear planes of the case
    int type = 0;   // FastenerType
    double d = 0;
    // Effective diameter of a wood screw with its thread in the shear plane (EN 1995-1-1 8.7.1):
    // the embedment, the failure modes and the yield moment take it in place of d; 0 for d.
    double d_ef = 0;
    double l = 0;
    double axis_angle = 90.0;
    int predrilled = 0;
    int stainless = 0;
    int fitted = 0;
    int threaded = 0;
    int anchorage_flag = 0; // handed on unchanged to the anchorage routine
    double angle1 = 0, angle2 = 0;
    double t1 = 0, t2 = 0;
    double rho1 = 0, rho2 = 0;
    int material1 = 0, material2 = 0;
    int grade1 = 0, grade2 = 0;
    double fu = 0;
    int accidental = 0; // accidental design situation: the connections' accidental gamma_M
    const UserEmbedmentParams* user1 = nullptr;
    const UserEmbedmentParams* user2 = nullptr;
    DesignCode design_code; // the code the joint is designed after
};

// User embedment values a joint points to, kept by value: a form outlives the record they
// belong to.
struct KeptUserValues {
    bool present = false;
    UserEmbedmentParams values;
    void keep(const UserEmbedmentParams* u) {
        present = u != nullptr;
        if (u) values = *u;
    }
};

// The side member (1) and the main member (2) of a joint as their embedment strengths take them.
inline EmbedmentMember joint_member1(const LateralJoint& j) {
    return {j.angle1, j.t1, j.rho1, j.material1, j.grade1, j.user1};
}
inline EmbedmentMember joint_member2(const LateralJoint& j) {
    return {j.angle2, j.t2, j.rho2, j.material2, j.grade2, j.user2};
}

// Partial factors and modification factors of the design-value routines.
struct LateralDesignFactors {
    double gamma1 = 0;  // gamma_M of the side member
    double gamma2 = 0;  // gamma_M of the main member
    double gamma_s = 0; // gamma_M of the fastener steel
    double kmod1 = 0;   // k_mod of the side member
    double kmod2 = 0;   // k_mod of the main member
};

// A finite value, else 0 (a capacity is never NaN or infinite).
inline double capacity_or_zero(double v) {
    return (v == v && v < 1e300 && v > -1e300) ? v : 0.0;
}
