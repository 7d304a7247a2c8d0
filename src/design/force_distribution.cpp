#include "design/force_distribution.h"

#include "design/layout_state.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "util/program_state.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <limits>
#include <math.h>
#include <optional>
#include <utility>

namespace {

// What one combination puts on every fastener of a group alike: the uniform shares, the moment
// terms and the group's geometry. The products are formed in the order of the full formula, so
// a share built from them has the same bits as one formed in one expression.
struct CombinationTerms {
    bool rafter = true;
    double f = 1.0;        // share factor
    double ns = 1.0;       // shear planes
    double n_k = 0.0;      // f N / n / n_s
    double v_k = 0.0;      // f V / n / n_s (collar: -V / n / n_s)
    bool moment = false;   // the group has a polar moment
    bool mirrored = false; // M < 0 turns dx
    double me = 0.0;       // 100 |e|, kN·cm
    double fme = 0.0;      // f me
    double xs = 0.0, ys = 0.0, ip = 0.0;
    double theta = 0.0; // connection angle, rad
    PositionsView positions;
};

// Fills the terms; -1 when the group is empty, the shear planes are not positive or group /
// combination lie outside the table (the terms then hold nothing).
int combination_terms(const LayoutView& lv, const ConnectionInput& in, const LoadTable& forces,
                      bool rafter, int group, int combination, int n, CombinationTerms& t) {
    const int planes = in.shear_planes;
    if (n < 1 || planes < 1 || group < 0 || group >= LOAD_GROUPS || combination < 0 ||
        combination >= LOAD_COMBINATIONS) {
        return -1;
    }
    const LoadCombination& c = forces.groups[group].combinations[combination];
    t.rafter = rafter;
    t.f = rafter ? rafter_share_factor(in.connection_type, in.fastener_type) : 1.0;
    t.ns = planes;
    t.n_k = t.f * c.N / n / t.ns;
    t.v_k = rafter ? t.f * c.V / n / t.ns : -c.V / n / t.ns;
    const ConnectionLayout& lay = lv.layout;
    t.xs = rafter ? lay.rafter_xs : lay.collar_xs;
    t.ys = rafter ? lay.rafter_ys : lay.collar_ys;
    t.ip = rafter ? lay.rafter_ip : lay.collar_ip;
    t.moment = std::fabs(t.ip) >= 1e-5;
    t.mirrored = c.M < 0;
    t.me = 100.0 * std::fabs(c.work[rafter ? WORK_RAFTER_ECCENTRIC : WORK_COLLAR_ECCENTRIC]);
    t.fme = t.f * t.me;
    t.theta = in.connection_angle * std::numbers::pi / 180.0;
    t.positions = rafter ? lv.rafter : lv.collar;
    return 0;
}

// The moment shares of a fastener at (dx, dy) from the centroid (dx turned when M < 0):
// F_Mx = f M_e dy / I_p / n_s, F_My = f M_e dx / I_p / n_s, and F_M = f |(g_x, g_y)| / n_s of the
// lever terms g_x = M_e dx / I_p, g_y = M_e dy / I_p. Each term depends on dx or on dy alone, so
// a group forms them once per column and row of its layout.
double moment_share_x(const CombinationTerms& t, double dy) { return t.fme * dy / t.ip / t.ns; }
double moment_share_y(const CombinationTerms& t, double dx) { return t.fme * dx / t.ip / t.ns; }
double lever_term(const CombinationTerms& t, double d) { return t.me * d / t.ip; }
// F_M is printed and decides nothing, so its length is sqrt(g_x² + g_y²) (within an ulp of hypot,
// far below the two printed decimals) wherever neither square can overflow or lose its digits;
// hypot takes the rest (infinite, NaN, tiny or huge terms).
[[gnu::always_inline]] inline double moment_resultant(const CombinationTerms& t, double gx,
                                                     double gy) {
    const double ax = std::fabs(gx), ay = std::fabs(gy);
    const bool plain = ax <= 0x1p500 && ay <= 0x1p500 && (ax >= 0x1p-500 || ay >= 0x1p-500);
    return t.f * (plain ? std::sqrt(gx * gx + gy * gy) : std::hypot(gx, gy)) / t.ns;
}

// The rest of a share once its moment shares are known: resultant and angles of the force.
[[gnu::always_inline]] inline void finish_share(const CombinationTerms& t, double fm, double fmx,
                                               double fmy, FastenerForceShare& o) {
    o.N_k = t.n_k;
    o.V_k = t.v_k;
    o.F_M = fm;
    o.F_Mx = fmx;
    o.F_My = fmy;
    const double fx = t.n_k + fmx;
    const double fy = t.v_k + fmy;
    o.F_x = fx;
    o.F_y = fy;
    o.F = std::hypot(fx, fy);
    const double phi = std::atan2(fy, fx);
    o.phi = phi;
    o.angle_x = fold_force_angle(phi);
    o.angle_rafter = t.rafter ? fold_force_angle(t.theta - phi) : 0.0;
}

// The distance of a fastener to the centroid along x, turned when M < 0.
double turned_dx(const CombinationTerms& t, double dx) { return t.mirrored ? -dx : dx; }

// The share of fastener k (0 <= k < LAYOUT_POSITIONS) from the terms of its combination.
void fastener_share(const CombinationTerms& t, int k, FastenerForceShare& o) {
    double fmx = 0, fmy = 0, fm = 0;
    if (t.moment) {
        const FastenerPosition& p = t.positions[k];
        const double dx = turned_dx(t, p.x - t.xs);
        const double dy = p.y - t.ys;
        fmx = moment_share_x(t, dy);
        fmy = moment_share_y(t, dx);
        fm = moment_resultant(t, lever_term(t, dx), lever_term(t, dy));
    }
    finish_share(t, fm, fmx, fmy, o);
}

std::uint64_t bits_of(double v) { return std::bit_cast<std::uint64_t>(v); }

// Sorts the keys into classes of equal bits: class_of[i] is the class of key i, first[c] the
// smallest index of class c. O(n log n), so any layout is grouped quickly.
void group_equal_keys(const std::vector<std::uint64_t>& keys, std::vector<int>& class_of,
                      std::vector<int>& first) {
    const std::size_t n = keys.size();
    std::vector<std::pair<std::uint64_t, int>> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = {keys[i], static_cast<int>(i)};
    std::sort(order.begin(), order.end());
    class_of.assign(n, 0);
    first.clear();
    for (std::size_t j = 0; j < n; ++j) {
        if (j == 0 || order[j - 1].first != order[j].first) first.push_back(order[j].second);
        class_of[static_cast<std::size_t>(order[j].second)] = static_cast<int>(first.size()) - 1;
    }
}

// Whether g was formed for the terms' centroid and the same n fastener positions (bit for bit):
// a geometry handed in by a caller is used only then.
bool geometry_holds(const GroupGeometry& g, const CombinationTerms& t, int n) {
    if (g.n != n || g.xs != bits_of(t.xs) || g.ys != bits_of(t.ys)) return false;
    // (A table without an entry for every fastener forms its geometry anew, with empty entries.)
    if (t.positions.size() < static_cast<std::size_t>(n)) return false;
    const FastenerPosition* positions = t.positions.data();
    // Any differing bit of any position: one test at the end instead of two per fastener, the
    // bits of x and y (side by side in a position) in one load.
    static_assert(offsetof(FastenerPosition, y) == offsetof(FastenerPosition, x) + sizeof(double));
    using Bits = std::uint64_t __attribute__((vector_size(16)));
    Bits differ = {0, 0};
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        Bits kept, now;
        std::memcpy(&kept, g.position.data() + 2 * k, sizeof kept);
        std::memcpy(&now, &positions[k].x, sizeof now);
        differ |= kept ^ now;
    }
    return (differ[0] | differ[1]) == 0;
}

