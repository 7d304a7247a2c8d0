// Withdrawal, head pull-through and washer parameters (EN 1995-1-1 8.3.2, 8.5.2, 8.7.2 with the
// German annex; DIN 1052:2008 12.8) and the rope-effect rule.
#include "design/withdrawal_params.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265359;

bool annex_mode(const DesignCode& dc) {
    return dc.annex();
}
// Under an annex without national rules.
bool annex_without_rules(const DesignCode& dc) {
    const NadEc5Section* s = dc.ec5;
    return s && s->national_rules == 0;
}

// rho_k capped at 500 kg/m³; 0 for no value.
double capped_rho(double rho_k) {
    if (!std::isfinite(rho_k) || rho_k <= 0) return 0.0;
    return std::min(rho_k, 500.0);
}

double sane(double v) {
    return std::isfinite(v) && v > 0 ? v : 0.0;
}

// Panels thinner than 12 mm: which keep a head pull-through value, and only when t >= 1.2 d_h.
double thin_panel_rule(double value, double t, double d_h, int material) {
    switch (material) {
    case OSB:
    case PARTICLEBOARD:
    case KERTO_S:
    case KERTO_Q:
    case STEICO_LVL:
    case STEICO_GLVL:
    case SOFTWOOD_C24:
        if (t < 8.0) value = 0.0;
        break;
    case PLYWOOD:
    case FIBREBOARD:
        if (t < 6.0) value = 0.0;
        break;
    default: // gypsum board, gypsum fibreboard and every other material
        value = 0.0;
    }
    if (t < 1.2 * d_h) value = 0.0;
    return value;
}

// Panels 12 to 20 mm thick: 8 N/mm²; thinner ones by the thin-panel rule.
double panel_thickness_rules(double value, double t, double d_h, int material) {
    if (is_panel_material(material) && t >= 12.0 && t <= 20.001) value = 8.0;
    if (t < 12.0) value = thin_panel_rule(value, t, d_h, material);
    return value;
}

double approved_head_value(int type, int head_kind, double d_h, double e, double above_32) {
    bool wide;
    if (type == SPAX_USER)
        wide = e > 32 || e > 1 || !(head_kind == 1 || head_kind == 2 || head_kind == 4);
    else
        wide = e > 32 || e > 1 || !(type == SPAX_CSK_PART_THREAD || type == SPAX_CSK_FULL_THREAD);
    if (wide) {
        if (d_h <= 16.001) return 29.0 - d_h;
        if (d_h <= 22.001) return 13.0;
        return d_h > 32.001 ? above_32 : 16.0 - (d_h - 16.0) / 2.0;
    }
    if (d_h <= 16.001) return 27.0 - d_h;
    return d_h > 32.001 ? above_32 : 11.0 - 0.2 * (d_h - 16.0);
}

} // namespace

double withdrawal_parameter_nails(const DesignCode& dc, int type, double moisture, int flag_a,
                                  int flag_b, double rho_k) {
    const double rho = capped_rho(rho_k);
    const double r2 = rho * rho;
    const bool annex = annex_mode(dc);
    if (type == NAIL) return annex ? 20e-6 * r2 : 18e-6 * r2; // EN (8.25); DIN f1,k
    if (type == STAPLE) {
        if (annex) return moisture > 20 ? 20e-6 * r2 * 2.0 / 3.0 : 20e-6 * r2;
        return moisture > 20 ? 18e-6 * r2 * 0.3333333 : 18e-6 * r2;
    }
    double v = 0.0;
    switch (special_nail_class(type)) {
    case 1:
        v = (annex && flag_a) ? 0.0 : 30e-6 * r2;
        break;
    case 2:
        v = (annex && flag_a) ? 0.0 : 40e-6 * r2;
        break;
    case 3:
        v = annex_without_rules(dc) ? 0.0 : 50e-6 * r2;
        break;
    default:
        return 0.0;
    }
    if (flag_b) v *= 0.7;
    return v;
}

double screw_parameter_by_d_b(double d) {
    if (!std::isfinite(d) || d <= 0) return 0.0;
    if (d < 6.0) return 14.0;
    if (d <= 8.001) return 12.0;
    if (d <= 10.001) return 11.5;
    if (d <= 12.001) return 11.0;
    return 10.0;
}

double screw_parameter_by_d_a(double d) {
    if (!std::isfinite(d) || d <= 0) return 0.0;
    if (d >= 2.99 && d <= 5.001) return 12.0;
    if (d >= 5.99 && d <= 7.001) return 11.5;
    if (d >= 7.99 && d <= 8.001) return 11.0;
    return 10.0;
}

