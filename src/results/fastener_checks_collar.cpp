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

// Effective number of the collar group (a row along the collar beam's grain) with its line;
// anchorage_ok turns false when a nail, screw or staple cannot be anchored.
RowEffect collar_row_effect(const RunInput& ri, std::FILE* file, const CombinationRef& ref,
                            const GroupForceShares& shares, bool* anchorage_ok) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    const ConnectionLayout& lay = ri.layout;
    const bool annex = dc.annex();
    const int type = in.fastener_type;
    const int t = type >= 0 && type < FASTENER_TYPE_COUNT ? type : 0;
    const bool long_form = in.collar_columns[t] >= 2.0; // more than one column after truncation
    const double a1_mm = 10.0 * lay.collar_abs_column_spacing;
    RowEffect e;
    double angle = 0;
    switch (row_rule(type, annex, row_rule_diameter(ri, ref))) {
    case RowRule::CONNECTOR:
        e.n_ef =
            effective_number_connectors_collar_group(dc, ri.in, shares, &e.n_row, &angle);
        if (type == RING_A1)
            zaz_write_text_line(file, "║╬\\min╬r = %.2lf, n = %d => n╬\\ef╬r = %.2lf"_cp437.c_str(),
                                angle, e.n_row, e.n_ef);
        else
            zaz_write_text_line(file,
                                "║╬\\min╬r = %.2lf, n = %d => n╬\\ef╬r = %.2lf ╬b"_cp437.c_str(),
                                angle, e.n_row, e.n_ef);
        break;
    case RowRule::DOWEL:
        // Dowels and bolts (and the larger nails, screws and staples) in a row along the grain:
        // EN 1995-1-1 eq. (8.34) with the smallest force-to-grain angle of the group.
        e.n_ef =
            effective_number_bolts_collar_group(dc, ri.in, shares, a1_mm, &e.n_row, &angle);
        if (long_form)
            zaz_write_text_line(
                file,
                "║╬\\min╬r = %.2lf, a╬\\1╬r = %.0lf mm, n = %d => n╬\\ef╬r = %.2lf"_cp437.c_str(),
                angle, a1_mm, e.n_row, e.n_ef);
        else
            zaz_write_text_line(file, "║╬\\min╬r = %.2lf, n = %d => n╬\\ef╬r = %.2lf"_cp437.c_str(),
                                angle, e.n_row, e.n_ef);
        break;
    case RowRule::NAIL_SECTION: {
        const NounTexts nouns = noun_texts(type);
        // The row's n_ef divides the capacities of the table: its line as the rafter group has it.
        if (!in.nails_offset_1d && annex) {
            e.n_ef =
                effective_number_nails_collar_group(ri.in, shares, a1_mm, &e.n_row, &angle);
            if (long_form)
                zaz_write_text_line(
                    file,
                    "║╬\\min╬r = %.2lf, a╬\\1╬r = %.0lf mm, n = %d => n╬\\ef╬r = %.2lf"_cp437
                        .c_str(),
                    angle, a1_mm, e.n_row, e.n_ef);
            else
                zaz_write_text_line(file,
                                    "║╬\\min╬r = %.2lf, n = %d => n╬\\ef╬r = %.2lf"_cp437.c_str(),
                                    angle, e.n_row, e.n_ef);
        }
        *anchorage_ok = write_anchorage_line(ri, file, nouns);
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
    const ConnectionInput& in = ri.in;
    if (in.connection_type != CONNECTION_SIDE_TIMBERS &&
        in.connection_type != CONNECTION_SIDE_PLATES)
        return 0.0;
    const CombinationRef ref = collar_combination(ri, group, combination);
    if (!ref.header) return NOT_A_NUMBER;
    ConnectionLayout& lay = ri.layout;
    const LoadCombination& c = *ref.combination;
    const int type = in.fastener_type;
    const int n = std::clamp(lay.collar_count, 0, LAYOUT_POSITIONS);

    GroupForceShares shares;
    group_force_shares_collar(ri.in, ri.collar_forces, group, combination, n,
                              shares);
    const double f_h = shares.uniform.N_k, f_v = shares.uniform.V_k;

    zaz_write_heading(file, 3, "%s",
                      in.connection_type == CONNECTION_SIDE_TIMBERS
                          ? "Verbindungsmittel Kehlbalken/Seitenholz"
                          : "Verbindungsmittel Kehlbalken/Seitenblech");
    write_force_lines(ri, file, ref, lay.collar_xs, c.work[WORK_COLLAR_ECCENTRIC]);
    if (n < 1) {
        lay.collar_governing_fastener = 0;
        write_empty_group_line(file);
        return NOT_A_NUMBER;
    }
    write_share_lines(file, c, true, in.shear_planes, n, f_h, f_v);

    bool anchorage_ok = true;
    const RowEffect e = collar_row_effect(ri, file, ref, shares, &anchorage_ok);

    TableValues values;
    std::vector<RefusedFastener> refused;
    const double u_max = check_group_pass(ri, file, ref, shares, e.n_row, e.n_ef, true,
                                          lay.collar_governing_fastener, values, refused);

    write_force_table(ri, file, values, true);
    write_refused_lines(file, refused);
    double result = anchorage_ok ? u_max : NOT_A_NUMBER;
    write_fastener_check_line(file, result);

    if ((type == RING_A1 || type == DISC_C1 || type == DISC_C5 || type == DISC_C10) &&
        !(c.N > -1e-5 && c.N < 1e-5))
        result =
            governing_of(result, bolt_tension_check(ri, file, c.N, e.n_row,
                                                    lay.collar_abs_column_spacing, c.accidental));
    return result;
}
