// Yield moments and required member thicknesses (DIN 1052:2008 12.2, and the same rules under
// DIN EN 1995-1-1 with the German annex).
#include "design/yield_moment.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "design/embedment.h"
#include "design/lateral_joint.h"
#include "design/lateral_simplified.h"
#include "design/penetration_depth.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

bool annex_mode(const DesignCode& dc) {
    return dc.annex();
}
// Rejects NaN and infinity as well as zero and negative values, so a value that passes can be
// divided by or put under a root.
bool positive(double v) {
    return std::isfinite(v) && v > 0;
}
// Folds every unusable result into 0.0, which the callers read as "no value"; a NaN can thus not
// travel on into a thickness or capacity.
double sane(double v) {
    return std::isfinite(v) && v > 0 ? v : 0.0;
}

// One step of a table that must run from the largest threshold down, because the lookup stops at
// the first row that fits.
struct Row {
    double threshold, value;
};

// Value of the first row whose threshold d reaches (rows from the top); `below` under the last.
template <std::size_t N> double by_diameter(const Row (&rows)[N], double d, double below = 0) {
    // NaN would fail every comparison and end at `below`, and infinity would take the top row;
    // both give 0 instead.
    if (!std::isfinite(d)) return 0.0;
    // Steps without interpolation: in SPAX_DIN a d of 7.5 fails 12, 10 and 8 and takes the 7 row,
    // 11800.
    for (const Row& r : rows)
        if (d >= r.threshold) return r.value;
    return below;
}

// The thresholds are the full diameters, so 7.99 still takes the 7 row; the tables further down
// start a little below the diameter and tolerate rounding.
constexpr Row SPAX_DIN[] = {{12, 48000}, {10, 30000}, {8, 20000},  {7, 11800}, {6, 7900}, {5, 4900},
                            {4.5, 3700}, {4, 2800},   {3.5, 1900}, {3, 1300},  {2.5, 800}};
constexpr Row ASSY[] = {{13.9, 86000}, {11.9, 58000}, {9.9, 36000}, {7.9, 23000}, {5.9, 10000},
                        {4.9, 5900},   {4.4, 3700},   {3.9, 3300},  {3.4, 1700},  {2.9, 1600}};
constexpr Row ASSY_STAINLESS[] = {{9.9, 20000}, {7.9, 11000}, {6.4, 6800}, {5.9, 5500}, {5.4, 4400},
                                  {4.9, 2800},  {4.4, 2300},  {3.9, 1900}, {3.4, 1400}, {2.9, 900}};
// The values here are diameters in mm, not moments. Sizes between two rows take the smaller one:
// 14 gives 10.9.
constexpr Row ROD_DEF[] = {{30, 27.9}, {24, 22.2}, {20, 18.5}, {16, 14.8},
                           {12, 10.9}, {10, 9.08}, {8, 7.23},  {6, 5.39}};
constexpr Row TABLE_A[] = {{11.99, 28000}, {9.99, 20000}, {7.99, 13000}, {6.99, 10000},
                           {5.99, 7100},   {5.59, 6200},  {4.99, 4900},  {4.49, 4200},
                           {3.99, 3800},   {3.49, 2900},  {2.99, 2100}};
constexpr Row TABLE_B_ANNEX[] = {{11.99, 38000}, {9.99, 28000}, {7.99, 17000}, {6.99, 13000},
                                 {5.99, 11000},  {5.59, 9900},  {4.99, 7900},  {4.49, 6400},
                                 {3.99, 5000},   {3.49, 3800},  {2.99, 2800},  {2.49, 2000}};
// Has no 5.59 row, unlike the annex table: d = 5.6 drops to the 4.99 row and gives 3800, where the
// annex table gives 9900.
constexpr Row TABLE_B_DIN[] = {{11.99, 38000}, {9.99, 28000}, {7.99, 17000}, {6.99, 7500},
                               {5.99, 5500},   {4.99, 3800},  {4.49, 3100},  {3.99, 2400},
                               {3.49, 1900},   {2.99, 1400},  {2.49, 1000}};
constexpr Row TABLE_C_SET[] = {{13.9, 62000}, {11.9, 45000}, {9.9, 33000}, {7.9, 22000},
                               {6.9, 15000},  {5.9, 12500},  {4.9, 7900},  {4.4, 5300},
                               {3.9, 5000},   {3.4, 3000}};
