#include "design/layout_state.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

// Every field compared: eight doubles and six ints, no padding between or after them.
static_assert(std::is_trivially_copyable_v<FastenerPosition>);
static_assert(sizeof(FastenerPosition) == 8 * sizeof(double) + 6 * sizeof(int),
              "a new field of FastenerPosition: see that the comparison still reads every byte");

bool operator==(const FastenerPosition& a, const FastenerPosition& b) noexcept {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

namespace {
// The positions and the record of the last layout: the checks, the drawings and the print list
// read them after the layout has run. Never destroyed, so that nothing run at exit finds them
// gone.
struct Tables {
    PositionTable rafter, collar;
    std::array<FastenerPosition, 2> end_clamp_bolts{};
};
Tables& tables() {
    static Tables* const kept = new Tables;
    return *kept;
}
ConnectionLayout g_layout;

// table grown to room for every position (and the entries it holds kept).
FastenerPosition* grown(PositionTable& table) {
    if (table.size() < static_cast<std::size_t>(LAYOUT_POSITIONS)) table.resize(LAYOUT_POSITIONS);
    return table.data();
}
} // namespace

PositionsView rafter_positions() {
    return tables().rafter;
}
PositionsView collar_positions() {
    return tables().collar;
}
FastenerPosition* rafter_positions_for_writing() {
    return grown(tables().rafter);
}
FastenerPosition* collar_positions_for_writing() {
    return grown(tables().collar);
}
const PositionTable& program_rafter_table() {
    return tables().rafter;
}
const PositionTable& program_collar_table() {
    return tables().collar;
}
ConnectionLayout& connection_layout() {
    return g_layout;
}
LayoutView program_layout() {
    const Tables& t = tables();
    return {g_layout, t.rafter, t.collar};
}

LayoutResult program_layout_result() {
    const Tables& t = tables();
    return LayoutResult{.code = 0,
                        .layout = g_layout,
                        .derived = {},
                        .rafter = t.rafter,
                        .collar = t.collar,
                        .end_clamp_bolts = t.end_clamp_bolts};
}

void keep_program_layout(const LayoutResult& result) {
    Tables& t = tables();
    g_layout = result.layout;
    t.rafter = result.rafter;
    t.collar = result.collar;
    t.end_clamp_bolts = result.end_clamp_bolts;
}

void keep_program_layout(LayoutResult&& result) {
    Tables& t = tables();
    g_layout = result.layout;
    t.rafter = std::move(result.rafter);
    t.collar = std::move(result.collar);
    t.end_clamp_bolts = result.end_clamp_bolts;
}

void reset_layout_state() {
    Tables& t = tables();
    t.rafter.clear();
    t.collar.clear();
    t.end_clamp_bolts = {};
    g_layout = ConnectionLayout{};
}
