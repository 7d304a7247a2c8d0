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
// Writing access holds the rows up to c; a row behind the held ones is unused and zero.
inline LoadCombination& load_combination_at(LoadGroup& group, int c) {
    return group.combinations[c];
}
// Rows held by the group: every row from here on is unused and zero.
inline int load_combinations_held(const LoadGroup& group) { return group.combinations.size(); }
inline const LoadCombination& load_combination_at(const LoadGroup& group, int c) {
    return group.combinations[c];
}
