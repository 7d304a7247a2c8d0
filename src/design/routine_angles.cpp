// Whether a capacity routine reads the force angles.
#include "design/routine_angles.h"
#include "materials/design_standard.h"

#include "design/embedment.h"
#include "design/fastener_yield.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "util/program_state.h"

namespace {

bool metal(int family) {
    return family == STEEL_PLATE || family == ALUMINIUM_PLATE;
}

// Whether embedment_strengths of the type at the diameter d (mm) between members of these
// families reads the members' force angles. The test reads no angle, thickness or density.
bool embedment_reads_angles(const DesignCode& dc, int type, double d, int predrilled, int material1,
                            int material2) {
    const EmbedmentMember m1{0.0, 0.0, 0.0, material1, 0, nullptr};
    const EmbedmentMember m2{0.0, 0.0, 0.0, material2, 0, nullptr};
    return embedment_strengths_read_angles(embedment_angle_form(dc, type, d, predrilled, m1, m2));
}

// The plate modes of a nail, staple or screw (lateral_capacity_steel_plates with a side plate,
// lateral_capacity_plate_main_member with a main plate) read the angle only through the embedment
// of the timber member against a plate (taken as steel), with d_ef of a wood screw.
bool exact_plate_reads_angles(const LateralPreparation& p, const FastenerCalcRecord& r,
                              const FastenerDesignResult& res) {
    const DesignCode& dc = r.design_code;
    if (metal(r.main_family))
        return embedment_reads_angles(dc, p.joint.type, lateral_diameter(p.joint.d, p.joint.d_ef),
                                      p.joint.predrilled, r.side_family, STEEL_PLATE);
    if (!metal(r.side_family)) return true;
    const double d = is_wood_screw_type(r.type) && res.d_ef > 0 ? res.d_ef : r.d;
    return embedment_reads_angles(dc, r.type, d, r.predrilled, STEEL_PLATE, r.main_family);
}

// The simplified routines of a nail, staple or screw (dowel_capacity_simplified) read the angles
// only through their embedment: not those of gypsum fibre board and of staples (which take the
// members' values at 0°), the others by their type and diameter; the thick plate as the main
// member reads them through its k90.
bool simplified_routine_reads_angles(const FastenerCalcRecord& r, const FastenerDesignResult& res) {
    const DesignCode& dc = r.design_code;
    if (r.side_family == FERMACELL) return false;
    if (metal(r.side_family)) {
        const double d = is_wood_screw_type(r.type) && res.d_ef > 0 ? res.d_ef : r.d;
        return embedment_reads_angles(dc, r.type, d, r.predrilled, -1, r.main_family);
    }
    if (metal(r.main_family)) return true;
    if (r.type == STAPLE) return false;
    if (is_wood_screw_type(r.type))
        return embedment_reads_angles(dc, SCREW_1A, lateral_diameter(r.d, res.d_ef), r.predrilled,
                                      r.side_family, r.main_family);
    if (is_product_screw_type(r.type))
        return embedment_reads_angles(dc, r.type, r.d, r.predrilled, r.side_family, r.main_family);
    return embedment_reads_angles(dc, NAIL, r.d, r.predrilled, r.side_family, r.main_family);
}

} // namespace

bool routine_reads_force_angles(const LateralPreparation& p, const FastenerCalcRecord& r,
                                const FastenerDesignResult& res) {
    if (!p.routine_reads_angles) return false;
    if (!is_nail_staple_or_screw_type(r.type)) return true;
    if (r.method == METHOD_EXACT || r.method == METHOD_DESIGN_VALUES)
        return exact_plate_reads_angles(p, r, res);
    return simplified_routine_reads_angles(r, res);
}
