// Counts the work of each further fastener of a group under callgrind
// (bench/group_design_count.sh): the group's design is made once, as the fastener checks make it
// (without the spacings), then 400 fasteners of a grid take their own force angles; callgrind
// counts only design_measured, the design of one fastener on the group's design, as the fastener
// checks design it (where the tree designs at the force's components, their sines and cosines are
// the force step's: formed before). With the fastener count 1, a group of one: callgrind counts
// group_measured, the group's design and its fastener's. The program builds against older trees
// too (TREE of the script), which design at the degrees. Not part of the tests.
#include "bench_records.h"
#include "design/design_case.h"
#include "design/group_design.h"
#include "materials/catalogues.h"
#include "routine_records.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string_view>

#if __has_include("design/grain_angle.h")
#include "design/grain_angle.h"
#define COUNT_ROWS 1
#else
#define COUNT_ROWS 0
#endif

namespace {

using namespace routine_records;

// A fastener's force angles as the checks hand them to the design: its degrees and, where the tree
// takes them, their sines and cosines from the force's components (a force of length 2 at the
// side member's angle, the main member's grain turned to it by their difference).
struct Angles {
    double side = 0, main = 0;
#if COUNT_ROWS
    ForceAngles of;
#endif
};
Angles angles_of(double side, double main) {
    Angles a;
    a.side = side;
    a.main = main;
#if COUNT_ROWS
    const double rad = std::numbers::pi / 180;
    const double fx = 2 * std::cos(side * rad), fy = 2 * std::sin(side * rad);
    const double turn = (side - main) * rad;
    a.of.side = grain_angle_of_components(side, fx, fy, 2.0);
    a.of.main = grain_angle_of_components(main, fx * std::cos(turn) + fy * std::sin(turn),
                                          fx * std::sin(turn) - fy * std::cos(turn), 2.0);
#endif
    return a;
}

// What a design gives the count: its code and F_Rd.
struct Outcome {
    int code = 0;
    double f_rd = 0;
};

// The design of one fastener of the group g at the angles a (into row, where the tree designs
// into a fastener's row).
#if COUNT_ROWS
using Row = FastenerRow;
__attribute__((noipa)) Outcome design_measured(const FastenerCalcRecord& r, const GroupDesign& g,
                                               const Angles& a, Row& row) {
    design(r, g, a.of, row);
    return {row.code, row.read([](const auto& v) { return v.f_rd; })};
}
#else
struct Row {};
__attribute__((noipa)) Outcome design_measured(const FastenerCalcRecord& r, const GroupDesign& g,
                                               const Angles&, Row&) {
    const FastenerDesign d = design(r, g);
    return {d.code, d.result.f_rd};
}
#endif

// A group of one: the group's design and its fastener's.
__attribute__((noipa)) Outcome group_of_one(const FastenerCalcRecord& r, const Angles& a) {
    const GroupDesign g(r, GroupDesign::Spacings::LEFT_OUT);
    Row row;
    return design_measured(r, g, a, row);
}
// The same, counted: after a first group of one, which binds the library calls the design makes
// (the loader binds each at its first call).
__attribute__((noipa)) Outcome group_measured(const FastenerCalcRecord& r, const Angles& a) {
    return group_of_one(r, a);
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
    FastenerCalcRecord fastener = base;
    int refused = 0;
    double sum = 0;
    if (n == 1) {
        const Angles a = angles_of(30.0, 75.0);
        fastener.angle_side = a.side;
        fastener.angle_main = a.main;
        group_of_one(fastener, a);
        const Outcome o = group_measured(fastener, a);
        std::printf("%s: F_Rd %.17g, %s\n", kind.name, o.f_rd, o.code ? "refused" : "designed");
        return o.code != 0;
    }
    const GroupDesign group(base, GroupDesign::Spacings::LEFT_OUT);
    Row row;
    for (int i = 0; i < n; ++i) {
        const Angles a = angles_of(90.0 * i / n, 90.0 - 45.0 * i / n);
        fastener.angle_side = a.side;
        fastener.angle_main = a.main;
        fastener.fastener_count = n;
        const Outcome o = design_measured(fastener, group, a, row);
        if (o.code != 0) ++refused;
        sum += o.f_rd;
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
