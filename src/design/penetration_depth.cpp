// Penetration depth of nails, staples and screws: where the point ends and how many shear planes
// hold (DIN 1052:2008 12.5, EN 1995-1-1 8.3.1.2 with the German annex).
//
// Kept apart from the anchorage factor so that the yield-moment routines can classify a
// penetration without depending on the anchorage code that itself uses them.
#include "design/penetration_depth.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "design/check_texts.h"

#include <cmath>

namespace {

constexpr int LIST_ERRORS = 1;
constexpr int LIST_HINTS = 2;

// sin of an axis angle in degrees. Most fasteners sit at right angles: the library's sine of that
// angle is taken once (read through a volatile, so that the compiler cannot put its own
// arithmetic in place of the library's).
double axis_sin(double deg) {
    constexpr double RAD = 0.017453292519944444;
    static const double right = [] {
        volatile double d = 90.0;
        return std::sin(d * RAD);
    }();
    return deg == 90.0 ? right : std::sin(deg * RAD);
}

bool finite_all(double d, double l, double angle, double t1, double t2) {
    return std::isfinite(d) && std::isfinite(l) && std::isfinite(angle) && std::isfinite(t1) &&
           std::isfinite(t2);
}

} // namespace

int check_penetration_depth(const DesignCode& dc, int mode, double d, double l, double angle_deg,
                            double t1, double t2, double* l_eff, int* planes) {
    const NadEc5Section* ec5 = dc.ec5;
    const double l_min = (ec5 && ec5->national_rules == 0) ? d : 4.0 * d;
    int pen_case = PEN_ENDS_IN_FIRST;
    int n = 0;
    double eff = 0.0;
    // No value for these inputs: case 0, outputs untouched.
    if (!finite_all(d, l, angle_deg, t1, t2)) return PEN_ENDS_IN_FIRST;
    {
        const double m = l * axis_sin(angle_deg);
        if (m <= t1) {
            check_message_append(LIST_HINTS, CHECK_PEN_ENDS_IN_FIRST);
            pen_case = PEN_ENDS_IN_FIRST;
            n = 0;
            eff = m;
        } else {
            const double p = m - t1;
            if (p <= t2 && t2 - p < m) {
                pen_case = mode == 2 ? PEN_IN_SECOND : PEN_ENDS_IN_SECOND;
                check_message_append(LIST_ERRORS, CHECK_PEN_OVERLAP);
                if (p < 4.0 * d) check_message_append(LIST_ERRORS, CHECK_PEN_BELOW_4D);
                if (l_min <= p && p < 4.0 * d)
                    check_message_append(LIST_ERRORS, CHECK_PEN_BELOW_4D);
                n = p >= l_min ? 1 : 0;
                eff = p;
            } else if (p <= t2) {
                pen_case = t2 - p > 0 ? PEN_IN_SECOND : PEN_ENDS_IN_SECOND;
                check_message_append(LIST_ERRORS, CHECK_PEN_ENDS_IN_SECOND);
                if (l_min <= p && p < 4.0 * d)
                    check_message_append(LIST_ERRORS, CHECK_PEN_BELOW_4D);
                n = p >= l_min ? 1 : 0;
                eff = p;
            } else if (mode == 1) {
                eff = t2;
                pen_case = PEN_THROUGH;
                n = t2 < l_min ? 0 : 1;
                if (l_min <= t2 && t2 < 4.0 * d) {
                    check_message_append(LIST_ERRORS, CHECK_PEN_BELOW_4D);
                    check_message_append(LIST_ERRORS, CHECK_PEN_BELOW_4D);
                }
            } else if (mode == 2) {
                const double q = p - t2;
                if (q <= t1) {
                    check_message_append(LIST_ERRORS, CHECK_PEN_IN_THIRD);
                    if (q < 4.0 * d) check_message_append(LIST_ERRORS, CHECK_PEN_BELOW_4D);
                    n = q < l_min ? 1 : 2;
                    pen_case = PEN_IN_THIRD;
                    eff = q;
                } else {
                    check_message_append(LIST_HINTS, CHECK_PEN_THROUGH);
                    eff = t1;
                    pen_case = PEN_THROUGH;
                    n = t1 < l_min ? 1 : 2;
                    if (l_min <= t1 && t1 < 4.0 * d)
                        check_message_append(LIST_ERRORS, CHECK_PEN_BELOW_4D);
                }
            } else {
                pen_case = PEN_ENDS_IN_FIRST;
                n = 0;
                eff = p - t2;
            }
        }
        // EN 1995-1-1 8.3.1.2(1): the point-side penetration should be at least 8 d.
        if (ec5 && eff < 8.0 * d) check_message_append(LIST_ERRORS, CHECK_PEN_BELOW_8D);
    }
    if (l_eff) *l_eff = eff;
    if (planes) *planes = n;
    return pen_case;
}
