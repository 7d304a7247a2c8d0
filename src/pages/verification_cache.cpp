// The verification behind the utilisation page, kept for the input it was run on.
//
// What the input check, the layout and the verification read, and so what the copy holds:
// - the whole program state but the CheckSummary they write: the input record, the three force
//   tables with every combination slot, the print and import options, the session and the
//   folders (the program state holds nothing else);
// - the national annex in force: its record, the sections the design-code switch points at, and
//   why its last load failed;
// - the product catalogues, the dowel and bolt diameter lists and the steel and aluminium grades
//   the user defined.
// Everything else they use is fixed at build time, derived from these (the layout's tables and
// record, the check lists) or scratch space rewritten by every run. A new field in one of the
// records listed field by field below stops the build at its static_assert, so that it is taken
// into the copy or said to need no place in it.
//
// Two copies are kept. The first is taken before the check, the layout and the run, of the state
// they start from: when the state equals it, nothing runs at all. The pages that draw the layout
// (2 and 3) and the print list lay the program's position out and store what the layout derives
// from the input (spacings, edge distances, shear planes, the combinations' working values) in the
// state itself, so the state the page meets next may differ from that first copy although the
// verification would read the same. The second copy therefore holds what the verification run
// reads, taken after the layout: the position as the layout left it, the layout's record and both
// tables of fastener positions. A state that differs from the first copy is checked and laid out
// again; when the result equals the second copy, the run would compute from the same bytes and the
// kept outcome is shown without it.
//
// The check, the layout and the run take a copy of the program state: the layout starts from the
// program's layout as every layout of the program's position does, its result and what it derives
// go into the copy, and the run reads the run input made from the copy. Nothing of them is written
// back; the outcome kept is the run's CheckSummary, which page 7 shows. (A refused check or layout
// leaves its reason as the text of its code, design/input_check.h, as every check does; each
// page reads that text right after its own check, so work done ahead never shows in another page.)
//
// The copies are compared byte for byte rather than by a hash: a kept outcome shown for another
// input would show the engineer a wrong capacity. Only an outcome that passed the check and the
// layout is kept; their refusals are texts held elsewhere and cost nothing to find again.
#include "pages/verification_cache.h"

#include "annex/nad_record.h"
#include "core/position_layout.h"
#include "design/input_check.h"
#include "design/layout.h"
#include "design/layout_state.h"
#include "materials/alu_grades.h"
#include "materials/catalogues.h"
#include "materials/steel_grades.h"
#include "results/run_input.h"
#include "results/stored_position.h"
#include "results/verification_run.h"
#include "util/program_state.h"

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The copy of the state, written or compared part by part in one order. Parts of varying length
// carry their length, so that two different states never give the same bytes.
class StateCopy {
public:
    // Writing starts afresh, with room for at least bytes (the memory of an earlier copy is
    // written again: a position of thousands of combinations copies megabytes, and memory never
    // written costs a page fault at every page); comparing starts at the first byte.
    void start(bool writing, std::size_t bytes = 0) {
        writing_ = writing;
        if (writing) {
            bytes_.clear();
            bytes_.reserve(bytes);
            tables_.clear();
        }
        position_ = 0;
        table_ = 0;
        same_ = !writing && !bytes_.empty();
    }
    void add(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        if (writing_) {
            bytes_.insert(bytes_.end(), p, p + n);
            return;
        }
        if (!same_) return;
        if (n > bytes_.size() - position_ || std::memcmp(bytes_.data() + position_, p, n) != 0) {
            same_ = false;
            return;
        }
        position_ += n;
    }
    template <class T> void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        add(&value, sizeof value);
    }
    void add_text(const char* text) {
        const std::size_t n = text ? std::strlen(text) : static_cast<std::size_t>(-1);
        add(n);
        if (text) add(text, n);
    }
    // A position table, kept as a table of its own and compared entry by entry.
    void add(const PositionTable& table) {
        if (writing_) {
            tables_.push_back(table);
            return;
        }
        if (!same_) return;
        if (table_ >= tables_.size() || !(tables_[table_] == table)) {
            same_ = false;
            return;
        }
        ++table_;
    }
    // After a comparison: whether the state is the one copied.
    bool same() const { return same_ && position_ == bytes_.size() && table_ == tables_.size(); }
    // Holds nothing; the memory stays for the next copy unless released.
    void forget(bool release) {
        bytes_.clear();
        tables_.clear();
        if (!release) return;
        bytes_.shrink_to_fit();
        tables_.shrink_to_fit();
    }
    void swap(StateCopy& other) noexcept {
        bytes_.swap(other.bytes_);
        tables_.swap(other.tables_);
    }

private:
    std::vector<unsigned char> bytes_;
    std::vector<PositionTable> tables_;
    std::size_t table_ = 0;
    std::size_t position_ = 0;
    bool writing_ = false;
    bool same_ = false;
};