// Differs from TABLE_C_SET only in the rows 11.9, 9.9 and 7.9; a change to another row belongs in
// both tables.
constexpr Row TABLE_C_CLEAR[] = {{13.9, 62000}, {11.9, 41000}, {9.9, 26000}, {7.9, 21500},
                                 {6.9, 15000},  {5.9, 12500},  {4.9, 7900},  {4.4, 5300},
                                 {3.9, 5000},   {3.4, 3000}};
constexpr Row TABLE_D[] = {{9.9, 19000}, {7.9, 12000}, {6.4, 8300}, {5.9, 7100}, {5.4, 5900},
                           {4.9, 4200},  {4.4, 3600},  {3.9, 3100}, {3.4, 2400}};

// A range test, which relies on the codes from RING_A1 to DISC_C10 being consecutive.
bool is_connector_25_28(int type) {
    return type >= RING_A1 && type <= DISC_C10;
}

// Which wood-screw moment a thickness operation takes.
enum class ScrewMoment { Sixty, Round, Half };

// 0.3 f_u d^2.6 from d^2.6 (N/mm², Nmm).
double round_moment(double fu, double d26) {
    return sane(0.3 * fu * d26);
}

// M_y,Rk of the thickness operations.
double thickness_yield_moment(const DesignCode& dc, int type, double d, double fu, int stainless,
                              int thread, ScrewMoment screw) {
    // This guard is needed before the branches, since yield_moment_simpson would return 3500 even
    // for d = 0.
    if (!positive(d)) return 0.0;
    if (is_wood_screw_type(type)) {
        // Only wood screws read `screw`. With f_u = 600 the three choices are 60, 180 and 90 times
        // d^2.6; the first does not depend on f_u.
        switch (screw) {
        case ScrewMoment::Sixty:
            return 60.0 * diameter_pow26(d);
        case ScrewMoment::Round:
            return yield_moment_round(fu, d);
        case ScrewMoment::Half:
            return yield_moment_half(fu, d);
        }
    }
    // The thread flag counts for bolts alone. A threaded 16 mm bolt is taken with 14.8 mm, which
    // leaves about 82 % of the moment of the full shank.
    if (type == BOLT)
        return yield_moment_round(fu, thread ? threaded_rod_effective_diameter(d) : d);
    if (is_spax_screw_type(type))
        return stainless ? yield_moment_spax_stainless(dc, d) : yield_moment_spax(dc, d);
    if (is_assy_screw_type(type))
        return stainless ? yield_moment_assy_stainless(d) : yield_moment_assy(d);
    // With selector 0 the fixed value 4270 cannot occur here; the diameter decides between 3500
    // and 5000.
    if (type == SIMPSON_CSA) return yield_moment_simpson(d, 0);
    return yield_moment_round(fu, d);
}

// Embedment strengths of the thickness operations: bolts with hole clearance embed with d + 1.
int thickness_embedment(const DesignCode& dc, double* fh1, double* fh2, int type, double d,
                        int predrilled, int no_clearance, const EmbedmentMember& m1,
                        const EmbedmentMember& m2) {
    // The added millimetre goes into the embedment strength only. The root terms keep the real
    // diameter, so a 16 mm bolt embeds as 17 mm but divides by f_h · 16.
    const double de = (type == BOLT && !no_clearance) ? d + 1.0 : d;
    const EmbedmentPair e = embedment_strengths(dc, type, de, predrilled, m1, m2);
    // Either output may be null; the thickness next to steel asks for the second strength alone.
    if (fh1) *fh1 = e.fh1;
    if (fh2) *fh2 = e.fh2;
    return e.code;
}

// sqrt(M_y / (f_h d)); 0 when a value is missing.
double root_term(double my, double fh, double d) {
    // All three are checked before the division. Example: M_y = 100000, f_h = 25 and d = 10 give
    // sqrt(400) = 20 mm.
    if (!positive(my) || !positive(fh) || !positive(d)) return 0.0;
    return sane(std::sqrt(my / (fh * d)));
}

// Side returns a token thickness for metal plates, SingleShear calculates them like any other
// member, and Alt takes f_h,2 in the root, the round screw moment and no panel minimum.
enum class SideVariant { Side, SingleShear, Alt };

