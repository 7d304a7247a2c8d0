#include "materials/section_codes.h"

#include "materials/timber_tables.h"
#include "util/codepage.h"

#include <cstring>

namespace {

struct Group {
    int first_code;
    int count;
    const SectionTimberGrade* rows;
};

SectionTimberGrade from_class(int code, const char* name, const StrengthClass& c) {
    return {code,  name,   c.e0_mean, c.e90_mean, c.g_mean, c.rho_k,
            c.f_m, c.f_t0, c.f_t90,   c.f_c0,     c.f_c90,  c.f_v};
}

struct Tables {
    SectionTimberGrade softwood[12], hardwood[8], glulam[8], old_names[15], softwood_ec[12],
        hardwood_ec[8], glulam_shear[8], glulam_ec[14], beech[7], kerto[6];

    Tables() {
        static const char* const SOFTWOOD_NAMES[12] = {"C14", "C16 (S7)",  "C18", "C20",
                                                       "C22", "C24 (S10)", "C27", "C30 (S13)",
                                                       "C35", "C40",       "C45", "C50"};
        static constexpr double SOFTWOOD_FV[12] = {3.0, 3.2, 3.4, 3.6, 3.8, 4.0,
                                                   4.0, 4.0, 4.0, 4.0, 4.0, 4.0};
        for (int k = 0; k < 12; ++k) {
            softwood[k] = from_class(1000 + k, SOFTWOOD_NAMES[k], softwood_classes_din[k]);
            softwood_ec[k] = softwood[k];
            softwood_ec[k].code = 4000 + k;
            softwood_ec[k].f_v = SOFTWOOD_FV[k];
        }
        for (int k = 0; k < 6; ++k)
            hardwood[k] =
                from_class(2000 + k, hardwood_classes_din[k].name, hardwood_classes_din[k]);
        hardwood[6] = {2006, "D18", 9500, 630, 590, 475, 18, 11, 0.5, 18, 7.5, 2.3};
        hardwood[7] = {2007, "D24", 10000, 670, 620, 485, 24, 14, 0.5, 21, 7.8, 2.7};
        static constexpr double GLULAM_FT90[8] = {0.4, 0.35, 0.45, 0.4, 0.5, 0.45, 0.6, 0.5};
        static constexpr double GLULAM_FV[8] = {2.7, 2.2, 3.2, 2.7, 3.8, 3.2, 4.3, 3.8};
        for (int k = 0; k < 8; ++k) {
            glulam[k] = from_class(3000 + k, glulam_classes_din[k].name, glulam_classes_din[k]);
            glulam_shear[k] = glulam[k];
            glulam_shear[k].code = 6000 + k;
            glulam_shear[k].f_t90 = GLULAM_FT90[k];
            glulam_shear[k].f_v = GLULAM_FV[k];
        }
        static const char* const OLD[15] = {"S7",   "S10",  "S13",  "MS7",  "MS10",
                                            "MS13", "MS17", "BS11", "BS14", "BS16",
                                            "BS18", "LH A", "LH B", "LH C", "Kerto"};
        for (int k = 0; k < 15; ++k)
            old_names[k] = {k, OLD[k], 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        static const char* const HW_NAMES[8] = {"D30", "D35", "D40", "D50",
                                                "D60", "D70", "D18", "D24"};
        static constexpr double HW[10][8] = {
            {11000, 12000, 13000, 14000, 17000, 20000, 9500, 10000}, // E0
            {730, 800, 860, 930, 1130, 1330, 630, 670},              // E90
            {690, 750, 810, 880, 1060, 1250, 590, 620},              // G
            {530, 540, 550, 620, 700, 900, 475, 485},                // rho_k
            {30, 35, 40, 50, 60, 70, 18, 24},                        // f_m
            {18, 21, 24, 30, 36, 42, 11, 14},                        // f_t0
            {0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6},                // f_t90
            {23, 25, 26, 29, 32, 34, 18, 21},                        // f_c0
            {8, 8.1, 8.3, 9.3, 10.5, 13.5, 7.5, 7.8},                // f_c90
            {4, 4, 4, 4, 4.5, 5, 3.4, 4},                            // f_v
        };
        for (int k = 0; k < 8; ++k)
            hardwood_ec[k] = {5000 + k, HW_NAMES[k], HW[0][k], HW[1][k], HW[2][k], HW[3][k],
                              HW[4][k], HW[5][k],    HW[6][k], HW[7][k], HW[8][k], HW[9][k]};
        for (int k = 0; k < 14; ++k)
            glulam_ec[k] = from_class(7000 + k, glulam_classes_ec[k].name, glulam_classes_ec[k]);
        const SectionTimberGrade BEECH[7] = {
            {8000, "Träger GL70"_cp437.c_str(), 16700, 470, 850, 680, 70, 55, 0.6, 49.5, 8.5, 4},
            {8001, "Pl. S 20-80 (w)", 16800, 470, 850, 730, 80, 60, 1.5, 57.5, 10, 8},
            {8002, "Pl. S 20-80 (s)", 16800, 470, 760, 730, 75, 60, 1.5, 57.5, 14, 8},
            {8003, "Pl. Q 20 (w)", 11800, 3900, 430, 730, 70, 45, 16, 45.6, 13, 3.8},
            {8004, "Pl. Q 20 (s)", 11800, 3900, 820, 730, 54, 45, 16, 45.6, 37, 7.8},
            {8005, "Pl. S 30-80 (w)", 13200, 2200, 430, 730, 75, 51, 8, 53.3, 13, 3.8},
            {8006, "Pl. S 30-80 (s)", 13200, 2200, 820, 730, 60, 51, 8, 53.3, 19, 7.8},
        };
        std::memcpy(beech, BEECH, sizeof BEECH);
        const SectionTimberGrade KERTO[6] = {
            {9000, "S 21-90 (w)", 13800, 130, 600, 480, 50, 35, 0.8, 35, 1.8, 2.3},
            {9001, "S 21-90 (s)", 13800, 430, 600, 480, 44, 35, 0.8, 35, 6, 4.1},
            {9002, "Q 21-24 (w)", 10000, 1200, 60, 480, 32, 19, 0.01, 19, 2.2, 1.3},
            {9003, "Q 21-24 (s)", 10000, 1200, 600, 480, 28, 19, 6, 19, 9, 4.5},
            {9004, "Q 27-75 (w)", 10500, 2000, 120, 480, 36, 26, 0.01, 26, 2.2, 1.3},
            {9005, "Q 27-75 (s)", 10500, 2000, 600, 480, 32, 26, 6, 26, 9, 4.5},
        };
        std::memcpy(kerto, KERTO, sizeof KERTO);
    }

    Group group(int g) const {
        switch (g) {
        case 0:
            return {1000, 12, softwood};
        case 1:
            return {2000, 8, hardwood};
        case 2:
            return {3000, 8, glulam};
        case 3:
            return {0, 15, old_names};
        case 4:
            return {4000, 12, softwood_ec};
        case 5:
            return {5000, 8, hardwood_ec};
        case 6:
            return {6000, 8, glulam_shear};
        case 7:
            return {7000, 14, glulam_ec};
        case 8:
            return {8000, 7, beech};
        case 9:
            return {9000, 6, kerto};
        default:
            return {0, 0, nullptr};
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// The caller's material hook for the section values (set at start-up; wiring, not reset).
SectionMaterialHook g_hook = nullptr;
// Work areas the section routines fill and read back one after another.
double g_work_a[7], g_work_b[8], g_work_c[8];

} // namespace

int material_code_group(int code) {
    for (int g = 0; g < 10; ++g) {
        Group grp = tables().group(g);
        if (code >= grp.first_code && code < grp.first_code + grp.count) return g;
    }
    return -1;
}

int material_code_from_group(int group, int index) {
    if (group == 3) return index;
    if (group < 0 || group > 9) return -1;
    return tables().group(group).first_code + index;
}

const SectionTimberGrade& material_code_record(int code) {
    int g = material_code_group(code);
    if (g < 0) return tables().softwood[0];
    Group grp = tables().group(g);
    return grp.rows[code - grp.first_code];
}

const char* material_code_name(int code) {
    return material_code_record(code).name;
}

const char* material_group_name(int group) {
    static const char* const NAMES[10] = {
        "Nadelholz", "Laubholz",         "Brettschichtholz", "",        "Nadelholz",
        "Laubholz",  "Brettschichtholz", "Brettschichtholz", "Furnier", "Kerto"};
    if (group < 0 || group > 9) return "nicht definiertes Material";
    return NAMES[group];
}

int material_code_position(const int* codes, int count, int current) {
    if (!codes || count <= 0) return 0;
    for (int k = 0; k < count; ++k)
        if (codes[k] == current) return k;
    return 0;
}

int material_code_at(int position, const int* codes, int count) {
    if (!codes || position < 0 || position >= count) return 1001;
    return codes[position];
}

void set_section_material_hook(SectionMaterialHook hook) {
    g_hook = hook;
}

int run_section_material_hook(int a, int b, int c, int d) {
    return g_hook ? g_hook(a, b, c, d) : 0;
}

int section_material_default() {
    return 0;
}

void section_work_areas_clear() {
    std::memset(g_work_a, 0, sizeof g_work_a);
    std::memset(g_work_b, 0, sizeof g_work_b);
    std::memset(g_work_c, 0, sizeof g_work_c);
}
