// The three value-field registries share one shape: a fixed table of entries and a count per
// dialog level; the current level's entries are the last count(level) before the total.
#include "toolslib/sheets/field_registries.h"

#include "util/messages.h"

#include <array>

namespace {

struct Shadow {
    int* value = nullptr;
    double shadow = 0;
};
struct Limit {
    double* value = nullptr;
    double lower = 0, upper = 0;
};
struct Factor {
    double* value = nullptr;
    double factor = 1;
};

template <typename Entry> struct Registry {
    const char* name;
    std::array<Entry, FIELD_REGISTRY_SIZE> entries{};
    std::array<int, FIELD_MAX_LEVEL + 1> count{};
    int total = 0;
    bool refusal_reported = false;

    int first_of(int level) const { return total - count[static_cast<std::size_t>(level)]; }
    Entry* append(int level) {
        if (total >= FIELD_REGISTRY_SIZE) {
            if (!refusal_reported) {
                msg_print("Dialog: %s voll (%d Felder), Feld nicht registriert", name,
                          FIELD_REGISTRY_SIZE);
                refusal_reported = true;
            }
            return nullptr;
        }
        ++count[static_cast<std::size_t>(level)];
        return &entries[static_cast<std::size_t>(total++)];
    }
    void release(int level) {
        total -= count[static_cast<std::size_t>(level)];
        count[static_cast<std::size_t>(level)] = 0;
        if (total < FIELD_REGISTRY_SIZE) refusal_reported = false;
    }
};

// The fields of the open dialogs registered per level: integer shadows, limits and unit factors,
// released when their level closes.
Registry<Shadow> g_shadows{"Int-Register"};
Registry<Limit> g_limits{"Grenzwert-Register"};
Registry<Factor> g_factors{"Einheiten-Register"};
// The level new registrations belong to.
int g_level = 0;
// Test hook told of each registration.
FieldRegistrationObserver g_observer = nullptr;

int round_half_away(double v) {
    return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5);
}

} // namespace

int field_level() {
    return g_level;
}

int field_level_enter() {
    if (g_level >= FIELD_MAX_LEVEL) return 0;
    ++g_level;
    return 1;
}

void field_level_leave() {
    if (g_level > 0) --g_level;
}

double* int_field_shadow(int* value) {
    if (!value) return nullptr;
    for (int i = g_shadows.first_of(g_level); i < g_shadows.total; ++i) {
        Shadow& s = g_shadows.entries[static_cast<std::size_t>(i)];
        if (s.value == value) {
            *value = round_half_away(s.shadow);
            return &s.shadow;
        }
    }
    Shadow* s = g_shadows.append(g_level);
    if (!s) return nullptr;
    if (g_observer) g_observer(value, nullptr, nullptr);
    *s = Shadow{value, static_cast<double>(*value)};
    return &s->shadow;
}

void int_field_set(int* value, int v) {
    for (int i = 0; i < g_shadows.total; ++i) {
        Shadow& s = g_shadows.entries[static_cast<std::size_t>(i)];
        if (s.value == value) {
            *value = v;
            s.shadow = v;
            return;
        }
    }
}

int int_field_get(const int* value) {
    for (int i = 0; i < g_shadows.total; ++i)
        if (g_shadows.entries[static_cast<std::size_t>(i)].value == value) return *value;
    return -99999999;
}

int field_limit_find(const double* value) {
    for (int i = g_limits.first_of(g_level); i < g_limits.total; ++i)
        if (g_limits.entries[static_cast<std::size_t>(i)].value == value) return 1;
    return 0;
}

int field_limit_register(double* value, double lower, double upper) {
    if (!value || field_limit_find(value)) return 0;
    Limit* l = g_limits.append(g_level);
    if (!l) return -1;
    *l = Limit{value, lower, upper};
    return 1;
}

void limit_clamp_callback(double* value) {
    if (!value) return;
    for (int i = g_limits.first_of(g_level); i < g_limits.total; ++i) {
        const Limit& l = g_limits.entries[static_cast<std::size_t>(i)];
        if (l.value != value) continue;
        if (*value < l.lower)
            *value = l.lower;
        else if (*value > l.upper)
            *value = l.upper;
        return;
    }
}

int field_unit_factor_register(double* value, double factor) {
    if (!value) return 0;
    for (int i = g_factors.first_of(g_level); i < g_factors.total; ++i)
        if (g_factors.entries[static_cast<std::size_t>(i)].value == value) return 0;
    Factor* f = g_factors.append(g_level);
    if (!f) return -1; // never multiplied: nothing would divide it out again
    if (g_observer) g_observer(nullptr, value, nullptr);
    *f = Factor{value, factor};
    *value *= factor;
    return 1;
}

void field_registries_commit_level(int release_shadows) {
    for (int i = g_factors.first_of(g_level); i < g_factors.total; ++i) {
        Factor& f = g_factors.entries[static_cast<std::size_t>(i)];
        *f.value /= f.factor;
    }
    g_factors.release(g_level);
    for (int i = g_shadows.first_of(g_level); i < g_shadows.total; ++i) {
        Shadow& s = g_shadows.entries[static_cast<std::size_t>(i)];
        *s.value = round_half_away(s.shadow);
    }
    if (release_shadows) g_shadows.release(g_level);
}

void field_registries_drop_level() {
    g_factors.release(g_level);
    g_shadows.release(g_level);
}

void field_registries_set_observer(FieldRegistrationObserver observer) {
    g_observer = observer;
}

void field_text_observe(char* text) {
    if (g_observer && text) g_observer(nullptr, nullptr, text);
}

void field_registries_release_limits() {
    g_limits.release(g_level);
}

int field_shadow_total() {
    return g_shadows.total;
}
int field_limit_total() {
    return g_limits.total;
}
int field_factor_total() {
    return g_factors.total;
}
int field_shadow_count(int level) {
    return level < 0 || level > FIELD_MAX_LEVEL ? 0
                                                : g_shadows.count[static_cast<std::size_t>(level)];
}
int field_factor_count(int level) {
    return level < 0 || level > FIELD_MAX_LEVEL ? 0
                                                : g_factors.count[static_cast<std::size_t>(level)];
}

void field_registries_reset() {
    g_shadows = Registry<Shadow>{"Int-Register"};
    g_limits = Registry<Limit>{"Grenzwert-Register"};
    g_factors = Registry<Factor>{"Einheiten-Register"};
    g_level = 0;
}
