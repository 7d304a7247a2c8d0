// Counts the work of each further fastener of a group under callgrind
// (bench/group_design_count.sh): the group's design is made once, as the fastener checks make it
// (without the spacings), then 400 fasteners of a grid take their own force angles; callgrind
// counts only design_measured, the design of one fastener on the group's design. Not part of the
// tests.
#include "bench_records.h"
#include "design/design_case.h"
#include "design/group_design.h"
#include "materials/catalogues.h"
#include "routine_records.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

using namespace routine_records;

// The design of one fastener into its row at the angles of its degrees.
__attribute__((noipa)) void design_measured(const FastenerCalcRecord& r, const GroupDesign& g,
                                            FastenerRow& row) {
    design(r, g, row);
}

struct Kind {
    const char* name;
    FastenerCalcRecord (*make)();
};
constexpr Kind KINDS[] = {
    {"nail", nail},
    {"bolt", bolt},
    {"plate_nail", plate_nail},
    {"plate_dowel", plate_dowel},
    {"plate_bolt", plate_bolt},
    {"ring_connector", ring_connector},
    {"toothed_connector", toothed_connector},
    {"staple", staple},
    {"simplified_screw", simplified_screw},
    {"simplified_large_screw", simplified_large_screw},
    {"simplified_approved_screw", simplified_approved_screw},
    {"simplified_dowel", simplified_dowel},
    {"simplified_bolt", simplified_bolt},
    {"shear_plate", shear_plate},
    {"simplified_plate_nail", simplified_plate_nail},
    {"simplified_plate_dowel", simplified_plate_dowel},
    {"main_plate_nail", main_plate_nail},
    {"main_plate_dowel", main_plate_dowel},
    {"main_plate_bolt", main_plate_bolt},
    {"simplified_panel_nail", simplified_panel_nail},
};

// Designs n fasteners of the kind's group at angles spread over 0 to 90 degrees; returns the
// number refused.
int run(const Kind& kind, int n) {
    // The connectors' catalogue values (h_e, d_c) where a catalogue folder is named.
    if (const char* folder = std::getenv("TRN74_CATALOGUES")) load_fastener_catalogues(folder);
    const FastenerCalcRecord base = kind.make();
    const GroupDesign group(base, GroupDesign::Spacings::LEFT_OUT);
    FastenerCalcRecord fastener = base;
    int refused = 0;
    double sum = 0;
    FastenerRow row;
    for (int i = 0; i < n; ++i) {
        fastener.angle_side = 90.0 * i / n;
        fastener.angle_main = 90.0 - 45.0 * i / n;
        fastener.fastener_count = n;
        design_measured(fastener, group, row);
        if (row.code != 0) ++refused;
        sum += row.values.f_rd;
    }
    std::printf("%s: mean F_Rd %.17g, %d refused\n", kind.name, n > 0 ? sum / n : 0.0, refused);
    return refused;
}

} // namespace

// Usage: group_design_count KIND annex|din [FASTENERS]; without a known kind every kind once with
// a few fasteners (the test run).
int main(int argc, char** argv) {
    const std::string_view name = argc > 1 ? argv[1] : "";
    bench_records::select_code(argc < 3 || std::strcmp(argv[2], "din") != 0);
    const int n = argc > 3 ? std::atoi(argv[3]) : 400;
    for (const Kind& k : KINDS)
        if (name == k.name) return run(k, n) == 0 ? 0 : 1;
    int refused = 0;
    for (const Kind& k : KINDS)
        refused += run(k, 3);
    return refused == 0 ? 0 : 1;
}