// Embedment strengths of both members of a joint for the thickness operations.
int joint_thickness_embedment(const LateralJoint& j, double* fh1, double* fh2) {
    // The joint's `fitted` flag serves as no_clearance, so a fitted bolt embeds with its own d.
    return thickness_embedment(j.design_code, fh1, fh2, j.type, j.d, j.predrilled, j.fitted,
                               joint_member1(j), joint_member2(j));
}

// The side thickness of the variant from both embedment strengths (positive) and its root term.
double side_thickness_of_root(SideVariant variant, const LateralJoint& j, double fh1, double fh2,
                              double root) {
    // For beta = 1 the factor is 1.15 (sqrt(2) + 2) = 3.926; a root term of 20 mm then requires
    // 78.5 mm.
    const double d = j.d;
    const double beta = fh2 / fh1;
    // Simplified method of DIN 1052:2008: t1,req = 1.15 (2 sqrt(beta/(1+beta)) + 2)
    // sqrt(M_y/(f_h,1 d)).
    double t = 1.15 * (2.0 * std::sqrt(beta / (1.0 + beta)) + 2.0) * root;
    // Approved screws through a panel need at least 1.2 d, 9.6 mm for d = 8. The minimum also
    // lifts a t of 0, so this case returns 1.2 d even when the moment has no value.
    if (variant != SideVariant::Alt && is_product_screw_type(j.type) &&
        is_panel_material(j.material1))
        t = std::max(t, 1.2 * d);
    return sane(t);
}
// The same from M_y,Rk.
double side_thickness_of(SideVariant variant, const LateralJoint& j, double fh1, double fh2,
                         double my) {
    // Alt changes only the strength under the root; beta stays f_h,2 / f_h,1 in all variants.
    return side_thickness_of_root(variant, j, fh1, fh2,
                                  root_term(my, variant == SideVariant::Alt ? fh2 : fh1, j.d));
}

// The middle-member thickness from both embedment strengths (positive), its root term
// sqrt(M_y/(f_h,2 d)) and whether the nail ends in the second member (single shear).
double middle_thickness_of_root(double fh1, double fh2, double root, bool nail_single_shear) {
    // For beta = 1 the factors below are 3.926 in single shear and 3.253 in double shear. The
    // single-shear one is the side member's formula with the two members exchanged, as 1/(1+beta)
    // equals beta/(1+beta) of the reciprocal ratio.
    const double beta = fh2 / fh1;
    // The nail ends in the second member: t2,req of single shear.
    if (nail_single_shear) return sane(1.15 * (2.0 * std::sqrt(1.0 / (1.0 + beta)) + 2.0) * root);
    // Middle member in double shear: 1.15 · 4 / sqrt(1 + beta) · sqrt(M_y/(f_h,2 d)).
    return sane(1.15 * 4.0 / std::sqrt(1.0 + beta) * root);
}
double middle_thickness_of(double fh1, double fh2, double my, double d, bool nail_single_shear) {
    return middle_thickness_of_root(fh1, fh2, root_term(my, fh2, d), nail_single_shear);
}

// Cases that need no strength are settled first: metal plate, then connector. `h` is read for
// connectors only.
double side_thickness(SideVariant variant, const LateralJoint& j, double h) {
    const DesignCode& dc = j.design_code;
    const int type = j.type, stainless = j.stainless, thread = j.threaded, m1 = j.material1;
    const double d = j.d, fu = j.fu;
    // Tested before the connector rule, so a connector under a metal side plate gets 0.1 too. The
    // value stays distinct from the 0.0 that stands for a strength that could not be found.
    if (variant == SideVariant::Side && (m1 == STEEL_PLATE || m1 == ALUMINIUM_PLATE)) return 0.1;
    if (is_connector_25_28(type)) return connector_min_thickness_side(h);
    double fh1 = 0, fh2 = 0;
    joint_thickness_embedment(j, &fh1, &fh2);
    // Both strengths must be positive before beta is formed, because f_h,1 is its divisor.
    if (!positive(fh1) || !positive(fh2)) return 0.0;
    // For wood screws Alt takes 0.3 f_u d^2.6, the moment of the middle member; the other variants
    // take 60 d^2.6.
    const double my = thickness_yield_moment(dc, type, d, fu, stainless, thread,
                                             variant == SideVariant::Alt ? ScrewMoment::Round
                                                                         : ScrewMoment::Sixty);
    return side_thickness_of(variant, j, fh1, fh2, my);
}

} // namespace

