// Designs a broad grid of fastener cases and writes every value of every design: the check code,
// the codes of both message lists and every field of the result (each double as %a, so that two
// outputs agree only where every bit does). Two builds of the design library are compared by
// building this program against each (bench/design_sweep.sh) and comparing the outputs: a
// restructuring of the design must leave them identical.
//
// The grid: every fastener type the catalogues and lists offer (glued and no connection too),
// the three calculation methods, DIN 1052:2008 and an annex with and without its national rules,
// side and main members of timber, panels, LVL, steel and aluminium and the user's own values,
// predrilled or not, rope effect on or off, fitted bolts and threaded rods, several diameters,
// thicknesses and force angles, accidental combinations or not, one or two shear planes, k_mod of
// the members or given. Written to stdout, one line per design.
//
// With "group" as the second argument the same cases are designed the way a group's fasteners
// are (the case's group design made once, then each fastener at other force angles), each
// compared in the program with the single design of the same case; the pairs that differ are
// written (none should be), and the exit status is 1 where any does. A tree from before the
// group design existed takes its own group path instead, which leaves the members' minimum
// spacings at 0: they are left out of the comparison there.
//
// With "components" the fasteners of each case's group are designed at the angles of forces given
// by their components, as the fastener checks design them (the sines and cosines of the angles
// from the components), and compared with the design at the angles' degrees (the sines and cosines
// by the library): every code and message the same, the values within their last bits. The
// designs that differ, and the largest relative difference of a value, go to stderr; the exit
// status is 1 where a code, a message or a whole number differs, or a value by more than 1e-12.
//
// Usage: design_sweep DATA_FOLDER [group|components]  (DATA_FOLDER: the product data with the
// catalogues)
// Not part of the tests.
#include "annex/nad_record.h"
#include "design/check_texts.h"
#include "design/design_result.h"
#include "design/fastener_record.h"
#include "materials/catalogues.h"
#include "materials/design_standard.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "util/program_state.h"

#if __has_include("design/grain_angle.h")
#include "design/force_distribution.h"
#include "design/grain_angle.h"
#define SWEEP_COMPONENTS 1
#else
#define SWEEP_COMPONENTS 0
#endif
#if __has_include("design/group_design.h")
#include "design/design_case.h"
#include "design/group_design.h"
#define SWEEP_GROUP_DESIGN 1
#else
#include "design/design_case.h"
#define SWEEP_GROUP_DESIGN 0
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Every field of the result, in the order of the record. A new field must be added here: the
// size check below stops the build until it is.
static_assert(sizeof(FastenerDesignResult) == 91 * 8 + 10 * 4 + 8,
              "a field of FastenerDesignResult is missing from the sweep's output");

void put(std::string& line, double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, " %a", v);
    line += buffer;
}
void put(std::string& line, int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, " %d", v);
    line += buffer;
}

