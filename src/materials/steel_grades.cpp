#include "materials/steel_grades.h"

#include "materials/user_grade_list.h"
#include "util/tamo.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// DIN 18800 values as used with DIN 1052:2008.
constexpr SteelGrade STEEL_DIN[STEEL_GRADE_COUNT + 1] = {
    {0, "S235JR (St37-2)", 210000, 81000, 0.3, 1.2e-5, 240, 215, 40, 100, 360, 0.95},
    {1, "S235JRG1 (USt37-2)", 210000, 81000, 0.3, 1.2e-5, 240, 215, 40, 100, 360, 0.95},
    {2, "S235JRG2 (RSt37-2)", 210000, 81000, 0.3, 1.2e-5, 240, 215, 40, 100, 360, 0.95},
    {3, "S235J0 (St37-3)", 210000, 81000, 0.3, 1.2e-5, 240, 215, 40, 100, 360, 0.95},
    {4, "S355J0 (St52-3)", 210000, 81000, 0.3, 1.2e-5, 360, 335, 40, 80, 490, 0.8},
    {5, "S235 (St37)", 210000, 81000, 0.3, 1.2e-5, 240, 215, 40, 100, 360, 0.95},
    {6, "S275 (St44)", 210000, 81000, 0.3, 1.2e-5, 275, 255, 40, 80, 410, 0.95},
    {7, "S355 (St52)", 210000, 81000, 0.3, 1.2e-5, 360, 335, 40, 80, 490, 0.8},
    {8, "S275 N/NL", 210000, 81000, 0.3, 1.2e-5, 275, 255, 40, 80, 370, 0.95},
    {9, "S275 M/ML", 210000, 81000, 0.3, 1.2e-5, 275, 255, 40, 80, 370, 0.95},
    {10, "S355 N/NL", 210000, 81000, 0.3, 1.2e-5, 360, 335, 40, 80, 470, 0.8},
    {11, "S355 M/ML", 210000, 81000, 0.3, 1.2e-5, 360, 335, 40, 80, 450, 0.8},
    {12, "S460 N/NL", 210000, 81000, 0.3, 1.2e-5, 460, 430, 40, 80, 550, 0.6},
    {13, "S460 M/ML", 210000, 81000, 0.3, 1.2e-5, 460, 430, 40, 80, 530, 0.6},
    {14, "S 240 GP", 210000, 81000, 0.3, 1.2e-5, 240, 215, 40, 80, 340, 0.95},
    {15, "S 270 GP", 210000, 81000, 0.3, 1.2e-5, 270, 250, 40, 80, 410, 0.95},
    {16, "S 320 GP", 210000, 81000, 0.3, 1.2e-5, 320, 295, 40, 80, 440, 0.95},
    {17, "S 355 GP", 210000, 81000, 0.3, 1.2e-5, 355, 330, 40, 80, 480, 0.8},
    {18, "S 390 GP", 210000, 81000, 0.3, 1.2e-5, 390, 365, 40, 80, 490, 0.8},
    {19, "S 430 GP", 210000, 81000, 0.3, 1.2e-5, 430, 400, 40, 80, 510, 0.6},
    {20, "St Sp 460", 210000, 81000, 0.3, 1.2e-5, 460, 430, 40, 80, 550, 0.6},
    {21, "St Sp 500", 210000, 81000, 0.3, 1.2e-5, 500, 460, 40, 80, 590, 0.6},
    {22, "FK 3.6", 210000, 81000, 0.3, 1.2e-5, 180, 180, 80, 80, 300, 0.6},
    {23, "FK 4.6", 210000, 81000, 0.3, 1.2e-5, 240, 240, 80, 80, 400, 0.6},
    {24, "FK 4.8", 210000, 81000, 0.3, 1.2e-5, 320, 320, 80, 80, 400, 0.6},
    {25, "FK 5.6", 210000, 81000, 0.3, 1.2e-5, 300, 300, 80, 80, 500, 0.6},
    {26, "FK 5.8", 210000, 81000, 0.3, 1.2e-5, 400, 400, 80, 80, 500, 0.6},
    {27, "FK 8.8", 210000, 81000, 0.3, 1.2e-5, 640, 640, 80, 80, 800, 0.6},
    {28, "FK 10.9", 210000, 81000, 0.3, 1.2e-5, 900, 900, 80, 80, 1000, 0.6},
    {29, "S235 (1052)", 210000, 81000, 0.3, 1.2e-5, 240, 215, 40, 100, 360, 0.95},
    {30, "S275 (1052)", 210000, 81000, 0.3, 1.2e-5, 275, 255, 40, 80, 430, 0.95},
    {31, "S355 (1052)", 210000, 81000, 0.3, 1.2e-5, 360, 335, 40, 80, 510, 0.8},
    {32, "S450", 210000, 81000, 0.3, 1.2e-5, 440, 410, 40, 80, 550, 0.6},
    {33, "S420 N/NL", 210000, 81000, 0.3, 1.2e-5, 420, 390, 40, 80, 520, 0.6},
    {34, "S420 M/ML", 210000, 81000, 0.3, 1.2e-5, 420, 390, 40, 80, 520, 0.6},
    {35, "S220GD", 210000, 81000, 0.3, 1.2e-5, 220, 220, 40, 100, 300, 0.6},
    {36, "S250GD", 210000, 81000, 0.3, 1.2e-5, 250, 250, 40, 100, 330, 0.6},
    {37, "S280GD", 210000, 81000, 0.3, 1.2e-5, 280, 280, 40, 100, 360, 0.6},
    {38, "S320GD", 210000, 81000, 0.3, 1.2e-5, 320, 320, 40, 100, 390, 0.6},
    {39, "S350GD", 210000, 81000, 0.3, 1.2e-5, 350, 350, 40, 100, 420, 0.6},
    {40, "S390GD", 210000, 81000, 0.3, 1.2e-5, 390, 390, 40, 100, 460, 0.6},
    {41, "S420GD", 210000, 81000, 0.3, 1.2e-5, 420, 420, 40, 100, 480, 0.6},
    {42, "S450GD", 210000, 81000, 0.3, 1.2e-5, 450, 450, 40, 100, 510, 0.6},
    {43, "S550GD", 210000, 81000, 0.3, 1.2e-5, 550, 550, 40, 100, 560, 0.6},
    {44, "?????", 210000, 81000, 0.3, 1.2e-5, 240, 215, 40, 100, 360, 0.95},
};

