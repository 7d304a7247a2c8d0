// Building blocks shared by the fastener checks of both groups.
#include "results/fastener_checks_common.h"
#include "materials/design_standard.h"
#include "results/fastener_checks.h"

#include "annex/nad_record.h"
#include "design/capacity_routine.h"
#include "design/check_texts.h"
#include "design/design_case.h"
#include "design/fastener_record.h"
#include "design/fastener_yield.h"
#include "design/partial_factors.h"
#include "design/penetration.h"
#include "design/spacing_rules.h"
#include "design/yield_moment.h"
#include "materials/catalogues.h"
#include "materials/material_codes.h"
#include "materials/material_getters.h"
#include "materials/predicates.h"
#include "materials/steel_grades.h"
#include "printlist/headings.h"
#include "printlist/paragraph.h"
#include "printlist/table.h"
#include "results/refusals.h"
#include "util/codepage.h"
#include "util/filled_on_demand.h"
#include "util/utilisation.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <numbers>
#include <type_traits>
#include <utility>

namespace fastener_checks {

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double RAD_TO_DEG = 180.0 / std::numbers::pi;

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string format_text(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    zaz_vformat(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// A table cell of a value that is not a number prints as "---".
double cell(double v) {
    return std::isfinite(v) ? v : TableSentinel::NONE;
}

bool is_staple_screw_or_nail(int type) {
    return is_nail_or_screw_type(type) || type == STAPLE;
}

} // namespace

CombinationRef collar_combination(const RunInput& ri, int group, int combination) {
    CombinationRef ref;
    if (group < 0 || group >= LOAD_GROUPS || combination < 0 || combination >= LOAD_COMBINATIONS)
        return ref;
    const LoadGroup& g = ri.collar_forces.groups[group];
    ref.header = &g.header;
    ref.combination = &g.combinations[combination];
    return ref;
}

namespace {

// The row count and effective number of a group as each of its fasteners reads them, tested
// once per group instead of once per fastener.
struct RowTerms {
    bool rows = false;   // n_row >= 1
    bool usable = false; // a utilisation can be formed: rows, and n_ef finite and positive
    double n_row = 0;    // n_row as the products take it
    double n_ef = 0;
    RowTerms(int row_count, double effective)
        : rows(row_count >= 1), usable(rows && std::isfinite(effective) && effective > 0),
          n_row(row_count), n_ef(effective) {}
};

// fastener_utilisation, made in place where a group's fasteners take it one by one.
[[gnu::always_inline]] inline double utilisation_of(RowTerms g, double f_tot, double f_rd) {
    if (!g.usable || !std::isfinite(f_tot) || !(std::isfinite(f_rd) && f_rd > 0))
        return NOT_A_NUMBER;
    const double u = (g.n_row * f_tot / g.n_ef) / f_rd;
    return std::isfinite(u) ? u : NOT_A_NUMBER;
}

// group_fastener_forces, made in place likewise.
// What of a group's shares holds for every fastener alike, read once per group: the loops
// store table values between two fasteners, which the compiler cannot tell from the shares.
struct SharesView {
    const FastenerForceShare* fasteners;
    bool no_force; // the shares' routine refused the group: no resultant
    bool rafter;
    double sin_theta, cos_theta;
    explicit SharesView(const GroupForceShares& shares)
        : fasteners(shares.fasteners.data()), no_force(shares.rc != 0), rafter(shares.rafter),
          sin_theta(shares.sin_theta), cos_theta(shares.cos_theta) {}
};

// The forces of fastener i and its force angles: in degrees, and as the design takes them, with
// their sines and cosines from the force's components (the side member's grain along x, the
// rafter's turned by theta to it).
[[gnu::always_inline]] inline GroupFastenerForces forces_of(SharesView shares, int i) {
    const FastenerForceShare& share = shares.fasteners[i];
    GroupFastenerForces f;
    f.f_m = share.F_M;
    f.f_mh = share.F_Mx;
    f.f_mv = share.F_My;
    f.f_toth = share.F_x;
    f.f_totv = share.F_y;
    f.f_tot = shares.no_force ? NOT_A_NUMBER : share.F;
    f.angle_side = share.angle_x * RAD_TO_DEG;
    f.angle_main = (shares.rafter ? share.angle_rafter : share.angle_x) * RAD_TO_DEG;
    const double fx = share.F_x, fy = share.F_y;
    f.angles.side = grain_angle_of_components(f.angle_side, fx, fy, share.F);
    f.angles.main =
        shares.rafter
            ? grain_angle_of_components(f.angle_main, fx * shares.cos_theta + fy * shares.sin_theta,
                                        fx * shares.sin_theta - fy * shares.cos_theta, share.F)
            : f.angles.side;
    return f;
}

} // namespace

double fastener_utilisation(int n_row, double f_tot, double n_ef, double f_rd) {
    return utilisation_of(RowTerms(n_row, n_ef), f_tot, f_rd);
}

void fill_combination_record(const RunInput& ri, const CombinationRef& ref,
                             CombinationRecord& out) {
    prepare_fastener_record(ri.dc, ri.in, ri.side_thickness_mm, ri.member_width_mm, out.record,
                            ref.header->duration_class, 0.0, 0.0, 1, 1, ref.combination->accidental,
                            ref.header->kmod_auto, ref.header->kmod);
    out.fastener = out.record;
    out.group.emplace(out.record, GroupDesign::Spacings::LEFT_OUT);
    out.reason = ref.reason;
}

namespace {

// The refusal's own text goes with the missing number: the check code's text where the design
// refused the fastener (code != 0), else the note of a utilisation that is not a number.
[[gnu::noinline, gnu::cold]] void note_fastener_refusal(RefusalNote* reason, int code) {
    if (!reason) return;
    if (code != 0) {
        const char* text = check_message_text(code);
        if (text && *text) {
            reason->note(text);
        } else {
            char fallback[64];
            std::snprintf(fallback, sizeof fallback, "Verbindungsmittel: Fehler %d", code);
            reason->note(fallback);
        }
    } else {
        reason->note(
            "Verbindungsmittel: Tragfähigkeit oder wirksame Anzahl ist keine positive Zahl"_cp437);
    }
}

// The utilisation of the designed fastener o and the refusal note where it has none, as
// design_fastener_into takes them.
[[gnu::always_inline]] inline void take_utilisation(CombinationRecord& base, RowTerms g,
                                                    double f_tot, FastenerOutcome& o) {
    const int code = o.row.code;
    // The designed fastener with a utilisation first: the compiler placed its work with the
    // refusal's cold call, away from the loop, where the condition was one for both.
    if (code == 0) [[likely]] {
        o.utilisation = utilisation_of(g, f_tot, o.row.read([](const auto& v) { return v.f_rd; }));
        if (!std::isnan(o.utilisation)) [[likely]]
            return;
    } else {
        o.utilisation = NOT_A_NUMBER;
    }
    note_fastener_refusal(base.reason, code);
}

// The design of fastener f into out in the group's loops: every fastener's row is written
// afresh by its own design through the group's, never from the fastener before it.
[[gnu::always_inline]] inline const FastenerOutcome&
design_fastener_into(CombinationRecord& base, const GroupFastenerForces& f, int fastener_count,
                     RowTerms g, FastenerOutcome& out) {
    FastenerCase& c = base.fastener;
    c.angle_side = f.angle_side;
    c.angle_main = f.angle_main;
    c.fastener_count = fastener_count;
    design(c, *base.group.get(), f.angles, out.row);
    take_utilisation(base, g, f.f_tot, out);
    return out;
}

} // namespace

void design_fastener(CombinationRecord& base, const GroupFastenerForces& f, int fastener_count,
                     int n_row, double n_ef, FastenerOutcome& out) {
    design_fastener_into(base, f, fastener_count, RowTerms(n_row, n_ef), out);
}

RowRule row_rule(int type, bool annex, double d) {
    const bool above_6 = d > 6.0;
    if (type == DOWEL || type == BOLT) return RowRule::DOWEL;
    if (type == RING_A1 || type == DISC_C1 || type == DISC_C5 || type == DISC_C10)
        return RowRule::CONNECTOR;
    if (type == DISC_B1 || type == DISC_C2 || type == DISC_C11) return RowRule::NONE;
    if (is_nail_type(type)) return !annex && above_6 ? RowRule::DOWEL : RowRule::NAIL_SECTION;
    if (is_staple_screw_or_nail(type)) return above_6 ? RowRule::DOWEL : RowRule::NAIL_SECTION;
    return RowRule::NONE;
}

double row_rule_diameter(const RunInput& ri, const CombinationRef& ref) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    if (!dc.annex() || !is_wood_screw_type(in.fastener_type) || !ref.header) return in.fastener_d;
    FastenerCalcRecord record;
    prepare_fastener_record(dc, ri.in, ri.side_thickness_mm, ri.member_width_mm, record,
                            ref.header->duration_class, 0.0, 0.0, 1, 1, ref.combination->accidental,
                            ref.header->kmod_auto, ref.header->kmod);
    return record_lateral_diameter(record);
}

NounTexts noun_texts(int type) {
    if (is_nail_type(type)) return {"Nagel", "Nägel"_cp437, "n Nagel"};
    if (type == STAPLE) return {"Klammer", "Klammern", " Klammer"};
    return {"Schraube", "Schrauben", " Schraube"};
}

AnchorageLine anchorage_line(const RunInput& ri, bool collar) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    AnchorageLine line;
    line.shown = true;
    line.collar = collar;
    line.fastener_type = in.fastener_type;
    line.driving = in.two_sided;
    LateralJoint joint =
        input_anchorage_joint(dc, in, ri.side_thickness_mm, ri.member_width_mm, 380.0, 380.0);
    joint.planes = line.driving == 0 ? 2 : 1;
    joint.anchorage_flag = line.driving;
    AnchorageOutcome anchorage;
    anchorage.planes = 1;
    line.pen_case = fastener_anchorage_factor(joint, anchorage);
    line.t = anchorage.l_eff;
    line.planes = anchorage.planes;
    if (line.pen_case == 0) {
        const NounTexts nouns = noun_texts(line.fastener_type);
        line.reason.note(format_text("%s endet in der Zange => längere%s wählen!"_cp437.c_str(),
                                     nouns.singular.c_str(), nouns.ending.c_str())
                             .c_str());
    }
    return line;
}

