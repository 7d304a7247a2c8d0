// The one rule for the characteristic yield moment M_y,Rk of a dowel-type fastener by type.
//
// d in mm, f_u,k in N/mm², M_y,Rk in Nmm. The design code is the caller's.
#pragma once

#include "materials/design_standard.h"

#include <algorithm>

// M_y,Rk by FastenerType: threaded rods 0.3 f_u d_ef^2.6; type 46 3500 / 5000; staples 150 d³;
// wood screws 0.15 f_u d^2.6; the approved screw lines by their tables; every other type
// 0.3 f_u d^2.6 (EN 1995-1-1 eq. (8.14), (8.30)). Never negative, never NaN.
double fastener_yield_moment(const DesignCode& dc, int type, double d, double fu, int stainless,
                             int threaded);
// The same of a wood screw with its d^2.6 formed already (d26 = diameter_pow26(d)).
double wood_screw_yield_moment(double d, double fu, double d26);

// Effective diameter of a wood screw (types 2 to 10) on lateral load, mm. Under an annex (EN
// 1995-1-1 8.7.1(2), (3)) a screw whose smooth shank reaches less than 4 d into the member that
// holds its point has its thread in a shear plane and is designed with d_ef = 1.1 d1 (d1 the
// core diameter), never above d. DIN 1052:2008 designs wood screws with the nominal diameter
// (the outer thread diameter) and the thread's weaker yield moment 0.15 f_u,k d^2.6; it keeps d,
// as does every other type, a missing core diameter and a shank that reaches 4 d.
// length: the screw length l; thread: its thread length (the effective length of the record);
// before_point: the length of screw (along its axis) in the members before the point-side member.
double wood_screw_effective_diameter(const DesignCode& dc, int type, double d, double d1,
                                     double length, double thread, double before_point);
// The diameter of the lateral capacity: d_ef where one is set (> 0), else d (mm).
inline double lateral_diameter(double d, double d_ef) {
    return d_ef > 0 ? d_ef : d;
}
// Yield moment of a wood screw whose thread lies in the shear plane, Nmm: the moment m the
// routine takes for the nominal diameter, at most EN 1995-1-1 eq. (8.30) with d_ef,
// 0.3 f_u,k d_ef^2.6 (f_u,k in N/mm², d_ef in mm). m itself where d_ef is not set (0).
double wood_screw_thread_moment(double m, double fu, double d_ef);
// The same with 0.3 f_u,k d_ef^2.6 formed already (thread, read only where d_ef is set).
inline double wood_screw_thread_moment_of(double m, double thread, double d_ef) {
    if (!(d_ef > 0)) return m;
    return std::min(m, thread);
}
