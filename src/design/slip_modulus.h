// Slip modulus K_ser of one fastener per shear plane, the outer diameter of standard washers and
// a scaled product of the same formula group.
#pragma once

#include "materials/design_standard.h"

struct UserMaterialValues;

// Outer diameter (mm) of the washer for a bolt or screw of nominal diameter d (mm); washer type 0
// is the standard row, 1 "gepresst", 2 "gedreht", 3 the washer of one approved screw line. -1 when
// no washer fits.
double washer_diameter(double d, int washer_type);

// K_ser in N/mm per shear plane and fastener (EN 1995-1-1 Table 7.1 with rho_m = 1.2 rho_k and
// 7.1 (3) for steel plates; DIN 1052:2008 Table G.1 with rho_k). d in mm, thicknesses in mm; the
// densities come from material_density. 0 for a type without a slip modulus.
double slip_modulus_kser(const DesignCode& dc, int fastener_type, int predrilled, double d,
                         int side_family, int side_grade, double side_thickness, int main_family,
                         int main_grade, double main_thickness, const UserMaterialValues* user);

// The same with the densities material_density gave for the members (0 where it gave none),
// for a caller that has just fetched them.
double slip_modulus_kser_of_densities(const DesignCode& dc, int fastener_type, int predrilled,
                                      double d, int side_family, double rho_side, int main_family,
                                      double rho_main);

// a b 25 for selector 0, a b 30 for selector 1, 0 otherwise.
double selector_scaled_product(int selector, double a, double b);