void write_anchorage_line(std::FILE* file, const AnchorageLine& line) {
    if (!file || !line.shown) return;
    const NounTexts nouns = noun_texts(line.fastener_type);
    const char* one = nouns.singular.c_str();
    // The member the point ends in: the collar group's fasteners pass the side member into the
    // collar beam, the rafter group's into the rafter.
    const char* main_member = line.collar ? "Kehlbalken" : "Sparren";
    if (line.pen_case == 0) {
        zaz_write_text_line(
            file,
            "%s endet in der Zange => längere%s wählen! ╬bNachweis kann nicht geführt werden!╬r"_cp437,
            one, nouns.ending.c_str());
    } else if (line.pen_case == 4) {
        zaz_write_text_line(file, "╬bWarnung! %s ist zu lang => kürzere%s wählen!╬r"_cp437, one,
                            nouns.ending.c_str());
    } else if (line.driving == 0) {
        zaz_write_text_line(
            file,
            "%s endet im %s, %d-schnittige Verbindung, %s wechselseitig, Einschlagtiefe t = %.0lf mm"_cp437,
            one, main_member, line.planes, nouns.plural.c_str(), line.t);
    } else if (line.driving == 1) {
        zaz_write_text_line(file,
                            "%s endet im %s, %s zweiseitig, Einschlagtiefe t = %.0lf mm"_cp437, one,
                            main_member, nouns.plural.c_str(), line.t);
    } else {
        zaz_write_text_line(file, "undefinierter Fehler");
    }
}

