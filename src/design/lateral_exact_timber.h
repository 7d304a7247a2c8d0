// Lateral capacity per shear plane of timber-to-timber joints after the Johansen failure modes
// (EN 1995-1-1 eq. (8.6) single shear, eq. (8.7) double shear; DIN 1052:2008 the same modes
// with a partial factor per mode).
#pragma once

#include "design/check_texts.h"
#include "design/design_result.h"
#include "design/grain_angle.h"
#include "design/lateral_joint.h"
#include "materials/design_standard.h"

#include <type_traits>

struct AnchorageThicknesses;

// Characteristic capacity: writes fv_rk (per shear plane, with result.rope_share taken off the
// two embedment modes), gamma_m, equation_rk, thickness_factor, my_rk, fu_k, fh1_k, fh2_k, k90,
// fh0_k, k90_side, fh0_k_side, beta and message_code. Returns 0.
int lateral_capacity_timber_timber(const LateralJoint& joint, FastenerDesignResult& result);
// Design capacity from design values of embedment and yield moment: writes fv_rd, equation_rd,
// thickness_factor, my_rd, fu_k, fh1_d, fh2_d and beta. result may be null. Returns 0.
int lateral_capacity_timber_timber_design(const LateralDesignFactors& factors,
                                          const LateralJoint& joint, FastenerDesignResult* result);
// The two above in turn (characteristic first), through timber_joint below. Returns 0.
int lateral_capacity_timber_timber_both(const LateralDesignFactors& factors,
                                        const LateralJoint& joint, FastenerDesignResult& result);

// k90 and f_h,0,k of both members (1 the side member) as the result shows them.
struct JointParallelValues {
    double k90_2 = 0, fh0_2 = 0, k90_1 = 0, fh0_1 = 0;
};

// What the characteristic modes take from the joint and its choice of equations alone: their
// dimensions and how a mode is divided and multiplied back by the design code's partial factors.
struct TimberModeConstants {
    bool annex = false;
    bool accidental = false;
    bool designable = false;    // equations apply; d, t1, t2 and (where read) gamma usable
    bool gamma_by_mode = false; // gamma_m by the governing mode, else gamma_m below
    int method = 1;
    int shear = 0; // 1 single shear, 2 double shear, 0 no capacity
    double gamma = 0; // gamma_M of connections in the joint's design situation
    double t1 = 0, t2 = 0, d = 0; // the thicknesses and the diameter of the modes, mm
    double factor = 1;            // of staples in gypsum fibreboard, else 1
    double gamma_m = 0;
    double divisor[3] = {}; // of the three divisor kinds: what a mode is divided by
    double back[3] = {};    // of the three divisor kinds: what the governing mode is multiplied by
};

// What the design-value modes take from the factors, the joint and its yield moment alone.
struct TimberDesignConstants {
    bool factors_ok = false; // the three partial factors usable
    bool designable = false; // equations apply; d, t1 and t2 usable
    double my = 0;           // M_y,d, Nmm
    double d = 0;            // diameter of the modes, mm
    double factor = 1;
};

// Everything of a timber-to-timber joint that does not depend on the force angles: the yield
// moment, the choice of equations, the embedment strengths without their angles, and the
// constants of both routines. The fasteners of a group differ only in their angles: a group
// takes these once (and a single design through the same road, so that both give one result).
// joint.user1 and joint.user2 point where the caller's joint pointed: the caller keeps them.
struct TimberJoint {
    LateralJoint joint;
    LateralDesignFactors factors;
    EmbedmentAngleForm form; // the embedment strengths without the angles (dowel rule)
    bool reads_angles = true; // the embedment strengths read the angles
    double fh1 = 0, fh2 = 0;  // where they do not: the strengths, N/mm²
    int embedment_code = 0;
    double my = 0; // M_y,Rk, Nmm
    JointParallelValues parallel;
    double t2 = 0; // the main member thickness the equations take, mm
    TimberModeConstants modes;
    TimberDesignConstants design;
};
// Its records are made anew in place over the old ones (prepare_timber_joint): nothing may need
// ending.
static_assert(std::is_trivially_destructible_v<TimberJoint>);
// The joint's angle-free values with the design factors. Lists the messages of its choice of
// equations twice, as the characteristic and the design-value routine each list them.
TimberJoint timber_joint(const LateralDesignFactors& factors, const LateralJoint& joint);
// The same into into, which is new.
void prepare_timber_joint(const LateralDesignFactors& factors, const LateralJoint& joint,
                          TimberJoint& into);
// The same where the joint is the anchorage's joint (found: its required thicknesses, may be
// null) in type, d, f_u,k and stainless steel: a nail's M_y,Rk is the 0.3 f_u d^2.6 they found.
void prepare_timber_joint(const LateralDesignFactors& factors, const LateralJoint& joint,
                          const AnchorageThicknesses* found, TimberJoint& into);

// The characteristic Johansen modes of one fastener: each mode's value and how it is divided
// (0: embedment, 1: mixed, 2: yield modes), and the values divided by their divisors, which
// decide between them. Only the two embedment modes (the first two) carry the rope share.
struct JohansenModes {
    struct Mode {
        int code;
        double value;     // N
        int divisor_kind; // 0: embedment (1.3 / gamma), 1: mixed (1.2 / gamma/1.05), 2: yield
                          // (1.1 / gamma/1.15)
    };
    bool designable = false; // false: no capacity, no modes
    int count = 0;
    Mode modes[6];     // the first count are set
    double divided[6]; // each mode divided by its divisor
    double fh1 = 0, beta = 0;
};
// Both routines of the joint at the force angles alpha1 (side member) and alpha2 (main member),
// radians: writes what lateral_capacity_timber_timber and lateral_capacity_timber_timber_design
// write in turn, the characteristic modes with result.rope_share taken off, and returns those
// modes (for another share).
JohansenModes timber_joint_capacity(const TimberJoint& joint, double alpha1, double alpha2,
                                    FastenerDesignResult& result);
// The same at the grain angles a1 and a2 (their sines and cosines taken as they are) into a
// fastener's row, the fields of the same names.
JohansenModes timber_joint_capacity(const TimberJoint& joint, const GrainAngle& a1,
                                    const GrainAngle& a2, FastenerRowValues& row);
JohansenModes timber_joint_capacity(const TimberJoint& joint, const GrainAngle& a1,
                                    const GrainAngle& a2, FastenerDesignResult& result);
// The characteristic capacity of the same fastener with the rope share df taken off its embedment
// modes instead: writes gamma_m, equation_rk and fv_rk, the only values the share enters.
void timber_joint_share(const TimberJoint& joint, const JohansenModes& modes, double df,
                        FastenerDesignResult& result);
void timber_joint_share(const TimberJoint& joint, const JohansenModes& modes, double df,
                        FastenerRowValues& row);
