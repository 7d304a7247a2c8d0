// Shares of one collar-beam combination on single fasteners, against hand calculations of the
// polar-moment method: N_k = f N / n / n_s, V_k = f V / n / n_s, F_M = f M_e (dy, dx) / I_p / n_s.
#include "design/force_distribution.h"

#include "design/layout_state.h"
#include "materials/material_codes.h"
#include "util/program_state.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ForceDistribution : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_all_state();
        g_state.input.connection_type = CONNECTION_SIDE_TIMBERS;
        g_state.input.fastener_type = DOWEL;
        g_state.input.connection_angle = 45;
        g_state.input.shear_planes = 2;
    }
    LoadCombination& combination(int g = 0, int c = 0) {
        return g_state.collar_beam_forces.groups[g].combinations[c];
    }
    // The rafter group's shares of combination (g, c) against the single shares of its n
    // fasteners, bit for bit: the first that differs with both moment shares and angles, or an
    // empty text when every share has the single share's bits.
    std::string rafter_group_unlike_single(int g, int c, int n) {
        GroupForceShares group;
        if (group_force_shares_rafter(program_layout(), g_state.input, g_state.collar_beam_forces,
                                      g, c, n, group) != 0)
            return "the group has no shares";
        for (int k = 0; k < n; ++k) {
            FastenerForceShare single;
            if (fastener_force_rafter_joint(program_layout(), g_state.input,
                                            g_state.collar_beam_forces, g, c, k, n, &single) != 0)
                return "fastener " + std::to_string(k) + " has no single share";
            const FastenerForceShare& s = group.fasteners[static_cast<std::size_t>(k)];
            if (std::memcmp(&s, &single, sizeof single) != 0) {
                std::ostringstream text;
                text.precision(17);
                text << "fastener " << k << ": F_M " << s.F_M << " against " << single.F_M
                     << ", angle " << s.angle_rafter << " against " << single.angle_rafter;
                return text.str();
            }
        }
        return "";
    }
};

TEST_F(ForceDistribution, RafterJointExample) {
    // θ = 45°, N = -10 kN, V = 5 kN, n = 6, n_s = 2, f = 1; x_s = 0.61508, y_s = 0,
    // I_p = 965.294 cm², e_r = |0.61508 · 5 / 100| = 0.030754 kNm, M_e = 3.0754 kN·cm.
    // Fastener (-16.1621, -7.06): dx = -16.77718, dy = -7.06
    //   N_k = -0.833333, V_k = 0.416667
    //   F_Mx = 3.0754 · -7.06 / 965.294 / 2 = -0.011246, F_My = 3.0754 · -16.77718 / 965.294 / 2
    //        = -0.026726
    //   F_x = -0.844580, F_y = 0.389941, F = 0.93025
    //   φ = atan2(0.389941, -0.844580) = 2.70909; angle_x = π - φ = 0.43250
    //   θ - φ = -1.92369 -> + π = 1.21790
    ConnectionLayout& lay = connection_layout();
    lay.rafter_xs = 0.61508;
    lay.rafter_ys = 0;
    lay.rafter_ip = 965.294;
    rafter_positions_for_writing()[2] = {-16.1621, -7.06};
    LoadCombination& c = combination(3, 17);
    c.N = -10;
    c.V = 5;
    c.work[WORK_RAFTER_ECCENTRIC] = 0.0307540;
    FastenerForceShare s;
    ASSERT_EQ(fastener_force_rafter_joint(program_layout(), g_state.input,
                                          g_state.collar_beam_forces, 3, 17, 2, 6, &s),
              0);
    EXPECT_NEAR(s.N_k, -0.833333, 1e-6);
    EXPECT_NEAR(s.V_k, 0.416667, 1e-6);
    EXPECT_NEAR(s.F_Mx, -0.011246, 1e-6);
    EXPECT_NEAR(s.F_My, -0.026726, 1e-6);
    EXPECT_NEAR(s.F_M, std::hypot(s.F_Mx, s.F_My), 1e-12);
    EXPECT_NEAR(s.F, 0.9303, 5e-5);
    EXPECT_NEAR(s.angle_x, 0.4325, 5e-5);
    EXPECT_NEAR(s.angle_rafter, 1.2179, 5e-5);
}