std::string format_design(const char* label, long index, int code, const FastenerDesignResult& r,
                          const CheckMessageLists& m) {
    std::string line = label;
    put(line, static_cast<int>(index));
    put(line, code);
    line += " e";
    for (int i = 0; i < m.error_count && i < CHECK_MESSAGE_LIST_SIZE; ++i)
        put(line, m.error_codes[i]);
    line += " h";
    for (int i = 0; i < m.hint_count && i < CHECK_MESSAGE_LIST_SIZE; ++i)
        put(line, m.hint_codes[i]);
    line += " r";
    for (double v : {r.fv_rk, r.connector_rk, r.connector_rd, r.fv_rd, r.gamma_m,
                     r.gamma_m_connector, r.thickness_factor, r.fu_k, r.beta, r.penetration, r.f_rk,
                     r.f_rd, r.f_head_used, r.fax_head_side_rk, r.fax_point_rk, r.fhead_rk,
                     r.l_head_side, r.l_ef_point, r.fax_rk_result, r.fax_rk, r.fax_rd, r.f_ax_k,
                     r.f_head_k, r.rope_share, r.k_d_axial, r.f_ax_k_used, r.n_axial,
                     r.panel_factor, r.plate_factor, r.rho_k_side, r.rho_k_main,
                     r.group_factor_axial, r.k_alpha, r.k_rho, r.k_thickness, r.k_end, r.a3t_used,
                     r.k90, r.fh0_k, r.k90_side, r.fh0_k_side, r.my_rk, r.fh1_k, r.fh2_k, r.my_rd,
                     r.fh1_d, r.fh2_d, r.t_req_side, r.t_req_main, r.plate_lambda, r.kmod_side,
                     r.kmod_main, r.d_ef})
        put(line, v);
    for (int v : {r.equation_rd, r.equation_rk, r.spacing_rule_side, r.spacing_rule_main,
                  r.anchorage_case, r.steel_governs})
        put(line, v);
    for (double v : r.spacing_side)
        put(line, v);
    for (double v : r.spacing_main)
        put(line, v);
    put(line, r.k_ser);
    for (double v : r.push_in_block)
        put(line, v);
    put(line, r.push_in_governs[0]);
    put(line, r.push_in_governs[1]);
    put(line, r.plate_class);
    for (double v : {r.alu_fu, r.alu_gamma_m, r.alu_k1, r.alu_alpha_b, r.alu_fb_rk, r.alu_fb_rd})
        put(line, v);
    put(line, r.message_code);
    line += '\n';
    return line;
}

// The members of a case: families and grades of the side and the main member.
struct Members {
    int side_family, side_grade, main_family, main_grade;
};
constexpr Members MEMBERS[] = {
    {SOFTWOOD, 5, SOFTWOOD, 5},             {GLULAM_EC, 3, SOFTWOOD, 2},
    {HARDWOOD, 1, GLULAM_DIN, 2},           {OSB, 0, SOFTWOOD, 5},
    {PLYWOOD, 1, SOFTWOOD, 5},              {STEEL_PLATE, 0, SOFTWOOD, 5},
    {SOFTWOOD, 5, STEEL_PLATE, 0},          {ALUMINIUM_PLATE, 0, GLULAM_EC, 3},
    {KERTO_S, 0, KERTO_Q, 0},               {FERMACELL, 0, SOFTWOOD_C24, 0},
    {USER_VALUES, USER_GRADE, SOFTWOOD, 5}, {PARTICLEBOARD, 0, BAUBUCHE_GL75, 0},
};
constexpr int MEMBER_KINDS = sizeof MEMBERS / sizeof MEMBERS[0];

// Diameters a type comes in (mm): small, middle, large.
void diameters(int type, double* d) {
    if (type == NAIL || (type >= SPECIAL_NAIL_1A && type <= SPECIAL_NAIL_3C) ||
        (type >= SPECIAL_NAIL_1D && type <= SPECIAL_NAIL_3F) || type == SIMPSON_CNA ||
        type == SIMPSON_CSA) {
        d[0] = 3.1, d[1] = 4.2, d[2] = 7.0;
    } else if (type == STAPLE) {
        d[0] = 1.2, d[1] = 1.53, d[2] = 2.0;
    } else if (type >= RING_A1 && type <= DISC_C10) {
        d[0] = 50, d[1] = 65, d[2] = 95;
    } else if (type >= DISC_B1 && type <= DISC_C11) {
        d[0] = 50, d[1] = 62, d[2] = 95;
    } else if (type == DOWEL || type == BOLT) {
        d[0] = 8, d[1] = 12, d[2] = 20;
    } else {
        d[0] = 4.5, d[1] = 8, d[2] = 12;
    }
}

