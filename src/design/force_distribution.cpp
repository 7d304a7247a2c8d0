#include "design/force_distribution.h"

#include "design/layout_state.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "util/program_state.h"

#include <algorithm>
#include <cmath>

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
    const FastenerPosition* positions = nullptr;
};

// Fills the terms; -1 when the group is empty, the shear planes are not positive or group /
// combination lie outside the table (the terms then hold nothing).
int combination_terms(bool rafter, int group, int combination, int n, CombinationTerms& t) {
    const ConnectionInput& in = g_state.input;
    const int planes = in.shear_planes;
    if (n < 1 || planes < 1 || group < 0 || group >= LOAD_GROUPS || combination < 0 ||
        combination >= LOAD_COMBINATIONS) {
        return -1;
    }
    const LoadCombination& c = g_state.collar_beam_forces.groups[group].combinations[combination];
    t.rafter = rafter;
    t.f = rafter ? rafter_share_factor(in.connection_type, in.fastener_type) : 1.0;
    t.ns = planes;
    t.n_k = t.f * c.N / n / t.ns;
    t.v_k = rafter ? t.f * c.V / n / t.ns : -c.V / n / t.ns;
    const ConnectionLayout& lay = connection_layout();
    t.xs = rafter ? lay.rafter_xs : lay.collar_xs;
    t.ys = rafter ? lay.rafter_ys : lay.collar_ys;
    t.ip = rafter ? lay.rafter_ip : lay.collar_ip;
    t.moment = std::fabs(t.ip) >= 1e-5;
    t.mirrored = c.M < 0;
    t.me = 100.0 * std::fabs(c.work[rafter ? WORK_RAFTER_ECCENTRIC : WORK_COLLAR_ECCENTRIC]);
    t.fme = t.f * t.me;
    t.theta = in.connection_angle * std::numbers::pi / 180.0;
    t.positions = rafter ? rafter_positions() : collar_positions();
    return 0;
}

// The share of fastener k (0 <= k < LAYOUT_POSITIONS) from the terms of its combination:
// F_Mx = f M_e dy / I_p / n_s, F_My = f M_e dx / I_p / n_s, F_M = f |M_e (dx, dy) / I_p| / n_s.
void fastener_share(const CombinationTerms& t, int k, FastenerForceShare& o) {
    o.N_k = t.n_k;
    o.V_k = t.v_k;
    double fmx = 0, fmy = 0, fm = 0;
    if (t.moment) {
        const FastenerPosition& p = t.positions[k];
        double dx = p.x - t.xs;
        const double dy = p.y - t.ys;
        if (t.mirrored) dx = -dx;
        fmx = t.fme * dy / t.ip / t.ns;
        fmy = t.fme * dx / t.ip / t.ns;
        fm = t.f * std::hypot(t.me * dx / t.ip, t.me * dy / t.ip) / t.ns;
    }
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

// Shared body of both joints for one fastener k.
int fastener_force(bool rafter, int group, int combination, int k, int n, FastenerForceShare& o) {
    o = FastenerForceShare{};
    CombinationTerms t;
    if (combination_terms(rafter, group, combination, n, t) != 0) return -1;
    if (k < 0 || k >= n || k >= LAYOUT_POSITIONS) {
        o.N_k = t.n_k;
        o.V_k = t.v_k;
        return 0;
    }
    fastener_share(t, k, o);
    return 0;
}

// Every fastener of the group from one set of terms.
int group_force_shares(bool rafter, int group, int combination, int n, GroupForceShares& out) {
    out.rafter = rafter;
    out.n = std::clamp(n, 0, LAYOUT_POSITIONS);
    out.uniform = FastenerForceShare{};
    out.fasteners.assign(static_cast<std::size_t>(out.n), FastenerForceShare{});
    CombinationTerms t;
    out.rc = combination_terms(rafter, group, combination, n, t);
    if (out.rc != 0) return out.rc;
    out.uniform.N_k = t.n_k;
    out.uniform.V_k = t.v_k;
    for (int k = 0; k < out.n; ++k)
        fastener_share(t, k, out.fasteners[static_cast<std::size_t>(k)]);
    return 0;
}

} // namespace

double rafter_share_factor(int connection_type, int fastener_type) {
    return connection_type == CONNECTION_ONE_SIDED_TONG && !is_nail_or_screw_type(fastener_type) &&
                   fastener_type != STAPLE
               ? 2.0
               : 1.0;
}

int fastener_force_rafter_joint(int group, int combination, int k, int n,
                                FastenerForceShare* share) {
    FastenerForceShare local;
    return fastener_force(true, group, combination, k, n, share ? *share : local);
}

int fastener_force_collar_joint(int group, int combination, int k, int n,
                                FastenerForceShare* share) {
    FastenerForceShare local;
    return fastener_force(false, group, combination, k, n, share ? *share : local);
}

int group_force_shares_rafter(int group, int combination, int n, GroupForceShares& out) {
    return group_force_shares(true, group, combination, n, out);
}

int group_force_shares_collar(int group, int combination, int n, GroupForceShares& out) {
    return group_force_shares(false, group, combination, n, out);
}
