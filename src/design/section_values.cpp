#include "design/section_values.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kTorsionI = 0.6274106194662502; // 192 / pi^5
constexpr double kTorsionW = 0.8105694691387022; // 8 / pi^2

bool positive(double x) {
    return std::isfinite(x) && x > 0.0;
}

// One rectangle of a section built from rectangles stacked on the vertical axis of symmetry.
struct Slab {
    double width;
    double depth;
    double top; // depth of its upper face below the section's upper edge
};

// The part of the slabs above the level z (measured from the upper edge): first moment about
// the level zc (positive for material above zc).
double first_moment_above(const std::vector<Slab>& slabs, double z, double zc) {
    double s = 0.0;
    for (const Slab& p : slabs) {
        const double bottom = std::min(p.top + p.depth, z);
        if (bottom <= p.top) continue;
        const double d = bottom - p.top;
        s += p.width * d * (zc - (p.top + d / 2.0));
    }
    return s;
}

// Width of the section at the level z; at the face between two slabs the smaller width.
double width_at(const std::vector<Slab>& slabs, double z) {
    double w = -1.0;
    for (const Slab& p : slabs) {
        if (z >= p.top - 1e-9 && z <= p.top + p.depth + 1e-9)
            w = (w < 0.0) ? p.width : std::min(w, p.width);
    }
    return w;
}

// Section values of stacked rectangles; the web (index web) gives the torsion rectangle.
void stacked_values(const std::vector<Slab>& slabs, double web_width, double* v) {
    double a = 0.0, az = 0.0, height = 0.0, b_max = 0.0;
    for (const Slab& p : slabs) {
        a += p.width * p.depth;
        az += p.width * p.depth * (p.top + p.depth / 2.0);
        height = std::max(height, p.top + p.depth);
        b_max = std::max(b_max, p.width);
    }
    if (!(a > 0.0)) return;
    const double zc = az / a;
    double iy = 0.0, iz = 0.0;
    for (const Slab& p : slabs) {
        const double dz = p.top + p.depth / 2.0 - zc;
        iy += p.width * p.depth * p.depth * p.depth / 12.0 + p.width * p.depth * dz * dz;
        iz += p.depth * p.width * p.width * p.width / 12.0;
    }
    v[XSV_A] = a;
    double it = 0.0;
    v[XSV_W_T] = xs_rect_torsion(web_width, height, &it);
    v[XSV_I_T] = it;
    v[XSV_W_Y1] = iy / (height - zc);
    v[XSV_W_Y2] = -iy / zc;
    v[XSV_W_Z1] = iz / (b_max / 2.0);
    v[XSV_W_Z2] = -iz / (b_max / 2.0);
    // Vertical shear: tau = V S(z) / (I_y b(z)); its largest value over the centroid and the
    // faces between the slabs gives A_V,z = I_y / max(S / b) (2/3 A for one rectangle).
    double s_over_b = 0.0;
    std::vector<double> levels{zc};
    for (const Slab& p : slabs) {
        if (p.top > 0.0) levels.push_back(p.top);
    }
    for (double z : levels) {
        const double b = width_at(slabs, z);
        if (b > 0.0) s_over_b = std::max(s_over_b, std::fabs(first_moment_above(slabs, z, zc)) / b);
    }
    v[XSV_A_VZ] = s_over_b > 0.0 ? iy / s_over_b : 2.0 / 3.0 * a;
    // Horizontal shear: each slab takes the share I_z,i / I_z of V_y as a rectangle
    // (tau = 1.5 V_i / A_i); the most stressed slab gives A_V,y.
    double av_y = 2.0 / 3.0 * a;
    for (const Slab& p : slabs) {
        const double ai = p.width * p.depth;
        const double izi = p.depth * p.width * p.width * p.width / 12.0;
        if (ai > 0.0 && izi > 0.0) av_y = std::min(av_y, 2.0 / 3.0 * ai * iz / izi);
    }
    v[XSV_A_VY] = av_y;
    v[XSV_I_Y] = iy;
    v[XSV_I_Z] = iz;
    v[XSV_Y_CENTROID] = 0.0;
    v[XSV_Z_CENTROID] = zc;
    v[XSV_Y_MIN] = -b_max / 2.0;
    v[XSV_Y_MAX] = b_max / 2.0;
    v[XSV_Z_TOP] = 0.0;
    v[XSV_Z_BOTTOM] = height;
}