double withdrawal_parameter_screws(const DesignCode& dc, int type, int /*flag*/, int /*unused*/,
                                   double rho_k, double d) {
    if (annex_without_rules(dc)) return 0.0;
    const double rho = capped_rho(rho_k);
    const double r2 = rho * rho;
    if (type >= SCREW_1A && type <= SCREW_1C) return 60e-6 * r2;
    if (type >= SCREW_2A && type <= SCREW_2C) return 70e-6 * r2;
    if (type >= SCREW_3A && type <= SCREW_3C) return 80e-6 * r2;
    if (is_spax_screw_type(type)) return screw_parameter_by_d_b(d);
    if (is_assy_screw_type(type)) return annex_mode(dc) ? screw_parameter_by_d_a(d) : 80e-6 * r2;
    return 0.0;
}

double head_parameter_nails(const DesignCode& dc, int type, int flag, double rho_k) {
    const double rho = capped_rho(rho_k);
    const double r2 = rho * rho;
    double v = 0.0;
    if (type == NAIL || type == STAPLE) {
        v = annex_mode(dc) ? 70e-6 * r2 : 60e-6 * r2; // EN (8.26); DIN f2,k
    } else {
        switch (type) {
        case SPECIAL_NAIL_1A:
        case SPECIAL_NAIL_2A:
        case SPECIAL_NAIL_3A:
            v = 60e-6 * r2;
            break;
        case SPECIAL_NAIL_1B:
        case SPECIAL_NAIL_2B:
        case SPECIAL_NAIL_3B:
            v = 80e-6 * r2;
            break;
        case SPECIAL_NAIL_1C:
        case SPECIAL_NAIL_2C:
        case SPECIAL_NAIL_3C:
            v = 100e-6 * r2;
            break;
        case SPECIAL_NAIL_1D:
        case SPECIAL_NAIL_2D:
        case SPECIAL_NAIL_3D:
            v = 120e-6 * r2;
            break;
        case SPECIAL_NAIL_1E:
        case SPECIAL_NAIL_2E:
        case SPECIAL_NAIL_3E:
            v = 140e-6 * r2;
            break;
        case SPECIAL_NAIL_1F:
        case SPECIAL_NAIL_2F:
        case SPECIAL_NAIL_3F:
            v = 160e-6 * r2;
            break;
        default:
            return 0.0;
        }
        if (annex_without_rules(dc)) v = 0.0;
    }
    if (annex_mode(dc) && flag) v *= 2.0 / 3.0;
    return v;
}

double head_parameter_screws(const DesignCode& dc, int type, int material, double rho_k, double t,
                             double d_h, int flag) {
    if (annex_without_rules(dc)) return 0.0;
    if (!std::isfinite(rho_k) || rho_k <= 0) return 0.0;
    const double r2 = rho_k * rho_k;
    switch (type) {
    case SCREW_1A:
    case SCREW_2A:
    case SCREW_3A:
        return rho_k > 500 ? 15.000000000000002 : 60e-6 * r2;
    case SCREW_1B:
    case SCREW_2B:
    case SCREW_3B:
        return rho_k > 500 ? 20.0 : 80e-6 * r2;
    case SCREW_1C:
    case SCREW_2C:
    case SCREW_3C:
        return rho_k > 500 ? 25.0 : 100e-6 * r2;
    default:
        break;
    }
    if (!is_spax_line_type(type) || !std::isfinite(t) || !std::isfinite(d_h)) return 0.0;
    double v;
    if (is_panel_material(material) && t <= 20.0) {
        v = t >= 11.999 ? 8.0 : (rho_k > 380 ? 11.552000000000001 : 80e-6 * r2);
    } else {
        const double dh = std::min(d_h, 32.0);
        if (flag || type == SPAX_WASHER_HEAD_PART_THREAD) {
            v = dh <= 16.1 ? 29.0 - dh : dh <= 22.1 ? 13.0 : 16.0 - (dh - 16.0) / 2.0;
        } else {
            v = dh <= 16.1 ? 27.0 - dh : 11.0 - 0.2 * (dh - 16.0);
        }
    }
    return sane(panel_thickness_rules(v, t, d_h, material));
}

double head_parameter_panels(double d_h, double b, double d, double t, int material) {
    if (!std::isfinite(d_h) || !std::isfinite(t) || !std::isfinite(d)) return 0.0;
    double v = (b <= 0 && d_h <= 19.0) ? 13.0 : 10.0;
    v = panel_thickness_rules(v, t, d_h, material);
    if (d_h < 1.8 * d) v = 0.0;
    return v;
}

double head_parameter_panels_capped(double d_h, double d, double t, int material) {
    if (!std::isfinite(d_h) || !std::isfinite(t) || !std::isfinite(d)) return 0.0;
    const double dh = std::min(d_h, 32.0);
    double v = dh > 19.0 ? 10.0 : 13.0;
    v = panel_thickness_rules(v, t, dh, material);
    if (dh < 1.8 * d) v = 0.0;
    return v;
}