double diameter_pow26(double d) {
    // A negative base with a fractional exponent would give NaN. For d = 10 the power is 398.1.
    if (!positive(d)) return 0.0;
    return std::pow(d, 2.6);
}

// For f_u = 400 and d = 10 this gives 0.3 · 400 · 398.1, about 47800 Nmm.
double yield_moment_round(double fu, double d) {
    return round_moment(fu, diameter_pow26(d));
}
double yield_moment_half(double fu, double d) {
    return yield_moment_half_of_pow(fu, diameter_pow26(d));
}
// `d26` must be the finished power, not the diameter; a 0 from diameter_pow26 passes through as 0.
double yield_moment_round_of_pow(double fu, double d26) {
    return round_moment(fu, d26);
}
double yield_moment_half_of_pow(double fu, double d26) {
    return sane(0.15 * fu * d26);
}
double yield_moment_cubic(double d) {
    return positive(d) ? sane(150.0 * d * d * d) : 0.0;
}

// The annex formula is continuous and the DIN table steps. At d = 8 they nearly agree, 20057
// against 20000, but between two table diameters they drift apart.
double yield_moment_spax(const DesignCode& dc, double d) {
    if (annex_mode(dc)) return 90.0 * diameter_pow26(d);
    return by_diameter(SPAX_DIN, d);
}

// The 0 outside annex mode means no value, and root_term carries it on as 0.
double yield_moment_spax_stainless(const DesignCode& dc, double d) {
    return annex_mode(dc) ? 60.0 * diameter_pow26(d) : 0.0;
}
double yield_moment_assy(double d) {
    return by_diameter(ASSY, d);
}
double yield_moment_assy_stainless(double d) {
    return by_diameter(ASSY_STAINLESS, d);
}

double yield_moment_simpson(double d, int selector) {
    // The selector is tested first and overrides the diameter.
    if (selector == 2) return 4270.0;
    return d < 4.1 ? 3500.0 : 5000.0;
}

double threaded_rod_effective_diameter(double d) {
    if (!std::isfinite(d)) return 0.0;
    // Outside the table's range the core is taken as 0.85 d, so 36 gives 30.6. Within it a row
    // always matches, because d is at least 6 here.
    if (d >= 33.0 || d < 6.0) return 0.85 * d;
    return by_diameter(ROD_DEF, d);
}

double screw_value_table_a(double d) {
    return by_diameter(TABLE_A, d);
}
double screw_value_table_b(const DesignCode& dc, double d) {
    // The two modes can differ widely for the same screw: d = 7 gives 13000 with the annex and
    // 7500 without.
    return annex_mode(dc) ? by_diameter(TABLE_B_ANNEX, d) : by_diameter(TABLE_B_DIN, d);
}
double screw_value_table_c(double d, int flag) {
    // Diameters under 3.4 give 2800 with either flag, while a d that is not finite gives 0.
    return flag ? by_diameter(TABLE_C_SET, d, 2800) : by_diameter(TABLE_C_CLEAR, d, 2800);
}
double screw_value_table_d(double d) {
    return by_diameter(TABLE_D, d, 1800);
}

double screw_diameter_table_value(int column, double d) {
    // Three parallel arrays: an entry in one needs its partner in the others and a matching loop
    // bound.
    constexpr double nominal[] = {4, 4.5, 5, 6, 7, 8, 10, 12, 14};
    constexpr double col1[] = {3, 3.5, 3.5, 4, 5, 6, 7, 8, 9};
    constexpr double other[] = {2.5, 2.5, 3, 4, 4, 5, 6, 7, 8};
    // Accepts 0.1 mm either side of a nominal size. d = 7.95 finds the 8 and returns 6 for column
    // 1 and 5 for any other column; NaN matches nothing and ends at -1.
    for (int i = 0; i < 9; ++i)
        if (std::fabs(d - nominal[i]) <= 0.1) return column == 1 ? col1[i] : other[i];
    return -1.0;
}

double required_thickness_side_member(const LateralJoint& j, double h) {
    return side_thickness(SideVariant::Side, j, h);
}

// A steel or aluminium side member is not cut short here; it goes through the embedment strengths
// like timber.
double required_thickness_single_shear(const LateralJoint& j, double h) {
    return side_thickness(SideVariant::SingleShear, j, h);
}

double required_thickness_side_member_alt(const LateralJoint& j, double h) {
    return side_thickness(SideVariant::Alt, j, h);
}

