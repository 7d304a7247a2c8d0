#include "design/effective_number.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "design/force_distribution.h"
#include "design/layout_state.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "util/program_state.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <span>

namespace {

constexpr double RAD_TO_DEG = 57.29577951308232;
constexpr int CONNECTOR_FORMULA_LIMIT = 20;

bool finite_positive(double v) {
    return std::isfinite(v) && v > 0;
}

// The interpolation over the angle holds between 0° (the row's reduced value, the least the
// standard gives) and 90° (n); an angle outside is held at the nearer end, so that no angle gives
// more than n or less than the value parallel to the grain.
double clamp_angle(double angle) {
    return std::clamp(angle, 0.0, 90.0);
}

// Connectors: 2 + (1 - n/20)(n - 2), EN 1995-1-1 eq. (8.71); n up to 20.
double connector_row_value(int n) {
    const double nn = std::min(n, CONNECTOR_FORMULA_LIMIT);
    return 2.0 + (1.0 - nn / 20.0) * (nn - 2.0);
}

enum class Quantity { RAFTER_GRAIN, SIDE_GRAIN, COLLAR_X };

int row_count(const ConnectionInput& in, Quantity q) {
    const int t =
        in.fastener_type >= 0 && in.fastener_type < FASTENER_TYPE_COUNT ? in.fastener_type : 0;
    double v = 0;
    switch (q) {
    case Quantity::RAFTER_GRAIN:
        v = in.rows[t];
        break;
    case Quantity::SIDE_GRAIN:
        v = in.rafter_columns[t];
        break;
    case Quantity::COLLAR_X:
        v = in.collar_columns[t];
        break;
    }
    if (!(v > 0)) return 0;
    return v > 1e6 ? 1000000 : static_cast<int>(v);
}

// The smallest angle(share) over the shares, from π/2; 0 (parallel to the grain, the least
// favourable) as soon as a share's force has no finite components.
template <class Angle>
double smallest_angle(std::span<const FastenerForceShare> shares, Angle angle) {
    double best = std::numbers::pi / 2;
    for (const FastenerForceShare& share : shares) {
        if (!std::isfinite(share.F_x) || !std::isfinite(share.F_y)) return 0.0;
        best = std::min(best, angle(share));
    }
    return best;
}

// The scan's result from the smallest angles formed with the shares. For theta in (0, π/2] and
// angles a in [0, π/2], fold(θ - a) is θ - a (falling in a) up to a = θ and π - (θ - a + π)
// beyond (rising in a; neither ever -0), so its smallest value over the group is that at the
// largest a <= θ or at the smallest a > θ: each the same fold of the same operands as in the scan.
double smallest_formed(const SmallestShareAngles& m, Quantity q, double theta) {
    if (!m.finite) return 0.0;
    switch (q) {
    case Quantity::RAFTER_GRAIN:
        return m.rafter;
    case Quantity::SIDE_GRAIN: {
        double best = std::numbers::pi / 2;
        if (m.below >= 0) best = std::min(best, fold_force_angle(theta - m.below));
        if (m.above <= std::numbers::pi / 2) best = std::min(best, fold_force_angle(theta - m.above));
        return best;
    }
    case Quantity::COLLAR_X:
        break;
    }
    return m.x;
}

// Smallest force-to-grain angle (rad, 0..π/2) over the group of the quantity, from π/2; π/2
// for an empty group. The shares must be those of the group the quantity belongs to.
double governing_angle(const ConnectionInput& in, Quantity q, const GroupForceShares& shares) {
    const bool rafter = q != Quantity::COLLAR_X;
    const int n = static_cast<int>(std::min<std::size_t>(
        static_cast<std::size_t>(std::max(shares.n, 0)), shares.fasteners.size()));
    if (n < 1) return std::numbers::pi / 2;
    // A share that cannot be computed gives the angle parallel to the grain, the least
    // favourable one, never the full count of 90°.
    if (shares.rc != 0 || shares.rafter != rafter) return 0.0;
    const double theta = in.connection_angle * std::numbers::pi / 180.0;
    if (const SmallestShareAngles& m = shares.smallest;
        m.formed && m.theta == std::bit_cast<std::uint64_t>(theta) &&
        (q != Quantity::SIDE_GRAIN || (theta > 0 && theta <= std::numbers::pi / 2)))
        return smallest_formed(m, q, theta);
    const std::span<const FastenerForceShare> group(shares.fasteners.data(),
                                                    static_cast<std::size_t>(n));
    switch (q) {
    case Quantity::RAFTER_GRAIN:
        return smallest_angle(group, [](const FastenerForceShare& s) {
            return s.angle_rafter; // fold(θ - φ)
        });
    case Quantity::SIDE_GRAIN:
        // The angle to the side member's grain follows from the angle to the rafter grain; it
        // is the magnitude of the difference (folded to the acute angle), so a force beyond the
        // rafter axis never turns into a negative angle that would outweigh the fasteners
        // closer to the grain.
        return smallest_angle(group, [theta](const FastenerForceShare& s) {
            return fold_force_angle(theta - s.angle_rafter);
        });
    case Quantity::COLLAR_X:
        break;
    }
    return smallest_angle(group, [](const FastenerForceShare& s) {
        return s.angle_x; // fold(φ)
    });
}

// The shares of the quantity's group in the layout handed in.
GroupForceShares layout_shares(const LayoutView& lv, const ConnectionInput& in,
                               const LoadTable& collar_forces, Quantity q, int group,
                               int combination) {
    const ConnectionLayout& lay = lv.layout;
    GroupForceShares shares;
    if (q == Quantity::COLLAR_X)
        group_force_shares_collar(lv, in, collar_forces, group, combination,
                                  std::min(lay.collar_count, LAYOUT_POSITIONS), shares);
    else
        group_force_shares_rafter(lv, in, collar_forces, group, combination,
                                  std::min(lay.rafter_count, LAYOUT_POSITIONS), shares);
    return shares;
}

double angle_and_count(const ConnectionInput& in, Quantity q, const GroupForceShares& shares,
                       int* n, double* angle, int* count) {
    *count = row_count(in, q);
    const double deg = governing_angle(in, q, shares) * RAD_TO_DEG;
    if (n) *n = *count;
    if (angle) *angle = deg;
    return deg;
}

double connectors(const DesignCode& dc, const ConnectionInput& in, Quantity q,
                  const GroupForceShares& shares, int* n, double* angle) {
    int count = 0;
    const double deg = angle_and_count(in, q, shares, n, angle, &count);
    return count <= 2 ? static_cast<double>(count) : effective_number_reduced(dc, count, deg);
}

double bolts(const DesignCode& dc, const ConnectionInput& in, Quantity q,
             const GroupForceShares& shares, double a1, int* n, double* angle) {
    int count = 0;
    const double deg = angle_and_count(in, q, shares, n, angle, &count);
    return effective_number_bolts(dc, in.fastener_d, count, a1, deg);
}

double nails(const ConnectionInput& in, Quantity q, const GroupForceShares& shares, double a1,
             int* n, double* angle) {
    int count = 0;
    const double deg = angle_and_count(in, q, shares, n, angle, &count);
    return effective_number_nails(in.fastener_d, in.predrilled, count, a1, deg);
}

} // namespace