// The case of grid point (code, type, method, members, variant). Angles in degrees.
FastenerCalcRecord make_case(int type, int method, const Members& m, int v) {
    FastenerCalcRecord r;
    r.design_code = current_design_code();
    r.type = type;
    double ds[3];
    diameters(type, ds);
    const double d = ds[v % 3];
    r.d = d;
    r.catalogue_entry = (v / 3) % 3;
    r.predrilled = v % 2;
    r.rope_effect = (v / 2) % 2;
    r.shear_planes = 1 + (v / 4) % 2;
    r.accidental = (v / 8) % 2;
    r.fitted_bolt = (v / 5) % 2;
    r.threaded_rod = type == BOLT && v % 7 == 3;
    r.method = method;
    r.side_family = m.side_family;
    r.side_grade = m.side_grade;
    r.main_family = m.main_family;
    r.main_grade = m.main_grade;
    r.service_class_side = r.service_class_main = 1 + v % 3;
    r.duration_class = v % 5;
    static const double thickness[4][2] = {{24, 60}, {40, 100}, {60, 160}, {12, 36}};
    const double* t = thickness[(v / 3) % 4];
    const bool plate_side = m.side_family == STEEL_PLATE || m.side_family == ALUMINIUM_PLATE;
    const bool plate_main = m.main_family == STEEL_PLATE || m.main_family == ALUMINIUM_PLATE;
    r.t1 = plate_side ? (v % 4 == 0 ? 2.0 : 0.5 * d + 2.0 * (v % 3)) : t[0];
    r.t2 = plate_main ? (v % 4 == 1 ? 3.0 : d) : t[1];
    // Lengths that end in the main member, pass through, or stay short of it.
    static const double reach[4] = {1.0, 0.55, 1.3, 0.25};
    r.length = r.t1 * (r.shear_planes == 2 ? 2 : 1) + r.t2 * reach[v % 4];
    if (type >= RING_A1 && type <= DISC_C11 && type != DOWEL && type != BOLT)
        r.length = 2 * r.t1 + r.t2;
    r.l_ef = 0.6 * r.length;
    r.d_free = 0.65 * d;
    r.head_diameter = type == STAPLE ? 10.0 + v % 3 : 2.0 * d;
    r.connector_bolt_d = (v % 2) ? 12 : 16;
    r.bolt_steel_grade = (type == BOLT || type == DOWEL) ? (v % 3) - 1 : -1;
    r.fu_k = type == STAPLE ? 800 : (v % 3 == 0 ? 360 : 600);
    r.resin_coated = (v / 3) % 2;
    r.fibre_saturation = v % 11 == 4;
    r.stainless = v % 13 == 6;
    r.spruce_fir_pine = v % 2;
    r.douglas_fir = v % 17 == 9;
    r.min_thickness_rule = (v / 6) % 2;
    r.predrilled_core = v % 19 == 2;
    static const double angles[6][2] = {{0, 90}, {30, 60}, {90, 90}, {45, 10}, {0, 0}, {72, 18}};
    r.angle_side = angles[v % 6][0];
    r.angle_main = angles[v % 6][1];
    r.staple_angle_side = (v % 3 == 0) ? 20 : 45;
    r.staple_angle_main = 90 - r.staple_angle_side;
    r.axis_angle = (v % 5 == 2) ? 45 : 90;
    r.moisture = (v % 7 == 1) ? 25 : 12;
    r.gamma_m_side = r.gamma_m_main = r.accidental ? 1.0 : 1.3;
    r.gamma_m_steel = r.accidental ? 1.0 : 1.1;
    r.washer_d = (v % 4 == 2) ? 3.5 * d : -1.0;
    r.kmod_auto = (v / 7) % 2;
    r.kmod = r.kmod_auto ? 0.0 : 0.6 + 0.1 * (v % 4);
    r.kn_flag = (v / 10) % 2;
    r.fastener_count = 1 + v % 9;
    r.constant_one = 1;
    if (m.side_family == USER_VALUES) r.user_values = {12.0, -0.3, 0.1, 1.0, 1};
    // The user screw lines: defined lines of both kinds with and without washer and spacing
    // rule.
    if (type == ASSY_USER || type == SPAX_USER) {
        double* b = r.user_screw_block;
        b[USER_SCREW_DEFINED] = 1;
        b[USER_SCREW_HEAD] = v % 3;
        b[USER_SCREW_THREAD] = v % 2;
        b[USER_SCREW_TIP] = 0;
        b[USER_SCREW_STAINLESS] = v % 13 == 6;
        b[USER_SCREW_WASHER_FLAG] = v % 4 == 2;
        b[USER_SCREW_SPACING_RULE] = v % 3;
        b[USER_SCREW_THREAD_KIND] = v % 2;
        b[USER_SCREW_D] = d;
        b[USER_SCREW_HEAD_D] = 2.0 * d;
        b[USER_SCREW_CORE_D] = 0.65 * d;
        b[USER_SCREW_LENGTH] = r.length;
        b[USER_SCREW_THREAD_LENGTH] = 0.6 * r.length;
        b[USER_SCREW_SECOND_THREAD] = (v % 5 == 1) ? 0.2 * r.length : 0.0;
        b[USER_SCREW_WASHER_D] = 3.5 * d;
        b[USER_SCREW_AXIS_ANGLE] = (v % 5 == 2) ? 45 : 90;
    }
    return r;
}

