// Times the design of every fastener of one group for one load combination as the fastener
// checks do it: the record and the angle-free values are taken once, each fastener brings only
// the angles of its force (a square grid of n fasteners under a normal force, a shear force and a
// moment). The time per group over the number of fasteners gives the cost of one more fastener
// (the counter "per_fastener"). Not part of the tests; built with the benchmarks when Google
// Benchmark is installed.
#include "annex/nad_record.h"
#include "design/design_case.h"
#include "materials/material_codes.h"
#include "util/program_state.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

FastenerCalcRecord bolt() {
    FastenerCalcRecord r;
    r.design_code = current_design_code();
    r.type = BOLT;
    r.d = 16;
    r.length = 260;
    r.shear_planes = 2;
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
    r.t1 = 60;
    r.t2 = 120;
    r.fu_k = 400;
    return r;
}

FastenerCalcRecord nail() {
    FastenerCalcRecord r = bolt();
    r.type = NAIL;
    r.d = 4;
    r.length = 100;
    r.shear_planes = 1;
    r.t1 = 40;
    r.t2 = 60;
    r.head_diameter = 8;
    r.fu_k = 600;
    r.min_thickness_rule = 1;
    r.rope_effect = 1;
    return r;
}

// Force angles (degrees) of the fasteners of a k x k grid, spacing 1, under N = 1, V = 0.5 and a
// moment that gives the outermost fastener a share of the order of the uniform one.
std::vector<double> grid_angles(int n) {
    const int k = std::max(1, static_cast<int>(std::lround(std::sqrt(n))));
    std::vector<double> angles;
    const double c = (k - 1) / 2.0, m = 0.5;
    for (int i = 0; i < n; ++i) {
        const double x = i % k - c, y = i / k - c;
        const double fx = 1.0 / n + m * y / (k * k), fy = 0.5 / n - m * x / (k * k);
        angles.push_back(std::atan2(std::fabs(fy), std::fabs(fx)) * 180.0 / 3.14159265358979);
    }
    return angles;
}

void run(benchmark::State& state, FastenerCalcRecord (*make)(), bool annex) {
    reset_program_state(g_state);
    if (annex)
        nad_activate_defaults_for_tests(1);
    else
        nad_deactivate_for_tests();
    const int n = static_cast<int>(state.range(0));
    const FastenerCalcRecord base = make();
    const std::vector<double> angles = grid_angles(n);
    const CaseInvariants invariants = case_invariants(base);
    FastenerDesignResult res;
    int refused = 0;
    for (auto _ : state) {
        double smallest = 1e300;
        refused = 0;
        for (int i = 0; i < n; ++i) {
            FastenerCalcRecord r = base;
            r.angle_side = r.angle_main = angles[static_cast<std::size_t>(i)];
            r.fastener_count = n;
            if (design_connection_for_combination(r, invariants, res) != 0) ++refused;
            smallest = std::min(smallest, res.f_rd);
        }
        benchmark::DoNotOptimize(smallest);
    }
    // A refused design stops early: the figure would not be that of a designed fastener.
    state.counters["refused"] = refused;
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_fastener"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BoltGroupAnnex(benchmark::State& s) {
    run(s, bolt, true);
}
void BM_NailGroupAnnex(benchmark::State& s) {
    run(s, nail, true);
}
void BM_BoltGroupDin(benchmark::State& s) {
    run(s, bolt, false);
}

BENCHMARK(BM_BoltGroupAnnex)->Arg(1)->Arg(4)->Arg(100)->Arg(400);
BENCHMARK(BM_NailGroupAnnex)->Arg(1)->Arg(4)->Arg(100)->Arg(400);
BENCHMARK(BM_BoltGroupDin)->Arg(1)->Arg(100)->Arg(400);

} // namespace

BENCHMARK_MAIN();
