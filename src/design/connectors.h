// Characteristic capacity of ring, shear-plate and toothed-plate connectors per connector and
// joint plane (EN 1995-1-1 8.9 and 8.10; DIN 1052:2008 the same forms).
//
// d_c connector diameter, h_e embedment depth, d bolt diameter, thicknesses in mm; rho_k in
// kg/m³; alpha in degrees; capacities in N. result may be null.
#pragma once

#include "design/design_result.h"
#include "materials/design_standard.h"

// k_alpha = 1 / ((1.3 + 0.001 d_c) sin²alpha + cos²alpha) (EN 1995-1-1 eq. (8.66)).
double connector_angle_factor(double d_c, double alpha_deg);
// Ring connector A1: k1 k_alpha k3 min(35 d_c^1.5, 31.5 d_c h_e) (EN 1995-1-1 eq. (8.61)).
double connector_capacity_ring(double d_c, double h_e, double alpha_deg, double t1, double t2,
                               double rho, FastenerDesignResult* result);
// Shear-plate connector B1: as the ring, k1 from the main member only and k4 = 1.1 for a
// steel-to-timber joint under an annex (metal_side != 0), else 1.0.
double connector_capacity_shear_plate(const DesignCode& dc, double d_c, double h_e,
                                      double alpha_deg, double t1, double t2, double rho,
                                      int metal_side, FastenerDesignResult* result);
// Toothed-plate connectors C1 .. C11 between timber members: k1 k2 k3 18 d_c^1.5 (26, 27, 32) or
// 25 d_c^1.5 (28, 33) (EN 1995-1-1 eq. (8.72)); other types 0.
double connector_capacity_toothed(const DesignCode& dc, int type, double d_c, double d, double h_e,
                                  double t1, double t2, double rho, FastenerDesignResult* result);
// The same with a steel side plate; t is the timber thickness.
double connector_capacity_toothed_steel(const DesignCode& dc, int type, double d_c, double d,
                                        double h_e, double t, double rho,
                                        FastenerDesignResult* result);
