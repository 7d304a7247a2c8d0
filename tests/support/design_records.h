// Test support: the fastener record most design tests start from.
#pragma once

#include "design/fastener_record.h"
#include "materials/design_standard.h"
#include "materials/material_codes.h"

namespace test_support {

// A fastener of the type and diameter d (mm) in one shear plane between two members of softwood
// grade 5 (C24, rho_k 350 kg/m³), service class 1, medium-term load, exact method, axis and staple
// angles 90°, gamma_M 1.3 (members) and 1.1 (steel), k_mod 0.8, no washer, no bolt steel grade,
// designed after the current design code. Thicknesses, length and f_u,k are the test's own.
inline FastenerCalcRecord softwood_fastener(int type, double d) {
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

} // namespace test_support
