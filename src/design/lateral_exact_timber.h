// Lateral capacity per shear plane of timber-to-timber joints after the Johansen failure modes
// (EN 1995-1-1 eq. (8.6) single shear, eq. (8.7) double shear; DIN 1052:2008 the same modes
// with a partial factor per mode).
#pragma once

#include "design/check_texts.h"
#include "design/design_result.h"
#include "design/lateral_joint.h"
#include "materials/design_standard.h"

// Characteristic capacity: writes fv_rk (per shear plane, without the rope share), gamma_m,
// equation_rk, thickness_factor, my_rk, fu_k, fh1_k, fh2_k, beta and message_code. Returns 0.
int lateral_capacity_timber_timber(const LateralJoint& joint, FastenerDesignResult& result);
// Design capacity from design values of embedment and yield moment: writes fv_rd, equation_rd,
// thickness_factor, my_rd, fu_k, fh1_d, fh2_d and beta. result may be null. Returns 0.
int lateral_capacity_timber_timber_design(const LateralDesignFactors& factors,
                                          const LateralJoint& joint, FastenerDesignResult* result);
// The two above in turn (characteristic first), with the embedment strengths and the yield
// moment of the joint evaluated once. Returns 0.
int lateral_capacity_timber_timber_both(const LateralDesignFactors& factors,
                                        const LateralJoint& joint, FastenerDesignResult& result);

// k90 and f_h,0,k of both members (1 the side member) as the result shows them.
struct JointParallelValues {
    double k90_2 = 0, fh0_2 = 0, k90_1 = 0, fh0_1 = 0;
};

// The characteristic Johansen modes of a joint and what decides between them, as the routine
// found them for the rope share it was given. Only the two embedment modes take a share off;
// their inputs are kept so that another share can be taken off them alone.
struct TimberCharacteristicModes {
    struct Mode {
        int code;
        double value;     // N, with the rope share taken off where the mode has none
        int divisor_kind; // 0: embedment (1.3 / gamma), 1: mixed (1.2 / gamma/1.05), 2: yield
                          // (1.1 / gamma/1.15)
    };
    bool designable = false; // false: no capacity, no modes
    int shear = 0;           // 1 single shear, 2 double shear
    int count = 0;
    Mode modes[6];     // the first count are set
    double divided[6]; // each mode divided by its divisor, the values compared
    double fh1 = 0, beta = 0, t1 = 0, t2 = 0, d = 0; // what the embedment modes take
    int method = 1;
    bool annex = false;
    bool accidental = false; // accidental design situation
    double gamma = 0;        // gamma_M of connections in the joint's design situation
    double factor = 1; // of staples in gypsum fibreboard, else 1
};

// What the characteristic modes of a joint take from the joint and its choice of equations
// alone, not from the embedment strengths or the rope share: the same for every fastener of a
// group.
struct TimberModeConstants {
    bool annex = false;
    bool accidental = false;
    bool designable = false;    // equations apply; d, t1, t2 and (where read) gamma usable
    bool gamma_by_mode = false; // gamma_m by the governing mode, else gamma_m below
    int method = 1;
    int shear = 0;
    double gamma = 0; // gamma_M of connections in the joint's design situation
    double t1 = 0, t2 = 0, d = 0;
    double factor = 1;
    double gamma_m = 0;
    double divisor[3] = {}; // of the three divisor kinds: what a mode is divided by
    double back[3] = {};    // of the three divisor kinds: what the governing mode is multiplied by
};

// What the design-value routine takes from its factors, the joint, its yield moment and its
// choice of equations alone, not from the embedment strengths: the same for every fastener of a
// group.
struct TimberDesignConstants {
    bool known = false;
    LateralDesignFactors factors; // the factors they were found with
    bool factors_ok = false;      // the three partial factors usable
    bool designable = false;      // equations apply; d, t1 and t2 usable
    double my = 0;                // M_y,d, Nmm
    double d = 0;                 // diameter of the modes, mm
    double factor = 1;
};

