// Fastener records of the capacity routine's road shared by the group benchmarks: steel plates,
// connectors and the simplified method, on the members and factors of bench_records.h.
#pragma once

#include "bench_records.h"

namespace routine_records {

using namespace bench_records;

// Nail 4 x 60 through a steel side plate 2 into a main member 80, exact method.
inline FastenerCalcRecord plate_nail() {
    FastenerCalcRecord r = nail();
    r.side_family = STEEL_PLATE;
    r.side_grade = 0;
    r.t1 = 2;
    r.t2 = 80;
    r.length = 60;
    r.rope_effect = 0;
    return r;
}
// Dowel 12 x 100 between steel side plates 8, middle member 100, exact method.
inline FastenerCalcRecord plate_dowel() {
    FastenerCalcRecord r = dowel();
    r.side_family = STEEL_PLATE;
    r.side_grade = 0;
    r.t1 = 8;
    r.length = 116;
    return r;
}
// Bolt M12 through a steel side plate 10 into a main member 100, single shear, exact method.
inline FastenerCalcRecord plate_bolt() {
    FastenerCalcRecord r = bolt();
    r.d = 12;
    r.shear_planes = 1;
    r.side_family = STEEL_PLATE;
    r.side_grade = 0;
    r.t1 = 10;
    r.t2 = 100;
    r.length = 110;
    return r;
}
// Ring connector A1 65 with a bolt M12, side member 40, main member 60, exact method.
inline FastenerCalcRecord ring_connector() {
    FastenerCalcRecord r = bolt();
    r.type = RING_A1;
    r.d = 65;
    r.connector_bolt_d = 12;
    r.shear_planes = 1;
    r.t1 = 40;
    r.t2 = 60;
    r.length = 140;
    return r;
}
// Toothed-plate connector C1 65 with a bolt M12, side member 40, main member 60, exact method.
inline FastenerCalcRecord toothed_connector() {
    FastenerCalcRecord r = ring_connector();
    r.type = DISC_C1;
    return r;
}
// Staple 1.53 x 60 (back 11), side member 24, main member 60, simplified method.
inline FastenerCalcRecord staple() {
    FastenerCalcRecord r = base(STAPLE, 1.53);
    r.method = 0;
    r.length = 60;
    r.t1 = 24;
    r.t2 = 60;
    r.head_diameter = 11;
    r.fu_k = 800;
    r.staple_angle_side = 45;
    r.staple_angle_main = 45;
    return r;
}
// The screw and the dowel of bench_records.h, and the bolt M12 x 160 in single shear, by the
// simplified method.
inline FastenerCalcRecord simplified_screw() {
    FastenerCalcRecord r = screw();
    r.method = 0;
    return r;
}
inline FastenerCalcRecord simplified_dowel() {
    FastenerCalcRecord r = dowel();
    r.method = 0;
    return r;
}
inline FastenerCalcRecord simplified_bolt() {
    FastenerCalcRecord r = bolt();
    r.method = 0;
    r.d = 12;
    r.shear_planes = 1;
    r.t1 = 60;
    r.t2 = 100;
    r.length = 160;
    return r;
}

// Wood screw 12 x 240, thread 100, side member 60, main member 200, simplified method: the
// smooth shank reaches 80 mm into the main member, so the screw bears with d (the dowel rule).
inline FastenerCalcRecord simplified_large_screw() {
    FastenerCalcRecord r = simplified_screw();
    r.d = 12;
    r.d_free = 7.8;
    r.length = 240;
    r.l_ef = 100;
    r.head_diameter = 20;
    r.t1 = 60;
    r.t2 = 200;
    return r;
}
// Approved screw (fully threaded, countersunk) 12 x 240, predrilled, side member 80, main member
// 160, thread 150, simplified method.
inline FastenerCalcRecord simplified_approved_screw() {
    FastenerCalcRecord r = simplified_large_screw();
    r.type = ASSY_VG_CSK;
    r.d_free = 8;
    r.l_ef = 150;
    r.t1 = 80;
    r.t2 = 160;
    r.fu_k = 1000;
    r.predrilled = 1;
    return r;
}

// Shear-plate connector B1 65 with a bolt M12 through a steel side plate 10 into a main member 60,
// exact method.
inline FastenerCalcRecord shear_plate() {
    FastenerCalcRecord r = ring_connector();
    r.type = DISC_B1;
    r.side_family = STEEL_PLATE;
    r.side_grade = 0;
    r.t1 = 10;
    r.length = 90;
    return r;
}
// The plate nail and the plate dowel by the simplified method.
inline FastenerCalcRecord simplified_plate_nail() {
    FastenerCalcRecord r = plate_nail();
    r.method = 0;
    return r;
}
inline FastenerCalcRecord simplified_plate_dowel() {
    FastenerCalcRecord r = plate_dowel();
    r.method = 0;
    return r;
}
// Nail 4 x 80, predrilled, through a side member 60 into a steel main plate 20, exact method.
inline FastenerCalcRecord main_plate_nail() {
    FastenerCalcRecord r = nail();
    r.main_family = STEEL_PLATE;
    r.main_grade = 0;
    r.t1 = 60;
    r.t2 = 20;
    r.length = 80;
    r.predrilled = 1;
    r.rope_effect = 0;
    return r;
}
// Dowel 12 x 220 through side members 100 and a slotted-in steel plate 8, exact method.
inline FastenerCalcRecord main_plate_dowel() {
    FastenerCalcRecord r = dowel();
    r.main_family = STEEL_PLATE;
    r.main_grade = 0;
    r.t1 = 100;
    r.t2 = 8;
    r.length = 208;
    return r;
}
// Bolt M12 from a side member 60 into a steel main plate 12, single shear, design-value method.
inline FastenerCalcRecord main_plate_bolt() {
    FastenerCalcRecord r = plate_bolt();
    r.method = METHOD_DESIGN_VALUES;
    r.side_family = r.main_family;
    r.side_grade = r.main_grade;
    r.main_family = STEEL_PLATE;
    r.main_grade = 0;
    r.t1 = 60;
    r.t2 = 12;
    r.length = 72;
    return r;
}
// The nail through an OSB side member 22 into the main member 60, simplified method.
inline FastenerCalcRecord simplified_panel_nail() {
    FastenerCalcRecord r = nail();
    r.method = 0;
    r.side_family = OSB;
    r.side_grade = 0;
    r.t1 = 22;
    r.length = 90;
    r.rope_effect = 0;
    return r;
}

} // namespace routine_records