void rectangle_values(double b, double h, double* v) {
    if (!positive(b) || !positive(h)) return;
    const double a = b * h;
    const double iy = b * h * h * h / 12.0;
    const double iz = h * b * b * b / 12.0;
    v[XSV_A] = a;
    double it = 0.0;
    v[XSV_W_T] = xs_rect_torsion(b, h, &it);
    v[XSV_W_Y1] = iy / (h / 2.0);
    v[XSV_W_Y2] = iy / (-h / 2.0);
    v[XSV_W_Z1] = iz / (b / 2.0);
    v[XSV_W_Z2] = iz / (-b / 2.0);
    v[XSV_A_VY] = 2.0 / 3.0 * a;
    v[XSV_A_VZ] = 2.0 / 3.0 * a;
    v[XSV_I_Y] = iy;
    v[XSV_I_Z] = iz;
    v[XSV_I_T] = it;
    v[XSV_Y_CENTROID] = 0.0;
    v[XSV_Z_CENTROID] = h / 2.0;
    v[XSV_Y_MIN] = -b / 2.0;
    v[XSV_Y_MAX] = b / 2.0;
    v[XSV_Z_TOP] = 0.0;
    v[XSV_Z_BOTTOM] = h;
}

void t_beam_values(const SectionShape& s, double* v) {
    const double bw = s.dims[0], tf = s.dims[1], bf = s.dims[2], dw = s.dims[3];
    if (!positive(bw) || !positive(dw) || !std::isfinite(tf) || !std::isfinite(bf) || tf < 0.0 ||
        bf < 0.0)
        return;
    std::vector<Slab> slabs;
    if (tf > 0.0 && bf > 0.0) slabs.push_back({bf, tf, 0.0});
    const double web_top = (tf > 0.0 && bf > 0.0) ? tf : 0.0;
    slabs.push_back({bw, dw, web_top});
    stacked_values(slabs, bw, v);
}

void double_t_values(const SectionShape& s, double* v) {
    const double bw = s.dims[0], dw = s.dims[1];
    const double t1 = s.dims[2], b1 = s.dims[3], t2 = s.dims[4], b2 = s.dims[5];
    if (!positive(bw) || !positive(dw)) return;
    for (double x : {t1, b1, t2, b2}) {
        if (!std::isfinite(x) || x < 0.0) return;
    }
    std::vector<Slab> slabs;
    double z = 0.0;
    if (t1 > 0.0 && b1 > 0.0) {
        slabs.push_back({b1, t1, 0.0});
        z = t1;
    }
    slabs.push_back({bw, dw, z});
    z += dw;
    if (t2 > 0.0 && b2 > 0.0) slabs.push_back({b2, t2, z});
    stacked_values(slabs, bw, v);
}

void circular_values(const SectionShape& s, double* v) {
    const double d = s.dims[0], di = s.dims[1];
    if (!positive(d) || !std::isfinite(di) || di < 0.0 || di >= d) return;
    const double r = d / 2.0, ri = di / 2.0;
    const double pi = std::numbers::pi;
    const double a = pi * (r * r - ri * ri);
    const double i = pi / 4.0 * (r * r * r * r - ri * ri * ri * ri);
    v[XSV_A] = a;
    v[XSV_W_T] = 2.0 * i / r;
    v[XSV_W_Y1] = i / r;
    v[XSV_W_Y2] = -i / r;
    v[XSV_W_Z1] = i / r;
    v[XSV_W_Z2] = -i / r;
    const double av = (ri > 0.0) ? 0.5 * a : 0.75 * a;
    v[XSV_A_VY] = av;
    v[XSV_A_VZ] = av;
    v[XSV_I_Y] = i;
    v[XSV_I_Z] = i;
    v[XSV_I_T] = 2.0 * i;
    v[XSV_Y_CENTROID] = 0.0;
    v[XSV_Z_CENTROID] = r;
    v[XSV_Y_MIN] = -r;
    v[XSV_Y_MAX] = r;
    v[XSV_Z_TOP] = 0.0;
    v[XSV_Z_BOTTOM] = d;
}

