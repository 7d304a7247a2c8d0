// Fastener check of the rafter group for one combination of collar_beam_forces.
#include "materials/design_standard.h"
#include "results/fastener_checks.h"

#include "annex/nad_record.h"
#include "design/effective_number.h"
#include "design/force_distribution.h"
#include "design/layout_state.h"
#include "design/spacing_rules.h"
#include "materials/material_codes.h"
#include "materials/material_getters.h"
#include "printlist/headings.h"
#include "results/fastener_checks_common.h"
#include "results/refusals.h"
#include "util/codepage.h"
#include "util/utilisation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using namespace fastener_checks;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

int truncated_count(double v) {
    if (!(v > 0)) return 0;
    return v > 1e6 ? 1000000 : static_cast<int>(v);
}

int type_index(int type) {
    return type >= 0 && type < FASTENER_TYPE_COUNT ? type : 0;
}

struct RowEffect {
    int n_row = 1;
    double n_ef = 1.0;
    double a1_mm = 0;    // spacing of the row taken
    double angle = 90.0; // force-to-grain angle (degrees) n_ef of the row taken was computed at
};

// One row's effective number with the count, spacing and angle it was computed from.
struct RowCandidate {
    int n = 0;
    double n_ef = 0;
    double a1_mm = 0;
    double angle = 90.0;
};

// Of the row along the side member's grain (A) and the row along the rafter grain (B) the one
// with the smaller ratio n_ef / n governs; on equal ratios the side-grain row. The row taken
// keeps its own angle, so the printed line shows the angle its n_ef belongs to.
RowEffect smaller_ratio(const RowCandidate& a, const RowCandidate& b) {
    const bool take_b =
        (a.n > 0 && b.n > 0 && b.n_ef / b.n < a.n_ef / a.n) || (a.n <= 0 && b.n > 0);
    const RowCandidate& r = take_b ? b : a;
    return {r.n, r.n_ef, r.a1_mm, r.angle};
}

// The row line of the rafter group's effective number.
void set_row_line(FastenerGroupRecord& rec, bool long_form, const RowEffect& e) {
    rec.row_line =
        long_form ? FastenerGroupRecord::RowLine::LONG : FastenerGroupRecord::RowLine::SHORT;
    rec.angle = e.angle;
    rec.a1_mm = e.a1_mm;
    rec.n_row = e.n_row;
    rec.n_ef = e.n_ef;
}

// Minimum spacing a1 (cm) of the connector in the main member, force at 90° to the grain.
double connector_min_spacing_cm(const RunInput& ri) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    double rho = 0;
    material_density(dc, in.main_family, in.main_grade, ri.member_width_mm, &rho, nullptr);
    SpacingCase c = input_spacing_case(dc, in);
    c.material = in.main_family;
    c.rho_k = rho;
    c.bolt_d = connector_bolt_diameter(in);
    c.alpha = std::numbers::pi / 2;
    c.beta = in.staple_back_angle * std::numbers::pi / 180.0;
    MinimumSpacings m;
    minimum_spacings(c, m);
    return m.a1 / 10.0;
}

// Effective number of the rafter group with its line and the anchorage of nails, screws and
// staples, into the record.
RowEffect rafter_row_effect(const RunInput& ri, const CombinationRef& ref,
                            const GroupForceShares& shares, FastenerGroupRecord& rec) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    const bool annex = dc.annex();
    const int type = in.fastener_type;
    const bool long_form = truncated_count(in.rafter_columns[type_index(type)]) > 1;
    // Each row has its own spacing: the columns along the side member's grain, the rows along
    // the rafter grain (row spacing across the side member / sin θ).
    const double a1_side = ri.rafter_column_spacing_mm;
    const double a1_rafter = ri.rafter_row_spacing_along_mm;
    RowEffect e;
    RowCandidate a{0, 0, a1_side, 90.0}, b{0, 0, a1_rafter, 90.0};
    switch (row_rule(type, annex, row_rule_diameter(ri, ref))) {
    case RowRule::DOWEL: {
        a.n_ef = effective_number_bolts_side_grain(dc, ri.in, shares, a1_side, &a.n, &a.angle);
        b.n_ef = effective_number_bolts_rafter_grain(dc, ri.in, shares, a1_rafter, &b.n, &b.angle);
        e = smaller_ratio(a, b);
        set_row_line(rec, long_form, e);
        break;
    }
    case RowRule::CONNECTOR: {
        a.n_ef = effective_number_connectors_side_grain(dc, ri.in, shares, &a.n, &a.angle);
        b.n_ef = effective_number_connectors_rafter_grain(dc, ri.in, shares, &b.n, &b.angle);
        e = smaller_ratio(a, b);
        set_row_line(rec, false, e);
        break;
    }
    case RowRule::NAIL_SECTION: {
        // Nails, and under an annex screws and staples of d <= 6 mm as well (EN 1995-1-1
        // 8.3.1.1(8), 8.4, 8.7.1(3)), in a row along the grain count n_ef unless staggered by 1 d.
        if (!in.nails_offset_1d && annex) {
            a.n_ef = effective_number_nails_side_grain(ri.in, shares, a1_side, &a.n, &a.angle);
            b.n_ef = effective_number_nails_rafter_grain(ri.in, shares, a1_rafter, &b.n, &b.angle);
            e = smaller_ratio(a, b);
            set_row_line(rec, long_form, e);
        }
        rec.anchorage = anchorage_line(ri, false);
        rec.reason.note(rec.anchorage.reason);
        break;
    }
    case RowRule::NONE:
        break;
    }
    return e;
}

} // namespace

