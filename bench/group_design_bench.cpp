// Times the design of every fastener of one group for one load combination as the fastener
// checks do it: the group's design (the angle-free values, without the spacings the table does
// not show) is made once per group and combination, each fastener brings only the angles of its
// force (a square grid of n fasteners under a normal force, a shear force and a moment). The time
// per group over the number of fasteners gives the cost of one more fastener (the counter
// "per_fastener"). The connectors take h_e and d_c from the catalogue folder TRN74_CATALOGUES
// names where it is set (the shipped connector catalogues hold no rows yet; the test records:
// tests/fixtures/materials/one_record_each). Not part of the tests; built with the benchmarks when Google Benchmark is
// installed.
#include "bench_records.h"
#include "design/design_case.h"
#include "design/group_design.h"
#include "materials/catalogues.h"
#include "routine_records.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

using namespace bench_records;
using namespace routine_records;

// The forces of the fasteners of a k x k grid, spacing 1, under N = 1, V = 0.5 and a moment that
// gives the outermost fastener a share of the order of the uniform one: each fastener's angle to
// the side member's grain (degrees) and, as the fastener checks take them, its angles with their
// sines and cosines from the force's components; the main member's grain at turn degrees to the
// side member's (0: the same grain, as in a collar group).
struct FastenerForce {
    double side_degrees = 0, main_degrees = 0;
    ForceAngles angles;
};
std::vector<FastenerForce> grid_forces(int n, double turn) {
    const int k = std::max(1, static_cast<int>(std::lround(std::sqrt(n))));
    std::vector<FastenerForce> forces;
    const double c = (k - 1) / 2.0, m = 0.5;
    const double t = turn * std::numbers::pi / 180, st = std::sin(t), ct = std::cos(t);
    for (int i = 0; i < n; ++i) {
        const double x = i % k - c, y = i / k - c;
        const double fx = std::fabs(1.0 / n + m * y / (k * k));
        const double fy = std::fabs(0.5 / n - m * x / (k * k));
        const double f = std::hypot(fx, fy);
        FastenerForce force;
        force.side_degrees = std::atan2(fy, fx) * 180.0 / std::numbers::pi;
        force.main_degrees = std::fabs(force.side_degrees - turn);
        force.angles.side = grain_angle_of_components(force.side_degrees, fx, fy, f);
        force.angles.main = turn == 0
                                ? force.angles.side
                                : grain_angle_of_components(force.main_degrees, fx * ct + fy * st,
                                                            fx * st - fy * ct, f);
        forces.push_back(force);
    }
    return forces;
}

// The group's fasteners designed one by one on the group's design, as the fastener checks design
// them, the main member's grain at turn degrees to the side member's.
void run_turned(benchmark::State& state, FastenerCalcRecord (*make)(), bool annex, double turn) {
    bench_records::select_code(annex);
    const int n = static_cast<int>(state.range(0));
    // The connectors' catalogue values (h_e, d_c) where a catalogue folder is named.
    if (const char* folder = std::getenv("TRN74_CATALOGUES")) load_fastener_catalogues(folder);
    const FastenerCalcRecord base = make();
    const std::vector<FastenerForce> forces = grid_forces(n, turn);
    int refused = 0;
    for (auto _ : state) {
        double smallest = 1e300;
        refused = 0;
        // As the fastener checks make it for one group and combination.
        const GroupDesign group(base, GroupDesign::Spacings::LEFT_OUT);
        FastenerCase fastener = base;
        FastenerRow row;
        for (int i = 0; i < n; ++i) {
            const FastenerForce& force = forces[static_cast<std::size_t>(i)];
            fastener.angle_side = force.side_degrees;
            fastener.angle_main = force.main_degrees;
            fastener.fastener_count = n;
            design(fastener, group, force.angles, row);
            if (row.code != 0) ++refused;
            smallest = std::min(smallest, row.read([](const auto& v) { return v.f_rd; }));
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

void run(benchmark::State& state, FastenerCalcRecord (*make)(), bool annex) {
    run_turned(state, make, annex, 0.0);
}

// The same group as a rafter group's: the side member's angle is that of the force, the main
// member's 30 degrees off it.
void run_rafter(benchmark::State& state, FastenerCalcRecord (*make)(), bool annex) {
    run_turned(state, make, annex, 30.0);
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

#define ROUTINE_GROUP(name, make)                                                                  \
    void BM_##name##GroupAnnex(benchmark::State& s) {                                              \
        run(s, make, true);                                                                        \
    }                                                                                              \
    BENCHMARK(BM_##name##GroupAnnex)->Arg(1)->Arg(400)
ROUTINE_GROUP(PlateNail, plate_nail);
ROUTINE_GROUP(PlateDowel, plate_dowel);
ROUTINE_GROUP(PlateBolt, plate_bolt);
ROUTINE_GROUP(RingConnector, ring_connector);
ROUTINE_GROUP(ToothedConnector, toothed_connector);
ROUTINE_GROUP(Staple, staple);
ROUTINE_GROUP(SimplifiedScrew, simplified_screw);
ROUTINE_GROUP(SimplifiedLargeScrew, simplified_large_screw);
ROUTINE_GROUP(SimplifiedDowel, simplified_dowel);
ROUTINE_GROUP(SimplifiedBolt, simplified_bolt);
ROUTINE_GROUP(ShearPlate, shear_plate);
ROUTINE_GROUP(SimplifiedPlateDowel, simplified_plate_dowel);
ROUTINE_GROUP(MainPlateDowel, main_plate_dowel);
#undef ROUTINE_GROUP

BENCHMARK(BM_BoltGroupAnnex)->Arg(1)->Arg(4)->Arg(100)->Arg(400);
BENCHMARK(BM_NailGroupAnnex)->Arg(1)->Arg(4)->Arg(100)->Arg(400);
BENCHMARK(BM_BoltGroupDin)->Arg(1)->Arg(100)->Arg(400);

// A rafter group's bolts.
void BM_BoltRafterGroupAnnex(benchmark::State& s) {
    run_rafter(s, bolt, true);
}
void BM_BoltRafterGroupDin(benchmark::State& s) {
    run_rafter(s, bolt, false);
}
BENCHMARK(BM_BoltRafterGroupAnnex)->Arg(400);
BENCHMARK(BM_BoltRafterGroupDin)->Arg(400);

} // namespace

BENCHMARK_MAIN();
