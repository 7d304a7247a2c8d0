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

// What the ring connector's capacity takes that does not read the force angle: the required
// thicknesses t1,req and t2,req (mm), k1, k3, min(35 d_c^1.5, 31.5 d_c h_e) (N) and rho_k. The
// fasteners of a group take it once.
struct RingForm {
    double t1r = 0, t2r = 0, k1 = 1.0, k3 = 0, f = 0, rho = 0;
};
RingForm connector_ring_form(double d_c, double h_e, double t1, double t2, double rho);
// connector_capacity_ring on the form of the same d_c and values, at the angle alpha_deg.
double connector_capacity_ring(const RingForm& form, double d_c, double alpha_deg,
                               FastenerDesignResult* result);

// A toothed-plate connector's capacity, which reads no force angle, with the values it writes:
// k1, k2, k3, a3,t and the required thicknesses (t1,req where a timber side member has one).
struct ToothedForm {
    double capacity = 0, k1 = 1.0, k2 = 1.0, k3 = 0, a3t = 0, t1r = 0, t2r = 0;
    bool side = true;
};
ToothedForm connector_toothed_form(const DesignCode& dc, int type, double d_c, double d, double h_e,
                                   double t1, double t2, double rho);
ToothedForm connector_toothed_steel_form(const DesignCode& dc, int type, double d_c, double d,
                                         double h_e, double t, double rho);
// The form's capacity, its values written into result (may be null).
double connector_capacity_toothed(const ToothedForm& form, FastenerDesignResult* result);

// What the shear-plate connector's capacity takes that does not read the force angle: t2,req
// (mm), k1, k3, min(35 d_c^1.5 k4, 31.5 d_c h_e) (N) and rho_k. The fasteners of a group take it
// once.
struct ShearPlateForm {
    double t2r = 0, k1 = 1.0, k3 = 0, f = 0, rho = 0;
};
ShearPlateForm connector_shear_plate_form(const DesignCode& dc, double d_c, double h_e, double t2,
                                          double rho, int metal_side);
// connector_capacity_shear_plate on the form of the same d_c and values, at the angle alpha_deg.
double connector_capacity_shear_plate(const ShearPlateForm& form, double d_c, double alpha_deg,
                                      FastenerDesignResult* result);

// The angle-free values of a connector's capacity in a case: the catalogue's h_e (mm), and the
// ring's, the shear-plate connector's or the toothed-plate connector's form.
struct ConnectorForm {
    double h_e = 0;
    RingForm ring;
    ShearPlateForm shear_plate;
    ToothedForm toothed;
};
