// Test support: two force tables hold the same groups and rows, field by field.
#pragma once

#include "pages/load_table_access.h"

#include <cstring>

inline bool same_combination(const LoadCombination& a, const LoadCombination& b) {
    return a.used == b.used && a.accidental == b.accidental && a.M == b.M && a.N == b.N &&
           a.V == b.V && std::memcmp(a.work, b.work, sizeof a.work) == 0 &&
           std::memcmp(a.comment, b.comment, sizeof a.comment) == 0;
}

inline bool same_table(const LoadTable& a, const LoadTable& b) {
    for (int g = 0; g < load_group_slots(); ++g) {
        const LoadGroup& x = load_group_at(a, g);
        const LoadGroup& y = load_group_at(b, g);
        if (std::memcmp(&x.header, &y.header, sizeof x.header) != 0) return false;
        for (int k = 0; k < load_combination_slots(); ++k)
            if (!same_combination(load_combination_at(x, k), load_combination_at(y, k)))
                return false;
    }
    return true;
}