double effective_number_bolts(const DesignCode& dc, double d, int n, double a1, double angle) {
    double f = std::fabs(angle);
    if (f > 180) f = 360 - f;
    if (f > 90) f = 180 - f;
    if (n <= 1) return n;
    if (!finite_positive(d) || !(std::isfinite(a1) && a1 >= 0) || !std::isfinite(f) || f < 0)
        return 0.0;
    const double ref = dc.ec5 ? 13.0 * d : 10.0 * d;
    // EN 1995-1-1 eq. (8.34); DIN 1052:2008 with 10 d.
    const double n_red = std::min<double>(n, std::pow(n, 0.9) * std::pow(a1 / ref, 0.25));
    return n * f / 90.0 + n_red * (90.0 - f) / 90.0;
}

double effective_number_reduced(const DesignCode& dc, int n, double angle) {
    const bool annex = dc.annex();
    if (n <= 1) return annex ? n : std::min(n, 10);
    const double r = connector_row_value(n);
    if (annex) return r;
    if (!std::isfinite(angle)) return std::min(r, 10.0);
    const double a = clamp_angle(angle);
    return std::min(10.0, n * a / 90.0 + r * (90.0 - a) / 90.0);
}

double nail_row_exponent(double d, double a1, int predrilled) {
    // EN 1995-1-1 Table 8.1: k_ef 1.0 (14 d), 0.85 (10 d), 0.7 (7 d), 0.5 (4 d, predrilled).
    if (!finite_positive(d)) return -1.0;
    if (a1 > 14 * d) return 1.0;
    if (a1 >= 10 * d) return 0.85 + 0.15 * (a1 - 10 * d) / (4 * d);
    if (a1 >= 7 * d) return 0.7 + 0.15 * (a1 - 7 * d) / (3 * d);
    if (predrilled) {
        if (a1 >= 4 * d) return 0.5 + 0.2 * (a1 - 4 * d) / (3 * d);
        return 0.5 * a1 / (4 * d);
    }
    return 0.7 * a1 / (7 * d);
}

