// Fastener check of the collar group for one combination of collar_beam_forces.
#include "materials/design_standard.h"
#include "results/fastener_checks.h"

#include "annex/nad_record.h"
#include "design/effective_number.h"
#include "design/force_distribution.h"
#include "design/layout_state.h"
#include "materials/material_codes.h"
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

struct RowEffect {
    int n_row = 1;
    double n_ef = 1.0;
};

// Effective number of the collar group (a row along the collar beam's grain) with its line and
// the anchorage of nails, screws and staples, into the record.
RowEffect collar_row_effect(const RunInput& ri, const CombinationRef& ref,
                            const GroupForceShares& shares, FastenerGroupRecord& rec) {
    using RowLine = FastenerGroupRecord::RowLine;
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    const bool annex = dc.annex();
    const int type = in.fastener_type;
    const int t = type >= 0 && type < FASTENER_TYPE_COUNT ? type : 0;
    const bool long_form = in.collar_columns[t] >= 2.0; // more than one column after truncation
    const double a1_mm = ri.collar_column_spacing_mm;
    RowEffect e;
    double angle = 0;
    const auto line = [&](RowLine form) {
        rec.row_line = form;
        rec.angle = angle;
        rec.a1_mm = a1_mm;
        rec.n_row = e.n_row;
        rec.n_ef = e.n_ef;
    };
    switch (row_rule(type, annex, row_rule_diameter(ri, ref))) {
    case RowRule::CONNECTOR:
        e.n_ef = effective_number_connectors_collar_group(dc, ri.in, shares, &e.n_row, &angle);
        line(type == RING_A1 ? RowLine::SHORT : RowLine::SHORT_MARKED);
        break;
    case RowRule::DOWEL:
        // Dowels and bolts (and the larger nails, screws and staples) in a row along the grain:
        // EN 1995-1-1 eq. (8.34) with the smallest force-to-grain angle of the group.
        e.n_ef = effective_number_bolts_collar_group(dc, ri.in, shares, a1_mm, &e.n_row, &angle);
        line(long_form ? RowLine::LONG : RowLine::SHORT);
        break;
    case RowRule::NAIL_SECTION: {
        // The row's n_ef divides the capacities of the table: its line as the rafter group has it.
        if (!in.nails_offset_1d && annex) {
            e.n_ef = effective_number_nails_collar_group(ri.in, shares, a1_mm, &e.n_row, &angle);
            line(long_form ? RowLine::LONG : RowLine::SHORT);
        }
        rec.anchorage = anchorage_line(ri, true);
        rec.reason.note(rec.anchorage.reason);
        break;
    }
    case RowRule::NONE:
        break;
    }
    return e;
}

} // namespace

double check_collar_group_fasteners(const DesignCode& dc, std::FILE* file, int group,
                                    int combination) {
    return check_collar_group_fasteners(make_run_input(dc), file, group, combination);
}

double check_collar_group_fasteners(const RunInput& ri, std::FILE* file, int group,
                                    int combination) {
    const FastenerGroupRecord rec =
        compute_collar_group_fasteners(ri, group, combination, file != nullptr);
    render_fastener_group(file, rec);
    return rec.utilisation;
}

FastenerGroupRecord compute_collar_group_fasteners(const RunInput& ri, int group, int combination,
                                                   bool rows) {
    FastenerGroupRecord rec;
    rec.pair = {group, combination};
    rec.collar = true;
    const ConnectionInput& in = ri.in;
    if (in.connection_type != CONNECTION_SIDE_TIMBERS &&
        in.connection_type != CONNECTION_SIDE_PLATES)
        return rec; // no collar group: nothing to check, utilisation 0
    rec.utilisation = NOT_A_NUMBER;
    CombinationRef ref = collar_combination(ri, group, combination);
    ref.reason = &rec.reason;
    if (!ref.header) return rec;
    const ConnectionLayout& lay = ri.layout;
    const LoadCombination& c = *ref.combination;
    const int type = in.fastener_type;
    const int n = std::clamp(lay.collar_count, 0, LAYOUT_POSITIONS);
    rec.checked = true;
    rec.rows = rows;

    GroupForceShares shares;
    group_force_shares_collar(ri.layout_view(), ri.in, ri.collar_forces, group, combination, n,
                              shares);
    rec.shares.f_h = shares.uniform.N_k;
    rec.shares.f_v = shares.uniform.V_k;
    // The collar group carries the collar beam's shear force as its reaction: -V_d.
    rec.shares.v_factor = -1.0;

    rec.heading = in.connection_type == CONNECTION_SIDE_TIMBERS
                      ? "Verbindungsmittel Kehlbalken/Seitenholz"
                      : "Verbindungsmittel Kehlbalken/Seitenblech";
    if (rows) rec.forces = force_line(ri, ref, lay.collar_xs, c.work[WORK_COLLAR_ECCENTRIC]);
    if (n < 1) {
        rec.governing_fastener = 0;
        rec.empty = true;
        rec.reason.note("Keine Verbindungsmittel in der Gruppe");
        return rec;
    }
    rec.shares.with_planes = true;
    rec.shares.planes = in.shear_planes;
    rec.shares.n = n;

    const RowEffect e = collar_row_effect(ri, ref, shares, rec);

    const double u_max = check_group_pass(ri, rows, ref, shares, e.n_row, e.n_ef, true,
                                          rec.governing_fastener, rec.values, rec.refused);

    rec.format = table_format(ri);
    rec.u_fasteners = rec.anchorage.anchored() ? u_max : NOT_A_NUMBER;
    rec.utilisation = rec.u_fasteners;

    if ((type == RING_A1 || type == DISC_C1 || type == DISC_C5 || type == DISC_C10) &&
        !(c.N > -1e-5 && c.N < 1e-5)) {
        rec.bolt_tension = true;
        rec.bolt =
            compute_bolt_tension(ri, c.N, e.n_row, lay.collar_abs_column_spacing, c.accidental);
        rec.utilisation = governing_of(rec.utilisation, rec.bolt.u);
        rec.reason.note(rec.bolt.reason);
    }
    return rec;
}
