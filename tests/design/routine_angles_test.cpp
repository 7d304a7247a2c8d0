// The groups on the capacity routine's road whose routine reads no force angle: the premise
// (the single designs at two angles agree bit for bit) and the group's design of each fastener
// against its single design, with cases beside them that do read the angle.
#include "design/design_case.h"
#include "design/group_design.h"
#include "materials/catalogues.h"
#include "materials/design_standard.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "util/program_state.h"

#include "../materials/design_code.h"
#include "support/design_records.h"
#include "support/reset_all.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using test_support::same_design;
using test_support::softwood_fastener;

class RoutineAngles : public DesignCodeTest {
protected:
    void SetUp() override {
        test_support::reset_all_state();
        // The connectors' h_e and diameters come from the catalogues (the shipped connector
        // catalogues hold no rows yet: the test records, one of each).
        load_fastener_catalogues(TRN74_FIXTURES "/materials/one_record_each");
    }
};

struct RoutineCase {
    const char* name;
    FastenerCalcRecord (*make)();
    bool angle_free;
};

// Nail 4 x 60 through a steel side plate 2 into softwood 80 (exact method): nail rule.
FastenerCalcRecord plate_nail() {
    FastenerCalcRecord r = softwood_fastener(NAIL, 4);
    r.side_family = STEEL_PLATE;
    r.side_grade = 0;
    r.t1 = 2;
    r.t2 = 80;
    r.length = 60;
    r.head_diameter = 8;
    r.fu_k = 600;
    r.rope_effect = 1;
    return r;
}
// The same nail, predrilled, from a softwood side member 60 into a steel plate 20 as the main
// member.
FastenerCalcRecord nail_into_main_plate() {
    FastenerCalcRecord r = plate_nail();
    r.side_family = SOFTWOOD;
    r.side_grade = 5;
    r.main_family = STEEL_PLATE;
    r.main_grade = 0;
    r.t1 = 60;
    r.t2 = 20;
    r.length = 80;
    r.predrilled = 1;
    r.rope_effect = 0;
    return r;
}
// The plate nail by the simplified method.
FastenerCalcRecord simplified_plate_nail() {
    FastenerCalcRecord r = plate_nail();
    r.method = METHOD_SIMPLIFIED;
    return r;
}
// Staple 1.53 x 60, crown at 45°, side member 24, main member 60, simplified method.
FastenerCalcRecord staple() {
    FastenerCalcRecord r = softwood_fastener(STAPLE, 1.53);
    r.method = METHOD_SIMPLIFIED;
    r.length = 60;
    r.t1 = 24;
    r.t2 = 60;
    r.head_diameter = 11;
    r.fu_k = 800;
    r.staple_angle_side = r.staple_angle_main = 45;
    return r;
}
// The staple through OSB 15 and gypsum fibre board 15 into softwood.
FastenerCalcRecord staple_through_osb() {
    FastenerCalcRecord r = staple();
    r.side_family = OSB;
    r.side_grade = 0;
    r.t1 = 15;
    return r;
}
FastenerCalcRecord nail_through_fermacell() {
    FastenerCalcRecord r = softwood_fastener(NAIL, 2.5);
    r.method = METHOD_SIMPLIFIED;
    r.side_family = FERMACELL;
    r.side_grade = 0;
    r.t1 = 15;
    r.t2 = 60;
    r.length = 55;
    r.head_diameter = 6;
    r.fu_k = 600;
    return r;
}
// Wood screw 5 x 100 (nail rule in both codes), thread 60, simplified method.
FastenerCalcRecord small_screw() {
    FastenerCalcRecord r = softwood_fastener(SCREW_1A, 5);
    r.method = METHOD_SIMPLIFIED;
    r.d_free = 3.2;
    r.length = 100;
    r.l_ef = 60;
    r.head_diameter = 10;
    r.t1 = 40;
    r.t2 = 80;
    r.fu_k = 400;
    return r;
}
// Wood screw 12 x 240 (dowel rule in both codes), thread 100, the smooth shank 80 into the main
// member.
FastenerCalcRecord large_screw() {
    FastenerCalcRecord r = small_screw();
    r.d = 12;
    r.d_free = 7.8;
    r.length = 240;
    r.l_ef = 100;
    r.head_diameter = 20;
    r.t1 = 60;
    r.t2 = 200;
    return r;
}
// Dowel 12 between steel side plates 8, middle member 100, exact method: dowel rule.
FastenerCalcRecord plate_dowel() {
    FastenerCalcRecord r = softwood_fastener(DOWEL, 12);
    r.shear_planes = 2;
    r.side_family = STEEL_PLATE;
    r.side_grade = 0;
    r.t1 = 8;
    r.t2 = 100;
    r.length = 116;
    r.fu_k = 360;
    return r;
}
// Bolt M12 by the simplified method between softwood 60 and 100.
FastenerCalcRecord simplified_bolt() {
    FastenerCalcRecord r = softwood_fastener(BOLT, 12);
    r.method = METHOD_SIMPLIFIED;
    r.t1 = 60;
    r.t2 = 100;
    r.length = 160;
    r.fu_k = 400;
    return r;
}
// The simplified nail from softwood into a thick steel main plate: the plate form's k90 takes the
// angle.
FastenerCalcRecord simplified_nail_into_main_plate() {
    FastenerCalcRecord r = nail_into_main_plate();
    r.method = METHOD_SIMPLIFIED;
    return r;
}
// Bolt M12 through a steel side plate 10 into softwood 100, single shear, exact method.
FastenerCalcRecord plate_bolt() {
    FastenerCalcRecord r = simplified_bolt();
    r.method = METHOD_EXACT;
    r.side_family = STEEL_PLATE;
    r.side_grade = 0;
    r.t1 = 10;
    r.length = 110;
    return r;
}