OptionalColumns optional_columns(int type, int method) {
    if (type >= DISC_C1 && type <= BOLT) // 26 to 30
        return method != 0 ? OptionalColumns::FH_AND_LABEL : OptionalColumns::FH_AND_FRED;
    if (is_staple_screw_or_nail(type))
        return method != 0 ? OptionalColumns::FH_AND_LABEL : OptionalColumns::FRED;
    return OptionalColumns::NONE;
}

namespace {

// The columns' storage of the last table that was let go, for the next table's first rows: a
// run makes one table per combination, each of them as large as the last. Only the room is
// handed on: a row's entries are set by add_row before anything reads them, so what the
// storage held before is never read (as with fresh storage, whose contents are not set either).
struct KeptTableStorage {
    std::size_t rows = 0; // room of each column; 0: nothing kept
    std::unique_ptr<double[]> numbers[13];
    std::unique_ptr<char[]> labels;
    ~KeptTableStorage() { gone = true; }
    // Set once the storage of this thread is destroyed: tables let go after it free their own.
    static thread_local inline bool gone = false;
};

KeptTableStorage& kept_table_storage() {
    thread_local KeptTableStorage kept;
    return kept;
}

} // namespace

TableValues::~TableValues() {
    const std::size_t room = f_m.size();
    if (room == 0 || KeptTableStorage::gone) return;
    KeptTableStorage& kept = kept_table_storage();
    if (kept.rows >= room) return; // keep the larger room
    std::size_t n = 0;
    int i = 0;
    for_each_number_column([&](RowColumn<double>& v) { kept.numbers[i++] = v.release(n); });
    kept.labels = labels.release(n);
    kept.rows = room;
}

void TableValues::grow() {
    // A group's rows come one by one: room for many at once, in every column and label slot
    // (add_row gives each new row its values). The first rows take the storage the last table
    // left, where there is any.
    if (f_m.size() == 0 && !KeptTableStorage::gone) {
        KeptTableStorage& kept = kept_table_storage();
        if (kept.rows > 0) {
            const std::size_t room = kept.rows;
            int i = 0;
            for_each_number_column(
                [&](RowColumn<double>& v) { v.adopt(std::move(kept.numbers[i++]), room); });
            labels.adopt(std::move(kept.labels), room * LABEL_SLOT);
            kept.rows = 0;
            return;
        }
    }
    const std::size_t capacity = std::max<std::size_t>(64, 2 * f_m.size());
    for_each_number_column([&](RowColumn<double>& v) { v.grow_to(capacity); });
    labels.grow_to(capacity * LABEL_SLOT);
}

