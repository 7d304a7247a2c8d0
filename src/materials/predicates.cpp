#include "materials/predicates.h"

#include "materials/material_codes.h"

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