// The records taken field by field (the others are taken whole). Sizes of the 64-bit build.
static_assert(sizeof(ProgramState) == 8520, "a new field of the program state: add it below");
static_assert(sizeof(PrintOptions) == 96, "a new print option: add it below");
static_assert(sizeof(SessionState) == 2392, "a new session field: add it below");
static_assert(sizeof(SteelGrade) == 96, "a new steel grade field: add it below");
static_assert(sizeof(AluminiumGrade) == 152, "a new aluminium grade field: add it below");
static_assert(sizeof(ConnectionLayout) == 304, "a new layout record field: check it below");
static_assert(sizeof(FastenerPosition) == 88, "a new fastener position field: check it below");

void add_table(StateCopy& c, const LoadTable& table) {
    for (const LoadGroup& group : table.groups) {
        c.add(group.header);
        const int n = group.combinations.size();
        c.add(n);
        if (n > 0) c.add(group.combinations.begin(), sizeof(LoadCombination) * n);
    }
}

void add_program_state(StateCopy& c, const ProgramState& s) {
    c.add(s.previous_fastener_type);
    c.add(s.title_line);
    c.add(s.print_list_path);
    c.add(s.file_number);
    c.add(s.component_id);
    c.add(s.equal_width_types_enabled);
    // The partial factors in the input record are working values: the fastener page leaves the
    // factors of its case there for its fields and the input file; the run takes both sets from
    // the materials, the annex and the design situation and never reads these. Taken as they
    // stand, they would make every state after a build of the fastener page look new to the copy.
    // (Copied byte for byte, so that the padding is that of the record.)
    ConnectionInput input;
    std::memcpy(static_cast<void*>(&input), &s.input, sizeof input);
    input.gamma_m_main = input.gamma_m_side = input.gamma_m_steel = input.gamma_m2_steel = 0;
    c.add(input);
    add_table(c, s.collar_beam_forces);
    add_table(c, s.rafter_upper_forces);
    add_table(c, s.rafter_lower_forces);
    // check_summary: written by the run, kept beside the copy.
    const PrintOptions& p = s.print_options;
    c.add(p.all_fasteners);
    c.add(p.all_combinations);
    c.add(p.options);
    c.add(p.view_plot_width);
    c.add(p.view_plot_height);
    c.add(p.spare_plot_width);
    c.add(p.spare_plot_height);
    c.add(p.section_plot_width);
    c.add(p.section_plot_height);
    c.add_text(p.remarks_text.c_str());
    c.add(s.import_options);
    c.add(s.spacing_a1);
    c.add(s.saved_catalogue_versions);
    const SessionState& session = s.session;
    c.add(session.run_mode);
    c.add(session.call_word);
    c.add(session.palette_flags);
    c.add(session.input_version);
    c.add(session.handover_path);
    c.add(session.input_path);
    c.add(session.colours_2);
    c.add(session.colours_3);
    c.add(session.colours_4);
    c.add_text(session.read_error.c_str());
    for (const auto* lines : {&session.input_notes, &session.stored_replacements})
        for (const std::string& line : *lines)
            c.add_text(line.c_str());
    c.add_text(session.stored_refusal.c_str());
    // session.stored_input: what the window takes as the user's values when it opens; nothing
    // below the window reads it.
    c.add(s.temp_folder);
    c.add(s.exec_folder);
    c.add(s.data_folder);
    c.add(s.product_data_folder);
}

void add_annex(StateCopy& c) {
    c.add(nad_record());
    c.add(active_ec5_section());
    c.add(active_ec3_section());
    c.add_text(nad_load_failure());
}

void add_catalogues_and_grades(StateCopy& c) {
    for (int id = 0; id < CATALOGUE_KINDS; ++id) {
        c.add(catalogue_loaded(id));
        if (const FastenerCatalogue* f = fastener_catalogue(id)) c.add(*f);
        if (const ConnectorCatalogue* k = connector_catalogue(id)) c.add(*k);
    }
    c.add(dowel_diameter_list());
    c.add(bolt_diameter_list());
    const int steel = user_steel_grade_count();
    c.add(steel);
    for (int i = 0; i < steel; ++i) {
        const SteelGrade& g = user_steel_grade_at(i);
        c.add(g.code);
        c.add_text(g.name);
        for (double v : {g.e, g.g, g.nu, g.alpha_t, g.f_y1, g.f_y2, g.t1, g.t2, g.f_u, g.factor})
            c.add(v);
    }
    const int alu = user_alu_grade_count();
    c.add(alu);
    for (int i = 0; i < alu; ++i) {
        const AluminiumGrade& g = user_alu_grade_at(i);
        c.add(g.code);
        c.add_text(g.name);
        c.add_text(g.alloy);
        c.add_text(g.temper);
        c.add_text(g.buckling_class);
        for (double v : {g.t_min, g.t_max, g.e, g.g, g.nu, g.alpha_t, g.f_o, g.f_u, g.a50,
                         g.f_o_haz, g.f_u_haz, g.rho_o_haz, g.rho_u_haz, g.n_p})
            c.add(v);
    }
}