double required_thickness_side_member_of(const LateralJoint& j, double fh1, double fh2, double my) {
    // Connector and metal plate are not tested on this path, so the caller must have ruled them
    // out. The 1.2 d panel minimum still applies.
    if (!positive(fh1) || !positive(fh2)) return 0.0;
    return side_thickness_of(SideVariant::Side, j, fh1, fh2, my);
}

double required_thickness_middle_member_of(double fh1, double fh2, double my, double d) {
    if (!positive(fh1) || !positive(fh2)) return 0.0;
    // The fixed false selects the double-shear formula, which is why nails have to use
    // required_thickness_middle_member.
    return middle_thickness_of(fh1, fh2, my, d, false);
}

double required_thickness_middle_member(const LateralJoint& j, int planes_mode, double h) {
    const DesignCode& dc = j.design_code;
    const int type = j.type;
    const double d = j.d;
    // Leaves before any strength is asked for; connectors depend on their embedment depth alone.
    if (is_connector_25_28(type)) return connector_min_thickness_middle(h);
    double fh1 = 0, fh2 = 0;
    joint_thickness_embedment(j, &fh1, &fh2);
    if (!positive(fh1) || !positive(fh2)) return 0.0;
    // A wood screw takes the round moment here but 60 d^2.6 in the side member, so the two
    // thicknesses of one joint can rest on different moments.
    const double my =
        thickness_yield_moment(dc, type, d, j.fu, j.stainless, j.threaded, ScrewMoment::Round);
    // The -1 stays for every fastener but a nail and leads to the double-shear formula; only a
    // reported count of exactly 1 switches to single shear.
    int planes = -1;
    if (type == NAIL)
        check_penetration_depth(dc, planes_mode, d, j.l, j.axis_angle, j.t1, j.t2, nullptr,
                                &planes);
    return middle_thickness_of(fh1, fh2, my, d, planes == 1);
}

namespace {
// required_thicknesses_for_anchorage of the joint j with the members m1, m2 and the thread flag
// threaded in place of its own.
AnchorageThicknesses anchorage_thicknesses(const LateralJoint& j, const EmbedmentMember& m1,
                                           const EmbedmentMember& m2, int threaded,
                                           int penetration_planes) {
    AnchorageThicknesses out;
    // Both thicknesses become 24 for a depth of 0, and the found flags stay false because no
    // strength or moment was formed.
    if (is_connector_25_28(j.type)) {
        out.single_shear = connector_min_thickness_side(0.0);
        out.middle = connector_min_thickness_middle(0.0);
        return out;
    }
    double fh1 = 0, fh2 = 0;
    out.embedment.code =
        thickness_embedment(j.design_code, &fh1, &fh2, j.type, j.d, j.predrilled, j.fitted, m1, m2);
    out.embedment.fh1 = fh1;
    out.embedment.fh2 = fh2;
    out.found_embedment = true;
    // Here the strengths count as found, even when unusable, but the moment does not, and both
    // thicknesses stay 0.
    if (!positive(fh1) || !positive(fh2)) return out;
    // The single-shear variant takes the wood screw's 60 d^2.6, the middle member its
    // 0.3 f_u d^2.6; every other type has one moment for both.
    const DesignCode& dc = j.design_code;
    double my_side = 0, my_middle = 0;
    // The empty branch leaves both moments at 0 for an unusable diameter, which makes both root
    // terms 0.
    if (!positive(j.d)) {
    } else if (is_wood_screw_type(j.type)) {
        // The power is formed once and serves both screw moments.
        const double d26 = diameter_pow26(j.d);
        my_side = 60.0 * d26;
        my_middle = round_moment(j.fu, d26);
    } else {
        // Wood screws were handled above, so the ScrewMoment passed here has no effect.
        my_side = my_middle = thickness_yield_moment(dc, j.type, j.d, j.fu, j.stainless, threaded,
                                                     ScrewMoment::Round);
    }
    out.found_moment = true;
    out.my_middle = my_middle;
    const double root_side = root_term(my_side, fh1, j.d);
    const double root_middle = root_term(my_middle, fh2, j.d);
    out.single_shear = side_thickness_of_root(SideVariant::SingleShear, j, fh1, fh2, root_side);
    // Set only after the early returns, as required_thickness_middle_member also leaves before its
    // penetration check for connectors and unusable strengths.
    out.penetration_read = j.type == NAIL;
    out.middle = middle_thickness_of_root(fh1, fh2, root_middle,
                                          out.penetration_read && penetration_planes == 1);
    return out;
}
} // namespace

