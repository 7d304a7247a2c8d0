#include "design/net_sections.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "design/hole_deductions.h"
#include "design/layout_state.h"
#include "design/partial_factors.h"
#include "materials/steel_grades.h"
#include "util/program_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Section {
    double A = 0, W = 0, I = 0;
};

int truncated(double v) {
    if (!(v > 0)) return 0;
    return v > LAYOUT_POSITIONS ? LAYOUT_POSITIONS : static_cast<int>(v);
}

int type_index(const ConnectionInput& in) {
    const int t = in.fastener_type;
    return t >= 0 && t < FASTENER_TYPE_COUNT ? t : 0;
}

double hole_area_cm2(const DesignCode& dc, const ConnectionInput& in, double t_mm) {
    return fastener_hole_deduction(dc, in.fastener_type, in.fastener_d, in.catalogue_record,
                                   in.connector_bolt_index, in.predrilled, in.as_fitted_bolt,
                                   t_mm) /
           100.0;
}

double hole_diameter_cm(const ConnectionInput& in) {
    return in.as_fitted_bolt ? in.fastener_d / 10.0 : (in.fastener_d + 1.0) / 10.0;
}

// Gross rectangle b × h minus the holes of the first m positions of a table (hole centres y).
Section collar_like_section(const LayoutView& lv, const ConnectionInput& in, double b, double h,
                            double hole_area) {
    const int m = std::min(truncated(in.rows[type_index(in)]), lv.layout.collar_count);
    const double d0 = hole_diameter_cm(in);
    double A = b * h, I = b * h * h * h / 12.0, zs = 0, S = 0;
    const PositionsView pos = lv.collar;
    for (int j = 0; j < m; ++j)
        add_hole_to_section(&I, &zs, &S, &A, pos[j].y - d0 / 2, pos[j].y + d0 / 2, hole_area, 0.0);
    return {A, h != 0 ? 2 * I / h : 0.0, I};
}

// b_mm: the rafter's width in mm (its section is in cm).
Section rafter_section(const DesignCode& dc, const LayoutView& lv, const ConnectionInput& in,
                       double b_mm) {
    const ConnectionLayout& lay = lv.layout;
    const double b = in.member_width;
    const double h = in.rafter_height - in.notch_depth;
    const double theta = in.connection_angle * std::numbers::pi / 180.0;
    const int m = truncated(in.rows[type_index(in)]);
    const int n_r = truncated(in.rafter_columns[type_index(in)]);
    const double a = 2.0 * hole_area_cm2(dc, in, b_mm / 2.0);
    const double d0 = hole_diameter_cm(in);
    double A = b * h, I = b * h * h * h / 12.0, zs = 0, S = 0;
    const PositionsView pos = lv.rafter;
    if (m >= 1)
        for (int i = 0; i < n_r && i * m < std::min(lay.rafter_count, LAYOUT_POSITIONS); ++i) {
            const FastenerPosition& p = pos[i * m];
            const double z =
                (p.y - lay.rafter_ys) * std::cos(theta) - (p.x - lay.rafter_xs) * std::sin(theta);
            add_hole_to_section(&I, &zs, &S, &A, z - d0 / 2, z + d0 / 2, a, 0.0);
        }
    return {A, h != 0 ? 2 * I / h : 0.0, I};
}

void put(double* p, double v) {
    if (p) *p = v;
}

void stresses(const Section& s, double factor, double N, double V, double M, double* sigma_N,
              double* sigma_M, double* tau) {
    if (std::fabs(s.A) > 1e-5) {
        put(sigma_N, factor * 10.0 * N / s.A);
        put(tau, factor * 15.0 * V / s.A);
    }
    if (std::fabs(s.W) > 1e-5) put(sigma_M, factor * 1000.0 * M / s.W);
}

bool is_tong_type(int connection_type) {
    return connection_type == CONNECTION_TONGS || connection_type == CONNECTION_ONE_SIDED_TONG;
}

// One tong: the fasteners that pass through it are those of the rafter group. Its columns run
// along the rafter, so a section across the tong meets each row once: the holes of the first
// column (one per row, at the row's y). Each hole is as wide as its deducted area per tong
// thickness (the bolt's d + 1, the dowel's d, ...). Only the positions of the current layout are
// read; the collar table is not written for tongs and may hold another layout's fasteners.
Section tong_section(const DesignCode& dc, const LayoutView& lv, const ConnectionInput& in,
                     double t, double t_mm, double h) {
    const int m = std::min(truncated(in.rows[type_index(in)]), lv.layout.rafter_count);
    const double a = hole_area_cm2(dc, in, t_mm);
    const double width = t > 0 ? a / t : 0.0;
    double A = t * h, I = t * h * h * h / 12.0, zs = 0, S = 0;
    const PositionsView pos = lv.rafter;
    if (a > 0)
        for (int j = 0; j < m; ++j)
            add_hole_to_section(&I, &zs, &S, &A, pos[j].y - width / 2, pos[j].y + width / 2, a,
                                0.0);
    return {A, h != 0 ? 2 * I / h : 0.0, I};
}

