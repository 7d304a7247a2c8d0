// Time of one layout run of a large position: all three force tables full (3 × 10 × 1000
// combinations) and 20 × 20 fasteners in each group.
#include "annex/nad_record.h"
#include "design/check_texts.h"
#include "design/layout.h"
#include "design/layout_state.h"
#include "materials/material_codes.h"
#include "util/program_state.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace {

void fill(LoadTable& table, double scale) {
    for (int g = 0; g < LOAD_GROUPS; ++g) {
        LoadGroupHeader& header = table.groups[g].header;
        header.used = 1;
        // As the hand-over file gives a group: a load duration class and its k_mod (solid
        // timber, service class 1: 0.8 medium, 0.9 short).
        header.duration_class = g % 2 == 0 ? KLED_MEDIUM : KLED_SHORT;
        header.kmod_auto = 1;
        header.kmod = g % 2 == 0 ? 0.8 : 0.9;
        for (int c = 0; c < LOAD_COMBINATIONS; ++c) {
            LoadCombination& lc = table.groups[g].combinations[c];
            lc.used = 1;
            lc.N = scale * (-20.0 + 0.037 * ((c * 7 + g * 13) % 1000));
            lc.V = scale * (5.0 - 0.011 * ((c * 11 + g * 3) % 1000));
        }
    }
}

void large_position() {
    reset_program_state(g_state);
    reset_layout_state();
    nad_activate_defaults_for_tests();
    ConnectionInput& in = g_state.input;
    in.connection_type = CONNECTION_SIDE_TIMBERS;
    in.fastener_type = DOWEL;
    in.fastener_d = 8;
    in.fastener_fuk = 360;
    in.connection_angle = 45;
    in.collar_height = 80;
    in.rafter_height = 80;
    in.member_width = 16;
    in.side_thickness = 8;
    in.side_size_entered = 1;
    in.side_length_entered = 0;
    in.rows[DOWEL] = 20;
    in.collar_columns[DOWEL] = 20;
    in.rafter_columns[DOWEL] = 20;
    fill(g_state.collar_beam_forces, 1.0);
    fill(g_state.rafter_upper_forces, 0.5);
    fill(g_state.rafter_lower_forces, 0.7);
}

void BM_LayoutLargePosition(benchmark::State& state) {
    large_position();
    const LayoutPosition position{g_state.input, g_state.collar_beam_forces,
                                  g_state.rafter_lower_forces, g_state.rafter_upper_forces,
                                  g_state.spacing_a1};
    int code = 0;
    // Each run starts from the layout the one before gave, as the program's runs do.
    LayoutResult result = program_layout_result();
    for (auto _ : state) {
        LayoutResult next = design_connection_layout(current_design_code(), position,
                                                     std::move(result));
        code = next.code;
        result = std::move(next);
        benchmark::DoNotOptimize(code);
    }
    keep_program_layout(result);
    if (code != 0) {
        static std::string message;
        const char* text = check_message_text(code);
        message = "the layout refused the position: " + std::to_string(code) + " " +
                  (text ? text : "");
        state.SkipWithError(message.c_str());
    }
    state.counters["iterations"] = connection_layout().iterations;
    state.counters["collar_fasteners"] = connection_layout().collar_count;
    state.counters["rafter_fasteners"] = connection_layout().rafter_count;
}
BENCHMARK(BM_LayoutLargePosition)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