// Ring connector A1 65 (first catalogue entry) with a bolt M12 between softwood 40 and 60,
// exact method: k_alpha.
FastenerCalcRecord ring_connector() {
    FastenerCalcRecord r = softwood_fastener(RING_A1, 65);
    r.connector_bolt_d = 12;
    r.t1 = 40;
    r.t2 = 60;
    r.length = 140;
    r.fu_k = 400;
    return r;
}
// Toothed-plate connector C1 (first catalogue entry) with a bolt M12 between softwood 40 and 60
// by the simplified method, and with a steel side plate 10 by the exact method: the bolt's
// embedment.
FastenerCalcRecord toothed_connector() {
    FastenerCalcRecord r = ring_connector();
    r.type = DISC_C1;
    r.method = METHOD_SIMPLIFIED;
    return r;
}
FastenerCalcRecord toothed_connector_on_plate() {
    FastenerCalcRecord r = ring_connector();
    r.type = DISC_C1;
    r.side_family = STEEL_PLATE;
    r.side_grade = 0;
    r.t1 = 10;
    r.length = 80;
    return r;
}
// The plate dowel and the plate bolt by the simplified method: the plate 8 interpolates between
// the thin and the thick plate forms (d / 2 < t_p < d), the plate 10 too.
FastenerCalcRecord simplified_plate_dowel() {
    FastenerCalcRecord r = plate_dowel();
    r.method = METHOD_SIMPLIFIED;
    return r;
}
FastenerCalcRecord simplified_plate_bolt() {
    FastenerCalcRecord r = plate_bolt();
    r.method = METHOD_SIMPLIFIED;
    return r;
}
// The simplified plate dowel next to a thin plate 5 and a thick plate 14.
FastenerCalcRecord simplified_thin_plate_dowel() {
    FastenerCalcRecord r = simplified_plate_dowel();
    r.t1 = 5;
    r.length = 110;
    return r;
}
FastenerCalcRecord simplified_thick_plate_dowel() {
    FastenerCalcRecord r = simplified_plate_dowel();
    r.t1 = 14;
    r.length = 128;
    return r;
}
// Shear-plate connector B1 (first catalogue entry) with a bolt M12, exact method: between softwood
// 40 and 60, and through a steel side plate 10 (k4 under the annex); k_alpha of the main member.
FastenerCalcRecord shear_plate() {
    FastenerCalcRecord r = ring_connector();
    r.type = DISC_B1;
    return r;
}
FastenerCalcRecord shear_plate_on_plate() {
    FastenerCalcRecord r = toothed_connector_on_plate();
    r.type = DISC_B1;
    return r;
}
// Dowel 12 x 216 through softwood side members 100 and a slotted-in steel plate 16 as the main
// member, exact method: the timber's embedment goes by the angle (dowel rule).
FastenerCalcRecord dowel_through_main_plate() {
    FastenerCalcRecord r = softwood_fastener(DOWEL, 12);
    r.shear_planes = 2;
    r.main_family = STEEL_PLATE;
    r.main_grade = 0;
    r.t1 = 100;
    r.t2 = 16;
    r.length = 216;
    r.fu_k = 360;
    return r;
}
// Bolt M12 from softwood 60 into a steel main plate 12, single shear, design-value method (the
// hole d + 1, the rope share).
FastenerCalcRecord bolt_into_main_plate() {
    FastenerCalcRecord r = plate_bolt();
    r.method = METHOD_DESIGN_VALUES;
    r.side_family = SOFTWOOD;
    r.side_grade = 5;
    r.main_family = STEEL_PLATE;
    r.main_grade = 0;
    r.t1 = 60;
    r.t2 = 12;
    r.length = 72;
    return r;
}
// The bolt into an aluminium main plate 12 by the exact method (the plate's bearing after the
// modes).
FastenerCalcRecord bolt_into_aluminium_main_plate() {
    FastenerCalcRecord r = bolt_into_main_plate();
    r.method = METHOD_EXACT;
    r.main_family = ALUMINIUM_PLATE;
    return r;
}
// The large wood screw (dowel rule) from softwood 60 into a steel main member 60.
FastenerCalcRecord large_screw_into_main_plate() {
    FastenerCalcRecord r = large_screw();
    r.method = METHOD_EXACT;
    r.main_family = STEEL_PLATE;
    r.main_grade = 0;
    r.t1 = 60;
    r.t2 = 60;
    r.length = 120;
    return r;
}
// Approved screw (fully threaded, countersunk) 12 x 240, predrilled, between softwood 80 and
// 160, thread 150, simplified method (the dowel rule).
FastenerCalcRecord approved_screw() {
    FastenerCalcRecord r = small_screw();
    r.type = ASSY_VG_CSK;
    r.d = 12;
    r.d_free = 8;
    r.length = 240;
    r.l_ef = 150;
    r.head_diameter = 20;
    r.t1 = 80;
    r.t2 = 160;
    r.fu_k = 1000;
    r.predrilled = 1;
    return r;
}