void general_values(const SectionShape& s, double* v) {
    for (int k = 0; k < 10; ++k) {
        if (!std::isfinite(s.dims[k])) return;
    }
    const double a = s.dims[0] * 1e4;
    if (!(a > 0.0)) return;
    const double iy = s.dims[1] * 1e8, iz = s.dims[2] * 1e8, it = s.dims[3] * 1e8;
    const double width = s.dims[4] * 100.0, height = s.dims[5] * 100.0;
    auto edge = [](double given_m, double half_cm) {
        return given_m > 0.0 ? given_m * 100.0 : half_cm;
    };
    const double z_low = edge(s.dims[6], height / 2.0);
    const double z_up = edge(s.dims[7], height / 2.0);
    const double y_pos = edge(s.dims[8], width / 2.0);
    const double y_neg = edge(s.dims[9], width / 2.0);
    v[XSV_A] = a;
    v[XSV_W_T] = 0.0;
    v[XSV_W_Y1] = z_low > 0.0 ? iy / z_low : 0.0;
    v[XSV_W_Y2] = z_up > 0.0 ? -iy / z_up : 0.0;
    v[XSV_W_Z1] = y_pos > 0.0 ? iz / y_pos : 0.0;
    v[XSV_W_Z2] = y_neg > 0.0 ? -iz / y_neg : 0.0;
    v[XSV_A_VY] = 2.0 / 3.0 * a;
    v[XSV_A_VZ] = 2.0 / 3.0 * a;
    v[XSV_I_Y] = iy;
    v[XSV_I_Z] = iz;
    v[XSV_I_T] = it;
    v[XSV_Y_CENTROID] = 0.0;
    v[XSV_Z_CENTROID] = z_up;
    v[XSV_Y_MIN] = -y_neg;
    v[XSV_Y_MAX] = y_pos;
    v[XSV_Z_TOP] = 0.0;
    v[XSV_Z_BOTTOM] = z_up + z_low;
}

void moduli_values(const SectionShape& s, double* v) {
    if (!std::isfinite(s.dims[0]) || !std::isfinite(s.dims[2]) || !std::isfinite(s.dims[3])) return;
    v[XSV_A] = s.dims[0] * 1e4;
    v[XSV_W_T] = 0.0;
    v[XSV_W_Y1] = s.dims[2] * 1e6;
    v[XSV_W_Y2] = s.dims[3] * 1e6;
}

} // namespace

double xs_rect_torsion(double b, double h, double* i_t) {
    if (i_t) *i_t = 0.0;
    if (!positive(b) || !positive(h)) return 0.0;
    if (b > h) std::swap(b, h);
    double s1 = 0.0, s2 = 0.0;
    for (int n = 1; n <= 29; n += 2) {
        const double x = n * std::numbers::pi * h / (2.0 * b);
        // n^5 is a whole number below 2^53: the product is exact, as pow gives it.
        const double nd = n;
        const double n5 = nd * nd * nd * nd * nd;
        const double t1 = std::tanh(x) / n5;
        const double t2 = 1.0 / (static_cast<double>(n) * n * std::cosh(x));
        s1 += t1;
        s2 += t2;
        if (std::fabs(t1) < 1e-5 && t2 < 1e-5) break;
    }
    const double it = (1.0 - kTorsionI * (b / h) * s1) * b * b * b * h / 3.0;
    if (i_t) *i_t = it;
    return it / b / (1.0 - kTorsionW * s2);
}

int xs_section_values(int section_type, const SectionShape& shape, double* values, int n) {
    if (!values || n <= 0) return 0;
    double v[XSV_COUNT] = {};
    switch (section_type) {
    case SECTION_RECTANGLE:
        rectangle_values(shape.dims[0], shape.dims[1], v);
        break;
    case SECTION_T_BEAM:
        t_beam_values(shape, v);
        break;
    case SECTION_DOUBLE_T:
        double_t_values(shape, v);
        break;
    case SECTION_CIRCULAR:
        circular_values(shape, v);
        break;
    case SECTION_GENERAL:
        general_values(shape, v);
        break;
    default:
        moduli_values(shape, v);
        break;
    }
    for (int i = 0; i < n; ++i)
        values[i] = (i < XSV_COUNT) ? v[i] : 0.0;
    return 0;
}