// EN 1993-1-1 table 3.1 values, used while a national annex is active.
constexpr SteelGrade STEEL_EC[STEEL_GRADE_COUNT + 1] = {
    {0, "S235JR (St37-2)", 210000, 81000, 0.3, 1.2e-5, 235, 215, 40, 100, 360, 0.95},
    {1, "S235JRG1 (USt37-2)", 210000, 81000, 0.3, 1.2e-5, 235, 215, 40, 100, 360, 0.95},
    {2, "S235JRG2 (RSt37-2)", 210000, 81000, 0.3, 1.2e-5, 235, 215, 40, 100, 360, 0.95},
    {3, "S235J0 (St37-3)", 210000, 81000, 0.3, 1.2e-5, 235, 215, 40, 100, 360, 0.95},
    {4, "S355J0 (St52-3)", 210000, 81000, 0.3, 1.2e-5, 355, 335, 40, 80, 490, 0.8},
    {5, "S235", 210000, 81000, 0.3, 1.2e-5, 235, 215, 40, 100, 360, 0.95},
    {6, "S275", 210000, 81000, 0.3, 1.2e-5, 275, 255, 40, 80, 410, 0.95},
    {7, "S355", 210000, 81000, 0.3, 1.2e-5, 355, 335, 40, 80, 490, 0.8},
    {8, "S275 N/NL", 210000, 81000, 0.3, 1.2e-5, 275, 255, 40, 80, 370, 0.95},
    {9, "S275 M/ML", 210000, 81000, 0.3, 1.2e-5, 275, 255, 40, 80, 370, 0.95},
    {10, "S355 N/NL", 210000, 81000, 0.3, 1.2e-5, 355, 335, 40, 80, 470, 0.8},
    {11, "S355 M/ML", 210000, 81000, 0.3, 1.2e-5, 355, 335, 40, 80, 450, 0.8},
    {12, "S460 N/NL", 210000, 81000, 0.3, 1.2e-5, 460, 430, 40, 80, 540, 0.6},
    {13, "S460 M/ML", 210000, 81000, 0.3, 1.2e-5, 460, 430, 40, 80, 530, 0.6},
    {14, "S 240 GP", 210000, 81000, 0.3, 1.2e-5, 240, 215, 40, 80, 340, 0.95},
    {15, "S 270 GP", 210000, 81000, 0.3, 1.2e-5, 270, 250, 40, 80, 410, 0.95},
    {16, "S 320 GP", 210000, 81000, 0.3, 1.2e-5, 320, 295, 40, 80, 440, 0.95},
    {17, "S 355 GP", 210000, 81000, 0.3, 1.2e-5, 355, 330, 40, 80, 480, 0.8},
    {18, "S 390 GP", 210000, 81000, 0.3, 1.2e-5, 390, 365, 40, 80, 490, 0.8},
    {19, "S 430 GP", 210000, 81000, 0.3, 1.2e-5, 430, 400, 40, 80, 510, 0.6},
    {20, "St Sp 460", 210000, 81000, 0.3, 1.2e-5, 460, 430, 40, 80, 550, 0.6},
    {21, "St Sp 500", 210000, 81000, 0.3, 1.2e-5, 500, 460, 40, 80, 590, 0.6},
    {22, "FK 3.6", 210000, 81000, 0.3, 1.2e-5, 180, 180, 80, 80, 300, 0.6},
    {23, "FK 4.6", 210000, 81000, 0.3, 1.2e-5, 240, 240, 80, 80, 400, 0.6},
    {24, "FK 4.8", 210000, 81000, 0.3, 1.2e-5, 320, 320, 80, 80, 400, 0.6},
    {25, "FK 5.6", 210000, 81000, 0.3, 1.2e-5, 300, 300, 80, 80, 500, 0.6},
    {26, "FK 5.8", 210000, 81000, 0.3, 1.2e-5, 400, 400, 80, 80, 500, 0.6},
    {27, "FK 8.8", 210000, 81000, 0.3, 1.2e-5, 640, 640, 80, 80, 800, 0.6},
    {28, "FK 10.9", 210000, 81000, 0.3, 1.2e-5, 900, 900, 80, 80, 1000, 0.6},
    {29, "S235 (1052)", 210000, 81000, 0.3, 1.2e-5, 240, 215, 40, 100, 360, 0.95},
    {30, "S275 (1052)", 210000, 81000, 0.3, 1.2e-5, 275, 255, 40, 80, 430, 0.95},
    {31, "S355 (1052)", 210000, 81000, 0.3, 1.2e-5, 360, 335, 40, 80, 510, 0.8},
    {32, "S450", 210000, 81000, 0.3, 1.2e-5, 440, 410, 40, 80, 550, 0.6},
    {33, "S420 N/NL", 210000, 81000, 0.3, 1.2e-5, 420, 390, 40, 80, 520, 0.6},
    {34, "S420 M/ML", 210000, 81000, 0.3, 1.2e-5, 420, 390, 40, 80, 520, 0.6},
    {35, "S220GD", 210000, 81000, 0.3, 1.2e-5, 220, 220, 40, 100, 300, 0.6},
    {36, "S250GD", 210000, 81000, 0.3, 1.2e-5, 250, 250, 40, 100, 330, 0.6},
    {37, "S280GD", 210000, 81000, 0.3, 1.2e-5, 280, 280, 40, 100, 360, 0.6},
    {38, "S320GD", 210000, 81000, 0.3, 1.2e-5, 320, 320, 40, 100, 390, 0.6},
    {39, "S350GD", 210000, 81000, 0.3, 1.2e-5, 350, 350, 40, 100, 420, 0.6},
    {40, "S390GD", 210000, 81000, 0.3, 1.2e-5, 390, 390, 40, 100, 460, 0.6},
    {41, "S420GD", 210000, 81000, 0.3, 1.2e-5, 420, 420, 40, 100, 480, 0.6},
    {42, "S450GD", 210000, 81000, 0.3, 1.2e-5, 450, 450, 40, 100, 510, 0.6},
    {43, "S550GD", 210000, 81000, 0.3, 1.2e-5, 550, 550, 40, 100, 560, 0.6},
    {44, "?????", 210000, 81000, 0.3, 1.2e-5, 235, 215, 40, 100, 360, 0.95},
};

