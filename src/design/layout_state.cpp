#include "design/layout_state.h"

#include <algorithm>

namespace {
// The positions and the record of the last layout: the checks, the drawings and the print list
// read them after the layout has run.
FastenerPosition g_rafter[LAYOUT_POSITIONS + 2];
FastenerPosition g_collar[LAYOUT_POSITIONS];
ConnectionLayout g_layout;
} // namespace

FastenerPosition* rafter_positions() {
    return g_rafter;
}
FastenerPosition* collar_positions() {
    return g_collar;
}
ConnectionLayout& connection_layout() {
    return g_layout;
}
LayoutView program_layout() {
    return {g_layout, g_rafter, g_collar};
}

LayoutResult program_layout_result() {
    LayoutResult r;
    r.layout = g_layout;
    r.rafter.assign(g_rafter, g_rafter + LAYOUT_POSITIONS + 2);
    r.collar.assign(g_collar, g_collar + LAYOUT_POSITIONS);
    return r;
}

void keep_program_layout(const LayoutResult& result) {
    g_layout = result.layout;
    std::copy(result.rafter.begin(), result.rafter.end(), g_rafter);
    std::copy(result.collar.begin(), result.collar.end(), g_collar);
}

void reset_layout_state() {
    for (FastenerPosition& p : g_rafter)
        p = FastenerPosition{};
    for (FastenerPosition& p : g_collar)
        p = FastenerPosition{};
    g_layout = ConnectionLayout{};
}
