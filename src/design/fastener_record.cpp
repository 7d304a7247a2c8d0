// Fastener calculation record filled from the input of the connection.
#include "design/fastener_record.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "design/input_thickness.h"
#include "design/partial_factors.h"
#include "design/penetration.h"
#include "materials/catalogues.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "util/program_state.h"

#include <cmath>

namespace {

double bolt_diameter_at(int index) {
    const DiameterList& list = bolt_diameter_list();
    if (index < 0 || index >= list.count || index >= DIAMETER_LIST_SIZE) return 0.0;
    return list.diameters[index];
}

// t1_mm, t2_mm: the side member's thickness and the member width (mm).
void fill_record(const DesignCode& dc, const ConnectionInput& in, double t1_mm, double t2_mm,
                 FastenerCalcRecord& r, int duration_class, double angle_side, double angle_main,
                 int fastener_count, int kn_flag, int accidental, int kmod_auto, double kmod) {
    r = FastenerCalcRecord{};
    r.design_code = dc;
    const PartialFactors factors = active_partial_factors(dc, in, accidental);

    r.type = in.fastener_type;
    r.catalogue_entry = in.catalogue_record;
    r.predrilled = in.predrilled;
    r.fitted_bolt = in.as_fitted_bolt;
    r.threaded_rod = in.as_threaded_rod;
    r.loose_by_layout = in.layout_option_value != 0;
    r.fastener_count = fastener_count;
    r.spruce_fir_pine = in.spruce_fir_pine;
    r.douglas_fir = in.douglas_fir;
    r.min_thickness_rule = in.min_thickness_rule;
    r.bolt_steel_grade = in.bolt_steel_grade;
    r.constant_one = 1;
    r.service_class_side = in.service_class;
    r.service_class_main = in.service_class;
    r.duration_class = duration_class;
    r.predrilled_core = in.predrilled_core;
    r.d = in.fastener_d;
    r.d_free = in.fastener_d1;
    r.head_diameter = in.fastener_dk;
    r.length = in.fastener_length;
    r.l_ef = in.fastener_lef;
    r.connector_bolt_d = bolt_diameter_at(in.connector_bolt_index);
    r.method = in.calc_method;
    r.constant_zero = 0;
    r.rope_effect = in.rope_effect_increase;
    r.side_family = in.connection_type == CONNECTION_SIDE_PLATES ? STEEL_PLATE : in.side_family;
    r.main_family = in.main_family;
    r.side_grade = in.side_grade;
    r.main_grade = in.main_grade;
    r.resin_coated = in.resin_coated;
    r.fibre_saturation = in.wet_timber;
    r.stainless = in.stainless_steel;
    r.t1 = t1_mm;
    r.t2 = t2_mm;
    r.angle_side = angle_side;
    r.angle_main = angle_main;
    r.staple_angle_side = in.staple_back_angle;
    r.staple_angle_main = in.connection_angle - in.staple_back_angle;
    r.axis_angle = 90.0;
    r.moisture = in.moisture_content;
    r.gamma_m_side = factors.side;
    r.gamma_m_main = factors.main;
    r.gamma_m_steel = factors.steel;
    r.accidental = accidental ? 1 : 0;
    r.washer_d = in.with_washer ? in.washer_outer_d : -1.0;
    r.kmod = kmod;
    r.kn_flag = kn_flag;
    r.kmod_auto = kmod_auto;

    // Shear planes: nails, screws and staples only when the penetration allows two.
    if (is_nail_or_screw_type(r.type) || r.type == STAPLE) {
        r.shear_planes = 1;
        int planes = 0;
        check_penetration_depth(dc, 2, r.d, r.length, r.axis_angle, r.t1, r.t2, nullptr, &planes);
        if (planes == 2) r.shear_planes = 2;
    } else {
        r.shear_planes = 2;
    }
    if (in.connection_type == CONNECTION_ONE_SIDED_TONG) r.shear_planes = 1;

    r.fu_k = fastener_wire_strength(in);
}

} // namespace

double fastener_wire_strength(const ConnectionInput& in) {
    const int type = in.fastener_type;
    const bool own_fu = is_wood_screw_type(type) || type == STAPLE || is_special_nail_type(type);
    return own_fu ? in.fastener_fuk : 600.0;
}

PartialFactors partial_factors_for(const ConnectionInput& in, const NadEc5Section* ec5,
                                   const NadEc3Section* ec3, int accidental) {
    PartialFactors f;
    f.side = gamma_m_for_material(ec5, in.side_family, in.side_grade, accidental);
    f.main = gamma_m_for_material(ec5, in.main_family, in.main_grade, accidental);
    if (ec5 && ec3) {
        // The steel section gives its factors per design situation.
        f.steel = accidental ? ec3->part1.gamma_m0_acc : ec3->part1.gamma_m0;
        f.steel_m2 = accidental ? ec3->part1.gamma_m2_acc : ec3->part1.gamma_m2;
        f.has_steel_section = 1;
    } else if (ec5) {
        f.steel = accidental ? ec5->gamma_m_accidental : 1.1;
    } else {
        f.steel = accidental ? 1.0 : 1.1;
    }
    return f;
}

PartialFactors active_partial_factors(const DesignCode& dc, const ConnectionInput& in,
                                      int accidental) {
    return partial_factors_for(in, dc.ec5, dc.ec3, accidental);
}

int prepare_fastener_record(const DesignCode& dc, const ConnectionInput& in, double t1_mm,
                            double t2_mm, FastenerCalcRecord& record, int duration_class,
                            double angle_side, double angle_main, int fastener_count, int kn_flag,
                            int accidental, int kmod_auto, double kmod) {
    fill_record(dc, in, t1_mm, t2_mm, record, duration_class, angle_side, angle_main,
                fastener_count, kn_flag, accidental, kmod_auto, kmod);
    return 1;
}

int prepare_fastener_record(const DesignCode& dc, const ConnectionInput& in,
                            FastenerCalcRecord& record, int duration_class, double angle_side,
                            double angle_main, int fastener_count, int kn_flag, int accidental,
                            int kmod_auto, double kmod) {
    return prepare_fastener_record(dc, in, input_side_thickness_mm(in), input_member_width_mm(in),
                                   record, duration_class, angle_side, angle_main, fastener_count,
                                   kn_flag, accidental, kmod_auto, kmod);
}

void prepare_fastener_record_for_run(const DesignCode& dc, const ConnectionInput& in,
                                     FastenerCalcRecord& record, int duration_class, int accidental,
                                     double angle_a, double angle_b, int kmod_auto, double kmod) {
    fill_record(dc, in, input_side_thickness_mm(in), input_member_width_mm(in), record,
                duration_class, angle_a, angle_b, 1, 1, accidental, kmod_auto, kmod);
}

int count_rafter_combinations(const LoadTable& rafter_lower_forces,
                              const LoadTable& rafter_upper_forces) {
    auto outside = [](double v) { return v <= -1e-5 || v >= 1e-5; };
    int count = 0;
    for (const LoadTable* table : {&rafter_lower_forces, &rafter_upper_forces}) {
        for (const LoadGroup& group : table->groups) {
            if (!group.header.used) continue;
            for (const LoadCombination& c : group.combinations)
                if (c.used && (outside(c.M) || outside(c.N) || outside(c.V))) ++count;
        }
    }
    return count;
}