const char* const UNKNOWN_NAME = STEEL_DIN[STEEL_GRADE_COUNT].name;

// The steel grades the user defined in this session, offered after the built-in ones.
UserGradeList<SteelGrade> g_user;

bool is_ec_variant(int code) {
    return (static_cast<std::uint32_t>(code) >> 16) == 1;
}

const SteelGrade& unknown_for(int code) {
    return is_ec_variant(code) ? STEEL_EC[STEEL_GRADE_COUNT] : STEEL_DIN[STEEL_GRADE_COUNT];
}

// Position of a user grade in the list, or -1.
int find_user(int code) {
    return g_user.find((code & 0x7FFF) | STEEL_USER_BIT);
}

// Record of a code, or null when unknown.
const SteelGrade* lookup(int code) {
    if (code & STEEL_USER_BIT) {
        int k = find_user(code);
        return k >= 0 ? &g_user.grades[k] : nullptr;
    }
    int index = code & 0xFFFF;
    if (index > STEEL_GRADE_COUNT - 1) return nullptr;
    return is_ec_variant(code) ? &STEEL_EC[index] : &STEEL_DIN[index];
}

void release_name(SteelGrade& g) {
    if (g.name && g.name != UNKNOWN_NAME)
        mem_free("steel_grades", __LINE__, "name", const_cast<char*>(g.name));
    g.name = nullptr;
}

} // namespace

