// Yield moment of dowel-type fasteners by type.
#include "design/fastener_yield.h"
#include "materials/design_standard.h"

#include "design/yield_moment.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"

#include <algorithm>
#include <cmath>

namespace {

// M_y,Rk as fastener_yield_moment returns it: never negative, never NaN.
double moment_or_zero(double m) {
    return std::isfinite(m) && m > 0 ? m : 0.0;
}

} // namespace

double wood_screw_yield_moment(double d, double fu, double d26) {
    if (!std::isfinite(d) || d <= 0) return 0.0;
    return moment_or_zero(yield_moment_half_of_pow(fu, d26));
}

double fastener_yield_moment(const DesignCode& dc, int type, double d, double fu, int stainless,
                             int threaded) {
    if (!std::isfinite(d) || d <= 0) return 0.0;
    double m = 0.0;
    if (type == NAIL) // the commonest fastener, of none of the families below
        m = yield_moment_round(fu, d);
    else if (type == BOLT && threaded)
        m = yield_moment_round(fu, threaded_rod_effective_diameter(d));
    else if (type == SIMPSON_CSA)
        m = yield_moment_simpson(d, 0);
    else if (type == STAPLE)
        m = yield_moment_cubic(d);
    else if (is_wood_screw_type(type))
        m = yield_moment_half(fu, d);
    else if (is_spax_screw_type(type))
        m = stainless ? yield_moment_spax_stainless(dc, d) : yield_moment_spax(dc, d);
    else if (is_assy_screw_type(type))
        m = stainless ? yield_moment_assy_stainless(d) : yield_moment_assy(d);
    else
        m = yield_moment_round(fu, d);
    return moment_or_zero(m);
}

double wood_screw_effective_diameter(const DesignCode& dc, int type, double d, double d1,
                                     double length, double thread, double before_point) {
    if (!dc.annex() || !is_wood_screw_type(type)) return d;
    if (!(std::isfinite(d) && d > 0) || !(std::isfinite(d1) && d1 > 0)) return d;
    const double shank = std::max(0.0, length - std::max(0.0, thread));
    const double into_point_side = shank - std::max(0.0, before_point);
    if (std::isfinite(into_point_side) && into_point_side >= 4.0 * d) return d;
    return std::min(1.1 * d1, d);
}

double wood_screw_thread_moment(double m, double fu, double d_ef) {
    if (!(d_ef > 0)) return m;
    return wood_screw_thread_moment_of(m, yield_moment_round(fu, d_ef), d_ef);
}

