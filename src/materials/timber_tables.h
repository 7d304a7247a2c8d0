// Built-in timber strength-class tables.
//
// Softwood and hardwood come in a set used while a national annex is active and a DIN 1052:2008
// set; the getters choose by the DesignCode they are given. Each glulam family has one table
// used in both design codes.
#pragma once

#include "materials/design_standard.h"
#include "materials/material_codes.h"

// One row of a timber table: values in N/mm^2, density in kg/m^3.
struct StrengthClass {
    const char* name;
    double e0_mean;
    double e90_mean;
    double g_mean;
    double rho_k;
    double f_m;
    double f_t0;
    double f_t90;
    double f_c0;
    double f_c90;
    double f_v;
};

inline constexpr int SOFTWOOD_EC_COUNT = 12;
inline constexpr int SOFTWOOD_DIN_COUNT = 12;
inline constexpr int HARDWOOD_EC_COUNT = 8;
inline constexpr int HARDWOOD_DIN_COUNT = 6;
inline constexpr int GLULAM_EC_COUNT = 14;
inline constexpr int GLULAM_DIN_COUNT = 8;
inline constexpr int BAUBUCHE_GL75_COUNT = 2;

extern const StrengthClass softwood_classes_ec[SOFTWOOD_EC_COUNT];
extern const StrengthClass softwood_classes_din[SOFTWOOD_DIN_COUNT];
extern const StrengthClass hardwood_classes_ec[HARDWOOD_EC_COUNT];
extern const StrengthClass hardwood_classes_din[HARDWOOD_DIN_COUNT];
extern const StrengthClass glulam_classes_ec[GLULAM_EC_COUNT];
extern const StrengthClass glulam_classes_din[GLULAM_DIN_COUNT];
extern const double glulam_din_shear_annex[GLULAM_DIN_COUNT];
extern const StrengthClass baubuche_classes[BAUBUCHE_GL75_COUNT];

// The tables of the current design code, and their row counts. Defined here: the design looks up
// a row several times per fastener case.
inline const StrengthClass* active_softwood_table(const DesignCode& dc) {
    return dc.ec5 ? softwood_classes_ec : softwood_classes_din;
}
inline int active_softwood_count(const DesignCode& dc) {
    return dc.ec5 ? SOFTWOOD_EC_COUNT : SOFTWOOD_DIN_COUNT;
}
inline const StrengthClass* active_hardwood_table(const DesignCode& dc) {
    return dc.ec5 ? hardwood_classes_ec : hardwood_classes_din;
}
inline int active_hardwood_count(const DesignCode& dc) {
    return dc.ec5 ? HARDWOOD_EC_COUNT : HARDWOOD_DIN_COUNT;
}
// Row of a timber family (SOFTWOOD, LVL, HARDWOOD, GLULAM_EC, GLULAM_DIN, BAUBUCHE_GL75) in the
// table of the current design code, or null for another family or a grade outside the table.
inline const StrengthClass* timber_class_row(const DesignCode& dc, int family, int grade) {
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