constexpr RoutineCase CASES[] = {
    {"nail through a side plate", plate_nail, true},
    {"nail into a main plate", nail_into_main_plate, true},
    {"simplified nail through a side plate", simplified_plate_nail, true},
    {"staple", staple, true},
    {"staple through OSB", staple_through_osb, true},
    {"nail through gypsum fibre board", nail_through_fermacell, true},
    {"small screw", small_screw, true},
    {"large screw", large_screw, false},
    {"dowel between side plates", plate_dowel, false},
    {"simplified bolt", simplified_bolt, false},
    {"simplified nail into a main plate", simplified_nail_into_main_plate, false},
    {"bolt through a side plate", plate_bolt, false},
    {"ring connector", ring_connector, false},
    {"toothed-plate connector", toothed_connector, false},
    {"toothed-plate connector on a side plate", toothed_connector_on_plate, false},
    {"simplified dowel between side plates", simplified_plate_dowel, false},
    {"simplified dowel between thin side plates", simplified_thin_plate_dowel, false},
    {"simplified dowel between thick side plates", simplified_thick_plate_dowel, false},
    {"simplified bolt through a side plate", simplified_plate_bolt, false},
    {"shear-plate connector", shear_plate, false},
    {"shear-plate connector on a side plate", shear_plate_on_plate, false},
    {"dowel through a slotted-in main plate", dowel_through_main_plate, false},
    {"bolt into a main plate by design values", bolt_into_main_plate, false},
    {"bolt into an aluminium main plate", bolt_into_aluminium_main_plate, false},
    {"large screw into a main plate", large_screw_into_main_plate, false},
    {"approved screw", approved_screw, false},
};

// The design without its spacings (which go by the angle on every road).
FastenerDesign without_spacings(FastenerDesign d) {
    for (int i = 0; i < 6; ++i)
        d.result.spacing_side[i] = d.result.spacing_main[i] = 0.0;
    d.result.spacing_rule_side = d.result.spacing_rule_main = 0;
    return d;
}

FastenerCalcRecord at(FastenerCalcRecord r, double side, double main) {
    r.angle_side = side;
    r.angle_main = main;
    return r;
}