GroupGeometry make_geometry(double xs, double ys, PositionsView positions, int n) {
    GroupGeometry g;
    g.n = n;
    g.xs = bits_of(xs);
    g.ys = bits_of(ys);
    const auto size = static_cast<std::size_t>(n);
    g.position.resize(2 * size);
    std::vector<std::uint64_t> x_keys(size), y_keys(size);
    for (std::size_t k = 0; k < size; ++k) {
        const FastenerPosition& p = positions[k];
        g.position[2 * k] = bits_of(p.x);
        g.position[2 * k + 1] = bits_of(p.y);
        x_keys[k] = bits_of(p.x - xs);
        y_keys[k] = bits_of(p.y - ys);
    }
    std::vector<int> first;
    group_equal_keys(x_keys, g.column, first);
    g.column_dx.resize(first.size());
    for (std::size_t c = 0; c < first.size(); ++c)
        g.column_dx[c] = std::bit_cast<double>(x_keys[static_cast<std::size_t>(first[c])]);
    group_equal_keys(y_keys, g.row, first);
    g.row_dy.resize(first.size());
    for (std::size_t r = 0; r < first.size(); ++r)
        g.row_dy[r] = std::bit_cast<double>(y_keys[static_cast<std::size_t>(first[r])]);
    return g;
}