AnchorageThicknesses required_thicknesses_for_anchorage(const LateralJoint& j,
                                                       int penetration_planes) {
    return anchorage_thicknesses(j, joint_member1(j), joint_member2(j), j.threaded,
                                 penetration_planes);
}

AnchorageThicknesses required_thicknesses_for_anchorage_across(const LateralJoint& j,
                                                              int penetration_planes) {
    EmbedmentMember m1 = joint_member1(j), m2 = joint_member2(j);
    // Only these copies are turned; the joint keeps its angles. The side thickness still reads
    // type, d and material from the joint, none of which depends on the angle.
    m1.alpha = m2.alpha = std::numbers::pi / 2.0;
    // The thread flag 1 makes a bolt count with its threaded core, whatever the joint says.
    return anchorage_thicknesses(j, m1, m2, 1, penetration_planes);
}

namespace {
// 4.6 sqrt(M_y/(f_h,k d)) of one timber member next to a steel plate.
double thickness_next_to_steel(const DesignCode& dc, int type, int predrilled, double d,
                               int no_clearance, double my, const EmbedmentMember& m) {
    // The timber member's own value, of the pair of it with itself as the thicknesses take it:
    // under the dowel rule, by the angle, its quotient alone.
    const double de = (type == BOLT && !no_clearance) ? d + 1.0 : d;
    // The same member stands on both sides, so the form's second member describes this timber
    // whichever way it is read.
    const EmbedmentAngleForm form = embedment_angle_form(dc, type, de, predrilled, m, m);
    double fh = 0;
    if (form.valid && form.member2.by_angle)
        fh = embedment_detail::at_angle(form.member2, m.alpha);
    else
        thickness_embedment(dc, nullptr, &fh, type, d, predrilled, no_clearance, m, m);
    // 4.6 is 1.15 · 4, the double-shear factor of the middle member for beta = 0.
    return sane(4.6 * root_term(my, fh, d));
}
double thickness_next_to_steel(const DesignCode& dc, int type, int predrilled, int stainless,
                               double d, int no_clearance, int thread, double fu,
                               const EmbedmentMember& m) {
    const double my =
        thickness_yield_moment(dc, type, d, fu, stainless, thread, ScrewMoment::Round);
    return thickness_next_to_steel(dc, type, predrilled, d, no_clearance, my, m);
}
EmbedmentMember plate_timber(const PlateJoint& p) {
    // Positional initialisation: the order must follow the fields of EmbedmentMember.
    return {p.angle, p.t, p.rho, p.material, p.grade, p.user};
}
} // namespace

double required_thickness_next_to_steel(const LateralJoint& j, const EmbedmentMember& timber) {
    return thickness_next_to_steel(j.design_code, j.type, j.predrilled, j.stainless, j.d, j.fitted,
                                   j.threaded, j.fu, timber);
}

double required_thickness_next_to_steel(const PlateJoint& p) {
    return thickness_next_to_steel(p.design_code, p.type, p.predrilled, p.stainless, p.d, p.fitted,
                                   p.threaded, p.fu, plate_timber(p));
}

SteelPlateMoments steel_plate_moments(const PlateJoint& p) {
    const DesignCode& dc = p.design_code;
    // The two moments differ only for wood screws; any other fastener gets the same value twice.
    return {thickness_yield_moment(dc, p.type, p.d, p.fu, p.stainless, p.threaded,
                                   ScrewMoment::Round),
            thickness_yield_moment(dc, p.type, p.d, p.fu, p.stainless, p.threaded,
                                   ScrewMoment::Half)};
}

double required_thickness_next_to_steel(const PlateJoint& p, const SteelPlateMoments& m) {
    // Reads only m.round, which must belong to this joint's fastener, since type, d and f_u are
    // not compared.
    return thickness_next_to_steel(p.design_code, p.type, p.predrilled, p.d, p.fitted, m.round,
                                   plate_timber(p));
}

double required_thickness_plate_two_planes(int type, double my, double fh2, double d, double h) {
    // The depth governs above 4.8 mm: h = 4 gives 24 and h = 6 gives 30.
    if (is_connector_25_28(type) || is_connector_type(type)) return std::max(24.0, 5.0 * h);
    return sane(3.2526911934581184 * root_term(my, fh2, d));
}