constexpr int VARIANTS = 48;
// Force angles (degrees, side and main member) of the further fasteners of a group.
constexpr double GROUP_ANGLES[4][2] = {{12.5, 77.5}, {90, 0}, {33.3, 33.3}, {61, 5}};

// The line of a design (label "s" single, "g" group path).
std::string design_line(const char* label, long index, int code, const FastenerDesignResult& r,
                        const CheckMessageLists& m) {
    return format_design(label, index, code, r, m);
}

// Group designs of each kind (by the kinds below) and those that differ from the single design.
struct KindCounts {
    long designs[8] = {}, differ[8] = {};
};

#if SWEEP_GROUP_DESIGN
void design_single(long index, const FastenerCalcRecord& r) {
    const FastenerDesign d = design(r);
    std::fputs(design_line("s", index, d.code, d.result, d.messages).c_str(), stdout);
}
// The kinds of the capacity routine's road, whose group designs are counted apart: fasteners
// with a plate member, connectors, staples, screws and dowels or bolts by the simplified method,
// then every other case of the routine's road and the cases of the other roads.
enum RoutineKind {
    PLATES,
    CONNECTORS,
    STAPLES,
    SIMPLIFIED_SCREWS,
    SIMPLIFIED_DOWELS_BOLTS,
    OTHER_ROUTINE,
    OTHER_ROADS,
    KINDS
};
static_assert(KINDS <= 8, "KindCounts counts eight kinds");
constexpr const char* KIND_NAMES[KINDS] = {"plates",
                                           "connectors",
                                           "staples",
                                           "simplified screws",
                                           "simplified dowels and bolts",
                                           "other routine cases",
                                           "other roads"};

RoutineKind routine_kind(const FastenerCalcRecord& r, const GroupDesign& g) {
    if (g.applicability != 0 || g.lateral.route != LateralPreparation::Route::ROUTINE)
        return OTHER_ROADS;
    const auto metal = [](int f) { return f == STEEL_PLATE || f == ALUMINIUM_PLATE; };
    if (is_connector_type(r.type)) return CONNECTORS;
    if (metal(r.side_family) || metal(r.main_family)) return PLATES;
    if (r.type == STAPLE) return STAPLES;
    if (r.method == METHOD_SIMPLIFIED &&
        (is_wood_screw_type(r.type) || is_product_screw_type(r.type)))
        return SIMPLIFIED_SCREWS;
    if (r.method == METHOD_SIMPLIFIED && (r.type == DOWEL || r.type == BOLT))
        return SIMPLIFIED_DOWELS_BOLTS;
    return OTHER_ROUTINE;
}