// The terms of one combination per column and row of a group (see GroupGeometry): F_My and g_x
// of each column, F_Mx and g_y of each row, F_y = V_k + F_My and g_x² per column, F_x = N_k + F_Mx
// and g_y² per row, each the operation the single fastener makes on the same operands.
struct ClassTerms {
    const double *fmy, *gx, *fy, *gxx; // per column
    const double *fmx, *gy, *fx, *gyy; // per row
};

// Where the terms of the columns (or rows) go: the moment share, the lever term, the force
// (uniform share plus moment share) and the lever's square, one of each per class.
struct TermsOut {
    double *share, *lever, *force, *square;
};
struct TermFlags {
    bool finite = true, ok = true, large = true;
};

// The terms of count columns (offsets dx, turned: each taken as -dx, base V_k) or rows (offsets
// dy, base N_k): of a column moment_share_y and lever_term of its dx, of a row moment_share_x and
// lever_term of its dy (the same expression: f M_e d / I_p / n_s and M_e d / I_p), each sum and
// square as the scalar loop forms it. Two classes at a time: every lane takes the scalar's
// operations on its own value in the same order (IEEE products, quotients and sums are rounded
// per element, nothing is contracted, the turn flips the sign bit as the negation does), so each
// term keeps its bits; the flags are the tests of the scalar loop (isfinite: |v| <= the largest
// double, false for NaN).
void class_terms(const CombinationTerms& t, const double* d, std::size_t count, bool turned,
                 double base, TermsOut out, TermFlags& flags) {
    const __m128d sign = _mm_set1_pd(turned ? -0.0 : 0.0);
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(INT64_MAX));
    const __m128d fme = _mm_set1_pd(t.fme), me = _mm_set1_pd(t.me), ip = _mm_set1_pd(t.ip),
                  ns = _mm_set1_pd(t.ns), uniform = _mm_set1_pd(base);
    const __m128d largest = _mm_set1_pd(std::numeric_limits<double>::max()),
                  high = _mm_set1_pd(0x1p500), low = _mm_set1_pd(0x1p-500);
    __m128d finite = _mm_castsi128_pd(_mm_set1_epi64x(-1)), ok = finite, large = finite;
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d x = _mm_xor_pd(_mm_loadu_pd(d + i), sign);
        const __m128d share = _mm_div_pd(_mm_div_pd(_mm_mul_pd(fme, x), ip), ns);
        const __m128d lever = _mm_div_pd(_mm_mul_pd(me, x), ip);
        const __m128d force = _mm_add_pd(uniform, share);
        _mm_storeu_pd(out.share + i, share);
        _mm_storeu_pd(out.lever + i, lever);
        _mm_storeu_pd(out.force + i, force);
        _mm_storeu_pd(out.square + i, _mm_mul_pd(lever, lever));
        finite = _mm_and_pd(finite, _mm_cmple_pd(_mm_and_pd(force, magnitude), largest));
        const __m128d size = _mm_and_pd(lever, magnitude);
        ok = _mm_and_pd(ok, _mm_cmple_pd(size, high));
        large = _mm_and_pd(large, _mm_cmpge_pd(size, low));
    }
    flags.finite = _mm_movemask_pd(finite) == 3;
    flags.ok = _mm_movemask_pd(ok) == 3;
    flags.large = _mm_movemask_pd(large) == 3;
    if (i < count) {
        const double x = turned ? -d[i] : d[i];
        const double share = moment_share_y(t, x), lever = lever_term(t, x);
        const double force = base + share;
        out.share[i] = share;
        out.lever[i] = lever;
        out.force[i] = force;
        out.square[i] = lever * lever;
        flags.finite &= std::isfinite(force);
        flags.ok &= std::fabs(lever) <= 0x1p500;
        flags.large &= std::fabs(lever) >= 0x1p-500;
    }
}

