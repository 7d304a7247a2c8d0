#include "design/layout_state.h"

#include "platform/base/large_buffer.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {
// Entries of the rafter table (with the two end clamp bolts) and of the collar table.
constexpr std::size_t RAFTER_ENTRIES = LAYOUT_POSITIONS + 2;
constexpr std::size_t COLLAR_ENTRIES = LAYOUT_POSITIONS;

// Room for a table of n positions, its pages made at once: a table's first writes would
// otherwise fault once for each of its 78 pages.
std::vector<FastenerPosition> table_room(std::size_t n) {
    std::vector<FastenerPosition> v;
    v.reserve(n);
    prepare_pages_for_writing(v.data(), n * sizeof(FastenerPosition));
    return v;
}
std::vector<FastenerPosition> table_copy(const std::vector<FastenerPosition>& t) {
    std::vector<FastenerPosition> v = table_room(t.size());
    v.assign(t.begin(), t.end());
    return v;
}
std::vector<FastenerPosition> initial_table(std::size_t n) {
    std::vector<FastenerPosition> v = table_room(n);
    v.resize(n);
    return v;
}

// The positions and the record of the last layout: the checks, the drawings and the print list
// read them after the layout has run. The tables (316 KB each) are made at their first use: a
// batch run's first layout hands its own tables over (keep_program_layout of a result about to
// be dropped), so that it touches no second copy of them; every page of memory a run touches
// first costs a fault. They are never destroyed, so that nothing run at exit finds them gone.
struct Tables {
    std::vector<FastenerPosition> rafter; // RAFTER_ENTRIES once made
    std::vector<FastenerPosition> collar; // COLLAR_ENTRIES once made
    bool made() const { return !rafter.empty(); }
};
Tables& tables() {
    static Tables* const kept = new Tables;
    return *kept;
}
ConnectionLayout g_layout;

// The tables at their initial values where they are not yet made. Once made they stay where
// they are: the pointers handed out stay valid.
Tables& made_tables() {
    Tables& t = tables();
    if (!t.made()) {
        t.rafter = initial_table(RAFTER_ENTRIES);
        t.collar = initial_table(COLLAR_ENTRIES);
    }
    return t;
}
} // namespace

FastenerPosition* rafter_positions() {
    return made_tables().rafter.data();
}
FastenerPosition* collar_positions() {
    return made_tables().collar.data();
}
ConnectionLayout& connection_layout() {
    return g_layout;
}
LayoutView program_layout() {
    const Tables& t = made_tables();
    return {g_layout, t.rafter.data(), t.collar.data()};
}


LayoutResult program_layout_result() {
    const Tables& t = tables();
    // Tables not yet made hold their initial values, which a result's own tables start with.
    if (!t.made())
        return LayoutResult{.code = 0, .layout = g_layout, .derived = {},
                            .rafter = initial_table(RAFTER_ENTRIES),
                            .collar = initial_table(COLLAR_ENTRIES)};
    // The tables copied as they are made (not first set to their initial values).
    return LayoutResult{.code = 0, .layout = g_layout, .derived = {},
                        .rafter = table_copy(t.rafter), .collar = table_copy(t.collar)};
}

void keep_program_layout(const LayoutResult& result) {
    Tables& t = made_tables();
    g_layout = result.layout;
    std::copy(result.rafter.begin(), result.rafter.end(), t.rafter.begin());
    std::copy(result.collar.begin(), result.collar.end(), t.collar.begin());
}

void keep_program_layout(LayoutResult&& result) {
    // Tables not yet made have handed out no pointer: the result's own become the program's.
    Tables& t = tables();
    if (!t.made() && result.rafter.size() == RAFTER_ENTRIES &&
        result.collar.size() == COLLAR_ENTRIES) {
        g_layout = result.layout;
        t.rafter = std::move(result.rafter);
        t.collar = std::move(result.collar);
        return;
    }
    keep_program_layout(static_cast<const LayoutResult&>(result));
}

void reset_layout_state() {
    Tables& t = made_tables();
    for (FastenerPosition& p : t.rafter)
        p = FastenerPosition{};
    for (FastenerPosition& p : t.collar)
        p = FastenerPosition{};
    g_layout = ConnectionLayout{};
}