// design() of a fastener of the group: into a row where the tree designs a group's fasteners into
// rows, else as the tree's design takes the group, by reference or (before the single road) by
// pointer.
template <class Group>
FastenerDesign design_in_group(const FastenerCalcRecord& fastener, const Group& group) {
#if SWEEP_COMPONENTS
    // Into a row, as the fastener checks design a group's fasteners.
    FastenerRow row;
    design(fastener, group, row);
    return design_of_row(group, row);
#else
    if constexpr (requires { design(fastener, group); })
        return design(fastener, group);
    else
        return design(fastener, &group);
#endif
}

// The group of the case, then its fasteners at other angles, each compared with the single
// design of the same case; only the pairs that differ are written. Returns their number.
long design_group(long index, const FastenerCalcRecord& r, KindCounts& counts) {
    const GroupDesign group(r);
    const RoutineKind kind = routine_kind(r, group);
    counts.designs[kind] += 4;
    FastenerCalcRecord fastener = r;
    long differ = 0;
    for (int i = 0; i < 4; ++i) {
        fastener.angle_side = GROUP_ANGLES[i][0];
        fastener.angle_main = GROUP_ANGLES[i][1];
        fastener.fastener_count = 4 + i;
        const FastenerDesign grouped = design_in_group(fastener, group);
        const FastenerDesign alone = design(fastener);
        const std::string g =
            design_line("", index * 4 + i, grouped.code, grouped.result, grouped.messages);
        const std::string s = design_line("", index * 4 + i, alone.code, alone.result, alone.messages);
        if (g != s) {
            ++differ;
            ++counts.differ[kind];
            std::printf("g%ss%s", g.c_str(), s.c_str());
        }
    }
    return differ;
}
// The group designs of each kind on stderr.
void report_kinds(const KindCounts& counts) {
    for (int k = 0; k < KINDS; ++k)
        std::fprintf(stderr, "  %-28s %7ld group designs, %ld differ\n", KIND_NAMES[k],
                     counts.designs[k], counts.differ[k]);
}
#else
void design_single(long index, const FastenerCalcRecord& r) {
    FastenerDesignResult result;
    design_result_clear(result);
    CheckMessageLists messages;
    const int code = design_connection_for_combination(r, result, messages);
    // A refused case leaves the result as it was (here empty) and lists nothing.
    if (code != 0 && code != 6 && code != 7 && code != 8) messages.clear();
    std::fputs(design_line("s", index, code, result, messages).c_str(), stdout);
}
// The group path of this tree leaves the minimum spacings out: they are left out of the single
// design it is compared with as well.
long design_group(long index, const FastenerCalcRecord& r, KindCounts&) {
    const CaseInvariants invariants = case_invariants(r);
    TimberJointMemo memo;
    GroupDesignWork work;
    FastenerDesignResult result;
    long differ = 0;
    for (int i = 0; i < 4; ++i) {
        CheckMessageLists messages;
        const int code =
            design_group_fastener(invariants, GROUP_ANGLES[i][0], GROUP_ANGLES[i][1], 4 + i,
                                  &memo, work, result, messages);
        if (code != 0 && code != 6 && code != 7 && code != 8) messages.clear();
        FastenerCalcRecord fastener = r;
        fastener.angle_side = GROUP_ANGLES[i][0];
        fastener.angle_main = GROUP_ANGLES[i][1];
        fastener.fastener_count = 4 + i;
        FastenerDesignResult alone;
        design_result_clear(alone);
        CheckMessageLists alone_messages;
        const int alone_code = design_connection_for_combination(fastener, alone, alone_messages);
        if (alone_code != 0 && alone_code != 6 && alone_code != 7 && alone_code != 8)
            alone_messages.clear();
        alone.spacing_rule_side = alone.spacing_rule_main = 0;
        for (int k = 0; k < 6; ++k)
            alone.spacing_side[k] = alone.spacing_main[k] = 0.0;
        const std::string g = design_line("", index * 4 + i, code, result, messages);
        const std::string s = design_line("", index * 4 + i, alone_code, alone, alone_messages);
        if (g != s) {
            ++differ;
            std::printf("g%ss%s", g.c_str(), s.c_str());
        }
    }
    return differ;
}
#endif

