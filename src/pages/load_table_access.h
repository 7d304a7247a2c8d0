// The one place where the force pages and the text import reach into a force table's slots.
// Groups and combinations are addressed by their 0-based slot index; a table holds
// LOAD_GROUPS group slots of LOAD_COMBINATIONS combination slots each.
#pragma once

#include "util/program_state.h"

inline constexpr int load_group_slots() { return LOAD_GROUPS; }
inline constexpr int load_combination_slots() { return LOAD_COMBINATIONS; }

inline LoadGroup& load_group_at(LoadTable& table, int g) { return table.groups[g]; }
inline const LoadGroup& load_group_at(const LoadTable& table, int g) { return table.groups[g]; }
inline LoadGroupHeader& load_group_header(LoadTable& table, int g) {
    return table.groups[g].header;
}
inline LoadCombination& load_combination_at(LoadGroup& group, int c) {
    return group.combinations[c];
}
inline const LoadCombination& load_combination_at(const LoadGroup& group, int c) {
    return group.combinations[c];
}
