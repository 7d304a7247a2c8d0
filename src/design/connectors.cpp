// Ring and disc connector capacities.
#include "design/connectors.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "design/lateral_joint.h"
#include "materials/material_codes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;

bool usable(double v) {
    return std::isfinite(v) && v > 0;
}
double t1_required(double h_e) {
    return std::max(24.0, 3 * h_e);
}
double t2_required(double h_e) {
    return std::max(24.0, 5 * h_e);
}
// min(1, t / t_req) for a thickness that falls short, 1 otherwise; 0 for a missing thickness.
double thickness_ratio(double t, double t_req) {
    if (!usable(t)) return 0.0;
    return t < t_req ? t / t_req : 1.0;
}
double pow15(double d_c) {
    return usable(d_c) ? std::pow(d_c, 1.5) : 0.0;
}
bool is_c1_to_c9(int type) {
    return type == DISC_C1 || type == DISC_C5 || type == DISC_C2;
}
bool is_c10_c11(int type) {
    return type == DISC_C10 || type == DISC_C11;
}

// k2 and a3,t of toothed-plate connectors under an annex (EN 1995-1-1 eq. (8.73), (8.74)) with
// the loaded end distance at its minimum; 1 and 0 in DIN 1052:2008 mode.
void toothed_end(const DesignCode& dc, int type, double d_c, double d, double* k2, double* a3t) {
    *k2 = 1.0;
    *a3t = 0.0;
    if (!dc.ec5 || !usable(d_c)) return;
    if (is_c1_to_c9(type)) {
        *a3t = std::max({1.1 * d_c, 7 * d, 80.0});
        *k2 = std::min(1.0, *a3t / (1.5 * d_c));
    } else if (is_c10_c11(type)) {
        *a3t = std::max({1.5 * d_c, 7 * d, 80.0});
        *k2 = std::min(1.0, *a3t / (2 * d_c));
    }
}

double toothed_base(int type, double d_c) {
    if (is_c1_to_c9(type)) return 18 * pow15(d_c);
    if (is_c10_c11(type)) return 25 * pow15(d_c);
    return 0.0;
}

double toothed_k3(const DesignCode& dc, double rho) {
    const double k3 = rho / 350;
    return dc.ec5 ? std::min(1.5, k3) : k3;
}

} // namespace

double connector_angle_factor(double d_c, double alpha_deg) {
    const double a = alpha_deg * PI / 180;
    const double s = std::sin(a), c = std::cos(a);
    return 1.0 / ((1.3 + 0.001 * d_c) * s * s + c * c);
}

RingForm connector_ring_form(double d_c, double h_e, double t1, double t2, double rho) {
    RingForm f;
    f.t1r = t1_required(h_e);
    f.t2r = t2_required(h_e);
    if (f.t1r > t1 || f.t2r > t2)
        f.k1 = std::min({1.0, thickness_ratio(t1, f.t1r), thickness_ratio(t2, f.t2r)});
    f.k3 = std::min(1.75, rho / 350);
    f.f = std::min(35 * pow15(d_c), 31.5 * d_c * h_e);
    f.rho = rho;
    return f;
}

double connector_capacity_ring(double d_c, double h_e, double alpha_deg, double t1, double t2,
                               double rho, FastenerDesignResult* r) {
    return connector_capacity_ring(connector_ring_form(d_c, h_e, t1, t2, rho), d_c, alpha_deg, r);
}

double connector_capacity_ring(const RingForm& form, double d_c, double alpha_deg,
                               FastenerDesignResult* r) {
    const double k1 = form.k1, k3 = form.k3, f = form.f, rho = form.rho;
    const double ka = capacity_or_zero(connector_angle_factor(d_c, alpha_deg));
    const double capacity = usable(f) && usable(rho) ? capacity_or_zero(k1 * ka * k3 * f) : 0.0;
    if (r) {
        r->thickness_factor = 1.0;
        r->k_alpha = ka;
        r->k_rho = k3;
        r->k_thickness = k1;
        design_result_raise_t_req(r->t_req_side, form.t1r);
        design_result_raise_t_req(r->t_req_main, form.t2r);
    }
    return capacity;
}

