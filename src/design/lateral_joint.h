// The inputs shared by the lateral-capacity routines of one joint, as named fields so that no
// call can swap two members' values.
//
// Lengths in mm, densities in kg/m³, f_u in N/mm², force-to-grain angles in radians, the axis
// angle in degrees. Member 1 is the side member, member 2 the main member.
#pragma once

#include "design/embedment.h"
#include "materials/design_standard.h"

#include <bit>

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

// Equal bit for bit (NaN equals the same NaN; 0 and -0 differ).
inline bool same_bits(double a, double b) {
    return std::bit_cast<unsigned long long>(a) == std::bit_cast<unsigned long long>(b);
}

// User embedment values a joint points to, kept by value: a memo outlives the record they
// belong to.
struct KeptUserValues {
    bool present = false;
    UserEmbedmentParams values;
    void keep(const UserEmbedmentParams* u) {
        present = u != nullptr;
        if (u) values = *u;
    }
    // Both absent, or both present with the same values bit for bit.
    bool same(const UserEmbedmentParams* u) const {
        // A new field of the values must be compared here: the memos hold a joint by it.
        // (4 bytes of padding after valid.)
        static_assert(sizeof(UserEmbedmentParams) == 4 * sizeof(double) + sizeof(int) + 4);
        if (!u || !present) return !u && !present;
        return values.valid == u->valid && same_bits(values.factor, u->factor) &&
               same_bits(values.exp_d, u->exp_d) && same_bits(values.exp_t, u->exp_t) &&
               same_bits(values.exp_rho, u->exp_rho);
    }
};

// Equal in every field but the force angles and the user values, the doubles bit for bit.
inline bool same_joint_but_angles_and_users(const LateralJoint& a, const LateralJoint& b) {
    // A new field of the joint must be compared here (or said to be left out): the memos of the
    // timber joints hold a joint by this comparison.
    // (12 bytes of padding: after type, after anchorage_flag and after accidental.)
    static_assert(sizeof(LateralJoint) == 11 * sizeof(double) + 13 * sizeof(int) +
                                              2 * sizeof(void*) + sizeof(DesignCode) + 12);
    // The design code by its two sections (the national-rules flag is compared by the memos
    // on their own, since it may change where the section lies).
    static_assert(sizeof(DesignCode) == 2 * sizeof(void*));
    return same_bits(a.d_ef, b.d_ef) && a.method == b.method && a.planes == b.planes &&
           a.type == b.type && a.predrilled == b.predrilled && a.stainless == b.stainless &&
           a.fitted == b.fitted && a.threaded == b.threaded &&
           a.anchorage_flag == b.anchorage_flag && a.material1 == b.material1 &&
           a.material2 == b.material2 && a.grade1 == b.grade1 && a.grade2 == b.grade2 &&
           same_bits(a.d, b.d) && same_bits(a.l, b.l) && same_bits(a.axis_angle, b.axis_angle) &&
           same_bits(a.t1, b.t1) && same_bits(a.t2, b.t2) && same_bits(a.rho1, b.rho1) &&
           same_bits(a.rho2, b.rho2) && same_bits(a.fu, b.fu) && a.accidental == b.accidental &&
           a.design_code.ec5 == b.design_code.ec5 && a.design_code.ec3 == b.design_code.ec3;
}
inline bool same_angles(const LateralJoint& a, const LateralJoint& b) {
    return same_bits(a.angle1, b.angle1) && same_bits(a.angle2, b.angle2);
}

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