namespace {

// The label slot of row r made anew (the row's equation differs from the kept label's): the
// label as "%s" or "(%s)", cut to the slot; one per table row, so without printf. Kept as the
// last label made with what it was made from.
[[gnu::noinline]] void label_row_anew(TableValues& values, std::size_t r, const DesignCode& dc,
                                      int equation, bool parenthesised, bool annex) {
    TableValues::KeptLabel& kept = values.kept_label;
    const char* label = equation_label(dc, equation);
    std::size_t n = 0;
    if (parenthesised) kept.text[n++] = '(';
    const std::size_t length = strnlen(label ? label : "", LABEL_SLOT - 1 - n);
    if (length > 0) std::memcpy(kept.text + n, label, length);
    n += length;
    if (parenthesised && n + 1 < LABEL_SLOT) kept.text[n++] = ')';
    kept.text[n] = '\0';
    kept.known = true;
    kept.equation = equation;
    kept.parenthesised = parenthesised;
    kept.annex = annex;
    kept.length = static_cast<int>(n);
    std::memcpy(&values.labels[r * LABEL_SLOT], kept.text, LABEL_SLOT);
    values.longest_label = std::max(values.longest_label, kept.length);
}

// What the capacity cells read of the run, alike for every row of a table: taken once per
// group and combination, not once per row.
struct CellTerms {
    bool plates = false; // side plates: the embedment strength of the main member alone
    bool annex = false;
    explicit CellTerms(const RunInput& ri)
        : plates(ri.in.connection_type == CONNECTION_SIDE_PLATES), annex(ri.dc.annex()) {}
};

// Whether the kept label of values was made with the parentheses and the code (annex or not) of
// the rows to come: then its equation number alone tells whether a row takes its characters.
bool kept_label_fits(const TableValues& values, bool parenthesised_label, CellTerms terms) {
    const TableValues::KeptLabel& kept = values.kept_label;
    return kept.known && kept.parenthesised == parenthesised_label && kept.annex == terms.annex;
}

// The capacity cells and the label of row r from a fastener the design did not refuse, of the
// values its design decided (a row's or a whole result's); kept_fits is kept_label_fits for these
// parentheses and this code, as it stands (a label made anew fits).
template <class Values>
[[gnu::always_inline]] inline void
designed_cells_of(const RunInput& ri, CellTerms terms, TableValues& values, std::size_t r,
                  const Values& res, RowTerms g, bool parenthesised_label, bool& kept_fits) {
    assert(kept_fits == kept_label_fits(values, parenthesised_label, terms));
    values.f_h[r] = cell(terms.plates ? res.fh2_k : std::min(res.fh1_k, res.fh2_k));
    values.f_red[r] = cell(res.thickness_factor);
    values.f_rk[r] = cell(res.f_rk);
    values.f_rd_shown[r] = g.rows ? cell(res.f_rd * g.n_ef / g.n_row) : TableSentinel::NONE;
    if (res.d_ef > 0) {
        const ConnectionInput& in = ri.in;
        values.d_ef = res.d_ef;
        values.my_rk_thread = res.my_rk;
        values.d = in.fastener_d;
        values.fu_k = res.fu_k;
        values.my_rk_nominal =
            fastener_yield_moment(ri.dc, in.fastener_type, in.fastener_d, res.fu_k, 0, 0);
        values.my_rk_ef = yield_moment_round(res.fu_k, res.d_ef);
    }
    // Codes 11 to 29 are the steel-to-timber modes (EN 1995-1-1 8.2.3).
    if (res.equation_rk >= 11 && res.equation_rk <= 29) values.plate_modes = true;
    // The label's text is a function of the equation number and the code (annex or not), so a
    // row of the same number, parentheses and code as the last one filled in takes the same
    // characters. The longest label already counts the kept one: it was taken in when the kept
    // label was made and written into its first row (both belong to this table).
    const TableValues::KeptLabel& kept = values.kept_label;
    if (!(kept_fits && kept.equation == res.equation_rk)) {
        label_row_anew(values, r, ri.dc, res.equation_rk, parenthesised_label, terms.annex);
        kept_fits = true;
        return;
    }
    assert(values.longest_label >= kept.length);
    std::memcpy(&values.labels[r * LABEL_SLOT], kept.text, LABEL_SLOT);
}
[[gnu::always_inline]] inline void designed_cells(const RunInput& ri, CellTerms terms,
                                                  TableValues& values, std::size_t r,
                                                  const FastenerRow& row, RowTerms g,
                                                  bool parenthesised_label, bool& kept_fits) {
    row.read([&](const auto& res) {
        designed_cells_of(ri, terms, values, r, res, g, parenthesised_label, kept_fits);
    });
}

} // namespace

void fill_capacity_cells(const RunInput& ri, TableValues& values, const FastenerOutcome& outcome,
                         int n_row, double n_ef, bool parenthesised_label) {
    const std::size_t r = static_cast<std::size_t>(values.rows - 1);
    values.u[r] = cell(outcome.utilisation);
    if (outcome.row.code != 0) return; // "---" in every capacity cell, no label
    const CellTerms terms(ri);
    bool kept_fits = kept_label_fits(values, parenthesised_label, terms);
    designed_cells(ri, terms, values, r, outcome.row, RowTerms(n_row, n_ef), parenthesised_label,
                   kept_fits);
}

TableFormat table_format(const RunInput& ri) {
    return {ri.in.fastener_type, ri.in.calc_method, ri.dc.annex(), ri.in.fastener_d1};
}

void write_force_table(const RunInput& ri, std::FILE* file, const TableValues& values,
                       bool collar) {
    if (!file) return;
    write_force_table(table_format(ri), file, values, collar);
}