// The embedment strengths, the yield moment and the choice of equations of the last joint the
// routine below evaluated, with the messages that choice listed. Lives for one design or for the
// fasteners of one group in one combination (the annex does not change meanwhile).
struct TimberJointMemo {
    bool known = false;
    LateralJoint joint;          // without its user values (null)
    KeptUserValues user1, user2; // the joint's user values
    double fh1 = 0, fh2 = 0;     // N/mm²
    int embedment_code = 0;
    double my = 0; // Nmm
    JointParallelValues parallel;
    // Whether the embedment strengths read the angles, and their form without the angles.
    bool reads_angles = true;
    EmbedmentAngleForm form;
    int shear = 0; // 1 single shear, 2 double shear, 0 none
    double t2 = 0; // the main member thickness the equations take, mm
    ListedMessages messages;
    // What the design-value routine wrote with these strengths and the factors (it does not read
    // the rope share).
    bool design_known = false;
    LateralDesignFactors factors;
    int equation_rd = 0;
    double thickness_factor = 0, my_rd = 0, fu_k = 0, fh1_d = 0, fh2_d = 0, beta = 0, fv_rd = 0;
    // The characteristic modes of the last call through this memo that kept them.
    TimberCharacteristicModes modes;
    // The constants of the characteristic modes of the joint held (set by every call of
    // lateral_capacity_timber_timber_both through this memo).
    TimberModeConstants constants;
    // The constants of the design-value routine for the joint held (set by every call of
    // lateral_capacity_timber_timber_both through this memo that ran the routine).
    TimberDesignConstants design_constants;
};
// The routine above through the memo: a joint equal to the kept one in every field but the force
// angles (another rope share, other design factors, another fastener of the group) takes the
// kept yield moment and choice and lists the messages again; the kept embedment strengths too
// where the angles are the same or the embedment does not read them. keep_modes: the memo keeps
// the characteristic modes too (for lateral_capacity_timber_timber_share). one_joint: the caller
// hands this memo no other joint than the one of this call, but for the angles (the dowels and
// bolts of one group through the group's memo), so the memo holds the joint exactly where it
// knows one and the joint is not compared with it.
int lateral_capacity_timber_timber_both(const LateralDesignFactors& factors,
                                        const LateralJoint& joint, FastenerDesignResult& result,
                                        TimberJointMemo* memo, bool keep_modes = false,
                                        bool one_joint = false);

// Whether the memo holds the joint (all fields but the angles, the user values by value).
bool timber_joint_memo_holds(const TimberJointMemo& memo, const LateralJoint& joint);
// Whether a memo that knows a joint takes its embedment strengths at other angles without the
// joint's user values: by its form, or they do not read the angles.
inline bool timber_joint_memo_by_angles(const TimberJointMemo& memo) {
    return memo.form.valid || !memo.reads_angles;
}
// The routine above through a memo that knows the joint of the call but the force angles
// (alpha1 of the side member, alpha2 of the main member, radians) and takes its strengths by
// them (timber_joint_memo_by_angles): the caller hands this memo no other joint but for the
// angles (one_joint above), and the memo's joint stands in for the caller's. Writes what
// lateral_capacity_timber_timber_both with that joint and memo writes, bit for bit.
int lateral_capacity_timber_timber_held(const LateralDesignFactors& factors, double alpha1,
                                        double alpha2, FastenerDesignResult& result,
                                        TimberJointMemo& memo);

// What the routine above writes that depends on the rope share (gamma_m, equation_rk, fv_rk),
// for the joint of its last call through memo (which kept the modes) with result.rope_share = df
// instead of the share that call had: the same modes with df taken off the embedment modes. Every
// other field that call wrote does not read the share.
void lateral_capacity_timber_timber_share(const TimberJointMemo& memo, double df,
                                          FastenerDesignResult& result);