// t_mm: the side member's thickness in mm (its section is in cm).
Section side_section(const DesignCode& dc, const LayoutView& lv, const ConnectionInput& in,
                     double t_mm) {
    Section s = is_tong_type(in.connection_type)
                    ? tong_section(dc, lv, in, in.side_thickness, t_mm, in.collar_height)
                    : collar_like_section(lv, in, in.side_thickness, in.collar_height,
                                          hole_area_cm2(dc, in, t_mm));
    if (in.connection_type == CONNECTION_ONE_SIDED_TONG) {
        s.A *= 0.5;
        s.I *= 0.5;
        s.W = in.collar_height != 0 ? 2 * s.I / in.collar_height : 0.0;
    }
    return s;
}

// b_mm: the collar beam's width in mm (its section is in cm).
Section collar_section(const DesignCode& dc, const LayoutView& lv, const ConnectionInput& in,
                       double b_mm) {
    return collar_like_section(lv, in, in.member_width, in.collar_height,
                               2.0 * hole_area_cm2(dc, in, b_mm / 2.0));
}

} // namespace

void compute_net_section_values(const DesignCode& dc, const LayoutView& lv,
                                const ConnectionInput& in, double side_thickness_mm,
                                double member_width_mm, double* A_side, double* W_side,
                                double* I_side, double* A_collar, double* W_collar,
                                double* I_collar, double* A_rafter, double* W_rafter,
                                double* I_rafter) {
    const bool collar = in.connection_type == CONNECTION_SIDE_TIMBERS ||
                        in.connection_type == CONNECTION_SIDE_PLATES;
    if (collar) {
        const Section c = collar_section(dc, lv, in, member_width_mm);
        put(A_collar, c.A);
        put(W_collar, c.W);
        put(I_collar, c.I);
    }
    const Section s = side_section(dc, lv, in, side_thickness_mm);
    put(A_side, s.A);
    put(W_side, s.W);
    put(I_side, s.I);
    const Section r = rafter_section(dc, lv, in, member_width_mm);
    put(A_rafter, r.A);
    put(W_rafter, r.W);
    put(I_rafter, r.I);
}

void net_section_stresses(const DesignCode& dc, const LayoutView& lv, const ConnectionInput& in,
                          double member_width_mm, double N, double V, double M, double* sigma_N,
                          double* sigma_M, double* tau) {
    stresses(rafter_section(dc, lv, in, member_width_mm), 1.0, N, V, M, sigma_N, sigma_M, tau);
}

void collar_net_section_stresses(const DesignCode& dc, const LayoutView& lv,
                                 const ConnectionInput& in, double member_width_mm, double N,
                                 double V, double M, double* sigma_N, double* sigma_M,
                                 double* tau) {
    stresses(collar_section(dc, lv, in, member_width_mm), 1.0, N, V, M, sigma_N, sigma_M, tau);
}

void side_net_section_stresses(const DesignCode& dc, const LayoutView& lv,
                               const ConnectionInput& in, double side_thickness_mm, double N,
                               double V, double M, double* sigma_N, double* sigma_M, double* tau) {
    stresses(side_section(dc, lv, in, side_thickness_mm), 0.5, N, V, M, sigma_N, sigma_M, tau);
}

void side_net_section_stresses_nv(const DesignCode& dc, const LayoutView& lv,
                                  const ConnectionInput& in, double side_thickness_mm, double N,
                                  double V, double* sigma_N, double* tau) {
    const Section s = side_section(dc, lv, in, side_thickness_mm);
    if (std::fabs(s.A) <= 1e-5) return;
    put(sigma_N, 0.5 * 10.0 * N / s.A);
    put(tau, 0.5 * 15.0 * V / s.A);
}

double plate_design_strength(const DesignCode& dc, int plate_steel_grade, int characteristic,
                             double gamma_m_steel) {
    int code = plate_steel_grade;
    if (dc.ec5) code |= STEEL_VARIANT_EC;
    const double fy = steel_grade_record(code).f_y1;
    if (characteristic) return fy;
    // No design strength without a positive partial factor.
    if (!(gamma_m_steel > 0) || !std::isfinite(gamma_m_steel)) return 0.0;
    return fy / gamma_m_steel;
}

double steel_shear_strength(const DesignCode& dc, int plate_steel_grade, int characteristic,
                            double gamma_m_steel) {
    return plate_design_strength(dc, plate_steel_grade, characteristic, gamma_m_steel) /
           1.7320508075688772;
}