void write_force_table(const TableFormat& format, std::FILE* file, const TableValues& values,
                       bool collar) {
    if (!file) return;
    const bool annex = format.annex;
    const OptionalColumns optional = optional_columns(format.fastener_type, format.calc_method);
    // The diameter and yield moment of a wood screw with its thread in the shear plane, which
    // every capacity of the table is formed with: the smaller of the screw's own moment, reduced
    // to 50 % as the fastener summary says, and that of EN 1995-1-1 eq. (8.30) with d_ef. Three
    // lines, each within the page's width.
    if (values.d_ef > 0) {
        zaz_write_text_line(file, "%s",
                            "Gewinde in der Scherfuge (glatter Schaft < 4 d im Bauteil mit der "
                            "Spitze, DIN EN 1995-1-1, 8.7.1):"_cp437.c_str());
        zaz_write_text_line(file, "d╬\\ef╬r = 1.1 x d╬\\1╬r = 1.1 x %.2lf = %.2lf mm"_cp437.c_str(),
                            format.fastener_d1, values.d_ef);
        zaz_write_text_line(
            file,
            "M╬\\y,Rk╬r = min(0.5 x 0.3 x %.0lf x %.2lf╬/2.6╬r; 0.3 x %.0lf x %.2lf╬/2.6╬r) = "
            "min(%.0lf; %.0lf) = %.0lf Nmm"_cp437.c_str(),
            values.fu_k, values.d, values.fu_k, values.d_ef, values.my_rk_nominal, values.my_rk_ef,
            values.my_rk_thread);
    }

    if (optional == OptionalColumns::FH_AND_LABEL)
        zaz_write_text_line(
            file, "%s",
            !annex
                ? "Kräfte pro Scherfuge (Gl. = maßgebende Gleichung nach DIN 1052, Anhang G.2)"_cp437
                      .c_str()
            : values.plate_modes
                ? "Kräfte pro Scherfuge (Fall = maßgebender Versagensfall nach DIN EN 1995, 8.2.3)"_cp437
                      .c_str()
                : "Kräfte pro Scherfuge (Fall = maßgebender Versagensfall nach DIN EN 1995, 8.2.2)"_cp437
                      .c_str());
    else if (optional == OptionalColumns::NONE)
        zaz_write_text_line(file, " ");
    else
        zaz_write_text_line(
            file, "%s", "Kräfte pro Scherfuge (f╬\\red╬r = t╬\\vorh╬r / t╬\\req╬r)"_cp437.c_str());

    const int allocated = collar ? 13
                                 : (optional == OptionalColumns::FH_AND_LABEL ||
                                            optional == OptionalColumns::FH_AND_FRED
                                        ? 14
                                        : 13);
    std::vector<TableColumn> columns;
    zaz_alloc_table_columns(allocated, &columns);
    int n = 0;
    auto add = [&](std::string header, std::string kind, int width, int decimals,
                   const void* data) {
        TableColumn& c = columns[static_cast<std::size_t>(n++)];
        c.header1.clear();
        c.header2 = std::move(header);
        c.kind = std::move(kind);
        c.width = width;
        c.decimals = decimals;
        c.values = data;
        c.factor = 1.0;
    };
    add("Nr", "ZZ", 3, 0, nullptr);
    add("F╬\\Mi╬r"_cp437, "kN", 6, 2, values.f_m.data());
    add("F╬\\MHi╬r"_cp437, "kN", 6, 2, values.f_mh.data());
    add("F╬\\MVi╬r"_cp437, "kN", 6, 2, values.f_mv.data());
    add("F╬\\totHi╬r"_cp437, "kN", 6, 2, values.f_toth.data());
    add("F╬\\totVi╬r"_cp437, "kN", 6, 2, values.f_totv.data());
    add("F╬\\toti╬r"_cp437, "kN", 6, 2, values.f_tot.data());
    if (collar) {
        add("║╬\\toti╬r"_cp437, "°"_cp437, 7, 2, values.angle_k.data());
    } else {
        add("║╬\\toti,k╬r"_cp437, "°"_cp437, 5, 2, values.angle_k.data());
        add("║╬\\toti,s╬r"_cp437, "°"_cp437, 5, 2, values.angle_s.data());
    }
    if (optional != OptionalColumns::NONE && optional != OptionalColumns::FRED)
        add("f╬\\h,║,k╬r"_cp437, "N/mm╬/2╬r"_cp437, 7, 2, values.f_h.data());
    if (optional == OptionalColumns::FH_AND_LABEL) {
        // The column is as wide as its longest label, so that no label is cut in print.
        // A text cell shows width - 1 characters.
        const int width = std::max(4, values.longest_label + 1);
        add(annex ? "Fall" : "Gl.", "TXT", width, LABEL_SLOT, values.labels.data());
    }
    if (optional == OptionalColumns::FH_AND_FRED || optional == OptionalColumns::FRED)
        add("f╬\\red╬r"_cp437, "-", 6, 3, values.f_red.data());
    const std::string base = annex ? std::string("F╬\\v,R"_cp437) : std::string("R╬\\"_cp437);
    const int cap_width = collar ? 8 : 7;
    add(base + "k╬r"_cp437.c_str(), "kN", cap_width, 4, values.f_rk.data());
    add(base + "d╬r"_cp437.c_str(), "kN", cap_width, 4, values.f_rd_shown.data());
    add("U", "-", 5, 2, values.u.data());
    // The governing fastener is the first one with the largest utilisation: its U is underlined,
    // not the largest number of the whole table (an angle or an embedment strength).
    columns[static_cast<std::size_t>(n - 1)].underline_extreme = EXTREME_MAX;

    ZazTabelle(file, n, values.rows, columns.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, 0,
               nullptr);
}

