// Shares of one internal-force combination of the collar beam on one fastener.
//
// Forces in kN, coordinates in cm, polar moments in cm², the eccentricity moments e_r and e_c in
// kNm (stored in the combination's working values) and used in kN·cm. The shear force V acts at
// the collar beam; its moment about a group's centroid is taken by the group's polar moment.
#pragma once

#include <cstdint>
#include <memory>
#include <numbers>
#include <type_traits>
#include <utility>
#include <vector>

struct ConnectionInput;
struct LoadTable;
struct LayoutView;

// Indices of the four working values of a LoadCombination written by the layout.
enum CombinationWorkValue {
    WORK_COLLAR_MAX_FY = 0,    // largest |F_y| of the collar group, kN
    WORK_COLLAR_SUM_FMY = 1,   // sum of the positive F_My of the collar group, kN
    WORK_COLLAR_ECCENTRIC = 2, // e_c = |x_s,c V / 100|, kNm
    WORK_RAFTER_ECCENTRIC = 3, // e_r = |x_s,r V / 100|, kNm
};

// The acute angle (rad, 0..pi/2) between a force direction a (rad) and an axis: a brought into
// [0, pi) and reflected about pi/2 (the same as asin(sin(a)) after the reduction).
// fold_force_angle_steps is the general rule; fold_force_angle takes the same steps.
inline double fold_force_angle_steps(double a) {
    constexpr double pi = std::numbers::pi;
    if (!(a == a) || a > 1e6 || a < -1e6) return pi / 2; // no direction: the least favourable
    while (a > pi / 2)
        a -= pi;
    while (a < 0)
        a += pi;
    return a > pi / 2 ? pi - a : a;
}
// The directions of atan2 and their differences to the connection angle lie in [-pi, 4.7]: there
// each reduction is taken at most once (a - pi <= 4.7 - pi < pi/2, a + pi >= 0), so the steps are
// written as selections, each the operation the loop would make on the same value.
// fold_force_angle_selections takes them for an a known to lie there.
inline double fold_force_angle_selections(double a) {
    constexpr double pi = std::numbers::pi;
    const double b = a > pi / 2 ? a - pi : a;
    const double c = b < 0 ? b + pi : b;
    return c > pi / 2 ? pi - c : c;
}
inline double fold_force_angle(double a) {
    if (!(a >= -std::numbers::pi && a <= 4.7)) return fold_force_angle_steps(a);
    return fold_force_angle_selections(a);
}

// The shares of one fastener per shear plane (kN) and the folded angles of its force (rad).
struct FastenerForceShare {
    double N_k = 0.0;  // uniform share of N
    double V_k = 0.0;  // uniform share of V
    double F_M = 0.0;  // moment share
    double F_Mx = 0.0; // its components along x and y
    double F_My = 0.0;
    double F_x = 0.0;          // N_k + F_Mx
    double F_y = 0.0;          // V_k + F_My
    double F = 0.0;            // resultant
    double angle_x = 0.0;      // force to the x axis
    double angle_rafter = 0.0; // force to the rafter grain (rafter group only)
    double phi = 0.0;          // direction of (F_x, F_y), atan2(F_y, F_x), unfolded
};

// Share of fastener k of the rafter group: N_k = f N / n / n_s, V_k = f V / n / n_s plus the
// moment share f M_e (dy, dx) / I_p / n_s (M_e = 100 |e_r| kN·cm); f = 2 for the one-sided tong
// with other fasteners than nails, screws and staples. For a k outside the group only N_k and
// V_k are formed. Returns 0, or -1 (and a share of zeros) when the group is empty (n < 1), the
// shear planes are not positive or group / combination lie outside the table. The combination is
// read from the collar-beam table with the working values the layout design left in it; the
// fasteners, the group centroid and the polar moment are those of the layout handed in.
int fastener_force_rafter_joint(const LayoutView& lv, const ConnectionInput& in,
                                const LoadTable& collar_forces, int group, int combination, int k,
                                int n, FastenerForceShare* share);

// The same for the collar group: collar centroid and polar moment, e_c, f = 1 and V_k = -V/n/n_s;
// no angle to the rafter grain.
int fastener_force_collar_joint(const LayoutView& lv, const ConnectionInput& in,
                                const LoadTable& collar_forces, int group, int combination, int k,
                                int n, FastenerForceShare* share);

