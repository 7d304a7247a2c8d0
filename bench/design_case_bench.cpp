// Times the design of one fastener case (nail, dowel, screw) under an annex and after
// DIN 1052:2008: the same case again and again, and (…AfterOther) the case designed right after
// another fastener each time, as a run designs its cases. Built and run by bench/design_case.sh;
// not part of the tests.
#include "bench_records.h"
#include "design/design_case.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench_records;

void run(benchmark::State& state, FastenerCalcRecord (*make)(), bool annex) {
    bench_records::select_code(annex);
    const FastenerCalcRecord r = make();
    double fv_rk = 0;
    for (auto _ : state) {
        const FastenerDesign d = design(r);
        benchmark::DoNotOptimize(d.code);
        benchmark::DoNotOptimize(d.result.f_rd);
        fv_rk = d.result.fv_rk;
    }
    state.counters["F_v,Rk"] = fv_rk;
}

// The case r and one of seven others in turn; "per case" is the time of one design (half an
// iteration). A value a design kept for the next one could help neither.
void run_after_other(benchmark::State& state, FastenerCalcRecord (*make)(), bool annex) {
    bench_records::select_code(annex);
    const FastenerCalcRecord r = make();
    FastenerCalcRecord others[OTHERS];
    others_of(r, others);
    int i = 0;
    for (auto _ : state) {
        const FastenerDesign o = design(others[i]);
        benchmark::DoNotOptimize(o.result.f_rd);
        const FastenerDesign d = design(r);
        benchmark::DoNotOptimize(d.result.f_rd);
        i = i + 1 == OTHERS ? 0 : i + 1;
    }
    state.counters["per case"] = benchmark::Counter(
        2.0 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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

void BM_NailAnnexAfterOther(benchmark::State& s) {
    run_after_other(s, nail, true);
}
void BM_DowelAnnexAfterOther(benchmark::State& s) {
    run_after_other(s, dowel, true);
}
void BM_ScrewAnnexAfterOther(benchmark::State& s) {
    run_after_other(s, screw, true);
}
void BM_NailDinAfterOther(benchmark::State& s) {
    run_after_other(s, nail, false);
}
void BM_DowelDinAfterOther(benchmark::State& s) {
    run_after_other(s, dowel, false);
}
void BM_ScrewDinAfterOther(benchmark::State& s) {
    run_after_other(s, screw, false);
}

BENCHMARK(BM_NailAnnex);
BENCHMARK(BM_DowelAnnex);
BENCHMARK(BM_ScrewAnnex);
BENCHMARK(BM_NailDin);
BENCHMARK(BM_DowelDin);
BENCHMARK(BM_ScrewDin);
BENCHMARK(BM_NailAnnexAfterOther);
BENCHMARK(BM_DowelAnnexAfterOther);
BENCHMARK(BM_ScrewAnnexAfterOther);
BENCHMARK(BM_NailDinAfterOther);
BENCHMARK(BM_DowelDinAfterOther);
BENCHMARK(BM_ScrewDinAfterOther);

} // namespace

BENCHMARK_MAIN();
