// Withdrawal, head pull-through and washer parameters of nails, staples, screws and bolts, and
// the rule whether the rope effect may be added.
//
// Units: parameters in N/mm², areas in mm², rho_k in kg/m³, d, d_h, t in mm. Under an annex
// whose EC5 section has no national rules, the parameters the annex does not give are 0.
#pragma once

#include "materials/design_standard.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"

// Withdrawal parameter of nails and staples (EN 1995-1-1 eq. (8.25), DIN 1052:2008 Table 14).
// moisture: wood moisture at driving in %; flag_a: special nails in predrilled holes (0 under an
// annex); flag_b: hole not larger than the core diameter (× 0.7 for special nails).
double withdrawal_parameter_nails(const DesignCode& dc, int type, double moisture, int flag_a,
                                  int flag_b, double rho_k);
// Whether withdrawal_parameter_nails has a value for the type (nails, staples and the classed
// special nails; 0 for every other type): a screw's or a bolt's axial stage shows 0 without it.
inline bool nail_withdrawal_type(int type) {
    return type == NAIL || type == STAPLE || is_classed_special_nail_type(type) != 0;
}
// Withdrawal parameter of wood screws and the approved screw lines.
double withdrawal_parameter_screws(const DesignCode& dc, int type, int flag, int unused,
                                   double rho_k, double d);
// Head pull-through parameter of nails and staples (EN 1995-1-1 eq. (8.26)); flag: fibre
// saturation at driving (× 2/3 under an annex).
double head_parameter_nails(const DesignCode& dc, int type, int flag, double rho_k);
// Head pull-through parameter of wood screws and the screw lines 11 to 13 (flag: with washer).
double head_parameter_screws(const DesignCode& dc, int type, int material, double rho_k, double t,
                             double d_h, int flag);
// Head pull-through parameter of screws in panels by head diameter.
double head_parameter_panels(double d_h, double b, double d, double t, int material);
// Head pull-through parameter of the approved screw lines by head kind.
double head_parameter_approved_screws(int type, int head_kind, double d_h, double d, double e,
                                      double t, int material);
// Withdrawal parameters of the approved screw lines by diameter.
double screw_parameter_by_d_a(double d); // lines 14, 15, 43 (annex values)
double screw_parameter_by_d_b(double d); // lines 11 to 13 and 44
// As head_parameter_panels without b: d_h capped at 32; 10 for d_h > 19, else 13.
double head_parameter_panels_capped(double d_h, double d, double t, int material);
// Variant of head_parameter_approved_screws with 7.8 above d_h = 32.
double head_parameter_approved_screws_b(int type, int head_kind, double d_h, double d, double e,
                                        double t, int material);
// Bearing area under a bolt washer (d: bolt, d_u: washer outer diameter).
double washer_bearing_area(const DesignCode& dc, double d, double d_u);
double washer_area_given(double d, double d_u);                // π/4 (d_u² − (d + 1)²)
double washer_area_limited(double d, double unused, double t); // π/4 (min(4d, 12t)² − (d + 1)²)
// 1 when the lateral capacity may be raised by the rope effect, else 0 (fitted_bolt unread).
int rope_effect_permitted(const DesignCode& dc, int type, int resin_coated, int predrilled,
                          int fitted_bolt, int side_family, int main_family);