double required_thickness_plate_one_plane(int type, double my, double fh2, double d, double h) {
    if (is_connector_25_28(type) || is_connector_type(type)) return std::max(24.0, 5.0 * h);
    // The factor is 1.15 (2 + sqrt(2)). A root term of 20 mm needs 78.5 mm here, against 65.1 mm
    // with two planes.
    return sane(3.926345596729059 * root_term(my, fh2, d));
}

double connector_min_thickness_side(double x) {
    // The minimum of 24 holds up to x = 8, and also for an x that is not finite.
    return std::isfinite(x) ? std::max(24.0, 3.0 * x) : 24.0;
}
double connector_min_thickness_middle(double x) {
    return std::isfinite(x) ? std::max(24.0, 5.0 * x) : 24.0;
}

double simplified_capacity_steel(const PlateJoint& p, SteelPlateSimplifiedValues* values) {
    // The round moment is left at 0 because the overload reads only the half one.
    const SteelPlateMoments m{0.0, thickness_yield_moment(p.design_code, p.type, p.d, p.fu,
                                                         p.stainless, p.threaded,
                                                         ScrewMoment::Half)};
    return simplified_capacity_steel(p, m, values);
}

double simplified_capacity_steel(const PlateJoint& p, const SteelPlateMoments& moments,
                                 SteelPlateSimplifiedValues* values) {
    const DesignCode& dc = p.design_code;
    const int type = p.type, planes = p.planes, predrilled = p.predrilled;
    const int no_clearance = p.fitted;
    const int material = p.material, grade = p.grade;
    const double d = p.d, t = p.t, alpha = p.angle, fu = p.fu, rho = p.rho;
    const double my = moments.half;
    double fh = 0;
    const EmbedmentMember timber{alpha, t, rho, material, grade, nullptr};
    thickness_embedment(dc, nullptr, &fh, type, d, predrilled, no_clearance, timber, timber);
    double t_req = 0;
    if (is_connector_25_28(type)) {
        t_req = 24.0;
    } else {
        // 1.15 · 2 sqrt(2) (two planes) or 1.15 (2 + sqrt(2)) (one plane) · sqrt(M_y/(f_h d)).
        const double c = planes == 2 ? 3.2526911934581184 : 3.926345596729059;
        t_req = sane(c * root_term(my, fh, d));
    }
    const double k90 = k90_factor(d, material);
    const double fh0 = embedment_strength_parallel(d, rho);
    // f_h,alpha,k of dowels and bolts (EN 1995-1-1 eq. (8.31)) for timber that has a k90; every
    // other case (nail rule, panels) takes the member's own embedment strength, which the dowel
    // formula would overstate (nails) or cannot give (panels: k90 = 0 divides by zero at 90°).
    int pre = 0;
    double fh_alpha = fh;
    // At 0° the divisor is 1 and f_h,0 remains; at 90° it is k90, so k90 = 1.5 leaves two thirds.
    // `pre` only receives an output that is not used further.
    if (!embedment_uses_nail_rule(dc, type, d, predrilled, &pre) && k90 > 0) {
        const double s = std::sin(alpha), c = std::cos(alpha);
        fh_alpha = sane(fh0 / (k90 * s * s + c * c));
    }
    // Thin timber reduces the capacity in proportion: t = 40 against a required 65.05 gives 0.615.
    // Thicker timber earns no increase, and a t_req of 0 means no reduction.
    const double r = (t_req > t && t_req > 0) ? sane(t / t_req) : 1.0;
    // With M_y = 100000, f_h = 25 and d = 10 the root is 7071 N, and the factor 0.615 leaves about
    // 4350 N. The inner sane keeps a negative product out of the root.
    const double capacity = sane(r * std::sqrt(sane(2.0 * my * fh_alpha * d)));
    if (values) {
        values->fu_k = fu;
        values->my_rk = my;
        values->thickness_factor = r;
        values->k90 = k90;
        values->fh0_k = fh0;
        values->fh_alpha_k = fh_alpha;
        // The two thicknesses keep the maximum over repeated calls with the same record, while the
        // fields above are overwritten, so the caller must start with an initialised record.
        values->t_req_side = std::max(values->t_req_side, t_req);
        values->t_req_main = std::max(values->t_req_main, t_req);
    }
    return capacity;
}
