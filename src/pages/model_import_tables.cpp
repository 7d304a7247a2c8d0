#include "pages/model_import_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void import_copy_from_position(ImportInputPart& part) {
    part.input = g_state.input;
    part.collar_beam_forces = g_state.collar_beam_forces;
    part.rafter_lower_forces = g_state.rafter_lower_forces;
    part.rafter_upper_forces = g_state.rafter_upper_forces;
}

void import_copy_to_position(const ImportInputPart& part) {
    g_state.input = part.input;
    g_state.collar_beam_forces = part.collar_beam_forces;
    g_state.rafter_lower_forces = part.rafter_lower_forces;
    g_state.rafter_upper_forces = part.rafter_upper_forces;
}

namespace {

constexpr double KMOD_MATCH = 0.0001;

int free_slot(const LoadGroup& group) {
    for (int c = 0; c < LOAD_COMBINATIONS; ++c)
        if (!group.combinations[c].used) return c;
    return -1;
}

void store(LoadCombination& c, int accidental, double N, double V, double M, const char* comment) {
    c.used = 1;
    c.accidental = accidental ? 1 : 0;
    c.N = N;
    c.V = V;
    c.M = M;
    std::memset(c.comment, 0, sizeof c.comment);
    std::memset(c.comment, ' ', COMMENT_LENGTH);
    const std::size_t n = comment ? std::min<std::size_t>(std::strlen(comment), COMMENT_LENGTH) : 0;
    if (n) std::memcpy(c.comment, comment, n);
}

} // namespace

int import_add_combination(LoadTable& table, int accidental, double kmod, double N, double V,
                           double M, const char* comment) {
    int unused = -1;
    for (int g = 0; g < LOAD_GROUPS; ++g) {
        LoadGroup& group = table.groups[g];
        if (!group.header.used) {
            unused = g;
            break;
        }
        if (std::fabs(group.header.kmod - kmod) < KMOD_MATCH) {
            const int c = free_slot(group);
            if (c >= 0) {
                store(group.combinations[c], accidental, N, V, M, comment);
                return 1;
            }
        }
    }
    if (unused < 0) return 0;
    LoadGroup& group = table.groups[unused];
    group.header.used = 1;
    group.header.kmod = kmod;
    group.header.kmod_auto = 0;
    for (int c = 0; c < LOAD_COMBINATIONS; ++c)
        group.combinations[c].used = 0;
    store(group.combinations[0], accidental, N, V, M, comment);
    return 1;
}
