#include "materials/ijoist.h"

#include "materials/list_colours.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

struct ProfileData {
    double b, h;
    double v1, v2, ei, v3, i, e, v4, v5;
    double support[12];
};

// Product values are known for the first wall and joist profiles and the deepest joist profile;
// the other profiles carry their dimensions only.
constexpr ProfileData WALL[WALL_PROFILE_COUNT] = {
    {45,
     160,
     3.37,
     8.5,
     148,
     1.41,
     1357,
     10884,
     58,
     2.6,
     {8.1, 14, 9.1, 16, 11.3, 17.9, 15.9, 20.8, 17.9, 21.3, 21.2, 25.2}},
    {45, 200, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {45, 240, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {45, 300, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 160, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 200, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 240, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 300, 0, 0, 0, 0, 0, 0, 0, 0, {}},
};

constexpr ProfileData JOIST[JOIST_PROFILE_COUNT] = {
    {45,
     200,
     7.81,
     13,
     343,
     2.55,
     2440,
     14044,
     74,
     3.2,
     {8.1, 14.6, 9.1, 16.6, 11.3, 18.5, 15.9, 21.4, 17.9, 21.9, 21.2, 25.8}},
    {45, 220, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {45, 240, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {45, 300, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {45, 360, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {45, 400, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 200, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 220, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 240, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 280, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 300, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 360, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 400, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {90, 220, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {90, 240, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {90, 300, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {90, 360, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {90, 400, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {90, 450, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {90,
     500,
     44.13,
     21.87,
     5687,
     7.59,
     42397,
     13413,
     202,
     7.9,
     {8.6, 22, 13.1, 28.6, 14, 28.5, 20.6, 37.9, 24.6, 43.3, 28.8, 47.6}},
    {45, 160, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 450, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    {60, 500, 0, 0, 0, 0, 0, 0, 0, 0, {}},
};

constexpr double FLANGE_HEIGHT = 39.0;

// The two I-joist tables, built once from the constant rows at first use (no reset needed).
IJoistTable g_wall, g_joist;
IJoistProfile g_wall_rows[WALL_PROFILE_COUNT];
IJoistProfile g_joist_rows[JOIST_PROFILE_COUNT];
int g_wall_built = 0, g_joist_built = 0;

void build(IJoistTable& t, IJoistProfile* rows, const ProfileData* data, int count,
           const char* name, const char* prefix, const double flange[4], double e_mean, double e_05,
           int unit) {
    std::snprintf(t.name, sizeof t.name, "%s", name);
    t.count = count;
    t.scale_factor = unit;
    for (int k = 0; k < 4; ++k)
        t.flange_values[k] = flange[k];
    t.flange_values[4] = e_mean * unit;
    t.flange_values[5] = e_05 * unit;
    t.flange_values[6] = 480;
    t.web_thickness = 6.0;
    const double web[8] = {31, 20, 21, 14, 5300.0 * unit, 2100.0 * unit, 900, 2.4};
    std::memcpy(t.web_values, web, sizeof web);
    for (int r = 0; r < count; ++r) {
        const ProfileData& d = data[r];
        IJoistProfile& p = rows[r];
        std::snprintf(p.name, sizeof p.name, "%s%g/%g", prefix, d.b, d.h);
        p.index = r;
        p.b_f = d.b;
        p.h = d.h;
        p.value_1 = d.v1;
        p.value_2 = d.v2;
        p.ei = d.ei;
        p.value_3 = d.v3;
        p.h_f = FLANGE_HEIGHT;
        p.h_w = d.h - 2 * FLANGE_HEIGHT;
        p.z = p.h_w / 2 + 20.0;
        p.i = d.i;
        p.e = d.e * unit;
        p.value_4 = d.v4;
        p.value_5 = d.v5;
        std::memcpy(p.support_values, d.support, sizeof d.support);
    }
    t.rows = rows;
}

bool valid(const IJoistTable* t, int row) {
    return t && t->rows && row >= 0 && row < t->count;
}

// The profile choice lists, filled once from the tables; the screens point into them.
SelectionListItem g_wall_list[WALL_PROFILE_COUNT];
SelectionListItem g_joist_list[JOIST_PROFILE_COUNT];
int g_wall_list_filled = 0, g_joist_list_filled = 0;

SelectionListItem* profile_list(SelectionListItem* list, int& filled, const IJoistTable* t, int n,
                                int* width, int* count, int colour) {
    if (!filled) {
        for (int k = 0; k < n; ++k)
            list[k].text = t->rows[k].name;
        filled = 1;
    }
    for (int k = 0; k < n; ++k)
        list[k].colour = colour;
    if (width) *width = 16;
    if (count) *count = n;
    return list;
}

} // namespace

const IJoistTable* ensure_wall_table(int unit_factor) {
    if (!g_wall_built) {
        static constexpr double FLANGE[4] = {26, 16, 22, 2.5};
        build(g_wall, g_wall_rows, WALL, WALL_PROFILE_COUNT, "Steico Wall", "SW LVL,HB ", FLANGE,
              11000, 10000, unit_factor);
        g_wall_built = 1;
    }
    return &g_wall;
}

const IJoistTable* ensure_joist_table(int unit_factor) {
    if (!g_joist_built) {
        static constexpr double FLANGE[4] = {48, 36, 36, 2.5};
        build(g_joist, g_joist_rows, JOIST, JOIST_PROFILE_COUNT, "Steico Joist", "SJ LVL,HB ",
              FLANGE, 13800, 11600, unit_factor);
        g_joist_built = 1;
    }
    return &g_joist;
}

double ijoist_kmod(int service_class, int duration_class) {
    static constexpr double SC1[6] = {0.30, 0.45, 0.65, 0.85, 1.10, 0.975};
    static constexpr double SC2[6] = {0.20, 0.30, 0.45, 0.60, 0.90, 0.75};
    if (service_class != 1 && service_class != 2) return 0.0;
    if (duration_class == 6 || duration_class == 7) return 1.10;
    if (duration_class < 0 || duration_class > 5) return 0.0;
    return service_class == 1 ? SC1[duration_class] : SC2[duration_class];
}

double solid_timber_kmod_sc12(int service_class, int duration_class) {
    static constexpr double ROW[6] = {0.60, 0.70, 0.80, 0.90, 1.10, 1.00};
    if (service_class != 1 && service_class != 2) return 0.0;
    if (duration_class == 6 || duration_class == 7) duration_class = 4;
    if (duration_class < 0 || duration_class > 5) return 0.0;
    return ROW[duration_class];
}

SelectionListItem* wall_profile_list(int* width, int* count, int colour) {
    return profile_list(g_wall_list, g_wall_list_filled, ensure_wall_table(1000),
                        WALL_PROFILE_COUNT, width, count, colour);
}

SelectionListItem* joist_profile_list(int* width, int* count, int colour) {
    return profile_list(g_joist_list, g_joist_list_filled, ensure_joist_table(1000),
                        JOIST_PROFILE_COUNT, width, count, colour);
}

double ijoist_flange_area(const IJoistTable* t, int row) {
    if (!valid(t, row)) return 0.0;
    const IJoistProfile& p = t->rows[row];
    return 2 * p.h_f * p.b_f;
}

double ijoist_mass_per_length(const IJoistTable* t, int row) {
    if (!valid(t, row)) return 0.0;
    const IJoistProfile& p = t->rows[row];
    return 2 * p.h_f * p.b_f * t->flange_values[6] + p.h_w * t->web_thickness * t->web_values[6];
}

void ijoist_bearing_areas(const IJoistTable* t, int row, double a, double b, double* area_a,
                          double* area_b, double* area_60) {
    if (!valid(t, row)) return;
    const IJoistProfile& p = t->rows[row];
    double web = 3 * t->web_thickness * p.h_w;
    auto area = [&](double x) { return 2 * p.h_f * (p.b_f + 30 + (x > 30 ? x : 30)) + web; };
    if (area_a) *area_a = area(a);
    if (area_b) *area_b = area(b);
    if (area_60) *area_60 = 2 * p.h_f * (p.b_f + 60) + web;
}

int ijoist_find_profile(const IJoistTable* t, double h, double b) {
    if (!t || !t->rows) return -1;
    for (int r = 0; r < t->count; ++r)
        if (std::fabs(t->rows[r].h - h) <= 1.0 && std::fabs(t->rows[r].b_f - b) <= 1.0) return r;
    for (int r = 0; r < t->count; ++r)
        if (std::fabs(t->rows[r].h - h) <= 1.0) return r;
    return -1;
}

double ijoist_weight_per_metre(const IJoistTable* t, int row) {
    if (!valid(t, row)) return 0.0;
    const IJoistProfile& p = t->rows[row];
    return (2 * p.h_f * p.b_f * 5 + p.h_w * t->web_thickness * 9) / 1000000.0;
}
