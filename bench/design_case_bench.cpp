// Times the design of one fastener case (nail, dowel, screw) under an annex and after
// DIN 1052:2008. Built and run by bench/design_case.sh; not part of the tests.
#include "annex/nad_record.h"
#include "design/design_case.h"
#include "materials/material_codes.h"
#include "util/program_state.h"

#include <benchmark/benchmark.h>

namespace {

FastenerCalcRecord base(int type, double d) {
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

FastenerCalcRecord nail() {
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

FastenerCalcRecord dowel() {
    FastenerCalcRecord r = base(DOWEL, 12);
    r.length = 220;
    r.shear_planes = 2;
    r.t1 = 60;
    r.t2 = 100;
    r.fu_k = 360;
    return r;
}

FastenerCalcRecord screw() {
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

void run(benchmark::State& state, FastenerCalcRecord (*make)(), bool annex) {
    reset_program_state(g_state);
    if (annex)
        nad_activate_defaults_for_tests(1);
    else
        nad_deactivate_for_tests();
    const FastenerCalcRecord r = make();
    FastenerDesignResult res;
    for (auto _ : state) {
        benchmark::DoNotOptimize(design_connection_for_combination(r, res));
        benchmark::DoNotOptimize(res.f_rd);
    }
    state.counters["F_v,Rk"] = res.fv_rk;
}

void BM_NailAnnex(benchmark::State& s) {
    run(s, nail, true);
}
void BM_DowelAnnex(benchmark::State& s) {
    run(s, dowel, true);
}
void BM_ScrewAnnex(benchmark::State& s) {
    run(s, screw, true);
}
void BM_NailDin(benchmark::State& s) {
    run(s, nail, false);
}
void BM_DowelDin(benchmark::State& s) {
    run(s, dowel, false);
}
void BM_ScrewDin(benchmark::State& s) {
    run(s, screw, false);
}

BENCHMARK(BM_NailAnnex);
BENCHMARK(BM_DowelAnnex);
BENCHMARK(BM_ScrewAnnex);
BENCHMARK(BM_NailDin);
BENCHMARK(BM_DowelDin);
BENCHMARK(BM_ScrewDin);

} // namespace

BENCHMARK_MAIN();
