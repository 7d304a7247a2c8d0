// Building blocks shared by the fastener checks of the rafter and the collar group: the design
// of one fastener, its utilisation, the noun texts and the anchorage line, the table of the
// forces per shear plane, the check line and the bolt tension check of ring and disc connectors.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "design/check_texts.h"
#include "design/design_case.h"
#include "design/design_result.h"
#include "design/fastener_record.h"
#include "design/force_distribution.h"
#include "design/group_design.h"
#include "materials/design_standard.h"
#include "printlist/table.h"
#include "results/refusals.h"
#include "results/run_input.h"
#include "util/filled_on_demand.h"
#include "util/program_state.h"

namespace fastener_checks {

// Characters of one label slot of the table: room for the parenthesised DIN 1052 label and the
// aluminium bearing text ("(Alu-Lochleibungsspannung)") with its terminator.
inline constexpr int LABEL_SLOT = 32;

// The load group header and combination of a call, or null when an index lies outside the table.
struct CombinationRef {
    const LoadGroupHeader* header = nullptr;
    const LoadCombination* combination = nullptr;
    // Where the designs of the combination's fasteners note why one could not be designed (the
    // group record's reason); null: nowhere.
    RefusalNote* reason = nullptr;
};
CombinationRef collar_combination(const RunInput& ri, int group, int combination);

// Utilisation of one fastener per shear plane: U = (n_row F_tot / n_ef) / F_v,Rd (forces in kN).
// NaN when the check cannot be carried out: F_v,Rd or n_ef not a positive finite number, n_row
// below 1, or a result that is not finite.
double fastener_utilisation(int n_row, double f_tot, double n_ef, double f_rd);

// One designed fastener: the row its design wrote (code 0 when designed; the values its force
// angles decide, over the group's base) and the utilisation (NaN when refused).
struct FastenerOutcome {
    FastenerRow row;
    double utilisation = 0;
};
// The record of one combination, filled once from the input, and the design of its group: the
// fasteners of a group differ only in the angles of their forces.
struct CombinationRecord {
    FastenerCalcRecord record;
    FastenerCase fastener; // the record with the angles of the fastener designed last
    // Filled by fill_combination_record; not cleared before (a group design is several kB, and
    // the record is made once per group and combination).
    FilledOnDemand<GroupDesign> group;
    RefusalNote* reason = nullptr; // the combination's CombinationRef::reason
};
void fill_combination_record(const RunInput& ri, const CombinationRef& ref,
                             CombinationRecord& out);
struct GroupFastenerForces;
// Designs the fastener of forces f of the combination into out.
void design_fastener(CombinationRecord& base, const GroupFastenerForces& f, int fastener_count,
                     int n_row, double n_ef, FastenerOutcome& out);

// Which fasteners take the effective number of the nail rule, the dowel rule or the connector
// rule (or none), by type, design-code mode and diameter.
enum class RowRule { NAIL_SECTION, DOWEL, CONNECTOR, NONE };
RowRule row_rule(int type, bool annex, double d);
// The diameter the row rule takes for the input's fastener in a combination: a wood screw with
// its thread in the shear plane under an annex chooses by d_ef (EN 1995-1-1 8.7.1(4), (5)), every
// other fastener by d (mm).
double row_rule_diameter(const RunInput& ri, const CombinationRef& ref);

// The noun texts of the anchorage line: singular, plural and the ending after "längere".
struct NounTexts {
    std::string singular, plural, ending;
};
NounTexts noun_texts(int type);

// The anchorage of nails, screws and staples as its line shows it: the penetration case of the
// fastener (0: it ends in the side member, the check cannot be carried out; 4: too long), the
// driving (0: alternately, 1: from both sides), the penetration t (mm) and the shear planes.
struct AnchorageLine {
    bool shown = false; // the group has the line (nails, screws and staples of the nail rule)
    int fastener_type = 0;
    int pen_case = 0;
    int driving = 0;
    double t = 0;
    int planes = 0;
    bool collar = false; // the point ends in the collar beam (the collar group), else the rafter
    RefusalNote reason;  // a fastener that ends in the side member: why
    bool anchored() const { return !shown || pen_case != 0; }
};
// The anchorage of the input's fastener in the rafter group or (collar) in the collar group; a
// fastener that ends in the side member gives its refusal in the line's reason.
AnchorageLine anchorage_line(const RunInput& ri, bool collar);
void write_anchorage_line(std::FILE* file, const AnchorageLine& line);

// The optional columns of the table by fastener type and method.
enum class OptionalColumns { FH_AND_LABEL, FH_AND_FRED, FRED, NONE };
OptionalColumns optional_columns(int type, int method);

// One column of the table rows: room for many rows at once that grows in steps; add_row gives
// every new row its value.
template <typename T> class RowColumn {
public:
    RowColumn() = default;
    // A column moved from has no room left.
    RowColumn(RowColumn&& o) noexcept : data_(std::move(o.data_)), size_(o.size_) { o.size_ = 0; }
    RowColumn& operator=(RowColumn&& o) noexcept {
        if (this == &o) return *this;
        data_ = std::move(o.data_);
        size_ = o.size_;
        o.size_ = 0;
        return *this;
    }
    T& operator[](std::size_t r) { return data_[r]; }
    const T& operator[](std::size_t r) const { return data_[r]; }
    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    std::size_t size() const { return size_; } // the room, not the rows
    // Room for n rows, the first size() kept (the others are not set: add_row sets them).
    void grow_to(std::size_t n) {
        auto data = std::make_unique_for_overwrite<T[]>(n);
        if (size_ > 0) std::memcpy(data.get(), data_.get(), size_ * sizeof(T));
        data_ = std::move(data);
        size_ = n;
    }
    // Takes over storage for n rows whose contents are not set (as after grow_to of an empty
    // column), and hands its own storage back with its room.
    void adopt(std::unique_ptr<T[]> data, std::size_t n) {
        data_ = std::move(data);
        size_ = n;
    }
    std::unique_ptr<T[]> release(std::size_t& n) {
        n = size_;
        size_ = 0;
        return std::move(data_);
    }

private:
    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0;
};

// Values of the table rows, one entry per processed fastener. Each column holds at least `rows`
// entries; the entries beyond `rows` are room for the rows to come (only `rows` are read).
struct TableValues {
    TableValues() = default;
    TableValues(TableValues&&) = default;
    TableValues& operator=(TableValues&&) = default;
    ~TableValues(); // hands the columns' storage on to the next table (see grow)