// Each case is designed on its group's design at other angles and compared with its single
// design there. A group that takes the angle-free road must have single designs that agree at
// 0° and at 60° / 30° in every value and message; every case that reads the angle shows it in
// its lateral capacity.
TEST_F(RoutineAngles, AGroupOnTheRoutineRoadFinishesOnceExactlyWhereTheAngleIsNotRead) {
    for (Code code : {Code::EC5, Code::DIN1052}) {
        use_code(code);
        for (const RoutineCase& c : CASES) {
            const std::string where = std::string(code_name(code)) + " " + c.name;
            FastenerCalcRecord r = c.make();
            r.design_code = current_design_code();
            const GroupDesign group(r);
            EXPECT_EQ(c.angle_free, group.angle_free) << where;
            const FastenerDesign along = design(at(r, 0, 0));
            const FastenerDesign across = design(at(r, 60, 30));
            EXPECT_EQ(0, along.code) << where;
            EXPECT_GT(along.result.f_rd, 0.0) << where;
            if (is_connector_type(r.type)) {
                EXPECT_GT(along.result.connector_rk, 0.0) << where;
            }
            // (DIN 1052:2008 gives the nail's thick plate k90 = 1: the angle stays in the form
            // k90 sin² + cos², whose value does not change here.)
            const bool shows_angle = code == Code::EC5 || c.make != simplified_nail_into_main_plate;
            if (c.angle_free) {
                EXPECT_TRUE(same_design(without_spacings(along), without_spacings(across)))
                    << where;
            } else if (shows_angle) {
                EXPECT_NE(along.result.f_rk, across.result.f_rk) << where;
            }
            for (const double side : {0.0, 30.0, 60.0, 90.0}) {
                const FastenerCalcRecord f = at(r, side, side / 2);
                EXPECT_TRUE(same_design(design(f), design(f, &group))) << where << " at " << side;
            }
        }
    }
}

// A fastener of a main-plate group takes the timber's embedment at its own angle (the group was
// formed at 0°): the dowel through the slotted-in plate at 60° to the side member's grain, modes
// (c), (d), (e) of EN 1995-1-1 eq. (8.10) per shear plane, by hand:
//   f_h,0,k = 0.082 (1 - 0.01 d) rho_k = 0.082 * 0.88 * 350 = 25.256 N/mm²   (eq. (8.32))
//   k90 = 1.35 + 0.015 d = 1.53, f_h,60,k = f_h,0,k / (k90 sin²60° + cos²60°) = 18.072 N/mm²
//   M_y,Rk = 0.3 f_u,k d^2.6 = 0.3 * 360 * 12^2.6 = 69 070 Nmm
//   (c) f_h t1 d = 21 687 N, (d) f_h t1 d (sqrt(2 + 4 M / (f_h d t1²)) - 1) = 9 945 N,
//   (e) 2 sqrt(M f_h d) = 7 741 N
// The annex divides (e) by gamma_M / 1.15 and keeps 2.3 sqrt(M f_h d) = 8 902 N; DIN 1052:2008
// divides it by 1.1 and keeps its value (7 741 / 1.1 = 7 037 below (d) 9 945 / 1.3 = 7 650).
// The design values take f_h,d = k_mod f_h,k / gamma_M and M_d = M_y,Rk / 1.1 in the same modes
// without divisors: (e) 2 sqrt(M_d f_h,d d) = 5 790 N.
TEST_F(RoutineAngles, AMainPlateFastenerTakesTheEmbedmentAtItsOwnAngle) {
    const double pi = 3.14159265358979323846, d = 12, t1 = 100, rho = 350, fu = 360;
    const double s = std::sin(60 * pi / 180), c = std::cos(60 * pi / 180);
    const double fh = 0.082 * (1 - 0.01 * d) * rho / ((1.35 + 0.015 * d) * s * s + c * c);
    const double m = 0.3 * fu * std::pow(d, 2.6);
    const double mode_c = fh * t1 * d;
    const double mode_d = mode_c * (std::sqrt(2 + 4 * m / (fh * d * t1 * t1)) - 1);
    const double mode_e = 2 * std::sqrt(m * fh * d);
    const double fh_d = 0.8 * fh / 1.3, m_d = m / 1.1;
    const double design_e = 2 * std::sqrt(m_d * fh_d * d);
    EXPECT_NEAR(18.072, fh, 0.001);
    EXPECT_NEAR(7741, mode_e, 1);
    EXPECT_LT(mode_e / 1.1, mode_d / 1.3);
    EXPECT_LT(design_e, fh_d * t1 * d * (std::sqrt(2 + 4 * m_d / (fh_d * d * t1 * t1)) - 1));
    for (Code code : {Code::EC5, Code::DIN1052}) {
        use_code(code);
        FastenerCalcRecord r = dowel_through_main_plate();
        r.design_code = current_design_code();
        const GroupDesign group(at(r, 0, 0));
        const FastenerDesign g = design(at(r, 60, 30), &group);
        const std::string where = code_name(code);
        ASSERT_EQ(0, g.code) << where;
        ASSERT_EQ(rho, g.result.rho_k_side) << where;
        EXPECT_NEAR(fh, g.result.fh1_k, 1e-9 * fh) << where;
        EXPECT_EQ(18, g.result.equation_rk) << where;
        const double expected = code == Code::EC5 ? 1.15 * mode_e : mode_e;
        EXPECT_NEAR(expected, g.result.fv_rk, 1e-9 * expected) << where;
        // The exact method's design value: k_mod F_v,Rk / gamma_M, the annex's 1.3, DIN 1052:2008
        // the 1.1 of the yield mode.
        const double gamma = code == Code::EC5 ? 1.3 : 1.1;
        EXPECT_NEAR(0.8 * expected / gamma, g.result.fv_rd, 1e-9 * expected) << where;
        // The group's value at 0° would be larger: the fastener does not get it.
        EXPECT_LT(g.result.fv_rk, design(at(r, 0, 0), &group).result.fv_rk) << where;
        // By design values.
        r.method = METHOD_DESIGN_VALUES;
        const GroupDesign by_design_values(at(r, 0, 0));
        const FastenerDesign v = design(at(r, 60, 30), &by_design_values);
        ASSERT_EQ(0, v.code) << where;
        EXPECT_EQ(18, v.result.equation_rd) << where;
        EXPECT_NEAR(design_e, v.result.fv_rd, 1e-9 * design_e) << where;
    }
}