// About the bytes add_state writes for state: its records and every held combination row, and
// room for the annex, the catalogues and the grades.
std::size_t state_bytes(const ProgramState& state) {
    std::size_t bytes = sizeof(ProgramState) + (std::size_t{1} << 20);
    for (const LoadTable* t :
         {&state.collar_beam_forces, &state.rafter_upper_forces, &state.rafter_lower_forces})
        for (const LoadGroup& group : t->groups)
            bytes += sizeof(LoadCombination) * static_cast<std::size_t>(group.combinations.size());
    return bytes;
}

// What the verification reads outside the program state. (Taking the catalogues reads each one's
// file the first time: a while, the first time a position is verified.)
void add_outside(StateCopy& c) {
    add_catalogues_and_grades(c);
    add_annex(c);
}

void add_state(StateCopy& c, const ProgramState& state) {
    add_outside(c);
    add_program_state(c, state);
}

// What the verification run reads after the layout: the position as the layout left it, the
// layout's record and both position tables.
void add_laid_out(StateCopy& c, const ProgramState& position, const LayoutResult& layout) {
    add_state(c, position);
    // (Copied byte for byte, so that the padding is that of the record.)
    ConnectionLayout lay;
    std::memcpy(static_cast<void*>(&lay), &layout.layout, sizeof lay);
    c.add(lay);
    c.add(layout.rafter);
    c.add(layout.collar);
}

// The kept outcome: the copies of the state it was computed from and the summary it gave.
struct KeptOutcome {
    StateCopy before;    // the state the check and the layout started from
    StateCopy laid_out;  // what the run read (add_laid_out)
    StateCopy candidate; // the state of a build that missed the first copy, until it is kept
    bool held = false;
    CheckSummary summary;
    long runs = 0;
    bool stopped = false; // the last call's run was stopped by its watch
    // The position the check, the layout and the run work on, a copy of the program state made
    // anew for each of them in the memory of the one before.
    std::unique_ptr<ProgramState> position = std::make_unique<ProgramState>();
};

KeptOutcome& kept() {
    // Lives for the whole interactive session: the page is built after every event.
    static KeptOutcome k;
    return k;
}

void forget(KeptOutcome& k, bool release = false) {
    k.before.forget(release);
    k.laid_out.forget(release);
    k.candidate.forget(release);
    k.held = false;
}

// Whether the kept outcome was computed from the state as it is.
bool held_for_state(KeptOutcome& k) {
    if (!k.held) return false;
    k.before.start(false);
    add_state(k.before, g_state);
    return k.before.same();
}

} // namespace

int verify_for_page(RunWatch* watch) {
    // A stored value refuses the position until the user mends it: nothing is designed.
    if (const int refused = stored_refusal_check(g_state)) return refused;
    KeptOutcome& k = kept();
    k.stopped = false;
    if (held_for_state(k)) return 0;
    // The copies and the layout of a big position take a while before the run's first step: the
    // watch is asked between them too, so that it can show the work and answer the user.
    const long steps = watch ? verification_steps(g_state.collar_beam_forces) : 0;
    auto stopped = [&] {
        if (!watch || watch->go_on(0, steps)) return false;
        forget(k);
        k.stopped = true;
        return true;
    };
    if (stopped()) return VERIFY_STOPPED;
    const std::size_t bytes = state_bytes(g_state);
    k.candidate.start(true, bytes);
    add_outside(k.candidate); // add_state in two parts
    if (stopped()) return VERIFY_STOPPED;
    add_program_state(k.candidate, g_state);
    if (stopped()) return VERIFY_STOPPED;
    // The position the check, the layout and the run work on, apart from the program's.
    ProgramState& position = *k.position;
    position = g_state;
    if (stopped()) return VERIFY_STOPPED;
    const DesignCode dc = current_design_code();
    int code = check_product_data(position.input);
    LayoutResult layout;
    if (code == 0) {
        layout = design_connection_layout(dc, layout_position(position), program_layout_result());
        apply_layout(position, layout.derived);
        code = layout.code;
    }
    if (code != 0) {
        forget(k);
        return code;
    }
    if (stopped()) return VERIFY_STOPPED;
    if (k.held) {
        k.laid_out.start(false);
        add_laid_out(k.laid_out, position, layout);
        if (k.laid_out.same()) {
            // The run would read what the kept one read: its outcome stands for this state too.
            k.before.swap(k.candidate);
            return 0;
        }
    }
    k.held = false;
    k.laid_out.start(true, bytes);
    add_laid_out(k.laid_out, position, layout);
    const RunInput ri = make_run_input(dc, position, std::move(layout));
    VerificationResult result;
    if (!watch) {
        result = calculate_results(ri, nullptr);
    } else if (!calculate_results_watched(ri, *watch, result)) {
        forget(k);
        k.stopped = true;
        return VERIFY_STOPPED;
    }
    ++k.runs;
    k.summary = result.summary;
    k.before.swap(k.candidate);
    k.held = true;
    return 0;
}

const CheckSummary& verified_summary() {
    return kept().summary;
}

long verification_cache_runs() {
    return kept().runs;
}

bool verification_cache_stopped() {
    return kept().stopped;
}

void verification_cache_reset() {
    KeptOutcome& k = kept();
    forget(k, true);
    *k.position = ProgramState{};
    k.summary = CheckSummary{};
    k.runs = 0;
    k.stopped = false;
}