    RowColumn<double> f_m, f_mh, f_mv, f_toth, f_totv, f_tot, angle_k, angle_s;
    RowColumn<double> f_h, f_red, f_rk, f_rd_shown, u;
    RowColumn<char> labels; // LABEL_SLOT characters per row
    int longest_label = 0;  // characters of the longest label filled in
    int rows = 0;
    bool plate_modes = false; // a row's governing mode is one of the steel-to-timber rules
    // A wood screw designed with its thread in the shear plane: d_ef (mm) and the yield moment
    // M_y,Rk (Nmm) it took; 0 where the nominal diameter was used. The moment is the smaller of
    // the screw's own at d and 0.3 f_u,k d_ef^2.6, both kept with d and f_u,k for the line.
    double d_ef = 0, my_rk_thread = 0;
    double d = 0, fu_k = 0, my_rk_nominal = 0, my_rk_ef = 0;
    // The label slot last filled in and what it was made from (equation number, parentheses,
    // annex): the next row of the same governing equation takes its characters.
    struct KeptLabel {
        bool known = false;
        int equation = 0;
        bool parenthesised = false;
        bool annex = false;
        int length = 0;
        char text[LABEL_SLOT] = {};
    } kept_label;
    // A new last row: every value "---" (TableSentinel::NONE), the label empty.
    void add_row() {
        const std::size_t r = add_force_row();
        constexpr double none = TableSentinel::NONE;
        f_m[r] = f_mh[r] = f_mv[r] = f_toth[r] = f_totv[r] = f_tot[r] = angle_k[r] = none;
    }
    // A new last row whose force cells (f_m to f_tot and angle_k) the caller sets at once, which
    // a group of hundreds of fasteners in many combinations spares writing twice: every other
    // value "---", the label empty. Returns the row's index.
    std::size_t add_force_row() {
        const std::size_t r = add_unset_row();
        constexpr double none = TableSentinel::NONE;
        angle_s[r] = f_h[r] = f_red[r] = f_rk[r] = f_rd_shown[r] = u[r] = none;
        labels[r * LABEL_SLOT] = '\0';
        return r;
    }
    // A new last row with room in every column and nothing set: the caller writes every value
    // and the label's first character, each once (a group's loop knows them all at once).
    std::size_t add_unset_row() {
        const auto r = static_cast<std::size_t>(rows);
        if (r == f_m.size()) grow();
        ++rows;
        return r;
    }

private:
    void grow(); // room for more rows in every column
    template <class F> void for_each_number_column(F f) {
        for (RowColumn<double>* v : {&f_m, &f_mh, &f_mv, &f_toth, &f_totv, &f_tot, &angle_k,
                                     &angle_s, &f_h, &f_red, &f_rk, &f_rd_shown, &u})
            f(*v);
    }
};
// Fills the capacity cells of the last row from a designed fastener. A refused fastener shows
// "---" in every capacity cell; so does a utilisation that is not a number.
void fill_capacity_cells(const RunInput& ri, TableValues& values, const FastenerOutcome& outcome,
                         int n_row, double n_ef, bool parenthesised_label);

// What of the input the table's caption and columns depend on.
struct TableFormat {
    int fastener_type = 0;
    int calc_method = 0;
    bool annex = false;
    double fastener_d1 = 0; // mm, for the thread line of a wood screw
};
TableFormat table_format(const RunInput& ri);

// Writes the caption line and the table; collar = true gives the collar group's layout (one
// angle column, wider capacity columns).
void write_force_table(const TableFormat& format, std::FILE* file, const TableValues& values,
                       bool collar);
void write_force_table(const RunInput& ri, std::FILE* file, const TableValues& values, bool collar);

// The check line of the largest utilisation (NaN: the check could not be carried out).
void write_fastener_check_line(std::FILE* file, double u_max);

// Lines for fasteners that could not be designed: one per distinct check code, naming the first
// fastener (row number) that got it.
struct RefusedFastener {
    int row = 0;
    int code = 0;
};
void write_refused_lines(std::FILE* file, const std::vector<RefusedFastener>& refused);

// Diameter of the connector's bolt from the fixed bolt list (mm; 0 for an index outside it).
double connector_bolt_diameter(const ConnectionInput& in);

// The bolt tension check of ring and disc connectors: F_t,d against the bolt's tension
// resistance F_t,Rd = 0.9 f_ub A_s / gamma_M2 (EN 1993-1-8 Table 3.4, stress area of the thread).
// spacing_cm is the spacing a that shares the splitting force; u is U_F (NaN when it cannot
// be formed, which notes the refusal). accidental != 0: the combination is accidental (gamma_M2
// of that situation).
struct BoltTension {
    bool national = false; // the German annex's rule rather than DIN 1052's
    double area = 0;       // A_s, mm²
    double f_ub = 0;       // N/mm²
    double gamma_m2 = 0;
    double n_rd = 0; // F_t,Rd, kN (NaN when it cannot be formed)
    double f_td = 0; // F_t,d, kN
    double u = 0;
    RefusalNote reason; // why U_F is no number
};
BoltTension compute_bolt_tension(const RunInput& ri, double n_force, int n_row, double spacing_cm,
                                 int accidental);
void write_bolt_tension(std::FILE* file, const BoltTension& check);
// Both, returning U_F.
double bolt_tension_check(const RunInput& ri, std::FILE* file, double n_force, int n_row,
                          double spacing_cm, int accidental);

// The line of a group that holds no fasteners (its refusal is the check's to note).
void write_empty_group_line(std::FILE* file);

// The force line of a group: N_d, V_d, the eccentric moment |x_s V_d| and the k_mod the group's
// fasteners are designed with: sqrt(k_mod,1 k_mod,2) of the two members where they differ.
struct ForceLine {
    double n_d = 0, v_d = 0; // kN
    double x_s = 0;          // cm
    double m_v = 0;          // kNm
    double k_side = 0, k_main = 0, k_used = 0;
};
ForceLine force_line(const RunInput& ri, const CombinationRef& ref, double x_s, double m_v);
void write_force_line(std::FILE* file, const ForceLine& line);
// Both.
void write_force_lines(const RunInput& ri, std::FILE* file, const CombinationRef& ref, double x_s,
                       double m_v);
// The share lines of a group: N_d and V_d (kN) shared by the planes and the n fasteners. The
// force routine shares factor x N_d and factor x V_d (the collar group takes -V_d, one-sided tongs
// with dowel-type fasteners or connectors twice the force): each line divides what its share was
// formed from, so its result follows from the numbers it shows.
struct ShareLines {
    bool with_planes = false;
    int planes = 0, n = 0;
    double n_factor = 1.0, v_factor = 1.0;
    double f_h = 0, f_v = 0; // the shares, kN
};
void write_share_lines(std::FILE* file, double n_d, double v_d, const ShareLines& lines);

// Forces of fastener i of a group per shear plane (kN) and its force-to-grain angles in the side
// and the main member (degrees; the collar group has one angle for both). f_tot is NaN when the
// force routine refuses the group.
struct GroupFastenerForces {
    double f_m = 0, f_mh = 0, f_mv = 0, f_toth = 0, f_totv = 0, f_tot = 0;
    double angle_side = 0, angle_main = 0; // degrees
    ForceAngles angles;                    // the same as the design takes them
};

// Fastener i (0 <= i < shares.n) of a group's shares (angles in rad) as the group checks show
// it: the angle to x for the side member, for the main member the angle to the rafter grain in
// the rafter group and the same angle to x in the collar group; with the sines and cosines of
// both from the share's components.
GroupFastenerForces group_fastener_forces(const GroupForceShares& shares, int i);

// The shares.n fasteners of one group designed and checked: with only the governing fastener
// chosen in the print options the first with the largest utilisation, else every one. Returns
// the largest utilisation (-1e100 before the first); the fastener that takes it becomes
// governing_index. With rows (or a file) the table rows are collected as well.
double check_group_pass(const RunInput& ri, bool rows, const CombinationRef& ref,
                        const GroupForceShares& shares, int n_row, double n_ef, bool collar,
                        int& governing_index, TableValues& values,
                        std::vector<RefusedFastener>& refused);
double check_group_pass(const RunInput& ri, std::FILE* file, const CombinationRef& ref,
                        const GroupForceShares& shares, int n_row, double n_ef, bool collar,
                        int& governing_index, TableValues& values,
                        std::vector<RefusedFastener>& refused);

// Combines two utilisations: the larger, NaN (not carried out) over every number.
double governing_of(double a, double b);

} // namespace fastener_checks