double check_rafter_group_fasteners(const DesignCode& dc, std::FILE* file, int group,
                                    int combination) {
    return check_rafter_group_fasteners(make_run_input(dc), file, group, combination);
}

double check_rafter_group_fasteners(const RunInput& ri, std::FILE* file, int group,
                                    int combination) {
    const FastenerGroupRecord rec =
        compute_rafter_group_fasteners(ri, group, combination, file != nullptr);
    render_fastener_group(file, rec);
    return rec.utilisation;
}

FastenerGroupRecord compute_rafter_group_fasteners(const RunInput& ri, int group, int combination,
                                                   bool rows) {
    FastenerGroupRecord rec;
    rec.pair = {group, combination};
    rec.utilisation = NOT_A_NUMBER;
    CombinationRef ref = collar_combination(ri, group, combination);
    ref.reason = &rec.reason;
    if (!ref.header) return rec;
    const ConnectionInput& in = ri.in;
    const ConnectionLayout& lay = ri.layout;
    const LoadCombination& c = *ref.combination;
    const int type = in.fastener_type;
    const int n = std::clamp(lay.rafter_count, 0, LAYOUT_POSITIONS);
    rec.checked = true;
    rec.rows = rows;

    // 1. Shares per fastener and shear plane, formed once for the combination.
    GroupForceShares shares;
    group_force_shares_rafter(ri.layout_view(), ri.in, ri.collar_forces, group, combination, n,
                              shares);
    rec.shares.f_h = shares.uniform.N_k;
    rec.shares.f_v = shares.uniform.V_k;
    const double factor = rafter_share_factor(in.connection_type, in.fastener_type);
    rec.shares.n_factor = rec.shares.v_factor = factor;

    // 2. to 4. Heading, forces and shares.
    rec.heading = in.connection_type == CONNECTION_SIDE_TIMBERS
                      ? "Verbindungsmittel Sparren/Seitenholz"
                      : "Verbindungsmittel Sparren/Kehlbalken";
    if (rows) rec.forces = force_line(ri, ref, lay.rafter_xs, c.work[WORK_RAFTER_ECCENTRIC]);
    if (n < 1) {
        // Nothing to check: the check is not carried out, never passed.
        rec.governing_fastener = 0;
        rec.empty = true;
        rec.reason.note("Keine Verbindungsmittel in der Gruppe");
        return rec;
    }
    // A one-sided tong's lines divide by n alone where the routine's factor and the shear planes
    // cancel (dowels, bolts and connectors: 2 and 2; nails in one plane: 1 and 1); else by both.
    rec.shares.with_planes =
        in.connection_type != CONNECTION_ONE_SIDED_TONG || factor != in.shear_planes;
    rec.shares.planes = in.shear_planes;
    rec.shares.n = n;

    // 5. and 6. Effective number and anchorage.
    const RowEffect e = rafter_row_effect(ri, ref, shares, rec);

    // Governing fastener or all of them: design and utilisation of every processed fastener.
    const double u_max = check_group_pass(ri, rows, ref, shares, e.n_row, e.n_ef, false,
                                          rec.governing_fastener, rec.values, rec.refused);

    // 9. and 10. Table and check line.
    rec.format = table_format(ri);
    rec.u_fasteners = rec.anchorage.anchored() ? u_max : NOT_A_NUMBER;
    rec.utilisation = rec.u_fasteners;

    // 11. Bolt tension of the disc connectors with bolts.
    if ((type == DISC_C1 || type == DISC_C5 || type == DISC_C10) && !(c.N > -1e-5 && c.N < 1e-5)) {
        rec.bolt_tension = true;
        rec.bolt =
            compute_bolt_tension(ri, c.N, e.n_row, connector_min_spacing_cm(ri), c.accidental);
        rec.utilisation = governing_of(rec.utilisation, rec.bolt.u);
        rec.reason.note(rec.bolt.reason);
    }
    return rec;
}