double effective_number_nails(double d, int predrilled, int n, double a1, double angle) {
    if (n <= 1) return n;
    if (!finite_positive(d) || !(std::isfinite(a1) && a1 >= 0) || !std::isfinite(angle)) return 0.0;
    // EN 1995-1-1 eq. (8.17): n_ef = n^k_ef.
    const double k = nail_row_exponent(d, a1, predrilled);
    const double a = clamp_angle(angle);
    return n * a / 90.0 + std::pow(n, k) * (90.0 - a) / 90.0;
}

double effective_number_general(const DesignCode& dc, int type, double d, int predrilled, int n,
                                double a1, double alpha) {
    const bool screw = is_wood_screw_type(type) || is_product_screw_type(type);
    // Screws over 6 mm count as bolts (EN 1995-1-1 8.7.1(4)), up to 6 mm as nails (8.7.1(5)).
    if ((screw && d > 6.001) || type == DOWEL || type == BOLT)
        return effective_number_bolts(dc, d, n, a1, alpha);
    if (is_connector_type(type)) return effective_number_reduced(dc, n, alpha);
    if (is_nail_staple_or_screw_type(type))
        return effective_number_nails(d, predrilled, n, a1, alpha);
    return n;
}

double effective_number_bolts_rafter_grain(const DesignCode& dc, const ConnectionInput& in,
                                           const LayoutView& lv, const LoadTable& collar_forces,
                                           int group, int combination, double a1, int* n,
                                           double* angle) {
    return bolts(dc, in, Quantity::RAFTER_GRAIN,
                 layout_shares(lv, in, collar_forces, Quantity::RAFTER_GRAIN, group, combination),
                 a1, n, angle);
}
double effective_number_bolts_rafter_grain(const DesignCode& dc, const ConnectionInput& in,
                                           const GroupForceShares& shares, double a1, int* n,
                                           double* angle) {
    return bolts(dc, in, Quantity::RAFTER_GRAIN, shares, a1, n, angle);
}
double effective_number_bolts_side_grain(const DesignCode& dc, const ConnectionInput& in,
                                         const LayoutView& lv, const LoadTable& collar_forces,
                                         int group, int combination, double a1, int* n,
                                         double* angle) {
    return bolts(dc, in, Quantity::SIDE_GRAIN,
                 layout_shares(lv, in, collar_forces, Quantity::SIDE_GRAIN, group, combination), a1,
                 n, angle);
}
double effective_number_bolts_side_grain(const DesignCode& dc, const ConnectionInput& in,
                                         const GroupForceShares& shares, double a1, int* n,
                                         double* angle) {
    return bolts(dc, in, Quantity::SIDE_GRAIN, shares, a1, n, angle);
}
double effective_number_bolts_collar_group(const DesignCode& dc, const ConnectionInput& in,
                                           const LayoutView& lv, const LoadTable& collar_forces,
                                           int group, int combination, double a1, int* n,
                                           double* angle) {
    return bolts(dc, in, Quantity::COLLAR_X,
                 layout_shares(lv, in, collar_forces, Quantity::COLLAR_X, group, combination), a1,
                 n, angle);
}
double effective_number_bolts_collar_group(const DesignCode& dc, const ConnectionInput& in,
                                           const GroupForceShares& shares, double a1, int* n,
                                           double* angle) {
    return bolts(dc, in, Quantity::COLLAR_X, shares, a1, n, angle);
}
double effective_number_connectors_rafter_grain(const DesignCode& dc, const ConnectionInput& in,
                                                const LayoutView& lv,
                                                const LoadTable& collar_forces, int group,
                                                int combination, int* n, double* angle) {
    return connectors(
        dc, in, Quantity::RAFTER_GRAIN,
        layout_shares(lv, in, collar_forces, Quantity::RAFTER_GRAIN, group, combination), n, angle);
}
double effective_number_connectors_rafter_grain(const DesignCode& dc, const ConnectionInput& in,
                                                const GroupForceShares& shares, int* n,
                                                double* angle) {
    return connectors(dc, in, Quantity::RAFTER_GRAIN, shares, n, angle);
}
double effective_number_connectors_side_grain(const DesignCode& dc, const ConnectionInput& in,
                                              const LayoutView& lv, const LoadTable& collar_forces,
                                              int group, int combination, int* n, double* angle) {
    return connectors(
        dc, in, Quantity::SIDE_GRAIN,
        layout_shares(lv, in, collar_forces, Quantity::SIDE_GRAIN, group, combination), n, angle);
}
double effective_number_connectors_side_grain(const DesignCode& dc, const ConnectionInput& in,
                                              const GroupForceShares& shares, int* n,
                                              double* angle) {
    return connectors(dc, in, Quantity::SIDE_GRAIN, shares, n, angle);
}
double effective_number_connectors_collar_group(const DesignCode& dc, const ConnectionInput& in,
                                                const LayoutView& lv,
                                                const LoadTable& collar_forces, int group,
                                                int combination, int* n, double* angle) {
    return connectors(dc, in, Quantity::COLLAR_X,
                      layout_shares(lv, in, collar_forces, Quantity::COLLAR_X, group, combination),
                      n, angle);
}
double effective_number_connectors_collar_group(const DesignCode& dc, const ConnectionInput& in,
                                                const GroupForceShares& shares, int* n,
                                                double* angle) {
    return connectors(dc, in, Quantity::COLLAR_X, shares, n, angle);
}
double effective_number_nails_rafter_grain(const ConnectionInput& in, const LayoutView& lv,
                                           const LoadTable& collar_forces, int group,
                                           int combination, double a1, int* n, double* angle) {
    return nails(in, Quantity::RAFTER_GRAIN,
                 layout_shares(lv, in, collar_forces, Quantity::RAFTER_GRAIN, group, combination),
                 a1, n, angle);
}
double effective_number_nails_rafter_grain(const ConnectionInput& in,
                                           const GroupForceShares& shares, double a1, int* n,
                                           double* angle) {
    return nails(in, Quantity::RAFTER_GRAIN, shares, a1, n, angle);
}
double effective_number_nails_side_grain(const ConnectionInput& in, const LayoutView& lv,
                                         const LoadTable& collar_forces, int group, int combination,
                                         double a1, int* n, double* angle) {
    return nails(in, Quantity::SIDE_GRAIN,
                 layout_shares(lv, in, collar_forces, Quantity::SIDE_GRAIN, group, combination), a1,
                 n, angle);
}
double effective_number_nails_side_grain(const ConnectionInput& in, const GroupForceShares& shares,
                                         double a1, int* n, double* angle) {
    return nails(in, Quantity::SIDE_GRAIN, shares, a1, n, angle);
}
double effective_number_nails_collar_group(const ConnectionInput& in, const LayoutView& lv,
                                           const LoadTable& collar_forces, int group,
                                           int combination, double a1, int* n, double* angle) {
    return nails(in, Quantity::COLLAR_X,
                 layout_shares(lv, in, collar_forces, Quantity::COLLAR_X, group, combination), a1,
                 n, angle);
}
double effective_number_nails_collar_group(const ConnectionInput& in,
                                           const GroupForceShares& shares, double a1, int* n,
                                           double* angle) {
    return nails(in, Quantity::COLLAR_X, shares, a1, n, angle);
}