void write_fastener_check_line(std::FILE* file, double u_max) {
    if (!file) return;
    char text[1024];
    if (std::isnan(u_max))
        zaz_format(
            text, sizeof text, "%s",
            "Maximale Ausnutzung der Verbindungsmittel U╬\\max╬r: ╬bNachweis kann nicht geführt werden!╬r"_cp437
                .c_str());
    else if (!utilisation_met(u_max))
        zaz_format(
            text, sizeof text,
            "Maximale Ausnutzung der Verbindungsmittel U╬\\max╬r = %.2lf > 1 => ╬bNachweis nicht erfüllt╬r"_cp437
                .c_str(),
            u_max);
    else
        zaz_format(
            text, sizeof text,
            "Maximale Ausnutzung der Verbindungsmittel U╬\\max╬r = %.2lf %s 1 => ╬bNachweis erfüllt╬r"_cp437
                .c_str(),
            u_max, "≤"_cp437.c_str());
    zaz_write_check_line(file, text, utilisation_met(u_max) ? 1 : 0);
}

void write_refused_lines(std::FILE* file, const std::vector<RefusedFastener>& refused) {
    std::vector<int> seen;
    for (const RefusedFastener& f : refused) {
        if (std::find(seen.begin(), seen.end(), f.code) != seen.end()) continue;
        seen.push_back(f.code);
        std::string reason;
        if (const char* t = check_message_text(f.code)) {
            reason = t;
            while (!reason.empty() && reason.back() == ' ')
                reason.pop_back();
        } else {
            reason = format_text("Fehler %d", f.code);
        }
        zaz_write_text_line(
            file, "%s",
            format_text(
                "Verbindungsmittel %d: %s => ╬bNachweis kann nicht geführt werden!╬r"_cp437.c_str(),
                f.row, reason.c_str())
                .c_str());
    }
}

double connector_bolt_diameter(const ConnectionInput& in) {
    const DiameterList& bolts = bolt_diameter_list();
    const int index = in.connector_bolt_index;
    return index >= 0 && index < bolts.count && index < DIAMETER_LIST_SIZE ? bolts.diameters[index]
                                                                           : 0.0;
}

BoltTension compute_bolt_tension(const RunInput& ri, double n_force, int n_row, double spacing_cm,
                                 int accidental) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    const NadEc5Section* annex = dc.ec5;
    BoltTension b;
    b.national = annex && annex->national_rules;
    const double d_b = connector_bolt_diameter(in);
    // The bolt fails in its thread: tensile stress area A_s of the metric thread, mm².
    b.area = metric_thread_stress_area(d_b);
    const int grade = annex ? (in.bolt_steel_grade | STEEL_VARIANT_EC) : in.bolt_steel_grade;
    b.f_ub = steel_grade_record(grade).f_u;
    // gamma_M2 of the annex's steel section, else 1.25 (EN 1993-1-8 Table 2.1; DIN 1052:2008
    // Table 1 for steel parts in tension), each with its accidental value (1.0 in DIN 1052).
    const NadEc3Section* ec3 = annex ? dc.ec3 : nullptr;
    b.gamma_m2 = ec3 ? (accidental ? ec3->part1.gamma_m2_acc : ec3->part1.gamma_m2)
                     : (accidental ? 1.0 : 1.25);
    // EN 1993-1-8 Table 3.4: F_t,Rd = k2 f_ub A_s / gamma_M2 with k2 = 0.9, kN.
    b.n_rd = partial_factor_usable(b.gamma_m2) && b.area > 0 && b.f_ub > 0
                 ? 0.9 * b.f_ub * b.area / b.gamma_m2 / 1000.0
                 : NOT_A_NUMBER;
    // F_t,d = (|N| t_s / 2 / n_row) / a, kN (t_s and a in cm).
    b.f_td = n_row >= 1 && std::isfinite(spacing_cm) && spacing_cm > 0
                 ? (std::fabs(n_force) * in.side_thickness * 0.5 / n_row) / spacing_cm
                 : NOT_A_NUMBER;
    b.u = std::isfinite(b.n_rd) && b.n_rd > 0 ? std::fabs(b.f_td / b.n_rd) : NOT_A_NUMBER;
    if (!std::isfinite(b.u)) {
        b.u = NOT_A_NUMBER;
        b.reason.note("Zugnachweis des Bolzens kann nicht geführt werden"_cp437);
    }
    return b;
}

void write_bolt_tension(std::FILE* file, const BoltTension& b) {
    if (!file) return;
    if (b.national)
        zaz_write_text_line(
            file, "%s",
            "\n ╬bNachweis gemäß DIN EN 1995-1-1/NA:2013-08, NCI NA.8.1.6 (NA.3)╬r"_cp437.c_str());
    else
        zaz_write_text_line(file, "%s", "\n ╬bNachweis gemäß DIN 1052, 11.1.2 (3)╬r"_cp437.c_str());
    const std::string resistance = format_text(
        "A╬\\s╬r = %.2lf mm╬/2╬r, F╬\\t,Rd╬r = 0.9 x %.0lf x %.2lf / %.2lf = %.2lf kN"_cp437
            .c_str(),
        b.area, b.f_ub, b.area, b.gamma_m2, std::isfinite(b.n_rd) ? b.n_rd : 0.0);
    const double u = b.u;
    std::string text;
    if (std::isnan(u))
        text = resistance + "\n U╬\\F╬r: ╬bNachweis kann nicht geführt werden!╬r"_cp437.c_str();
    else if (!utilisation_met(u))
        text =
            resistance +
            format_text(
                ", F╬\\t,d╬r = %.2lf kN\n U╬\\F╬r = %.2lf > 1 => ╬bNachweis nicht erfüllt╬r"_cp437
                    .c_str(),
                b.f_td, u);
    else
        text = resistance +
               format_text(
                   ", F╬\\t,d╬r = %.2lf kN\n U╬\\F╬r = %.2lf  %s 1 => ╬bNachweis erfüllt╬r"_cp437
                       .c_str(),
                   b.f_td, u, "≤"_cp437.c_str());
    zaz_write_check_line(file, text.c_str(), utilisation_met(u) ? 1 : 0);
}