const SteelGrade& steel_grade_record(int code) {
    const SteelGrade* g = lookup(code);
    return g ? *g : unknown_for(code);
}

const char* steel_grade_name(int code) {
    return steel_grade_record(code).name;
}

double steel_grade_yield(int code, double thickness) {
    const SteelGrade& g = steel_grade_record(code);
    return thickness > g.t1 ? g.f_y2 : g.f_y1;
}

double steel_grade_moduli(int code, double* g_modulus) {
    const SteelGrade& g = steel_grade_record(code);
    if (g_modulus) *g_modulus = g.g;
    return g.e;
}

int steel_design_strengths(int code, double thickness, double gamma_m, double out[4]) {
    if (!(code & STEEL_USER_BIT) && (code & 0xFFFF) > STEEL_GRADE_COUNT - 1) return 0;
    double f_y = steel_grade_yield(code, thickness);
    double a = 0, b = 0;
    if (gamma_m != 0) {
        a = f_y / gamma_m;                    // EN 1993-1-1 eq. (6.6): f_y / gamma_M
        b = f_y / (gamma_m * std::sqrt(3.0)); // eq. (6.18): f_y / (gamma_M sqrt 3)
    }
    if (out) {
        out[0] = a;
        out[1] = a;
        out[2] = b;
        out[3] = a;
    }
    return 1;
}

int steel_grade_position(const int* codes, int count, int current) {
    if (!codes || count <= 0) return 0;
    for (int k = 0; k < count; ++k)
        if (codes[k] == current) return k;
    return 0;
}

int steel_grade_code_at(int position, const int* codes, int count) {
    if (!codes || position < 0 || position >= count) return 5;
    return codes[position];
}

int user_steel_grade_set(const SteelGrade* record) {
    if (!record) return 0;
    int number = record->code & 0x7FFF;
    int k = find_user(number | STEEL_USER_BIT);
    if (k >= 0) {
        release_name(g_user.grades[k]);
    } else {
        k = g_user.append_slot();
        if (k < 0) return 0;
    }
    SteelGrade& g = g_user.grades[k];
    g = *record;
    char* name =
        record->name ? mem_strdup("steel_grades", __LINE__, "name", record->name) : nullptr;
    g.name = name ? name : UNKNOWN_NAME;
    g.code = number | STEEL_USER_BIT;
    return g.code;
}

int user_steel_grade_delete(int code) {
    int k = find_user(code);
    if (k < 0) return 0;
    release_name(g_user.grades[k]);
    g_user.remove(k);
    return 1;
}

void user_steel_grade_clear() {
    for (int k = 0; k < g_user.count; ++k)
        release_name(g_user.grades[k]);
    g_user.count = 0;
}

int user_steel_grade_count() {
    return g_user.count;
}

const SteelGrade& user_steel_grade_at(int position) {
    if (position < 0 || position >= g_user.count) return STEEL_EC[STEEL_GRADE_COUNT];
    return g_user.grades[position];
}

const SteelGrade& steel_grade_unknown_row(int variant) {
    return variant == 1 ? STEEL_EC[STEEL_GRADE_COUNT] : STEEL_DIN[STEEL_GRADE_COUNT];
}

void user_steel_grades_reset_for_tests() {
    user_steel_grade_clear();
    mem_free("steel_grades", __LINE__, "grades", g_user.grades);
    g_user = {};
}

double metric_thread_stress_area(double d) {
    // Nominal diameter and coarse pitch P (mm), ISO 261.
    static constexpr double COARSE[][2] = {
        {5, 0.8},  {6, 1.0},  {8, 1.25}, {10, 1.5}, {12, 1.75}, {14, 2.0}, {16, 2.0}, {18, 2.5},
        {20, 2.5}, {22, 2.5}, {24, 3.0}, {27, 3.0}, {30, 3.5},  {33, 3.5}, {36, 4.0}, {39, 4.0},
        {42, 4.5}, {45, 4.5}, {48, 5.0}, {52, 5.0}, {56, 5.5},  {60, 5.5}, {64, 6.0}};
    constexpr double TOLERANCE = 1e-6;
    if (!std::isfinite(d) || d < COARSE[0][0] - TOLERANCE) return 0.0;
    for (const auto& row : COARSE) {
        if (d <= row[0] + TOLERANCE) {
            const double ds = d - 0.9382 * row[1]; // mean of pitch and minor diameter
            return ds > 0 ? 0.25 * 3.14159265358979323846 * ds * ds : 0.0;
        }
    }
    return 0.0;
}
