// The one rule for the characteristic yield moment M_y,Rk of a dowel-type fastener by type.
//
// d in mm, f_u,k in N/mm², M_y,Rk in Nmm. The design code is the caller's.
#pragma once

#include "materials/design_standard.h"

// M_y,Rk by FastenerType: threaded rods 0.3 f_u d_ef^2.6; type 46 3500 / 5000; staples 150 d³;
// wood screws 0.15 f_u d^2.6; the approved screw lines by their tables; every other type
// 0.3 f_u d^2.6 (EN 1995-1-1 eq. (8.14), (8.30)). Never negative, never NaN.
double fastener_yield_moment(const DesignCode& dc, int type, double d, double fu, int stainless,
                             int threaded);