// The share of fastener k from its column c and row r; plain: the square root without the test;
// narrow: a rafter group whose theta lies in [0, 4.7 - pi] (narrow_turn), where a direction phi
// in [-pi, pi] gives theta - phi in [-pi, 4.7] (the difference rounded as theta - (-pi) and
// theta - pi bound it): one test of phi serves both folds' selections.
template <bool plain, bool rafter, bool narrow>
[[gnu::always_inline]] inline void class_share(const CombinationTerms& t, const ClassTerms& ct,
                                               std::size_t c, std::size_t r,
                                               FastenerForceShare& o) {
    o.N_k = t.n_k;
    o.V_k = t.v_k;
    o.F_M = plain ? t.f * std::sqrt(ct.gxx[c] + ct.gyy[r]) / t.ns
                  : moment_resultant(t, ct.gx[c], ct.gy[r]);
    o.F_Mx = ct.fmx[r];
    o.F_My = ct.fmy[c];
    const double fx = ct.fx[r];
    const double fy = ct.fy[c];
    o.F_x = fx;
    o.F_y = fy;
    o.F = std::hypot(fx, fy);
    const double phi = std::atan2(fy, fx);
    o.phi = phi;
    if (narrow && std::fabs(phi) <= std::numbers::pi) {
        o.angle_x = fold_force_angle_selections(phi);
        o.angle_rafter = fold_force_angle_selections(t.theta - phi);
        return;
    }
    o.angle_x = fold_force_angle(phi);
    o.angle_rafter = rafter ? fold_force_angle(t.theta - phi) : 0.0;
}

// Whether the connection angle theta keeps theta - phi in [-pi, 4.7] for every phi in [-pi, pi].
bool narrow_turn(double theta) { return theta >= 0 && theta + std::numbers::pi <= 4.7; }

// The smallest angles of the shares in fastener order: of a rafter group the angles to the
// rafter grain, of a collar group those to x (the other group's quantities take no share).
void smallest_angles(const FastenerForceShare* out, int n, bool rafter, double theta,
                     bool finite, SmallestShareAngles& s) {
    s.formed = true;
    s.finite = finite;
    s.theta = std::bit_cast<std::uint64_t>(theta);
    const auto count = static_cast<std::size_t>(n);
    if (!rafter) {
        double x = std::numbers::pi / 2;
        for (std::size_t k = 0; k < count; ++k)
            x = std::min(x, out[k].angle_x);
        s.x = x;
        return;
    }
    double smallest = std::numbers::pi / 2, below = -1, above = 10;
    for (std::size_t k = 0; k < count; ++k) {
        const double a = out[k].angle_rafter;
        smallest = std::min(smallest, a);
        const bool under = a <= theta;
        below = under && a > below ? a : below;
        above = !under && a < above ? a : above;
    }
    s.rafter = smallest;
    s.below = below;
    s.above = above;
}

