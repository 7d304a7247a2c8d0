// Counts the work of one fastener case under callgrind (bench/design_case_count.sh): the record
// of bench_records.h is designed right after another record each time, so that no value a design
// keeps for the next one (the same fastener again) can help it; callgrind counts only
// design_measured. Not part of the tests.
#include "bench_records.h"
#include "design/design_case.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

__attribute__((noipa)) FastenerDesign design_measured(const FastenerCalcRecord& r) {
    return design(r);
}
__attribute__((noipa)) FastenerDesign design_between(const FastenerCalcRecord& r) {
    return design(r);
}

} // namespace

// Usage: design_case_count nail|screw|dowel annex|din CALLS
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s nail|screw|dowel annex|din CALLS\n", argv[0]);
        return 2;
    }
    const std::string_view kind = argv[1];
    bench_records::select_code(std::strcmp(argv[2], "annex") == 0);
    const FastenerCalcRecord r = kind == "nail"    ? bench_records::nail()
                                 : kind == "screw" ? bench_records::screw()
                                                   : bench_records::dowel();
    FastenerCalcRecord others[bench_records::OTHERS];
    bench_records::others_of(r, others);
    const int calls = std::atoi(argv[3]);
    double sum = 0;
    for (int i = 0; i < calls; ++i) {
        design_between(others[i % bench_records::OTHERS]);
        sum += design_measured(r).result.f_rd;
    }
    std::printf("mean F_Rd %.17g\n", calls > 0 ? sum / calls : 0.0);
    return 0;
}
