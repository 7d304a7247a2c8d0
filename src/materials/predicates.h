// Fastener and material predicates: the fixed sets of FastenerType and MaterialFamily codes on
// which the design branches. Every predicate returns 1 or 0; codes outside a set (negative codes
// included) give 0. The simple tests are defined here, inline: the design of one fastener case
// asks them some sixty times.
#pragma once

#include "materials/material_codes.h"

// ---- fastener types ----
// 2..10
inline int is_wood_screw_type(int type) {
    return type >= SCREW_1A && type <= SCREW_3C;
}
// SPAX lines 11, 12, 13 and the user SPAX line 44
inline int is_spax_screw_type(int type) {
    return (type >= SPAX_CSK_PART_THREAD && type <= SPAX_CSK_FULL_THREAD) || type == SPAX_USER;
}
// ASSY lines 14, 15 and the user ASSY line 43
inline int is_assy_screw_type(int type) {
    return type == ASSY_VG_CYLINDER_HEAD || type == ASSY_VG_CSK || type == ASSY_USER;
}
// SPAX lines 11, 12, 13 (not the user line 44)
inline int is_spax_line_type(int type) {
    return type >= SPAX_CSK_PART_THREAD && type <= SPAX_CSK_FULL_THREAD;
}
// ASSY lines 14, 15 (not the user line 43)
inline int is_assy_line_type(int type) {
    return type == ASSY_VG_CYLINDER_HEAD || type == ASSY_VG_CSK;
}
// the approved screws 11..15, 43, 44
inline int is_product_screw_type(int type) {
    return is_spax_screw_type(type) || is_assy_screw_type(type);
}
// Load-bearing class 1..3 of a special nail 16..24, 34..42; 0 for every other code.
inline int special_nail_class(int type) {
    if ((type >= SPECIAL_NAIL_1A && type <= SPECIAL_NAIL_1C) ||
        (type >= SPECIAL_NAIL_1D && type <= SPECIAL_NAIL_1F))
        return 1;
    if ((type >= SPECIAL_NAIL_2A && type <= SPECIAL_NAIL_2C) ||
        (type >= SPECIAL_NAIL_2D && type <= SPECIAL_NAIL_2F))
        return 2;
    if ((type >= SPECIAL_NAIL_3A && type <= SPECIAL_NAIL_3C) ||
        (type >= SPECIAL_NAIL_3D && type <= SPECIAL_NAIL_3F))
        return 3;
    return 0;
}
// 16..24, 34..42 (without the Simpson lines 45, 46)
inline int is_classed_special_nail_type(int type) {
    return special_nail_class(type) != 0 ? 1 : 0;
}
// 16..24, 34..42, 45, 46 (mask 0x67FC01FF)
inline int is_special_nail_type(int type) {
    constexpr unsigned SPECIAL_NAIL_MASK = 0x67FC01FFu; // bit (code - 16) for codes 16..46
    if (type < 16 || type > 46) return 0;
    return (SPECIAL_NAIL_MASK >> (type - 16)) & 1u;
}
// 0 and the special nails
inline int is_nail_type(int type) {
    return type == NAIL || is_special_nail_type(type);
}
// 0, 2..24, 34..46
inline int is_nail_or_screw_type(int type) {
    if (type < 0 || type > 46) return 0;
    if (type == STAPLE) return 0;
    return type < RING_A1 || type > DISC_C11;
}
// as above plus STAPLE
inline int is_nail_staple_or_screw_type(int type) {
    return type == STAPLE || is_nail_or_screw_type(type);
}
// 25..28, 31..33
inline int is_connector_type(int type) {
    return (type >= RING_A1 && type <= DISC_C10) || (type >= DISC_B1 && type <= DISC_C11);
}
// 26, 27, 28, 32, 33: the connectors held by a bolt
inline int is_bolted_connector_type(int type) {
    return (type >= DISC_C1 && type <= DISC_C10) || type == DISC_C2 || type == DISC_C11;
}
// 13, 14, 15; 43 with ASSY thread index 1..3; 44 with SPAX thread index 1..2.
int is_full_thread_screw(int type, int assy_thread, int spax_thread);
// 11, 13, 15; 43 with ASSY head index 0..3; 44 with SPAX head index 2 or 4.
int is_countersunk_screw(int type, int head);
// Minimum member thickness in mm for screws driven without pre-drilling: 30 for the screw codes
// 2..15, 43, 44 with d > 6.001 mm, else 0.
double screw_min_thickness_unpredrilled(int type, double d);

// ---- material families ----
// 0..3, -10
inline int is_timber_material(int family) {
    return (family >= SOFTWOOD && family <= GLULAM_DIN) || family == SOFTWOOD_C24;
}
// 0, 1, -10
inline int is_solid_timber_material(int family) {
    return family == SOFTWOOD || family == HARDWOOD || family == SOFTWOOD_C24;
}
// 2, 3
inline int is_glulam_material(int family) {
    return family == GLULAM_EC || family == GLULAM_DIN;
}
// 4..11, 18, 19, -13..-10
inline int is_panel_material(int family) {
    return (family >= OSB && family <= KERTO_Q) || family == BAUBUCHE_PANEL ||
           family == STEICO_LVL || (family >= STEICO_JOIST && family <= SOFTWOOD_C24);
}
// -13, -12
inline int is_ijoist_material(int family) {
    return family == STEICO_JOIST || family == STEICO_WALL;
}
// 4, 5, 7, 8, 9
inline int is_board_material(int family) {
    return family == OSB || family == GYPSUM_BOARD || family == PARTICLEBOARD ||
           family == FIBREBOARD || family == FERMACELL;
}
// 12, 16
inline int is_metal_plate_material(int family) {
    return family == STEEL_PLATE || family == ALUMINIUM_PLATE;
}
// -11, 10, 11, 17, 18, 19
inline int is_lvl_material(int family) {
    return family == STEICO_GLVL || family == KERTO_S || family == KERTO_Q ||
           family == BAUBUCHE_GL75 || family == BAUBUCHE_PANEL || family == STEICO_LVL;
}
// 10, 11: the Kerto laminated veneer lumber
inline int is_kerto_material(int family) {
    return family == KERTO_S || family == KERTO_Q;
}

// Constant functions kept for the annex part counts.
int constant_zero_a();
int constant_zero_b();
int constant_zero_c();
int constant_one();