template <bool plain, bool rafter, bool narrow = false>
void class_shares(const CombinationTerms& t, const ClassTerms& ct, const GroupGeometry& g, int n,
                  FastenerForceShare* out) {
    const int* column = g.column.data();
    const int* row = g.row.data();
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k)
        class_share<plain, rafter, narrow>(t, ct, static_cast<std::size_t>(column[k]),
                                           static_cast<std::size_t>(row[k]), out[k]);
}

// The shares of fasteners 0 .. n-1 (1 <= n <= LAYOUT_POSITIONS) into out[0 .. n-1], each the
// bits fastener_share gives.
void fastener_shares(const CombinationTerms& t, int n, const GroupGeometry* kept,
                     FastenerForceShare* out, SmallestShareAngles& smallest) {
    if (!t.moment) {
        // Without a moment share every fastener carries the same force.
        finish_share(t, 0, 0, 0, out[0]);
        std::fill(out + 1, out + n, out[0]);
        smallest_angles(out, 1, t.rafter, t.theta,
                        std::isfinite(out[0].F_x) && std::isfinite(out[0].F_y), smallest);
        return;
    }
    // A caller outside a run hands in no geometry: the group's own is formed for the call.
    std::optional<GroupGeometry> own;
    if (!kept || !geometry_holds(*kept, t, n)) own.emplace(make_geometry(t.xs, t.ys, t.positions, n));
    const GroupGeometry& g = own ? *own : *kept;
    const std::size_t columns = g.column_dx.size(), rows = g.row_dy.size();
    // The terms of the combination at hand: on the stack for the usual groups (this runs once
    // per group and combination), on the heap beyond.
    constexpr std::size_t STACK_TERMS = 4096;
    std::array<double, STACK_TERMS> stack_terms;
    std::vector<double> heap_terms;
    const std::size_t term_count = 4 * (columns + rows);
    if (term_count > STACK_TERMS) heap_terms.resize(term_count);
    double* fmy = term_count > STACK_TERMS ? heap_terms.data() : stack_terms.data();
    double* gx = fmy + columns;
    double* fy = gx + columns;
    double* gxx = fy + columns;
    double* fmx = gxx + columns;
    double* gy = fmx + rows;
    double* fx = gy + rows;
    double* gyy = fx + rows;
    // With the terms: whether every F_x and F_y is finite, every |g| <= 2^500 (ok) and every
    // |g| >= 2^-500 (large), of the columns and of the rows (without a branch per term).
    TermFlags x_flags, y_flags;
    class_terms(t, g.column_dx.data(), columns, t.mirrored, t.v_k, {fmy, gx, fy, gxx}, x_flags);
    class_terms(t, g.row_dy.data(), rows, false, t.n_k, {fmx, gy, fx, gyy}, y_flags);
    const bool finite = x_flags.finite && y_flags.finite;
    const bool x_ok = x_flags.ok, x_large = x_flags.large, y_ok = y_flags.ok,
               y_large = y_flags.large;
    const ClassTerms ct{fmy, gx, fy, gxx, fmx, gy, fx, gyy};
    // moment_resultant's test holds for every pair of a column's g_x and a row's g_y: each F_M
    // takes the square root without it.
    if (x_ok && y_ok && (x_large || y_large))
        !t.rafter                ? class_shares<true, false>(t, ct, g, n, out)
        : narrow_turn(t.theta) ? class_shares<true, true, true>(t, ct, g, n, out)
                                 : class_shares<true, true>(t, ct, g, n, out);
    else
        t.rafter ? class_shares<false, true>(t, ct, g, n, out)
                 : class_shares<false, false>(t, ct, g, n, out);
    // Every column and row holds a fastener: its F_y and F_x are those of the shares.
    smallest_angles(out, n, t.rafter, t.theta, finite, smallest);
}

