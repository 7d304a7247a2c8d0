// Responsiveness of the interactive program, driven headless through its own event path: a
// page switch (a tab clicked, the new page built), a field edit (a number typed into a field of
// the first page, the page built again) and the arrangement page of a group of 20 x 20 bolts
// (its layout computed and drawn). The position is the "huge" one of bench/batch_run.sh, started
// in hand-over mode so that the program reads it as a calling program hands it over.
//
//   build/default/bench/bench_interactive_bench [--benchmark_filter=...]
//
// The screen is 1280 x 960; with a window the time to show it comes on top (only the part drawn
// since the last wait is copied to the window).
#include "handover_position.h"

#include "core/main_loop.h"
#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "util/program_state.h"
#include "widgets/scroll_view.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// The huge position, read once in hand-over mode; the loop is then driven turn by turn.
bool load_position() {
    return bench_position::load_huge_once("/tmp/trn74_bench_XXXXXX");
}

using bench_position::click_tab;

void open_on(int page) {
    main_loop_set_page(page);
    main_loop_open();
    win_script_clear();
}

void BM_PageSwitch(benchmark::State& state) {
    if (!load_position()) {
        state.SkipWithError("the position could not be made");
        return;
    }
    open_on(1);
    int page = 1;
    for (auto _ : state) {
        // The turn builds the page chosen by the last click and takes the next click.
        page = page == 1 ? 2 : 1;
        click_tab(page);
        benchmark::DoNotOptimize(main_loop_turn());
    }
    main_loop_set_page(1);
    while (win_sheet_depth() > 0)
        Undefine_Prop_Sheet();
}
BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMillisecond);

void BM_FieldEdit(benchmark::State& state) {
    if (!load_position()) {
        state.SkipWithError("the position could not be made");
        return;
    }
    // The first page with a number field the user may edit (a hand-over run greys the system
    // page).
    const ScrollViewArea* a = nullptr;
    const ScrollViewItem* field = nullptr;
    int page = 0;
    for (int p = 1; p <= 7 && !field; ++p) {
        open_on(p);
        click_tab(p);
        main_loop_turn(); // the page is built and its fields are known
        a = sv_area(main_loop_page_area());
        for (const ScrollViewItem* it = a ? a->first : nullptr; it && !field; it = it->next)
            if (it->type == SV_NUMBER_FIELD && it->bound_double && (!it->enable || *it->enable))
                field = it;
        page = p;
        if (!field) {
            main_loop_set_page(1);
            while (win_sheet_depth() > 0)
                Undefine_Prop_Sheet();
        }
    }
    if (!field) {
        state.SkipWithError("no number field to edit on any page");
        return;
    }
    state.SetLabel("page " + std::to_string(page));
    const int x = a->x1 + field->x1 + 2 - a->scroll_x, y = a->y1 + field->y1 - 4 - a->scroll_y;
    const double value = *field->bound_double;
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    for (auto _ : state) {
        // The field's own value typed again.
        win_script_retype(x, y, text);
        benchmark::DoNotOptimize(main_loop_turn());
        win_script_clear();
    }
    main_loop_set_page(1);
    while (win_sheet_depth() > 0)
        Undefine_Prop_Sheet();
}
BENCHMARK(BM_FieldEdit)->Unit(benchmark::kMillisecond);

void BM_LayoutPage20x20(benchmark::State& state) {
    if (!load_position()) {
        state.SkipWithError("the position could not be made");
        return;
    }
    open_on(3);
    for (auto _ : state) {
        // The turn builds the arrangement page (layout of both groups) and takes a click on its
        // own tab.
        click_tab(3);
        benchmark::DoNotOptimize(main_loop_turn());
    }
    main_loop_set_page(1);
    while (win_sheet_depth() > 0)
        Undefine_Prop_Sheet();
}
BENCHMARK(BM_LayoutPage20x20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
