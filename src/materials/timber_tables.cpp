// Built-in timber strength-class tables (N/mm^2, kg/m^3).
#include "materials/timber_tables.h"
#include "materials/design_standard.h"

// EN 338:2016, softwood (used while a national annex is active).
const StrengthClass softwood_classes_ec[SOFTWOOD_EC_COUNT] = {
    {"C14", 7000, 230, 440, 290, 14, 7.2, 0.4, 16, 2.0, 3.0},
    {"C16", 8000, 270, 500, 310, 16, 8.5, 0.4, 17, 2.2, 3.2},
    {"C18", 9000, 300, 560, 320, 18, 10, 0.4, 18, 2.2, 3.4},
    {"C20", 9500, 320, 590, 330, 20, 11.5, 0.4, 19, 2.3, 3.6},
    {"C22", 10000, 330, 630, 340, 22, 13, 0.4, 20, 2.4, 3.8},
    {"C24", 11000, 370, 690, 350, 24, 14.5, 0.4, 21, 2.5, 4.0},
    {"C27", 11500, 380, 720, 360, 27, 16.5, 0.4, 22, 2.5, 4.0},
    {"C30", 12000, 400, 750, 380, 30, 19, 0.4, 24, 2.7, 4.0},
    {"C35", 13000, 430, 810, 390, 35, 22.5, 0.4, 25, 2.7, 4.0},
    {"C40", 14000, 470, 880, 400, 40, 26, 0.4, 27, 2.8, 4.0},
    {"C45", 15000, 500, 940, 410, 45, 30, 0.4, 29, 2.9, 4.0},
    {"C50", 16000, 530, 1000, 430, 50, 33.5, 0.4, 30, 3.0, 4.0},
};

// DIN 1052:2008, annex F, solid softwood.
const StrengthClass softwood_classes_din[SOFTWOOD_DIN_COUNT] = {
    {"C14", 7000, 230, 440, 290, 14, 8, 0.4, 16, 2.0, 2.0},
    {"C16", 8000, 270, 500, 310, 16, 10, 0.4, 17, 2.2, 2.0},
    {"C18", 9000, 300, 560, 320, 18, 11, 0.4, 18, 2.2, 2.0},
    {"C20", 9500, 320, 590, 330, 20, 12, 0.4, 19, 2.3, 2.0},
    {"C22", 10000, 330, 630, 340, 22, 13, 0.4, 20, 2.4, 2.0},
    {"C24", 11000, 370, 690, 350, 24, 14, 0.4, 21, 2.5, 2.0},
    {"C27", 11500, 380, 720, 370, 27, 16, 0.4, 22, 2.6, 2.0},
    {"C30", 12000, 400, 750, 380, 30, 18, 0.4, 23, 2.7, 2.0},
    {"C35", 13000, 430, 810, 400, 35, 21, 0.4, 25, 2.8, 2.0},
    {"C40", 14000, 470, 880, 420, 40, 24, 0.4, 26, 2.9, 2.0},
    {"C45", 15000, 500, 940, 440, 45, 27, 0.4, 27, 3.1, 2.0},
    {"C50", 16000, 530, 1000, 460, 50, 30, 0.4, 29, 3.2, 2.0},
};

// EN 338:2016, hardwood.
const StrengthClass hardwood_classes_ec[HARDWOOD_EC_COUNT] = {
    {"D18", 9500, 630, 590, 475, 18, 11, 0.6, 18, 4.8, 3.5},
    {"D24", 10000, 670, 620, 485, 24, 14, 0.6, 21, 4.9, 3.7},
    {"D30", 11000, 730, 690, 530, 30, 18, 0.6, 24, 5.3, 3.9},
    {"D35", 12000, 800, 750, 540, 35, 21, 0.6, 25, 5.4, 4.1},
    {"D40", 13000, 870, 810, 550, 40, 24, 0.6, 27, 5.5, 4.2},
    {"D50", 14000, 900, 880, 620, 50, 30, 0.6, 30, 6.2, 4.5},
    {"D60", 17000, 1130, 1060, 700, 60, 36, 0.6, 33, 10.5, 4.8},
    {"D70", 20000, 1330, 1250, 800, 70, 42, 0.6, 36, 12.0, 5.0},
};

// DIN 1052:2008, annex F, solid hardwood.
const StrengthClass hardwood_classes_din[HARDWOOD_DIN_COUNT] = {
    {"D30", 10000, 640, 600, 530, 30, 18, 0.5, 23, 8.0, 3.0},
    {"D35", 10000, 690, 650, 560, 35, 21, 0.5, 25, 8.4, 3.4},
    {"D40", 11000, 750, 700, 590, 40, 24, 0.5, 26, 8.8, 3.8},
    {"D50", 14000, 930, 880, 650, 50, 30, 0.5, 29, 9.7, 4.6},
    {"D60", 17000, 1130, 1060, 700, 60, 36, 0.5, 32, 10.5, 5.3},
    {"D70", 20000, 1330, 1250, 900, 70, 42, 0.5, 34, 13.5, 6.0},
};

