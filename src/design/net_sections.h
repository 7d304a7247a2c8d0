// Net cross-sections of the members at the connection and the plate steel's design strengths.
//
// Sections in cm (A cm², W cm³, I cm⁴ about the section's centroid); stresses in N/mm².
#pragma once

#include "materials/design_standard.h"

struct ConnectionInput;
struct LayoutView;

// Net A, W, I of the side member, the collar beam and the rafter, reduced by the holes of the
// first collar column (side member, collar beam), for tongs by the holes of the first rafter
// column (one per row), and by the first fastener of every rafter column (rafter).
// Every pointer may be null; the collar-beam values are not written for the tong types. The
// members and the fastener are those of the input, the holes those of the layout handed in. The
// holes' deductions take the side member's thickness and the member width in mm (a run's run
// input holds them).
void compute_net_section_values(const DesignCode& dc, const LayoutView& lv,
                                const ConnectionInput& in, double side_thickness_mm,
                                double member_width_mm, double* A_side, double* W_side,
                                double* I_side, double* A_collar, double* W_collar,
                                double* I_collar, double* A_rafter, double* W_rafter,
                                double* I_rafter);

// Stresses on the rafter's net section from N, V (kN) and M (kNm): σ_N = 10 N / A,
// σ_M = 1000 M / W, τ = 15 V / A (1.5 V / A). A value whose divisor lies within 1e-5 of 0 is not
// written. Outputs may be null.
void net_section_stresses(const DesignCode& dc, const LayoutView& lv, const ConnectionInput& in,
                          double member_width_mm, double N, double V, double M, double* sigma_N,
                          double* sigma_M, double* tau);
// The same on the collar beam's net section.
void collar_net_section_stresses(const DesignCode& dc, const LayoutView& lv,
                                 const ConnectionInput& in, double member_width_mm, double N,
                                 double V, double M, double* sigma_N, double* sigma_M, double* tau);
// The same on one of the two side members (each value × 0.5).
void side_net_section_stresses(const DesignCode& dc, const LayoutView& lv,
                               const ConnectionInput& in, double side_thickness_mm, double N,
                               double V, double M, double* sigma_N, double* sigma_M, double* tau);
// σ_N and τ of one side member (× 0.5); nothing when the area lies within 1e-5 of 0.
void side_net_section_stresses_nv(const DesignCode& dc, const LayoutView& lv,
                                  const ConnectionInput& in, double side_thickness_mm, double N,
                                  double V, double* sigma_N, double* tau);

// Design yield strength f_y / γ_M of the side plates' steel (N/mm²), f_y for the smaller
// thickness range; the characteristic value when the argument is non-zero. 0 for γ_M <= 0.
// plate_steel_grade: the plates' steel grade code of the input; gamma_m_steel: γ_M of steel in
// the design situation.
double plate_design_strength(const DesignCode& dc, int plate_steel_grade, int characteristic,
                             double gamma_m_steel);
// plate_design_strength / √3 (N/mm²).
double steel_shear_strength(const DesignCode& dc, int plate_steel_grade, int characteristic,
                            double gamma_m_steel);