double connector_capacity_shear_plate(const DesignCode& dc, double d_c, double h_e,
                                      double alpha_deg, double /*t1*/, double t2, double rho,
                                      int metal_side, FastenerDesignResult* r) {
    return connector_capacity_shear_plate(
        connector_shear_plate_form(dc, d_c, h_e, t2, rho, metal_side), d_c, alpha_deg, r);
}

ShearPlateForm connector_shear_plate_form(const DesignCode& dc, double d_c, double h_e, double t2,
                                          double rho, int metal_side) {
    ShearPlateForm f;
    f.t2r = t2_required(h_e);
    f.k1 = std::min(1.0, thickness_ratio(t2, f.t2r));
    f.k3 = std::min(1.75, rho / 350);
    const double k4 = (dc.ec5 && metal_side) ? 1.1 : 1.0;
    f.f = std::min(35 * pow15(d_c) * k4, 31.5 * d_c * h_e);
    f.rho = rho;
    return f;
}

double connector_capacity_shear_plate(const ShearPlateForm& form, double d_c, double alpha_deg,
                                      FastenerDesignResult* r) {
    const double k1 = form.k1, k3 = form.k3, f = form.f;
    const double ka = capacity_or_zero(connector_angle_factor(d_c, alpha_deg));
    const double capacity =
        usable(f) && usable(form.rho) ? capacity_or_zero(k1 * ka * k3 * f) : 0.0;
    if (r) {
        r->thickness_factor = 1.0;
        r->k_alpha = ka;
        r->k_rho = k3;
        r->k_thickness = k1;
        r->t_req_main = form.t2r;
    }
    return capacity;
}

namespace {

// k3, k2 and a3,t of a toothed-plate connector's form whose k1 is set, and its capacity
// k1 k2 k3 18 d_c^1.5 (or 25 d_c^1.5; EN 1995-1-1 eq. (8.72)); 0 without a density.
void toothed_capacity(const DesignCode& dc, int type, double d_c, double d, double rho,
                      ToothedForm& f) {
    f.k3 = toothed_k3(dc, rho);
    toothed_end(dc, type, d_c, d, &f.k2, &f.a3t);
    const double base = toothed_base(type, d_c);
    f.capacity = usable(rho) ? capacity_or_zero(f.k1 * f.k2 * f.k3 * base) : 0.0;
}

} // namespace

ToothedForm connector_toothed_form(const DesignCode& dc, int type, double d_c, double d, double h_e,
                                   double t1, double t2, double rho) {
    ToothedForm f;
    f.t1r = t1_required(h_e);
    f.t2r = t2_required(h_e);
    f.k1 = 1.0;
    if (t1 < f.t1r || t2 < f.t2r)
        f.k1 = std::min({1.0, thickness_ratio(t1, f.t1r), thickness_ratio(t2, f.t2r)});
    toothed_capacity(dc, type, d_c, d, rho, f);
    return f;
}

ToothedForm connector_toothed_steel_form(const DesignCode& dc, int type, double d_c, double d,
                                         double h_e, double t, double rho) {
    ToothedForm f;
    f.side = false;
    f.t2r = t2_required(h_e);
    f.k1 = std::min(1.0, thickness_ratio(t, f.t2r));
    toothed_capacity(dc, type, d_c, d, rho, f);
    return f;
}

double connector_capacity_toothed(const ToothedForm& f, FastenerDesignResult* r) {
    if (r) {
        r->k_rho = f.k3;
        r->k_thickness = f.k1;
        r->a3t_used = f.a3t;
        r->k_end = f.k2;
        if (f.side) design_result_raise_t_req(r->t_req_side, f.t1r);
        design_result_raise_t_req(r->t_req_main, f.t2r);
    }
    return f.capacity;
}

double connector_capacity_toothed(const DesignCode& dc, int type, double d_c, double d, double h_e,
                                  double t1, double t2, double rho, FastenerDesignResult* r) {
    return connector_capacity_toothed(connector_toothed_form(dc, type, d_c, d, h_e, t1, t2, rho),
                                      r);
}

double connector_capacity_toothed_steel(const DesignCode& dc, int type, double d_c, double d,
                                        double h_e, double t, double rho, FastenerDesignResult* r) {
    return connector_capacity_toothed(connector_toothed_steel_form(dc, type, d_c, d, h_e, t, rho),
                                      r);
}