// EN 14080:2013, homogeneous and combined glulam (both design codes).
const StrengthClass glulam_classes_ec[GLULAM_EC_COUNT] = {
    {"GL20h", 8400, 300, 650, 340, 20, 16, 0.5, 20, 2.5, 3.5},
    {"GL22h", 10500, 300, 650, 370, 22, 17.6, 0.5, 22, 2.5, 3.5},
    {"GL24h", 11500, 300, 650, 385, 24, 19.2, 0.5, 24, 2.5, 3.5},
    {"GL26h", 12100, 300, 650, 405, 26, 20.8, 0.5, 26, 2.5, 3.5},
    {"GL28h", 12600, 300, 650, 425, 28, 22.3, 0.5, 28, 2.5, 3.5},
    {"GL30h", 13600, 300, 650, 430, 30, 24, 0.5, 30, 2.5, 3.5},
    {"GL32h", 14200, 300, 650, 440, 32, 25.6, 0.5, 32, 2.5, 3.5},
    {"GL20c", 10400, 300, 650, 355, 20, 15, 0.5, 18.5, 2.5, 3.5},
    {"GL22c", 10400, 300, 650, 355, 22, 16, 0.5, 20, 2.5, 3.5},
    {"GL24c", 11000, 300, 650, 365, 24, 17, 0.5, 21.5, 2.5, 3.5},
    {"GL26c", 12000, 300, 650, 385, 26, 19, 0.5, 23.5, 2.5, 3.5},
    {"GL28c", 12500, 300, 650, 390, 28, 19.5, 0.5, 24, 2.5, 3.5},
    {"GL30c", 13000, 300, 650, 390, 30, 19.5, 0.5, 24.5, 2.5, 3.5},
    {"GL32c", 13500, 300, 650, 400, 32, 19.5, 0.5, 24.5, 2.5, 3.5},
};

// DIN 1052:2008, annex F, glulam (both design codes).
const StrengthClass glulam_classes_din[GLULAM_DIN_COUNT] = {
    {"GL24h (BS11)", 11600, 390, 720, 380, 24, 16.5, 0.5, 24, 2.7, 2.5},
    {"GL24c (BS11)", 11600, 320, 590, 350, 24, 14, 0.5, 21, 2.4, 2.5},
    {"GL28h (BS14)", 12600, 420, 780, 410, 28, 19.5, 0.5, 26.5, 3.0, 2.5},
    {"GL28c (BS14)", 12600, 390, 720, 380, 28, 16.5, 0.5, 24, 2.7, 2.5},
    {"GL32h (BS16)", 13700, 460, 850, 430, 32, 22.5, 0.5, 29, 3.3, 2.5},
    {"GL32c (BS16)", 13700, 420, 780, 410, 32, 19.5, 0.5, 26.5, 3.0, 2.5},
    {"GL36h (BS18)", 14700, 490, 910, 450, 36, 26, 0.5, 31, 3.6, 2.5},
    {"GL36c (BS18)", 14700, 460, 850, 430, 36, 22.5, 0.5, 29, 3.3, 2.5},
};

// Shear strength of the DIN glulam grades while an annex is active (EN 1194).
const double glulam_din_shear_annex[GLULAM_DIN_COUNT] = {2.7, 2.2, 3.2, 2.7, 3.8, 3.2, 4.3, 3.8};

// Beech LVL glulam GL75 (both design codes).
const StrengthClass baubuche_classes[BAUBUCHE_GL75_COUNT] = {
    {"GL75 flachkant", 16800, 470, 850, 730, 75, 60, 0.6, 49.5, 12.3, 4.5},
    {"GL75 hochkant", 16800, 470, 760, 730, 75, 60, 1.5, 49.5, 11.7, 4.5},
};

#include "annex/nad_record.h"
#include "materials/material_codes.h"

const StrengthClass* active_softwood_table(const DesignCode& dc) {
    return dc.ec5 ? softwood_classes_ec : softwood_classes_din;
}
int active_softwood_count(const DesignCode& dc) {
    return dc.ec5 ? SOFTWOOD_EC_COUNT : SOFTWOOD_DIN_COUNT;
}
const StrengthClass* active_hardwood_table(const DesignCode& dc) {
    return dc.ec5 ? hardwood_classes_ec : hardwood_classes_din;
}
int active_hardwood_count(const DesignCode& dc) {
    return dc.ec5 ? HARDWOOD_EC_COUNT : HARDWOOD_DIN_COUNT;
}

const StrengthClass* timber_class_row(const DesignCode& dc, int family, int grade) {
    const StrengthClass* table = nullptr;
    int count = 0;
    switch (family) {
    case SOFTWOOD:
    case LVL:
        table = active_softwood_table(dc);
        count = active_softwood_count(dc);
        break;
    case HARDWOOD:
        table = active_hardwood_table(dc);
        count = active_hardwood_count(dc);
        break;
    case GLULAM_EC:
        table = glulam_classes_ec;
        count = GLULAM_EC_COUNT;
        break;
    case GLULAM_DIN:
        table = glulam_classes_din;
        count = GLULAM_DIN_COUNT;
        break;
    case BAUBUCHE_GL75:
        table = baubuche_classes;
        count = BAUBUCHE_GL75_COUNT;
        break;
    default:
        return nullptr;
    }
    if (grade < 0 || grade >= count) return nullptr;
    return &table[grade];
}