// Shared body of both joints for one fastener k.
int fastener_force(const LayoutView& lv, const ConnectionInput& in, const LoadTable& forces,
                   bool rafter, int group, int combination, int k, int n, FastenerForceShare& o) {
    o = FastenerForceShare{};
    CombinationTerms t;
    if (combination_terms(lv, in, forces, rafter, group, combination, n, t) != 0) return -1;
    if (k < 0 || k >= n || k >= LAYOUT_POSITIONS) {
        o.N_k = t.n_k;
        o.V_k = t.v_k;
        return 0;
    }
    fastener_share(t, k, o);
    return 0;
}

// Every fastener of the group from one set of terms.
int group_force_shares(const LayoutView& lv, const ConnectionInput& in, const LoadTable& forces,
                       bool rafter, int group, int combination, int n, GroupForceShares& out) {
    out.rafter = rafter;
    out.n = std::clamp(n, 0, LAYOUT_POSITIONS);
    out.uniform = FastenerForceShare{};
    out.smallest = SmallestShareAngles{};
    CombinationTerms t;
    out.rc = combination_terms(lv, in, forces, rafter, group, combination, n, t);
    out.sin_theta = 0;
    out.cos_theta = 1;
    if (out.rc == 0 && rafter) ::sincos(t.theta, &out.sin_theta, &out.cos_theta);
    if (out.rc != 0) {
        out.fasteners.assign(static_cast<std::size_t>(out.n), FastenerForceShare{});
        return out.rc;
    }
    // fastener_shares writes every field of each of the n records.
    out.fasteners.resize(static_cast<std::size_t>(out.n));
    out.uniform.N_k = t.n_k;
    out.uniform.V_k = t.v_k;
    if (out.n > 0)
        fastener_shares(t, out.n, rafter ? lv.rafter_geometry : lv.collar_geometry,
                        out.fasteners.data(), out.smallest);
    return 0;
}

} // namespace

double rafter_share_factor(int connection_type, int fastener_type) {
    return connection_type == CONNECTION_ONE_SIDED_TONG && !is_nail_or_screw_type(fastener_type) &&
                   fastener_type != STAPLE
               ? 2.0
               : 1.0;
}

int fastener_force_rafter_joint(const LayoutView& lv, const ConnectionInput& in,
                                const LoadTable& collar_forces, int group, int combination, int k,
                                int n, FastenerForceShare* share) {
    FastenerForceShare local;
    return fastener_force(lv, in, collar_forces, true, group, combination, k, n,
                          share ? *share : local);
}

int fastener_force_collar_joint(const LayoutView& lv, const ConnectionInput& in,
                                const LoadTable& collar_forces, int group, int combination, int k,
                                int n, FastenerForceShare* share) {
    FastenerForceShare local;
    return fastener_force(lv, in, collar_forces, false, group, combination, k, n,
                          share ? *share : local);
}

int group_force_shares_rafter(const LayoutView& lv, const ConnectionInput& in,
                              const LoadTable& collar_forces, int group, int combination, int n,
                              GroupForceShares& out) {
    return group_force_shares(lv, in, collar_forces, true, group, combination, n, out);
}

int group_force_shares_collar(const LayoutView& lv, const ConnectionInput& in,
                              const LoadTable& collar_forces, int group, int combination, int n,
                              GroupForceShares& out) {
    return group_force_shares(lv, in, collar_forces, false, group, combination, n, out);
}

GroupGeometry group_geometry(const LayoutView& lv, bool rafter) {
    const ConnectionLayout& lay = lv.layout;
    const int n = std::clamp(rafter ? lay.rafter_count : lay.collar_count, 0, LAYOUT_POSITIONS);
    return rafter ? make_geometry(lay.rafter_xs, lay.rafter_ys, lv.rafter, n)
                  : make_geometry(lay.collar_xs, lay.collar_ys, lv.collar, n);
}