TEST_F(ForceDistribution, CollarJointExample) {
    // N = -10, V = 5, n = 12, n_s = 2, x_s = 40, I_p = 1180.143, e_c = 2.0 kNm (M_e = 200 kN·cm)
    // Fastener (29.1821, -7.0708): dx = -10.8179, dy = -7.0708
    //   N_k = -0.416667, V_k = -5 / 24 = -0.208333 (the collar joint takes -V)
    //   F_Mx = 200 · -7.0708 / 1180.143 / 2 = -0.599150 -> F_x = -1.015817
    //   F_My = 200 · -10.8179 / 1180.143 / 2 = -0.916662 -> F_y = -1.124995
    //   F = 1.51572; φ = atan2(-1.124995, -1.015817) = -2.30524 -> +π = 0.83635
    ConnectionLayout& lay = connection_layout();
    lay.collar_xs = 40;
    lay.collar_ys = 0;
    lay.collar_ip = 1180.143;
    collar_positions_for_writing()[0] = {29.1821, -7.0708};
    LoadCombination& c = combination();
    c.N = -10;
    c.V = 5;
    c.work[WORK_COLLAR_ECCENTRIC] = 2.0;
    FastenerForceShare s;
    ASSERT_EQ(fastener_force_collar_joint(program_layout(), g_state.input,
                                          g_state.collar_beam_forces, 0, 0, 0, 12, &s),
              0);
    EXPECT_NEAR(s.F_x, -1.0158, 5e-5);
    EXPECT_NEAR(s.F_y, -1.1250, 5e-5);
    EXPECT_NEAR(s.F, 1.5157, 5e-5);
    EXPECT_NEAR(s.angle_x, 0.8364, 5e-5);
    EXPECT_EQ(s.angle_rafter, 0.0); // the collar group has no angle to the rafter grain
}

TEST_F(ForceDistribution, SingleFastenerHasNoMomentShare) {
    // I_p = 0: F = √((N/n/n_s)² + (V/n/n_s)²) = √(3² + 4²) / 2 = 2.5 for N = 6, V = 8, n = 1.
    rafter_positions_for_writing()[0] = {3.0, 1.0};
    connection_layout().rafter_xs = 3.0;
    connection_layout().rafter_ip = 0;
    LoadCombination& c = combination();
    c.N = 6;
    c.V = 8;
    c.work[WORK_RAFTER_ECCENTRIC] = 50; // ignored without a polar moment
    FastenerForceShare s;
    fastener_force_rafter_joint(program_layout(), g_state.input, g_state.collar_beam_forces, 0, 0,
                                0, 1, &s);
    EXPECT_DOUBLE_EQ(s.F_Mx, 0);
    EXPECT_DOUBLE_EQ(s.F_My, 0);
    EXPECT_DOUBLE_EQ(s.F, 5.0);
}

TEST_F(ForceDistribution, OneSidedTongDoublesDowelSharesButNotNails) {
    g_state.input.connection_type = CONNECTION_ONE_SIDED_TONG;
    LoadCombination& c = combination();
    c.N = -12;
    c.V = 4;
    struct Case {
        int type;
        double factor;
    };
    for (const Case& k : {Case{DOWEL, 2.0}, Case{BOLT, 2.0}, Case{NAIL, 1.0}, Case{STAPLE, 1.0},
                          Case{SCREW_1A, 1.0}}) {
        g_state.input.fastener_type = k.type;
        FastenerForceShare s;
        fastener_force_rafter_joint(program_layout(), g_state.input, g_state.collar_beam_forces, 0,
                                    0, 0, 3, &s);
        EXPECT_DOUBLE_EQ(s.N_k, k.factor * -12.0 / 3 / 2) << k.type;
        EXPECT_DOUBLE_EQ(s.V_k, k.factor * 4.0 / 3 / 2) << k.type;
    }
}

