// Partial factors gamma_M of member materials, connections and failure modes, the short labels of
// equations and calculation methods for the print list, and the update of a cross-section for one
// row of holes.
//
// Every operation takes the design code as an argument: under an annex the factors come from
// the annex's timber section, in DIN 1052:2008 mode from the code itself. A factor of 0 or less
// (a material without a factor, a failure mode outside the table) is never divided by: the design
// that needs it cannot be carried out (partial_factor_usable).
#pragma once

#include "materials/design_standard.h"

#include <cmath>

struct NadEc5Section;

// 1 when a design may divide by gamma: finite and above 0. Inline: every fastener's design asks
// it several times.
inline bool partial_factor_usable(double gamma) {
    return std::isfinite(gamma) && gamma > 0.0;
}

// gamma_M of connections: the annex's factor for connections, 1.3 in DIN 1052 mode; in an
// accidental design situation (accidental != 0) the annex's accidental factor, 1.0 in DIN 1052
// mode (EN 1995-1-1 2.4.1 Table 2.3 and its German annex; DIN 1052:2008 Table 1).
double gamma_m_connections(const DesignCode& dc, int accidental);
// The divisor of a failure mode of the DIN 1052:2008 exact method (kind 0 embedment 1.3, 1 mixed
// 1.2, 2 yield 1.1: the timber's and the steel's factor); 1.0 for every mode in an accidental
// situation, where both factors are 1.0.
inline double din_mode_divisor(int kind, int accidental) {
    if (accidental) return 1.0;
    return kind == 0 ? 1.3 : kind == 1 ? 1.2 : 1.1;
}
// gamma_M,s of the fastener's yield moment in the design-value method: M_y,d = M_y,k / gamma_M,s.
// The method rests on DIN 1052:2008, which gives 1.1 for steel fasteners in bending (1.0 in
// accidental situations); a working steel factor below 1.1 (gamma_M0 = 1.0 of an annex's steel
// section) does not lower it, a larger one is kept, and an unusable one stays unusable.
// gamma_m_steel: the working steel factor of the design situation; accidental != 0: accidental.
double gamma_m_fastener_bending(double gamma_m_steel, int accidental);
// gamma_M of a failure-mode number 1..29 (1.3, 1.2 or 1.1); -1.0 for 0, negative numbers and
// numbers above 29.
double gamma_m_for_failure_mode(int mode);
// What gamma_m_for_material gives for a member without a factor: never usable.
inline constexpr double GAMMA_M_NONE = -1.0;
// gamma_M of a member material (MaterialFamily code, grade index); accidental != 0 gives the
// factor of accidental design situations, under the given timber section of an annex (null:
// DIN 1052:2008). GAMMA_M_NONE for "Ohne", for codes that are no material and, under an annex,
// for the user's own materials, which the annex's table does not name.
double gamma_m_for_material(const NadEc5Section* annex, int family, int grade, int accidental);
// 0 when the main member and (unless the side members are steel plates) the side members have
// a usable factor in both design situations; else CHECK_INPUT_REFUSED with the member and its
// material in input_refusal_text().
int check_member_partial_factors(const DesignCode& dc, int connection_type, int main_family,
                                 int main_grade, int side_family, int side_grade);

// "Gl.(%c)" under an annex, "Gl.(%d)" in DIN 1052 mode, "Alu-Lochleibungsspannung" for 30. The
// text is static; the next call may overwrite it.
const char* equation_label(const DesignCode& dc, int number);
// The print-list name of a FastenerCalcMethod; annex_reference != 0 adds the standard's clause.
const char* calc_method_label(int method, int annex_reference);

// Removes (f = 0) or scales (0 < f < 1) the area a of one strip of holes between the heights z1
// and z2 of a section with area A, static moment S, centroid z_s and moment of inertia I about
// the centroid; the hole's area counts as spread evenly over its height. Any pointer may be null:
// a missing input counts as 0 and a missing output is not written. Lengths in one unit.
void add_hole_to_section(double* inertia, double* centroid, double* static_moment, double* area,
                         double z1, double z2, double hole_area, double factor);
