// Effective number of fasteners in one row parallel to the grain, and its group wrappers that take
// the row count and the governing force-to-grain angle from the layout handed in.
//
// d and a1 in mm, angles in degrees. The design code is the caller's DesignCode.
#pragma once

#include "design/force_distribution.h"
#include "materials/design_standard.h"

struct LayoutView;

// Dowels and bolts: n_ef = min(n, n^0.9 (a1 / (13 d))^0.25) at 0°, n at 90°, linear between
// (EN 1995-1-1 eq. (8.34); DIN 1052:2008 with 10 d). The angle is folded into 0..90°.
// 0 for a diameter or spacing without a finite positive value.
double effective_number_bolts(const DesignCode& dc, double d, int n, double a1, double angle);

// Ring and disc connectors: n_ef = 2 + (1 - n/20)(n - 2) (EN 1995-1-1 eq. (8.71)); under
// DIN 1052:2008 interpolated to n at 90° and at most 10. Beyond the formula's range of 20
// connectors the value of 20 holds, so that a longer row never counts less than a shorter one
// would by the formula's end and never negative.
double effective_number_reduced(const DesignCode& dc, int n, double angle);

// Nails: n_ef = n^k_ef (EN 1995-1-1 eq. (8.17), Table 8.1, interpolated), linear to n at 90°.
// 0 for a diameter or spacing without a finite value.
double effective_number_nails(double d, int predrilled, int n, double a1, double angle);

// Exponent k_ef of n_ef = n^k_ef for nails in a row (EN 1995-1-1 Table 8.1, interpolated), d and
// the spacing a1 in mm; below 4 d (not predrilled: 7 d) reduced in proportion to a1. -1 for a
// diameter without a finite positive value.
double nail_row_exponent(double d, double a1, int predrilled);

// n_ef of one row by fastener type: screws with d > 6 mm (EN 1995-1-1 8.7.1(4)), dowels and bolts
// after effective_number_bolts; ring and disc connectors after effective_number_reduced; every
// other nail, staple or screw (screws with d <= 6 mm, 8.7.1(5)) after effective_number_nails;
// any other type n. d and a1 in mm, alpha in degrees.
double effective_number_general(const DesignCode& dc, int type, double d, int predrilled, int n,
                                double a1, double alpha);

// ---- the group wrappers: n and the governing angle (degrees) through optional pointers ----
// Rafter group along the rafter grain: n = rows, angle = min over the group of the angle to the
// rafter grain. Rafter group along the side member's grain: n = rafter columns, angle = min of
// θ - the angle to the rafter grain. Collar group: n = collar columns, angle = min of the angle
// to x. Each comes twice: with a layout, group and combination (the shares of that layout's group
// are formed for the call), and with the group's shares of the combination formed once by the
// caller (group_force_shares_rafter / _collar of the layout's fastener count; the rafter forms
// need the rafter group's shares, the collar forms the collar group's). The row counts, the
// connection angle, d and the predrilling come from the input handed in.
double effective_number_bolts_rafter_grain(const DesignCode& dc, const ConnectionInput& in,
                                           const LayoutView& lv, const LoadTable& collar_forces,
                                           int group, int combination, double a1, int* n,
                                           double* angle);
double effective_number_bolts_rafter_grain(const DesignCode& dc, const ConnectionInput& in,
                                           const GroupForceShares& shares, double a1, int* n,
                                           double* angle);
double effective_number_bolts_side_grain(const DesignCode& dc, const ConnectionInput& in,
                                         const LayoutView& lv, const LoadTable& collar_forces,
                                         int group, int combination, double a1, int* n,
                                         double* angle);
double effective_number_bolts_side_grain(const DesignCode& dc, const ConnectionInput& in,
                                         const GroupForceShares& shares, double a1, int* n,
                                         double* angle);
double effective_number_bolts_collar_group(const DesignCode& dc, const ConnectionInput& in,
                                           const LayoutView& lv, const LoadTable& collar_forces,
                                           int group, int combination, double a1, int* n,
                                           double* angle);
double effective_number_bolts_collar_group(const DesignCode& dc, const ConnectionInput& in,
                                           const GroupForceShares& shares, double a1, int* n,
                                           double* angle);
double effective_number_connectors_rafter_grain(const DesignCode& dc, const ConnectionInput& in,
                                                const LayoutView& lv,
                                                const LoadTable& collar_forces, int group,
                                                int combination, int* n, double* angle);
double effective_number_connectors_rafter_grain(const DesignCode& dc, const ConnectionInput& in,
                                                const GroupForceShares& shares, int* n,
                                                double* angle);
double effective_number_connectors_side_grain(const DesignCode& dc, const ConnectionInput& in,
                                              const LayoutView& lv, const LoadTable& collar_forces,
                                              int group, int combination, int* n, double* angle);
double effective_number_connectors_side_grain(const DesignCode& dc, const ConnectionInput& in,
                                              const GroupForceShares& shares, int* n,
                                              double* angle);
double effective_number_connectors_collar_group(const DesignCode& dc, const ConnectionInput& in,
                                                const LayoutView& lv,
                                                const LoadTable& collar_forces, int group,
                                                int combination, int* n, double* angle);
double effective_number_connectors_collar_group(const DesignCode& dc, const ConnectionInput& in,
                                                const GroupForceShares& shares, int* n,
                                                double* angle);
double effective_number_nails_rafter_grain(const ConnectionInput& in, const LayoutView& lv,
                                           const LoadTable& collar_forces, int group,
                                           int combination, double a1, int* n, double* angle);
double effective_number_nails_rafter_grain(const ConnectionInput& in,
                                           const GroupForceShares& shares, double a1, int* n,
                                           double* angle);
double effective_number_nails_side_grain(const ConnectionInput& in, const LayoutView& lv,
                                         const LoadTable& collar_forces, int group, int combination,
                                         double a1, int* n, double* angle);
double effective_number_nails_side_grain(const ConnectionInput& in, const GroupForceShares& shares,
                                         double a1, int* n, double* angle);
double effective_number_nails_collar_group(const ConnectionInput& in, const LayoutView& lv,
                                           const LoadTable& collar_forces, int group,
                                           int combination, double a1, int* n, double* angle);
double effective_number_nails_collar_group(const ConnectionInput& in,
                                           const GroupForceShares& shares, double a1, int* n,
                                           double* angle);