#if SWEEP_COMPONENTS
// The doubles of a result in the order of the sweep's line, and its whole numbers.
void doubles_of(const FastenerDesignResult& r, std::vector<double>& out, std::vector<int>& ints) {
    out.clear();
    ints.clear();
    for (double v : {r.fv_rk,
                     r.connector_rk,
                     r.connector_rd,
                     r.fv_rd,
                     r.gamma_m,
                     r.gamma_m_connector,
                     r.thickness_factor,
                     r.fu_k,
                     r.beta,
                     r.penetration,
                     r.f_rk,
                     r.f_rd,
                     r.f_head_used,
                     r.fax_head_side_rk,
                     r.fax_point_rk,
                     r.fhead_rk,
                     r.l_head_side,
                     r.l_ef_point,
                     r.fax_rk_result,
                     r.fax_rk,
                     r.fax_rd,
                     r.f_ax_k,
                     r.f_head_k,
                     r.rope_share,
                     r.k_d_axial,
                     r.f_ax_k_used,
                     r.n_axial,
                     r.panel_factor,
                     r.plate_factor,
                     r.rho_k_side,
                     r.rho_k_main,
                     r.group_factor_axial,
                     r.k_alpha,
                     r.k_rho,
                     r.k_thickness,
                     r.k_end,
                     r.a3t_used,
                     r.k90,
                     r.fh0_k,
                     r.k90_side,
                     r.fh0_k_side,
                     r.my_rk,
                     r.fh1_k,
                     r.fh2_k,
                     r.my_rd,
                     r.fh1_d,
                     r.fh2_d,
                     r.t_req_side,
                     r.t_req_main,
                     r.plate_lambda,
                     r.kmod_side,
                     r.kmod_main,
                     r.d_ef,
                     r.k_ser,
                     r.alu_fu,
                     r.alu_gamma_m,
                     r.alu_k1,
                     r.alu_alpha_b,
                     r.alu_fb_rk,
                     r.alu_fb_rd})
        out.push_back(v);
    for (double v : r.spacing_side)
        out.push_back(v);
    for (double v : r.spacing_main)
        out.push_back(v);
    for (double v : r.push_in_block)
        out.push_back(v);
    for (int v : {r.equation_rd, r.equation_rk, r.spacing_rule_side, r.spacing_rule_main,
                  r.anchorage_case, r.steel_governs, r.push_in_governs[0], r.push_in_governs[1],
                  r.plate_class, r.message_code})
        ints.push_back(v);
}

// What the comparison of the two roads found.
struct ComponentCounts {
    long designs = 0, differ = 0, apart = 0; // apart: a code, message or whole number
    double largest = 0;                      // relative difference of a value
    long largest_at = -1;
};

// Forces (components along and across x) a group's fasteners take, and the connection angle of
// the rafter group's turn (degrees).
constexpr double FORCES[][2] = {{3.0, 1.2},   {-2.0, 5.0},  {0.0, 4.0},   {1.0, 0.0},
                                {-0.7, -0.7}, {2.5, -1e-3}, {0.31, 0.95}, {-4.4, 0.2}};
constexpr double TURN_DEGREES = 45.0;