// The approved screw 12 mm (predrilled: the dowel rule) of a group formed at 0° takes its own
// angles, 60° to the side member's and 30° to the main member's grain:
//   f_h,0,k = 0.082 (1 - 0.01 d) rho_k = 25.256 N/mm², k90 = 1.35 + 0.015 d = 1.53 (eq. (8.33))
//   f_h,1,k = f_h,0,k / (1.53 sin²60° + cos²60°) = 18.072 N/mm²
//   f_h,2,k = f_h,0,k / (1.53 sin²30° + cos²30°) = 22.301 N/mm², beta = f_h,2 / f_h,1
//   R_k = A sqrt(2 beta / (1 + beta)) sqrt(2 M_y,k f_h,1,k d), A and M_y,k those of every angle.
TEST_F(RoutineAngles, AnApprovedScrewTakesTheEmbedmentAtItsOwnAngles) {
    const double pi = 3.14159265358979323846, d = 12;
    const double fh0 = 0.082 * (1 - 0.01 * d) * 350, k90 = 1.35 + 0.015 * d;
    auto at_angle = [&](double deg) {
        const double s = std::sin(deg * pi / 180), c = std::cos(deg * pi / 180);
        return fh0 / (k90 * s * s + c * c);
    };
    const double fh1 = at_angle(60), fh2 = at_angle(30), beta = fh2 / fh1;
    EXPECT_NEAR(18.072, fh1, 0.001);
    EXPECT_NEAR(22.301, fh2, 0.001);
    for (Code code : {Code::EC5, Code::DIN1052}) {
        use_code(code);
        FastenerCalcRecord r = approved_screw();
        r.design_code = current_design_code();
        const GroupDesign group(at(r, 0, 0));
        const FastenerDesign along = design(at(r, 0, 0), &group);
        const FastenerDesign g = design(at(r, 60, 30), &group);
        const std::string where = code_name(code);
        ASSERT_EQ(0, g.code) << where;
        EXPECT_NEAR(fh1, g.result.fh1_k, 1e-9 * fh1) << where;
        EXPECT_NEAR(fh2, g.result.fh2_k, 1e-9 * fh2) << where;
        EXPECT_NEAR(fh0, along.result.fh1_k, 1e-9 * fh0) << where;
        const double a = g.result.thickness_factor, m = g.result.my_rk;
        EXPECT_EQ(along.result.thickness_factor, a) << where;
        EXPECT_EQ(along.result.my_rk, m) << where;
        ASSERT_GT(a, 0.0) << where;
        const double expected = a * std::sqrt(2 * beta / (1 + beta)) * std::sqrt(2 * m * fh1 * d);
        EXPECT_NEAR(expected, g.result.fv_rk, 1e-9 * expected) << where;
    }
}

} // namespace