// A group's geometry as the moment shares see it: the fasteners of a column share dx, those of
// a row dy, so the terms of dx (F_My, g_x) and of dy (F_Mx, g_y) are formed once per column and
// row, each by the expression the single fastener uses, and every share keeps its bits.
// Fasteners are told apart by the bits of dx and dy, so -0 and +0 are two columns. It follows
// from the layout alone: a run forms it once (the run input holds it) for all its combinations.
struct GroupGeometry {
    int n = -1;
    std::uint64_t xs = 0, ys = 0;          // bits of the centroid it was formed for
    std::vector<std::uint64_t> position;   // bits of x and y of each fastener
    std::vector<int> column, row;          // class of dx and of dy of each fastener
    std::vector<double> column_dx, row_dy; // dx (not turned) and dy of each class

    bool operator==(const GroupGeometry&) const = default;
};
// The geometry of the rafter group (rafter) or the collar group of the layout handed in.
GroupGeometry group_geometry(const LayoutView& lv, bool rafter);

// The shares of every fastener of one group for one combination, each the same bits as the
// routine above gives for k = 0 .. n-1: computed once per combination for every check that
// needs them (effective number, design and table of every fastener).
// What the effective numbers take from the shares, formed with them in fastener order: the
// smallest angle_x (collar group) or angle_rafter (rafter group) from pi/2 (std::min in turn, as
// a scan over the shares), and the angle_rafter next to theta on either side (fold(theta - a)
// falls as a grows to theta and rises beyond, so its smallest value over the group is that of
// one of the two).
struct SmallestShareAngles {
    bool formed = false;           // else the effective numbers scan the shares
    bool finite = true;            // every share's F_x and F_y is finite
    std::uint64_t theta = 0;       // bits of the connection angle (rad) it was formed for
    double x = 0, rafter = 0;      // smallest angle_x, angle_rafter (from pi/2)
    double below = -1, above = 10; // largest angle_rafter <= theta, smallest > theta (none: -1, 10)
};

// The storage of a group's shares: the routines below fill every record of a group they accept
// before anyone reads it, so records it grows by are left as they come instead of being cleared
// first (a FastenerForceShare is an aggregate: the storage holds one without its initialisation).
// Records made from a value (assign, copies, lists) are made from that value.
static_assert(std::is_aggregate_v<FastenerForceShare> &&
              std::is_trivially_destructible_v<FastenerForceShare>);
template <class T> struct SharesStorage : std::allocator<T> {
    template <class U> struct rebind {
        using other = SharesStorage<U>;
    };
    SharesStorage() = default;
    template <class U> SharesStorage(const SharesStorage<U>&) noexcept {}
    template <class U> void construct(U*) noexcept {}
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

struct GroupForceShares {
    bool rafter = true;         // rafter group (else collar group)
    int n = 0;                  // fasteners held: n handed in, at most LAYOUT_POSITIONS
    int rc = -1;                // what the routine above returns for each of them
    FastenerForceShare uniform; // N_k and V_k alone (k = -1)
    std::vector<FastenerForceShare, SharesStorage<FastenerForceShare>>
        fasteners; // n shares (zeros when rc != 0)
    // Formed by the routines below; a caller that changes the shares afterwards clears formed.
    SmallestShareAngles smallest;
    // The sine and cosine of the connection angle theta of a rafter group (the direction of the
    // rafter grain to x, which angle_rafter folds theta - phi of), by the library.
    double sin_theta = 0, cos_theta = 1;
};
// Fills out for the group's n fasteners; returns rc.
int group_force_shares_rafter(const LayoutView& lv, const ConnectionInput& in,
                              const LoadTable& collar_forces, int group, int combination, int n,
                              GroupForceShares& out);
int group_force_shares_collar(const LayoutView& lv, const ConnectionInput& in,
                              const LoadTable& collar_forces, int group, int combination, int n,
                              GroupForceShares& out);

// Factor of the rafter group's shares (2 for the one-sided tong with dowel-type fasteners other
// than nails, screws and staples, else 1).
double rafter_share_factor(int connection_type, int fastener_type);