double head_parameter_approved_screws(int type, int head_kind, double d_h, double d, double e,
                                      double t, int material) {
    if (!std::isfinite(d_h) || !std::isfinite(t) || !std::isfinite(d)) return 0.0;
    double v = approved_head_value(type, head_kind, d_h, e, 0.0);
    v = panel_thickness_rules(v, t, d_h, material);
    if (d_h < 1.8 * d) v = 0.0;
    return sane(v);
}

double head_parameter_approved_screws_b(int type, int head_kind, double d_h, double d, double e,
                                        double t, int material) {
    if (!std::isfinite(d_h) || !std::isfinite(t) || !std::isfinite(d)) return 0.0;
    double v = approved_head_value(type, head_kind, d_h, e, 7.8);
    v = panel_thickness_rules(v, t, d_h, material);
    if (d_h < 1.8 * d) v = 0.0;
    return sane(v);
}

double washer_bearing_area(const DesignCode& dc, double d, double d_u) {
    if (!std::isfinite(d) || !std::isfinite(d_u) || d <= 0 || d_u <= 0) return 0.0;
    const double hole = d + 2.0;
    // EN 1995-1-1 8.5.2(2): 3 f_c,90,k on the washer area, folded into the area.
    if (annex_mode(dc)) return sane(3.0 * PI / 4.0 * (d_u * d_u - hole * hole));
    struct Band {
        double lo, hi, area;
    };
    constexpr Band bands[] = {{21, 23, 390},  {27, 29, 664},  {33, 35, 1020}, {43, 45, 1550},
                              {55, 57, 2670}, {71, 73, 4270}, {84, 86, 6080}, {104, 106, 9430}};
    for (const Band& b : bands)
        if (d_u >= b.lo && d_u <= b.hi) return b.area;
    return sane(PI / 4.0 * d_u * d_u + d_u * std::min(4.0 * d - d_u, 60.0) -
                PI / 4.0 * hole * hole);
}

double washer_area_given(double d, double d_u) {
    if (!std::isfinite(d) || !std::isfinite(d_u)) return 0.0;
    return sane(0.7853981633975 * (d_u * d_u - (d + 1.0) * (d + 1.0)));
}

double washer_area_limited(double d, double /*unused*/, double t) {
    if (!std::isfinite(d) || !std::isfinite(t)) return 0.0;
    const double outer = std::min(4.0 * d, 12.0 * t);
    return sane(0.7853981633975 * (outer * outer - (d + 1.0) * (d + 1.0)));
}

int rope_effect_permitted(const DesignCode& dc, int type, int resin_coated, int predrilled,
                          int /*fitted_bolt*/, int side_family, int main_family) {
    if (side_family == GYPSUM_BOARD) return 0;
    // LVL of the Kerto products on a steel plate.
    if (main_family == STEEL_PLATE && is_kerto_material(side_family)) return 0;
    if (side_family == STEEL_PLATE && is_kerto_material(main_family)) return 0;
    if (type == RING_A1 || type == DOWEL || type == DISC_B1) return 0;
    // The nails below are none of the screws, bolts and connectors, nor a staple.
    const bool nail = type == NAIL || (type >= SPECIAL_NAIL_1A && type <= SPECIAL_NAIL_2C) ||
                      (type >= SPECIAL_NAIL_1D && type <= SPECIAL_NAIL_3F) || type == SIMPSON_CNA ||
                      type == SIMPSON_CSA;
    if (!nail) {
        if (is_wood_screw_type(type) || is_spax_screw_type(type) || is_assy_screw_type(type) ||
            is_bolted_connector_type(type) || type == BOLT)
            return 1;
        if (type == STAPLE) return resin_coated ? 1 : 0;
    }
    auto annex_nail_rule = [&]() {
        if (annex_without_rules(dc)) return 1;
        const int s = side_family;
        return (s == LVL || s == FREE || s == NONE || s == BAUBUCHE_GL75) ? 0 : 1;
    };
    if (nail) {
        if (predrilled) return 0;
        if (!annex_mode(dc)) return side_family == FERMACELL ? 1 : 0;
        return annex_nail_rule();
    }
    if (type >= SPECIAL_NAIL_3A && type <= SPECIAL_NAIL_3C) {
        if (predrilled) return 0;
        if (!annex_mode(dc)) {
            const int s = side_family;
            return ((s >= SOFTWOOD && s <= GLULAM_DIN) || s == LVL || s == FREE || s == NONE ||
                    s == BAUBUCHE_GL75)
                       ? 0
                       : 1;
        }
        return annex_nail_rule();
    }
    return 0;
}