double bolt_tension_check(const RunInput& ri, std::FILE* file, double n_force, int n_row,
                          double spacing_cm, int accidental) {
    const BoltTension b = compute_bolt_tension(ri, n_force, n_row, spacing_cm, accidental);
    write_bolt_tension(file, b);
    return b.u;
}

void write_empty_group_line(std::FILE* file) {
    zaz_write_check_line(
        file,
        "Keine Verbindungsmittel in der Gruppe => ╬bNachweis kann nicht geführt werden!╬r"_cp437
            .c_str(),
        0);
}

ForceLine force_line(const RunInput& ri, const CombinationRef& ref, double x_s, double m_v) {
    const LoadCombination& c = *ref.combination;
    FastenerCalcRecord record;
    prepare_fastener_record(ri.dc, ri.in, ri.side_thickness_mm, ri.member_width_mm, record,
                            ref.header->duration_class, 0.0, 0.0, 1, 1, c.accidental,
                            ref.header->kmod_auto, ref.header->kmod);
    const DesignModificationFactors k = design_modification_factors(record);
    return {c.N, c.V, x_s, m_v, k.side, k.main, k.used};
}

void write_force_line(std::FILE* file, const ForceLine& line) {
    if (!file) return;
    const std::string forces = format_text(
        "N╬\\d╬r = %.2lf kN, V╬\\d╬r = %.2lf kN, M╬\\v,d╬r = |%.2lf x %.2lf| = %.2lf kNm, "_cp437
            .c_str(),
        line.n_d, line.v_d, line.x_s / 100.0, line.v_d, line.m_v);
    // Two members of different k_mod (a timber and a panel member): the fasteners take the
    // geometric mean (EN 1995-1-1 eq. (2.6); DIN 1052:2008 the same), shown with its factors.
    if (std::fabs(line.k_side - line.k_main) >= 0.005)
        zaz_write_text_line(file, "%sk╬\\mod╬r = √(%.2lf x %.2lf) = %.2lf"_cp437.c_str(),
                            forces.c_str(), line.k_side, line.k_main, line.k_used);
    else
        zaz_write_text_line(file, "%sk╬\\mod╬r = %.2lf"_cp437.c_str(), forces.c_str(), line.k_used);
}

void write_force_lines(const RunInput& ri, std::FILE* file, const CombinationRef& ref, double x_s,
                       double m_v) {
    if (!file) return;
    write_force_line(file, force_line(ri, ref, x_s, m_v));
}

namespace {

// The dividend of a share line: the force itself, its negative, or "factor x force".
std::string share_dividend(double factor, double force) {
    if (factor == 1.0) return format_text("%.2lf", force);
    if (factor == -1.0) return format_text("%.2lf", -force);
    return format_text("%.0lf x %.2lf", factor, force);
}

} // namespace

void write_share_lines(std::FILE* file, double n_d, double v_d, const ShareLines& lines) {
    if (!file) return;
    const bool has_n = !(n_d > -1e-5 && n_d < 1e-5);
    const bool has_v = !(v_d > -1e-5 && v_d < 1e-5);
    // Without the planes in the line, the factor and the planes cancel (the record sees to it).
    const double planes = lines.with_planes ? 1.0 : lines.planes;
    const std::string n_text = share_dividend(lines.n_factor / planes, n_d);
    const std::string v_text = share_dividend(lines.v_factor / planes, v_d);
    if (lines.with_planes) {
        if (has_n)
            zaz_write_text_line(file, "F╬\\Hi,d╬r = %s / (%d x %d) = %.2lf kN"_cp437,
                                n_text.c_str(), lines.planes, lines.n, lines.f_h);
        if (has_v)
            zaz_write_text_line(file, "F╬\\Vi,d╬r = %s / (%d x %d) = %.2lf kN"_cp437,
                                v_text.c_str(), lines.planes, lines.n, lines.f_v);
    } else {
        if (has_n)
            zaz_write_text_line(file, "F╬\\Hi,d╬r = %s / %d = %.2lf kN"_cp437, n_text.c_str(),
                                lines.n, lines.f_h);
        if (has_v)
            zaz_write_text_line(file, "F╬\\Vi,d╬r = %s / %d = %.2lf kN"_cp437, v_text.c_str(),
                                lines.n, lines.f_v);
    }
}

double governing_of(double a, double b) {
    return utilisation_governs(b, a) ? b : a;
}

double check_group_pass(const RunInput& ri, std::FILE* file, const CombinationRef& ref,
                        const GroupForceShares& shares, int n_row, double n_ef, bool collar,
                        int& governing_index, TableValues& values,
                        std::vector<RefusedFastener>& refused) {
    return check_group_pass(ri, file != nullptr, ref, shares, n_row, n_ef, collar, governing_index,
                            values, refused);
}