TEST_F(ForceDistribution, ForceAlongNegativeXIsParallelToTheGrain) {
    collar_positions_for_writing()[0] = {0, 0};
    LoadCombination& c = combination();
    c.N = -10;
    c.V = 0;
    FastenerForceShare s;
    fastener_force_collar_joint(program_layout(), g_state.input, g_state.collar_beam_forces, 0, 0,
                                0, 1, &s);
    EXPECT_DOUBLE_EQ(s.angle_x, 0.0);
    EXPECT_DOUBLE_EQ(fold_force_angle(std::numbers::pi), 0.0);
    EXPECT_NEAR(fold_force_angle(-std::numbers::pi / 2), std::numbers::pi / 2, 1e-15);
    EXPECT_NEAR(fold_force_angle(3 * std::numbers::pi / 4), std::numbers::pi / 4, 1e-15);
    EXPECT_DOUBLE_EQ(fold_force_angle(std::nan("")), std::numbers::pi / 2);
}

// The fold's selections give the bits of its general steps wherever they are taken, and the
// general steps take every direction outside: a sweep across both edges of the range (-pi and
// 3 pi / 2, past which one step no longer suffices) and the values of no direction.
TEST(FoldForceAngle, SelectionsGiveTheBitsOfTheSteps) {
    constexpr double pi = std::numbers::pi;
    std::vector<double> values = {0.0, -0.0, -1e-300, 1e-300, pi / 2, -pi / 2, pi, -pi,
                                  3 * pi / 2, 4.7, 1e6, -1e6, 2e6, std::nan(""),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    for (const double edge : {-pi, -pi / 2, 0.0, pi / 2, pi, 3 * pi / 2, 4.7}) {
        double up = edge, down = edge;
        for (int i = 0; i < 64; ++i) {
            values.push_back(up = std::nextafter(up, 10.0));
            values.push_back(down = std::nextafter(down, -10.0));
        }
    }
    for (double a = -7.0; a <= 8.0; a += 1e-4)
        values.push_back(a);
    for (const double a : values) {
        const double fast = fold_force_angle(a), steps = fold_force_angle_steps(a);
        EXPECT_EQ(std::memcmp(&fast, &steps, sizeof fast), 0) << a;
    }
}

TEST_F(ForceDistribution, EmptyGroupOrNoShearPlaneGivesNoShareAndAnError) {
    LoadCombination& c = combination();
    c.N = -10;
    c.V = 5;
    // A share left over from an earlier call must not survive a refused one.
    FastenerForceShare s;
    s.N_k = s.F = 7;
    EXPECT_EQ(fastener_force_collar_joint(program_layout(), g_state.input,
                                          g_state.collar_beam_forces, 0, 0, 0, 0, &s),
              -1);
    EXPECT_EQ(s.N_k, 0.0);
    EXPECT_EQ(s.F, 0.0);
    g_state.input.shear_planes = 0;
    s.F = 7;
    EXPECT_EQ(fastener_force_rafter_joint(program_layout(), g_state.input,
                                          g_state.collar_beam_forces, 0, 0, 0, 4, &s),
              -1);
    EXPECT_EQ(s.F, 0.0);
    g_state.input.shear_planes = 2;
    EXPECT_EQ(fastener_force_rafter_joint(program_layout(), g_state.input,
                                          g_state.collar_beam_forces, 10, 0, 0, 4, &s),
              -1);
    EXPECT_EQ(fastener_force_rafter_joint(program_layout(), g_state.input,
                                          g_state.collar_beam_forces, 0, 0, 0, 4, nullptr),
              0);
}

TEST_F(ForceDistribution, FastenerOutsideTheGroupGetsTheUniformSharesOnly) {
    // N = -10, V = 5, n = 2, n_s = 2: N_k = -10 / 2 / 2 = -2.5, V_k = 5 / 2 / 2 = 1.25; k = -1 and
    // k = n name no fastener, so no moment share and no resultant are formed.
    LoadCombination& c = combination();
    c.N = -10;
    c.V = 5;
    c.work[WORK_RAFTER_ECCENTRIC] = 3;
    connection_layout().rafter_ip = 100;
    for (int k : {-1, 2}) {
        FastenerForceShare s;
        s.F = s.F_x = 99;
        EXPECT_EQ(fastener_force_rafter_joint(program_layout(), g_state.input,
                                              g_state.collar_beam_forces, 0, 0, k, 2, &s),
                  0)
            << k;
        EXPECT_DOUBLE_EQ(s.N_k, -2.5) << k;
        EXPECT_DOUBLE_EQ(s.V_k, 1.25) << k;
        EXPECT_EQ(s.F_x, 0.0) << k;
        EXPECT_EQ(s.F, 0.0) << k;
    }
}

// The shares of a whole group formed at once are those of the single-fastener routine, bit for
// bit, for both groups, with and without the moment share, a mirrored moment and the doubled
// tong share; a refused group gives zero shares and the routine's error.
TEST_F(ForceDistribution, GroupSharesAreTheSingleSharesBitForBit) {
    ConnectionLayout& lay = connection_layout();
    lay.rafter_xs = 0.61508;
    lay.rafter_ys = -0.3;
    lay.collar_xs = 40;
    lay.collar_ys = 0.7;
    const int n = 7;
    for (int k = 0; k < n; ++k) {
        rafter_positions_for_writing()[k] = {-16.1621 + 5.3 * k, -7.06 + 2.1 * (k % 3)};
        collar_positions_for_writing()[k] = {29.1821 + 3.7 * k, -7.0708 + 4.4 * (k % 2)};
    }
    struct Case {
        const char* what;
        int connection_type, fastener_type, planes;
        double N, V, M, ip;
        int rc;
    };
    const Case cases[] = {
        {"moment share", CONNECTION_SIDE_TIMBERS, DOWEL, 2, -10, 5, 3, 965.294, 0},
        {"mirrored moment", CONNECTION_SIDE_TIMBERS, DOWEL, 2, -10, 5, -3, 965.294, 0},
        {"tong doubles dowels", CONNECTION_ONE_SIDED_TONG, DOWEL, 1, 12, -4, 2, 300.0, 0},
        {"no polar moment", CONNECTION_SIDE_TIMBERS, NAIL, 2, 6, 8, 1, 0.0, 0},
        {"no shear plane", CONNECTION_SIDE_TIMBERS, DOWEL, 0, -10, 5, 3, 965.294, -1},
    };
    for (const Case& c : cases) {
        g_state.input.connection_type = c.connection_type;
        g_state.input.fastener_type = c.fastener_type;
        g_state.input.shear_planes = c.planes;
        lay.rafter_ip = c.ip;
        lay.collar_ip = 1.2 * c.ip;
        LoadCombination& lc = combination(2, 5);
        lc.N = c.N;
        lc.V = c.V;
        lc.M = c.M;
        lc.work[WORK_RAFTER_ECCENTRIC] = 0.0307540;
        lc.work[WORK_COLLAR_ECCENTRIC] = 2.0;
        for (bool rafter : {true, false}) {
            GroupForceShares group;
            const int rc =
                rafter ? group_force_shares_rafter(program_layout(), g_state.input,
                                                   g_state.collar_beam_forces, 2, 5, n, group)
                       : group_force_shares_collar(program_layout(), g_state.input,
                                                   g_state.collar_beam_forces, 2, 5, n, group);
            EXPECT_EQ(rc, c.rc) << c.what;
            EXPECT_EQ(group.rc, c.rc) << c.what;
            ASSERT_EQ(group.n, n) << c.what;
            ASSERT_EQ(group.fasteners.size(), static_cast<std::size_t>(n)) << c.what;
            FastenerForceShare single;
            rafter ? fastener_force_rafter_joint(program_layout(), g_state.input,
                                                 g_state.collar_beam_forces, 2, 5, -1, n, &single)
                   : fastener_force_collar_joint(program_layout(), g_state.input,
                                                 g_state.collar_beam_forces, 2, 5, -1, n, &single);
            EXPECT_EQ(std::memcmp(&group.uniform, &single, sizeof single), 0) << c.what;
            for (int k = 0; k < n; ++k) {
                EXPECT_EQ(rafter ? fastener_force_rafter_joint(program_layout(), g_state.input,
                                                               g_state.collar_beam_forces, 2, 5, k,
                                                               n, &single)
                                 : fastener_force_collar_joint(program_layout(), g_state.input,
                                                               g_state.collar_beam_forces, 2, 5, k,
                                                               n, &single),
                          c.rc);
                const FastenerForceShare& s = group.fasteners[static_cast<std::size_t>(k)];
                EXPECT_EQ(std::memcmp(&s, &single, sizeof single), 0)
                    << c.what << (rafter ? " rafter " : " collar ") << k;
                // The direction kept with the share is the one its angles were folded from.
                EXPECT_EQ(s.phi, c.rc == 0 ? std::atan2(s.F_y, s.F_x) : 0.0) << c.what;
            }
        }
    }
    // An empty group holds no share and is refused, as the single routine refuses it.
    GroupForceShares empty;
    EXPECT_EQ(group_force_shares_collar(program_layout(), g_state.input, g_state.collar_beam_forces,
                                        0, 0, 0, empty),
              -1);
    EXPECT_TRUE(empty.fasteners.empty());
    EXPECT_EQ(group_force_shares_rafter(program_layout(), g_state.input, g_state.collar_beam_forces,
                                        LOAD_GROUPS, 0, 3, empty),
              -1);
    EXPECT_EQ(empty.fasteners.size(), 3u);
    EXPECT_EQ(empty.fasteners[0].F, 0.0);
}

// A grid shares its column and row terms from one combination to the next. Whatever changes in
// between (a moved fastener, the centroid, the count, the other group, the sign of a zero
// distance), the group's shares stay those of the single routine, bit for bit.
TEST_F(ForceDistribution, GridSharesFollowEveryChangeOfTheLayout) {
    ConnectionLayout& lay = connection_layout();
    lay.rafter_ip = 812.5;
    lay.collar_ip = 640.0;
    LoadCombination& lc = combination(1, 3);
    lc.N = -14;
    lc.V = 6;
    lc.M = -2; // mirrored dx
    lc.work[WORK_RAFTER_ECCENTRIC] = 0.45;
    lc.work[WORK_COLLAR_ECCENTRIC] = 0.3;
    // A 4 x 3 grid at 5 cm, numbered column by column, about a centroid at (1.25, -0.5).
    auto place_grid = [&](FastenerPosition* p, double xs, double ys) {
        for (int k = 0; k < 12; ++k)
            p[k] = {xs + 5.0 * (k / 3 - 1.5), ys + 5.0 * (k % 3 - 1)};
    };
    auto expect_single = [&](bool rafter, int n, const char* what) {
        GroupForceShares group;
        ASSERT_EQ(rafter ? group_force_shares_rafter(program_layout(), g_state.input,
                                                     g_state.collar_beam_forces, 1, 3, n, group)
                         : group_force_shares_collar(program_layout(), g_state.input,
                                                     g_state.collar_beam_forces, 1, 3, n, group),
                  0)
            << what;
        for (int k = 0; k < n; ++k) {
            FastenerForceShare single;
            rafter ? fastener_force_rafter_joint(program_layout(), g_state.input,
                                                 g_state.collar_beam_forces, 1, 3, k, n, &single)
                   : fastener_force_collar_joint(program_layout(), g_state.input,
                                                 g_state.collar_beam_forces, 1, 3, k, n, &single);
            EXPECT_EQ(std::memcmp(&group.fasteners[static_cast<std::size_t>(k)], &single,
                                  sizeof single),
                      0)
                << what << " fastener " << k;
        }
    };
    lay.rafter_xs = 1.25;
    lay.rafter_ys = -0.5;
    lay.collar_xs = 30;
    lay.collar_ys = 2;
    place_grid(rafter_positions_for_writing(), lay.rafter_xs, lay.rafter_ys);
    place_grid(collar_positions_for_writing(), lay.collar_xs, lay.collar_ys);
    expect_single(true, 12, "grid");
    expect_single(false, 12, "collar grid between two rafter calls");
    expect_single(true, 12, "grid again");
    rafter_positions_for_writing()[7].y += 0.5;
    expect_single(true, 12, "one fastener moved");
    lay.rafter_xs = 0.75;
    expect_single(true, 12, "centroid moved");
    expect_single(true, 9, "fewer fasteners");
    // dx = +0 and dx = -0 are two columns: F_My keeps the sign of its zero.
    lay.rafter_xs = 0;
    rafter_positions_for_writing()[0].x = 0.0;
    rafter_positions_for_writing()[1].x = -0.0;
    lc.M = 2;
    expect_single(true, 12, "signed zeros");
    GroupForceShares group;
    group_force_shares_rafter(program_layout(), g_state.input, g_state.collar_beam_forces, 1, 3, 12,
                              group);
    EXPECT_TRUE(std::signbit(group.fasteners[1].F_My));
    EXPECT_FALSE(std::signbit(group.fasteners[0].F_My));
    // Hand values of the grid's corner fastener 11 at (8.75, 4.5), centroid now (0, -0.5):
    // dx = 8.75, dy = 5; M_e = 100 · 0.45 = 45 kN·cm, I_p = 812.5 cm², n = 12, n_s = 2.
    // F_Mx = 45 · 5 / 812.5 / 2 = 0.138462, F_My = 45 · 8.75 / 812.5 / 2 = 0.242308,
    // F_x = -14/12/2 + 0.138462 = -0.444872, F_y = 6/12/2 + 0.242308 = 0.492308,
    // F = sqrt(0.444872² + 0.492308²) = 0.663535.
    EXPECT_NEAR(group.fasteners[11].F_Mx, 0.138462, 1e-6);
    EXPECT_NEAR(group.fasteners[11].F_My, 0.242308, 1e-6);
    EXPECT_NEAR(group.fasteners[11].F, 0.663535, 1e-6);
}

// A rafter group whose connection angle lies in [0, 4.7 - pi] folds both angles of a share by
// selections after one test of its direction; the other angles fold as before. Forces in every
// direction (those along -x give phi = +pi and -pi) at angles inside, at and beyond both ends of
// that range: every share has the single share's bits.
TEST_F(ForceDistribution, GroupSharesAtEveryConnectionAngleAreTheSingleSharesBitForBit) {
    constexpr double pi = std::numbers::pi;
    ConnectionLayout& lay = connection_layout();
    lay.rafter_xs = 1.25;
    lay.rafter_ys = -0.3;
    lay.rafter_ip = 965.294;
    const int n = 5;
    for (int k = 0; k < n; ++k)
        rafter_positions_for_writing()[k] = {-16.1621 + 5.3 * k, -7.06 + 2.1 * (k % 3)};
    std::vector<double> directions = {pi, -pi};
    for (int i = 0; i < 720; ++i)
        directions.push_back(i * pi / 360);
    const double top = (4.7 - pi) * 180 / pi; // the largest angle of the range, degrees
    int compared = 0;
    for (const double degrees : {45.0, 0.0, -0.0, -1e-9, -5.0, 30.0, 89.0, top, top + 1e-9,
                                 89.5, 90.0, 91.0, 100.0, 135.0, 180.0, 260.0}) {
        g_state.input.connection_angle = degrees;
        for (const double a : directions)
            for (const double m : {0.0, 1e-3, 0.05}) {
                LoadCombination& lc = combination(1, 2);
                lc.N = 10 * std::cos(a);
                lc.V = a == pi || a == -pi ? std::copysign(0.0, a) : 10 * std::sin(a);
                lc.M = 1;
                lc.work[WORK_RAFTER_ECCENTRIC] = m + 1e-6;
                ASSERT_EQ(rafter_group_unlike_single(1, 2, n), "")
                    << degrees << " degrees, direction " << a;
                compared += n;
            }
    }
    EXPECT_GT(compared, 0);
}

// The geometry a run forms once from its layout gives every share the bits of the geometry a
// call forms for itself; one formed before the layout changed is not taken.
TEST_F(ForceDistribution, AKeptGeometryServesOnlyTheLayoutItWasFormedFor) {
    ConnectionLayout& lay = connection_layout();
    lay.rafter_ip = 812.5;
    lay.rafter_count = 12;
    lay.rafter_xs = 1.25;
    lay.rafter_ys = -0.5;
    LoadCombination& lc = combination(1, 3);
    lc.N = -14;
    lc.V = 6;
    lc.M = -2;
    lc.work[WORK_RAFTER_ECCENTRIC] = 0.45;
    for (int k = 0; k < 12; ++k)
        rafter_positions_for_writing()[k] = {1.25 + 5.0 * (k / 3 - 1.5), -0.5 + 5.0 * (k % 3 - 1)};
    const GroupGeometry kept = group_geometry(program_layout(), true);
    ASSERT_EQ(kept.column_dx.size(), 4u);
    ASSERT_EQ(kept.row_dy.size(), 3u);
    auto expect_same = [&](const char* what) {
        const LayoutView with{lay, rafter_positions(), collar_positions(), &kept, nullptr};
        GroupForceShares a, b;
        ASSERT_EQ(group_force_shares_rafter(with, g_state.input, g_state.collar_beam_forces, 1, 3,
                                            12, a),
                  0);
        ASSERT_EQ(group_force_shares_rafter(program_layout(), g_state.input,
                                            g_state.collar_beam_forces, 1, 3, 12, b),
                  0);
        for (std::size_t k = 0; k < 12; ++k)
            EXPECT_EQ(std::memcmp(&a.fasteners[k], &b.fasteners[k], sizeof a.fasteners[k]), 0)
                << what << " fastener " << k;
    };
    expect_same("the layout it was formed for");
    rafter_positions_for_writing()[7].y += 0.5;
    expect_same("one fastener moved since");
    lay.rafter_xs = 0.75;
    expect_same("the centroid moved since");
}

// A group takes the square root for every F_M only where the single share's test holds for each
// pair of a column and a row: levers whose squares underflow in one column and one row, or
// overflow in one column, keep their lengths (the single share takes hypot there) beside plain
// ones, and every share keeps the single share's bits.
TEST_F(ForceDistribution, GroupSharesOfExtremeLeversAreTheSingleSharesBitForBit) {
    ConnectionLayout& lay = connection_layout();
    lay.rafter_xs = 0;
    lay.rafter_ys = 0;
    lay.rafter_ip = 100;
    LoadCombination& lc = combination();
    lc.N = -1;
    lc.V = 1;
    lc.work[WORK_RAFTER_ECCENTRIC] = 0.45;
    const std::vector<std::vector<FastenerPosition>> layouts = {
        {{1e-300, 1e-300}, {3, 4}, {1e-300, 4}, {3, 1e-300}},
        {{1e-300, 1e-300}, {3, 1e-300}},
        {{1e200, 1}, {3, 4}, {1e200, 4}},
        {{3, 1e200}, {3, 4}},
        {{3, 4}, {-2, 4}, {3, -1}},
    };
    for (const std::vector<FastenerPosition>& layout : layouts) {
        const int n = static_cast<int>(layout.size());
        for (int k = 0; k < n; ++k)
            rafter_positions_for_writing()[k] = layout[static_cast<std::size_t>(k)];
        EXPECT_EQ(rafter_group_unlike_single(0, 0, n), "") << layout[0].x << " " << layout[0].y;
    }
}

// F_M = f |M_e (dx, dy) / I_p| / n_s keeps its value where the squares of the lever terms would
// underflow (a huge I_p): 45 · (3, 4) / 1e170 = (1.35e-168, 1.8e-168), length 2.25e-168, / n_s 2.
TEST_F(ForceDistribution, MomentShareOfTinyLeversKeepsItsLength) {
    ConnectionLayout& lay = connection_layout();
    lay.rafter_xs = 0;
    lay.rafter_ys = 0;
    lay.rafter_ip = 1e170;
    rafter_positions_for_writing()[0] = {3, 4};
    LoadCombination& lc = combination();
    lc.N = -1;
    lc.V = 1;
    lc.work[WORK_RAFTER_ECCENTRIC] = 0.45;
    GroupForceShares group;
    ASSERT_EQ(group_force_shares_rafter(program_layout(), g_state.input, g_state.collar_beam_forces,
                                        0, 0, 1, group),
              0);
    EXPECT_NEAR(group.fasteners[0].F_M / 1.125e-168, 1.0, 1e-14);
}

} // namespace
