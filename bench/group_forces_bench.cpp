// Times the forces of one group for one load combination as the fastener checks take them: the
// shares of every fastener formed once (with the effective numbers of the two rows from them),
// against one call of the single-fastener routine per fastener. A square grid of n fasteners
// under a normal force, a shear force and an eccentricity moment; the counter "per_fastener"
// gives the cost of one more fastener. Not part of the tests.
#include "annex/nad_record.h"
#include "design/effective_number.h"
#include "design/force_distribution.h"
#include "design/layout_state.h"
#include "materials/design_standard.h"
#include "materials/material_codes.h"
#include "util/program_state.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

// Side timbers with bolts Ø12, θ = 45°, two shear planes; a k x k grid at 5 cm about the
// centroid with its polar moment; N = -20 kN, V = 6 kN, e_r = 0.5 kNm.
void square_group(int n) {
    reset_program_state(g_state);
    reset_layout_state();
    nad_activate_defaults_for_tests();
    ConnectionInput& in = g_state.input;
    in.connection_type = CONNECTION_SIDE_TIMBERS;
    in.fastener_type = BOLT;
    in.fastener_d = 12;
    in.connection_angle = 45;
    in.shear_planes = 2;
    const int k = std::max(1, static_cast<int>(std::lround(std::sqrt(n))));
    in.rows[BOLT] = k;
    in.rafter_columns[BOLT] = k;
    ConnectionLayout& lay = connection_layout();
    lay.rafter_count = n;
    double ip = 0;
    const double c = (k - 1) / 2.0;
    for (int i = 0; i < n; ++i) {
        const double x = 5.0 * (i % k - c), y = 5.0 * (i / k - c);
        rafter_positions_for_writing()[i] = {x, y};
        ip += x * x + y * y;
    }
    lay.rafter_ip = ip;
    LoadCombination& lc = g_state.collar_beam_forces.groups[0].combinations[0];
    lc.N = -20;
    lc.V = 6;
    lc.M = 1;
    lc.work[WORK_RAFTER_ECCENTRIC] = 0.5;
}

void per_fastener(benchmark::State& state, int n) {
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_fastener"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Shares once, both rows' effective numbers from them.
void BM_GroupShares(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    square_group(n);
    const DesignCode dc = current_design_code();
    GroupForceShares shares;
    for (auto _ : state) {
        group_force_shares_rafter(program_layout(), g_state.input, g_state.collar_beam_forces, 0, 0,
                                  n, shares);
        int rows = 0;
        double angle = 0;
        double nef =
            effective_number_bolts_side_grain(dc, g_state.input, shares, 60, &rows, &angle);
        nef += effective_number_bolts_rafter_grain(dc, g_state.input, shares, 60, &rows, &angle);
        benchmark::DoNotOptimize(nef);
        benchmark::DoNotOptimize(shares.fasteners.data());
    }
    per_fastener(state, n);
}

// One call of the single-fastener routine per fastener (no effective number).
void BM_SingleShares(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    square_group(n);
    FastenerForceShare share;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            fastener_force_rafter_joint(program_layout(), g_state.input, g_state.collar_beam_forces,
                                        0, 0, i, n, &share);
            sum += share.F;
        }
        benchmark::DoNotOptimize(sum);
    }
    per_fastener(state, n);
}

BENCHMARK(BM_GroupShares)->Arg(4)->Arg(100)->Arg(400);
BENCHMARK(BM_SingleShares)->Arg(4)->Arg(100)->Arg(400);

} // namespace

BENCHMARK_MAIN();
