// Fastener records and the annex set-up shared by the design benchmarks: one nail, dowel, screw
// and bolt case in softwood C24 members, service class 1, medium-term load, exact method.
#pragma once

#include "annex/nad_record.h"
#include "design/fastener_record.h"
#include "materials/material_codes.h"
#include "util/program_state.h"

namespace bench_records {

// Program state reset, then the built-in annex active (annex true) or DIN 1052:2008.
inline void select_code(bool annex) {
    reset_program_state(g_state);
    if (annex)
        nad_activate_defaults_for_tests(1);
    else
        nad_deactivate_for_tests();
}

// The members and factors every case shares (mm, N/mm², degrees).
inline FastenerCalcRecord base(int type, double d) {
    FastenerCalcRecord r;
    r.design_code = current_design_code();
    r.type = type;
    r.d = d;
    r.shear_planes = 1;
    r.method = 1;
    r.side_family = r.main_family = SOFTWOOD;
    r.side_grade = r.main_grade = 5;
    r.service_class_side = r.service_class_main = 1;
    r.duration_class = KLED_MEDIUM;
    r.axis_angle = 90;
    r.staple_angle_side = r.staple_angle_main = 90;
    r.gamma_m_side = r.gamma_m_main = 1.3;
    r.gamma_m_steel = 1.1;
    r.washer_d = -1;
    r.kmod = 0.8;
    r.bolt_steel_grade = -1;
    return r;
}

// Nail 4 x 100, side member 40, main member 60, with the rope effect.
inline FastenerCalcRecord nail() {
    FastenerCalcRecord r = base(NAIL, 4);
    r.length = 100;
    r.t1 = 40;
    r.t2 = 60;
    r.head_diameter = 8;
    r.fu_k = 600;
    r.min_thickness_rule = 1;
    r.rope_effect = 1;
    return r;
}

// Dowel 12 x 220 in double shear, side members 60, middle member 100.
inline FastenerCalcRecord dowel() {
    FastenerCalcRecord r = base(DOWEL, 12);
    r.length = 220;
    r.shear_planes = 2;
    r.t1 = 60;
    r.t2 = 100;
    r.fu_k = 360;
    return r;
}

// Wood screw 8 x 160, thread 100, side member 40, main member 200, with the rope effect.
inline FastenerCalcRecord screw() {
    FastenerCalcRecord r = base(SCREW_1A, 8);
    r.d_free = 5.2;
    r.length = 160;
    r.l_ef = 100;
    r.head_diameter = 14;
    r.t1 = 40;
    r.t2 = 200;
    r.fu_k = 400;
    r.rope_effect = 1;
    return r;
}

// Bolt M16 x 260 in double shear, side members 60, middle member 120.
inline FastenerCalcRecord bolt() {
    FastenerCalcRecord r = base(BOLT, 16);
    r.length = 260;
    r.shear_planes = 2;
    r.t1 = 60;
    r.t2 = 120;
    r.fu_k = 400;
    return r;
}

// Seven fasteners like r of slightly other diameter, side member and length: designed between
// two designs of r, they leave nothing of r's last design that could help the next one.
constexpr int OTHERS = 7;
inline void others_of(const FastenerCalcRecord& r, FastenerCalcRecord (&others)[OTHERS]) {
    for (int i = 0; i < OTHERS; ++i) {
        others[i] = r;
        others[i].d *= 1.0 + 0.01 * (i + 1);
        others[i].t1 += i + 1;
        others[i].length += 2 * (i + 1);
    }
}

} // namespace bench_records