double check_group_pass(const RunInput& ri, bool rows, const CombinationRef& ref,
                        const GroupForceShares& shares, int n_row, double n_ef, bool collar,
                        int& governing_index, TableValues& values,
                        std::vector<RefusedFastener>& refused) {
    const int n = std::min(shares.n, static_cast<int>(shares.fasteners.size()));
    const SharesView view(shares);
    const RowTerms g(n_row, n_ef);
    int start = 0, count = n;
    CombinationRecord base;
    if (n > 0) fill_combination_record(ri, ref, base);
    // Every design writes its outcome in place: outcomes[kept] is the one that stands.
    FastenerOutcome outcomes[2];
    int kept = 0;
    // Only the governing fastener: every fastener is designed once to find it, and its design is
    // kept for the row. The design does not depend on the fastener count of the record, so the
    // row is the one a design with the count 1 would give.
    const bool governing_only = ri.print.all_fasteners == 0 && n > 1;
    if (governing_only) {
        double best = -1e100;
        int next = 0;
        for (int i = 0; i < n; ++i) {
            const GroupFastenerForces f = forces_of(view, i);
            const FastenerOutcome& o = design_fastener_into(base, f, n, g, outcomes[next]);
            const bool takes = utilisation_governs(o.utilisation, best);
            if (takes) {
                best = o.utilisation;
                start = i;
            }
            // The first fastener stands until one governs, as start does; the designs after it
            // go into the other outcome.
            if (takes || i == 0) {
                kept = next;
                next = 1 - next;
            }
        }
        count = 1;
    }
    double u_max = -1e100;
    const CellTerms terms(ri);
    // Whether the kept label fits the rows of this group (their parentheses and code): each row
    // then compares its equation alone.
    bool kept_fits = kept_label_fits(values, collar, terms);
    // Every fastener's row in turn: its utilisation, refusal and table values, each cell written
    // once (add_force_row and fill_capacity_cells give the same row).
    for (int k = 0; k < count; ++k) {
        const GroupFastenerForces f = forces_of(view, start + k);
        const FastenerOutcome& o = governing_only
                                       ? outcomes[kept]
                                       : design_fastener_into(base, f, count, g, outcomes[kept]);
        const int code = o.row.code;
        const int i = start + k;
        if (utilisation_governs(o.utilisation, u_max)) {
            u_max = o.utilisation;
            governing_index = i;
        }
        if (code != 0) refused.push_back({k + 1, code});
        if (!rows) continue;
        const std::size_t r = values.add_unset_row();
        constexpr double none = TableSentinel::NONE;
        values.f_m[r] = f.f_m;
        values.f_mh[r] = f.f_mh;
        values.f_mv[r] = f.f_mv;
        values.f_toth[r] = f.f_toth;
        values.f_totv[r] = f.f_totv;
        values.f_tot[r] = std::isfinite(f.f_tot) ? f.f_tot : -2e100;
        values.angle_k[r] = f.angle_side;
        values.angle_s[r] = collar ? none : f.angle_main;
        values.u[r] = cell(o.utilisation);
        if (code != 0) { // "---" in every capacity cell, no label
            values.f_h[r] = values.f_red[r] = values.f_rk[r] = values.f_rd_shown[r] = none;
            values.labels[r * LABEL_SLOT] = '\0';
            continue;
        }
        designed_cells(ri, terms, values, r, o.row, g, collar, kept_fits);
    }
    return u_max;
}

GroupFastenerForces group_fastener_forces(const GroupForceShares& shares, int i) {
    return forces_of(SharesView(shares), i);
}

} // namespace fastener_checks

void render_fastener_group(std::FILE* file, const FastenerGroupRecord& rec) {
    using namespace fastener_checks;
    if (!file || !rec.checked) return;
    zaz_write_heading(file, 3, "%s", rec.heading);
    write_force_line(file, rec.forces);
    if (rec.empty) {
        write_empty_group_line(file);
        return;
    }
    write_share_lines(file, rec.forces.n_d, rec.forces.v_d, rec.shares);
    switch (rec.row_line) {
    case FastenerGroupRecord::RowLine::NONE:
        break;
    case FastenerGroupRecord::RowLine::SHORT:
        zaz_write_text_line(file, "║╬\\min╬r = %.2lf, n = %d => n╬\\ef╬r = %.2lf"_cp437.c_str(),
                            rec.angle, rec.n_row, rec.n_ef);
        break;
    case FastenerGroupRecord::RowLine::SHORT_MARKED:
        zaz_write_text_line(file, "║╬\\min╬r = %.2lf, n = %d => n╬\\ef╬r = %.2lf ╬b"_cp437.c_str(),
                            rec.angle, rec.n_row, rec.n_ef);
        break;
    case FastenerGroupRecord::RowLine::LONG:
        zaz_write_text_line(
            file, "║╬\\min╬r = %.2lf, a╬\\1╬r = %.0lf mm, n = %d => n╬\\ef╬r = %.2lf"_cp437.c_str(),
            rec.angle, rec.a1_mm, rec.n_row, rec.n_ef);
        break;
    }
    write_anchorage_line(file, rec.anchorage);
    write_force_table(rec.format, file, rec.values, rec.collar);
    write_refused_lines(file, rec.refused);
    write_fastener_check_line(file, rec.u_fasteners);
    if (rec.bolt_tension) write_bolt_tension(file, rec.bolt);
}
