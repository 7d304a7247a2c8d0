// Characteristic material values by MaterialFamily and grade: k_mod, density, strengths with the
// size factor, compression and tension perpendicular to the grain, and the stiffness and
// self-weight getters.
//
// Strengths and moduli come in kN/m^2 (table value in N/mm^2 times 1000), except
// tension_perp_strength (N/mm^2); densities in kg/m^3; sizes and thicknesses in mm. A getter
// without a value for its arguments returns 0 and leaves its outputs as they were. Which timber
// table is read is decided by the DesignCode argument (no annex: DIN 1052:2008).
#pragma once

#include "materials/design_standard.h"

// The caller's own material record for the families FREE and USER_VALUES (or grade -999).
struct UserMaterialValues {
    static constexpr int RHO_K = 21; // characteristic density, kg/m^3
    static constexpr int KMOD = 38;  // k_mod at KMOD + 5 * (service class - 1) + class
    static constexpr int VALUE_COUNT = 64;
    static constexpr int NAME_SIZE = 100;
    double values[VALUE_COUNT] = {};
    char name[NAME_SIZE] = {};
};

// k_mod for service class 0..3 and load-duration class 0..5 (5: "kurz/sehr kurz").
int material_kmod(const DesignCode& dc, int family, int grade, int service_class,
                  int duration_class, double* k_mod, const UserMaterialValues* user);
// Characteristic density rho_k (kg/m^3); thickness in mm for the panels that depend on it.
int material_density(const DesignCode& dc, int family, int grade, double thickness, double* rho_k,
                     const UserMaterialValues* user);
// Characteristic strengths (kN/m^2) for a direction code and the cross-section sizes (mm).
// Any output may be null; a null k_h switches the size factor off.
int material_strength_values(const DesignCode& dc, int family, int grade, int variant,
                             int direction, double size1, double size2, double* f_m, double* f_t,
                             double* f_c, double* f_v, double* f_c90, double* k_h);
// f_c,90,k in kN/m^2, 0 when there is none.
double compression_perp_strength(const DesignCode& dc, int family, int grade, int variant,
                                 int flag);
// f_t,90,k in N/mm^2, 0 when there is none.
double tension_perp_strength(const DesignCode& dc, int family, int grade);

// Deformation factor k_def for service class 1..3; always returns 1.
int material_kdef(const DesignCode& dc, int family, int grade, int service_class, double* k_def);
double density_group_factor(const DesignCode& dc, int family, int grade);
int material_e90_mean(const DesignCode& dc, int family, int grade, double* e90_mean);
int material_stiffness_values(const DesignCode& dc, int family, int grade, int direction,
                              double thickness, double* e0_mean, double* g_mean, double* e0_05,
                              double* g_05);
// Self-weight in kN/m^3 (kN/m for the I-joist products).
double material_unit_weight(const DesignCode& dc, int family, int grade);

// Size factors of the LVL and beech products (sizes in mm).
double depth_factor_600(double h);
double depth_factor_600_shear(double h);
double depth_factor_600_larger(double b, double h);
double length_factor_3000(double l);
double compression_size_factor(int flag, double h);
// Size-dependent strengths of LVL "R" (kN/m^2); b, h, e, l in mm.
int lvl_size_strengths(int flag, int direction, double b, double h, double e, double l, double* f_m,
                       double* f_t, double* f_c, double* f_v, double* f_c90);