// The case's group, its fasteners at the forces above both as a collar group's (the main member's
// grain along x) and a rafter group's: each designed at its sines and cosines from the components
// and at its degrees, compared.
void design_components(long index, const FastenerCalcRecord& r, ComponentCounts& counts) {
    const GroupDesign group(r, GroupDesign::Spacings::LEFT_OUT);
    const double theta = TURN_DEGREES * std::numbers::pi / 180.0;
    const double st = std::sin(theta), ct = std::cos(theta);
    constexpr double RAD_TO_DEG = 180.0 / std::numbers::pi;
    FastenerCalcRecord fastener = r;
    std::vector<double> a, b;
    std::vector<int> ia, ib;
    for (const auto& force : FORCES)
        for (const bool rafter : {false, true}) {
            const double fx = force[0], fy = force[1], f = std::hypot(fx, fy);
            const double phi = std::atan2(fy, fx);
            fastener.angle_side = fold_force_angle(phi) * RAD_TO_DEG;
            fastener.angle_main =
                rafter ? fold_force_angle(theta - phi) * RAD_TO_DEG : fastener.angle_side;
            ForceAngles angles;
            angles.side = grain_angle_of_components(fastener.angle_side, fx, fy, f);
            angles.main = rafter ? grain_angle_of_components(fastener.angle_main, fx * ct + fy * st,
                                                             fx * st - fy * ct, f)
                                 : angles.side;
            FastenerRow row;
            design(fastener, group, angles, row);
            const FastenerDesign by_components = design_of_row(group, row);
            const FastenerDesign by_degrees = design(fastener, group);
            ++counts.designs;
            doubles_of(by_components.result, a, ia);
            doubles_of(by_degrees.result, b, ib);
            bool differ = false;
            for (std::size_t k = 0; k < a.size(); ++k) {
                if (std::memcmp(&a[k], &b[k], sizeof a[k]) == 0) continue;
                differ = true;
                const double scale = std::max(std::fabs(a[k]), std::fabs(b[k]));
                const double rel = scale > 0 ? std::fabs(a[k] - b[k]) / scale : 1.0;
                if (!(rel <= counts.largest)) {
                    counts.largest = rel;
                    counts.largest_at = index;
                }
            }
            const bool apart = by_components.code != by_degrees.code || ia != ib ||
                               !(by_components.messages == by_degrees.messages);
            counts.apart += apart;
            counts.differ += differ || apart;
        }
}
#endif

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER [group]\n", argv[0]);
        return 2;
    }
    const bool group = argc > 2 && std::strcmp(argv[2], "group") == 0;
    const bool components = argc > 2 && std::strcmp(argv[2], "components") == 0;
#if SWEEP_COMPONENTS
    ComponentCounts component_counts;
#else
    if (components) {
        std::fprintf(stderr, "this tree designs no fastener at the components of its force\n");
        return 2;
    }
#endif
    reset_program_state(g_state);
    load_fastener_catalogues(argv[1]);
    long index = 0, differ = 0;
    KindCounts counts;
    // DIN 1052:2008, then an annex without and with its national rules.
    for (int code = 0; code < 3; ++code) {
        if (code == 0)
            nad_deactivate_for_tests();
        else
            nad_activate_defaults_for_tests(code - 1);
        for (int type = NO_CONNECTION; type <= SIMPSON_CSA; ++type)
            for (int method = 0; method <= 2; ++method)
                for (const Members& m : MEMBERS)
                    for (int v = 0; v < VARIANTS; ++v, ++index) {
                        const FastenerCalcRecord r = make_case(type, method, m, v);
#if SWEEP_COMPONENTS
                        if (components) {
                            design_components(index, r, component_counts);
                            continue;
                        }
#endif
                        if (group)
                            differ += design_group(index, r, counts);
                        else
                            design_single(index, r);
                    }
    }
#if SWEEP_COMPONENTS
    if (components) {
        const ComponentCounts& c = component_counts;
        std::fprintf(stderr,
                     "%ld cases, %ld designs at the components of their forces: %ld differ from "
                     "the designs at the degrees in their last bits, %ld in a code, message or "
                     "whole number; largest relative difference of a value %.3g (case %ld)\n",
                     index, c.designs, c.differ, c.apart, c.largest, c.largest_at);
        return c.apart == 0 && c.largest <= 1e-12 ? 0 : 1;
    }
#endif
    if (group) {
        std::fprintf(stderr, "%ld cases, %ld group designs, %ld differ from the single design\n",
                     index, index * 4, differ);
#if SWEEP_GROUP_DESIGN
        report_kinds(counts);
#endif
        return differ == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "%ld cases\n", index);
    return 0;
}
