#include "materials/predicates.h"

#include "materials/material_codes.h"

namespace {
constexpr unsigned SPECIAL_NAIL_MASK = 0x67FC01FFu; // bit (code - 16) for codes 16..46
}

int is_wood_screw_type(int type) {
    return type >= SCREW_1A && type <= SCREW_3C;
}

int is_spax_screw_type(int type) {
    return (type >= SPAX_CSK_PART_THREAD && type <= SPAX_CSK_FULL_THREAD) || type == SPAX_USER;
}

int is_assy_screw_type(int type) {
    return type == ASSY_VG_CYLINDER_HEAD || type == ASSY_VG_CSK || type == ASSY_USER;
}

int is_spax_line_type(int type) {
    return type >= SPAX_CSK_PART_THREAD && type <= SPAX_CSK_FULL_THREAD;
}

int is_assy_line_type(int type) {
    return type == ASSY_VG_CYLINDER_HEAD || type == ASSY_VG_CSK;
}

int is_product_screw_type(int type) {
    return is_spax_screw_type(type) || is_assy_screw_type(type);
}

int special_nail_class(int type) {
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

int is_classed_special_nail_type(int type) {
    return special_nail_class(type) != 0 ? 1 : 0;
}

int is_special_nail_type(int type) {
    if (type < 16 || type > 46) return 0;
    return (SPECIAL_NAIL_MASK >> (type - 16)) & 1u;
}

int is_nail_type(int type) {
    return type == NAIL || is_special_nail_type(type);
}

int is_nail_or_screw_type(int type) {
    if (type < 0 || type > 46) return 0;
    if (type == STAPLE) return 0;
    return type < RING_A1 || type > DISC_C11;
}

int is_nail_staple_or_screw_type(int type) {
    return type == STAPLE || is_nail_or_screw_type(type);
}

int is_connector_type(int type) {
    return (type >= RING_A1 && type <= DISC_C10) || (type >= DISC_B1 && type <= DISC_C11);
}

int is_bolted_connector_type(int type) {
    return (type >= DISC_C1 && type <= DISC_C10) || type == DISC_C2 || type == DISC_C11;
}

int is_full_thread_screw(int type, int assy_thread, int spax_thread) {
    switch (type) {
    case SPAX_CSK_FULL_THREAD:
    case ASSY_VG_CYLINDER_HEAD:
    case ASSY_VG_CSK:
        return 1;
    case ASSY_USER: // "Unterkopfgewinde", "Vollgewinde", "Doppelgewinde"
        return assy_thread >= 1 && assy_thread <= 3;
    case SPAX_USER: // "Doppelgewinde", "Vollgewinde"
        return spax_thread == 1 || spax_thread == 2;
    default:
        return 0;
    }
}

int is_countersunk_screw(int type, int head) {
    switch (type) {
    case SPAX_CSK_PART_THREAD:
    case SPAX_CSK_FULL_THREAD:
    case ASSY_VG_CSK:
        return 1;
    case ASSY_USER: // the three countersunk heads and "Linsenkopf"
        return head >= 0 && head <= 3;
    case SPAX_USER: // "Senkkopf", "Linsenkopf"
        return head == 2 || head == 4;
    default:
        return 0;
    }
}

double screw_min_thickness_unpredrilled(int type, double d) {
    bool screw =
        (type >= SCREW_1A && type <= ASSY_VG_CSK) || type == ASSY_USER || type == SPAX_USER;
    return (screw && d > 6.001) ? 30.0 : 0.0;
}

int is_timber_material(int family) {
    return (family >= SOFTWOOD && family <= GLULAM_DIN) || family == SOFTWOOD_C24;
}

int is_solid_timber_material(int family) {
    return family == SOFTWOOD || family == HARDWOOD || family == SOFTWOOD_C24;
}

int is_glulam_material(int family) {
    return family == GLULAM_EC || family == GLULAM_DIN;
}

int is_panel_material(int family) {
    return (family >= OSB && family <= KERTO_Q) || family == BAUBUCHE_PANEL ||
           family == STEICO_LVL || (family >= STEICO_JOIST && family <= SOFTWOOD_C24);
}

int is_ijoist_material(int family) {
    return family == STEICO_JOIST || family == STEICO_WALL;
}

int is_board_material(int family) {
    return family == OSB || family == GYPSUM_BOARD || family == PARTICLEBOARD ||
           family == FIBREBOARD || family == FERMACELL;
}

int is_metal_plate_material(int family) {
    return family == STEEL_PLATE || family == ALUMINIUM_PLATE;
}

int is_lvl_material(int family) {
    return family == STEICO_GLVL || family == KERTO_S || family == KERTO_Q ||
           family == BAUBUCHE_GL75 || family == BAUBUCHE_PANEL || family == STEICO_LVL;
}

int is_kerto_material(int family) {
    return family == KERTO_S || family == KERTO_Q;
}

int constant_zero_a() {
    return 0;
}
int constant_zero_b() {
    return 0;
}
int constant_zero_c() {
    return 0;
}
int constant_one() {
    return 1;
}
