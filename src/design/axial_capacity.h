// Axial capacity (withdrawal, head pull-through, tensile and washer bearing) of one fastener,
// after DIN 1052:2008 and after DIN EN 1995-1-1 with the active national annex, the tensile
// capacity of screws and the rope-effect share added to the lateral capacity.
//
// Units: N, mm, N/mm², kg/m³, angles of the record in degrees. A capacity of 0 means "no axial
// capacity"; no routine returns NaN, infinity or a negative value.
#pragma once

#include "design/design_result.h"
#include "design/fastener_record.h"
#include "materials/design_standard.h"

// Characteristic tensile capacity of a screw by diameter band (N); annex or DIN 1052 table by
// the active design code.
double screw_tensile_capacity(const DesignCode& dc, double d);

// F_ax,Rk after DIN 1052:2008. t_pen: point-side penetration (anchorage length), f_c90: compressive
// strength perpendicular to the grain under the washer (N/mm²). Reads rho_k_side, rho_k_main,
// kmod_side and kmod_main of the result; writes fax_rk, fax_rd, f_ax_k, f_head_k, message_code.
double axial_capacity_din1052(const FastenerCalcRecord& record, double t_pen, double f_c90,
                              FastenerDesignResult& result);

// F_ax,Rk after DIN EN 1995-1-1 with the active annex (same arguments); fetches both densities
// itself and writes the terms of the calculation into the result.
double axial_capacity_annex(const FastenerCalcRecord& record, double t_pen, double f_c90,
                            FastenerDesignResult& result);

// The routine of the active design code.
double axial_capacity(const FastenerCalcRecord& record, double t_pen, double f_c90,
                      FastenerDesignResult& result);

// Cap factor of the rope-effect share (fraction of the lateral capacity v), by fastener family,
// design code and side material; 0 when the fastener gets no share. Type 45 under an annex gives
// -1 (share 0.6 F_ax,Rk without a cap).
double rope_effect_cap_factor(const FastenerCalcRecord& record);

// Rope-effect share min(F_ax,Rk / 4, k v) (EN 1995-1-1 8.2.2(2); DIN 1052:2008 12.3(8)), N. v is
// the Johansen part of the lateral capacity the share is added to. Writes rope_share when a share
// is formed.
double rope_effect_share(FastenerCalcRecord record, double v, double t_pen, double f_c90,
                         FastenerDesignResult& result);
// The same share from cap factor k (of rope_effect_cap_factor, not 0) and F_ax,Rk = fax, the value
// axial_capacity gives for the record and result as they stand (for a caller that has just
// evaluated it); writes rope_share.
double rope_effect_share_of_capacity(double k, double v, double fax, FastenerDesignResult& result);
